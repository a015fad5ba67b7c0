// A button's element (WebButtons.cpp): the page's own button, which Enter
// and Space press when focused, its caption with the access key underlined,
// and a close-kind button's glyph.
var LibraryWebButtons = {
  forms_create_button: function (formId) {
    var button = WebControls.make('button', 'button');
    button.type = 'button';
    button.formsText = WebControls.make('span', 'text');
    button.append(button.formsText);
    var id = WebControls.addControl(formId, button);
    button.addEventListener('click', function () {
      WebApplication.enter(function () { _web_click(id); });
    });
    return id;
  },

  // The caption in three parts: before the access key, the key, after it;
  // the keys that press it, and its language.
  forms_set_button_caption: function (id, before, key, after, shortcut, language) {
    var button = WebControls.get(id);
    WebControls.setLanguage(button, UTF8ToString(language));
    var keyText = UTF8ToString(key);
    button.formsText.textContent = UTF8ToString(before);
    if (keyText !== '') {
      button.formsText.append(WebControls.make('u', '', keyText), UTF8ToString(after));
      button.setAttribute('aria-keyshortcuts', UTF8ToString(shortcut));
    } else {
      button.removeAttribute('aria-keyshortcuts');
    }
  },

  forms_show_glyph: function (id) {
    var button = WebControls.get(id);
    if (!button.querySelector('.glyph')) {
      button.prepend(WebCloseGlyph.glyph());
    }
  },
};

['$WebApplication', '$WebControls', '$WebCloseGlyph'].forEach(function (dep) {
  autoAddDeps(LibraryWebButtons, dep);
});
mergeInto(LibraryManager.library, LibraryWebButtons);
