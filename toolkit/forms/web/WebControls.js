// What every control's element does (WebControls.cpp): the page's elements
// by the numbers that the C++ half knows them by, an element made with its
// text set as text (never as markup), or adopted where the page was written
// with it (the build writes the form into the page as the program first
// shows it), its place on its form, its end.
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
    // The page's element of that id, the same that the program made when
    // the build ran it, or else a new one with that id.
    adopt: function (id, tag, className) {
      var element = document.getElementById(id);
      if (!element) {
        element = WebControls.make(tag, className);
        element.id = id;
      }
      return element;
    },
    // The part of `parent` of that class, the page's or a new one last in it.
    part: function (parent, tag, className) {
      var part = parent.querySelector(':scope > .' + className);
      if (!part) {
        part = WebControls.make(tag, className);
        parent.append(part);
      }
      return part;
    },
    // A control's element on its form, named, known by its number from now
    // on.
    control: function (formId, name, tag, className) {
      var element = WebControls.adopt(UTF8ToString(name), tag, className);
      var client = WebControls.get(formId).formsClient;
      if (element.parentNode !== client) {
        client.append(element);
      }
      return WebControls.add(element);
    },
    // A button that submits nothing. Firefox gives a reloaded page's buttons
    // the state a script left them in, and so would enable those that the
    // page has disabled until the program runs, but for autocomplete="off".
    pageButton: function (button) {
      button.type = 'button';
      button.setAttribute('autocomplete', 'off');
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
  forms_place: function (id, left, top, width, height) {
    var element = WebControls.get(id);
    element.style.setProperty('--left', left + 'px');
    element.style.setProperty('--top', top + 'px');
    element.style.setProperty('--width', width + 'px');
    element.style.setProperty('--height', height + 'px');
  },
};

autoAddDeps(LibraryWebControls, '$WebControls');
mergeInto(LibraryManager.library, LibraryWebControls);
