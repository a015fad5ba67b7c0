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

  // The caption in three parts: before the access key, the key, after it.
  forms_set_button_caption: function (id, before, key, after) {
    var button = WebControls.get(id);
    var text = button.formsText;
    var keyText = UTF8ToString(key);
    text.textContent = UTF8ToString(before);
    if (keyText !== '') {
      text.append(WebControls.make('u', '', keyText), UTF8ToString(after));
      button.dataset.key = keyText.toLowerCase();
      button.setAttribute('aria-keyshortcuts', 'Alt+' + keyText.toUpperCase());
    } else {
      delete button.dataset.key;
      button.removeAttribute('aria-keyshortcuts');
    }
  },

  forms_show_glyph: function (id, path) {
    var button = WebControls.get(id);
    if (!button.querySelector('.glyph')) {
      button.prepend(WebCloseGlyph.glyph(UTF8ToString(path)));
    }
  },
};

['$WebApplication', '$WebControls', '$WebCloseGlyph'].forEach(function (dep) {
  autoAddDeps(LibraryWebButtons, dep);
});
mergeInto(LibraryManager.library, LibraryWebButtons);
