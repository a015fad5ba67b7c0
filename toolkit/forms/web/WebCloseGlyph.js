// The close glyph (WebCloseGlyph.cpp), drawn as SVG in the colour of the
// text around it, sharp at any pixel ratio, and hidden from assistive
// technology, which reads the control's name instead.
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
    glyph: function (path) {
      var svg = WebCloseGlyph.picture('glyph', 16);
      svg.append(WebCloseGlyph.shape('path', {d: path}));
      return svg;
    },
  },
};

autoAddDeps(LibraryWebCloseGlyph, '$WebCloseGlyph');
mergeInto(LibraryManager.library, LibraryWebCloseGlyph);
