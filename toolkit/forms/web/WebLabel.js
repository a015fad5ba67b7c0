// A label's element (WebLabel.cpp): a caption that sizes itself to its text,
// which a click selects whole for copying and a right click offers to copy,
// and whose new text is announced unless it names a control.
var LibraryWebLabel = {
  forms_create_label: function (formId) {
    var label = WebControls.make('span', 'label');
    // A result's new text is announced.
    label.setAttribute('aria-live', 'polite');
    var id = WebControls.addControl(formId, label);
    // A right click opens the label's own menu rather than the browser's,
    // and leaves the focus where it was, as a label takes none.
    label.addEventListener('mousedown', function (event) {
      if (event.button === 2) {
        event.preventDefault();
      }
    });
    label.addEventListener('contextmenu', function (event) {
      event.preventDefault();
      WebApplication.enter(function () { _web_label_menu(id, event.clientX, event.clientY); });
    });
    return id;
  },

  forms_set_label_caption: function (id, caption) {
    WebControls.get(id).textContent = UTF8ToString(caption);
  },

  // A label that names a control is read with it, not announced itself.
  forms_set_label_for: function (labelId, controlId) {
    var label = WebControls.get(labelId);
    label.removeAttribute('aria-live');
    WebControls.get(controlId).setAttribute('aria-labelledby', label.id);
  },
};

['$WebApplication', '$WebControls'].forEach(function (dep) {
  autoAddDeps(LibraryWebLabel, dep);
});
mergeInto(LibraryManager.library, LibraryWebLabel);
