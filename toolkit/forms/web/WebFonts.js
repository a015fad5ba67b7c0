// The faces that controls, boxes and title bars letter in (WebFonts.cpp),
// as CSS font family lists that the C++ half chose.
var LibraryWebFonts = {
  $WebFonts__deps: ['$WebControls'],
  $WebFonts: {
    lettering: 'sans-serif',
  },

  forms_set_font: function (id, family, pixels, bold) {
    var element = WebControls.get(id);
    element.style.fontFamily = UTF8ToString(family);
    element.style.fontSize = pixels + 'px';
    element.style.fontWeight = bold ? '700' : '400';
  },

  // The face that boxes, menus and title bars are lettered in.
  forms_set_lettering: function (family) {
    WebFonts.lettering = UTF8ToString(family);
    document.documentElement.style.setProperty('--lettering', WebFonts.lettering);
  },
};

autoAddDeps(LibraryWebFonts, '$WebFonts');
mergeInto(LibraryManager.library, LibraryWebFonts);
