// What every control's element does (WebControls.cpp): the page's elements
// by the numbers that the C++ half knows them by, an element made with its
// text set as text (never as markup), its place on its form, its end.
var LibraryWebControls = {
  $WebControls: {
    elements: {}, // by number; a library's object holds plain data only
    nextId: 1,

    add: function (element) {
      var id = WebControls.nextId++;
      WebControls.elements[id] = element;
      element.formsId = id;
      return id;
    },
    get: function (id) {
      return WebControls.elements[id];
    },
    // An element, its text set as text.
    make: function (tag, className, text) {
      var element = document.createElement(tag);
      if (className) {
        element.className = className;
      }
      if (text !== undefined) {
        element.textContent = text;
      }
      return element;
    },
    // A control's element on its form, known by its number from now on.
    addControl: function (formId, element) {
      WebControls.get(formId).formsClient.append(element);
      return WebControls.add(element);
    },
    // An element's language, or the page's where `language` is empty.
    setLanguage: function (element, language) {
      if (language) {
        element.lang = language;
      } else {
        element.removeAttribute('lang');
      }
    },
    removeAll: function () {
      Object.values(WebControls.elements).forEach(function (element) {
        element.remove();
      });
      WebControls.elements = {};
    },
  },

  forms_destroy: function (id) {
    var element = WebControls.get(id);
    if (element) {
      element.remove();
      delete WebControls.elements[id];
    }
  },

  // The designed place; how each kind of control takes it is the style's.
  forms_place: function (id, name, left, top, width, height) {
    var element = WebControls.get(id);
    element.id = UTF8ToString(name);
    element.style.setProperty('--left', left + 'px');
    element.style.setProperty('--top', top + 'px');
    element.style.setProperty('--width', width + 'px');
    element.style.setProperty('--height', height + 'px');
  },
};

autoAddDeps(LibraryWebControls, '$WebControls');
mergeInto(LibraryManager.library, LibraryWebControls);
