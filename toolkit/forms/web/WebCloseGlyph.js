// The toolkit's drawings (WebCloseGlyph.cpp), as SVG from the strokes that
// the program gives, in the colour of the text around them, sharp at any
// pixel ratio, and hidden from assistive technology, which reads the
// control's name instead.
var LibraryWebCloseGlyph = {
  $WebCloseGlyph: {
    svg: 'http://www.w3.org/2000/svg',

    // An SVG picture of `size` units square, of the given class.
    picture: function (className, size) {
      var svg = document.createElementNS(WebCloseGlyph.svg, 'svg');
      svg.setAttribute('class', className);
      svg.setAttribute('viewBox', '0 0 ' + size + ' ' + size);
      svg.setAttribute('aria-hidden', 'true');
      svg.setAttribute('focusable', 'false');
      return svg;
    },
    // Strokes as the C++ half lays them out (x1, y1, x2, y2 as doubles), as
    // an SVG path.
    path: function (strokes, count) {
      var path = '';
      for (var i = 0; i < count; ++i) {
        var at = (strokes >> 3) + 4 * i;
        path += 'M' + HEAPF64[at] + ' ' + HEAPF64[at + 1] + 'L' + HEAPF64[at + 2] + ' ' + HEAPF64[at + 3];
      }
      return path;
    },
    // A colour given as 0xRRGGBB.
    colour: function (rgb) {
      return '#' + (0x1000000 + rgb).toString(16).slice(1);
    },
    shape: function (name, attributes) {
      var shape = document.createElementNS(WebCloseGlyph.svg, name);
      Object.keys(attributes).forEach(function (attribute) {
        shape.setAttribute(attribute, attributes[attribute]);
      });
      return shape;
    },
    // The close glyph as the program drew it.
    closeGlyph: {size: 16, path: '', strokeWidth: 1},
    glyph: function () {
      var drawn = WebCloseGlyph.closeGlyph;
      var svg = WebCloseGlyph.picture('glyph', drawn.size);
      svg.append(WebCloseGlyph.shape('path', {'d': drawn.path, 'stroke-width': drawn.strokeWidth}));
      return svg;
    },
  },

  forms_set_close_glyph: function (size, strokes, count, strokeWidth) {
    WebCloseGlyph.closeGlyph = {size: size, path: WebCloseGlyph.path(strokes, count), strokeWidth: strokeWidth};
  },
};

autoAddDeps(LibraryWebCloseGlyph, '$WebCloseGlyph');
mergeInto(LibraryManager.library, LibraryWebCloseGlyph);
