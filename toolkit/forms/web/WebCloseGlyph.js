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

  forms_set_close_glyph: function (size, path, strokeWidth) {
    WebCloseGlyph.closeGlyph = {size: size, path: UTF8ToString(path), strokeWidth: strokeWidth};
  },
};

autoAddDeps(LibraryWebCloseGlyph, '$WebCloseGlyph');
mergeInto(LibraryManager.library, LibraryWebCloseGlyph);
