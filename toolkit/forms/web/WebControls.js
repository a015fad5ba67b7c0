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

  // A label sizes itself to its text and keeps only its place.
  forms_place: function (id, name, left, top, width, height) {
    var element = WebControls.get(id);
    element.id = UTF8ToString(name);
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    if (!element.formsSizesItself) {
      element.style.width = width + 'px';
    }
    element.style.height = height + 'px';
  },
};

autoAddDeps(LibraryWebControls, '$WebControls');
mergeInto(LibraryManager.library, LibraryWebControls);
