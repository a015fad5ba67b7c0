// The entry's element (WebEntry.cpp): a one-line text field. Every route of
// an insertion (typing, a paste, a drop, an input method's commit) becomes
// one question to the program, which answers how many code units of what
// was brought go in place of the selection; any other change (a script's,
// an extension's or an assistive technology's value, a composition) is
// put to the program as the text before and after, and the entry then holds
// what it answers. The script measures and applies; the program decides.
var LibraryWebEntry = {
  $WebEntry__deps: ['$WebApplication', '$WebControls', 'malloc', 'free'],
  $WebEntry: {
    dragging: null,
    // While the entry puts in what the program took, the browser's own
    // beforeinput for it is no second question.
    inserting: false,

    // Calls `use` with `texts` as UTF-16 in the module's memory.
    withUnits: function (texts, use) {
      var pointers = texts.map(function (text) {
        var pointer = _malloc(2 * text.length + 2);
        stringToUTF16(text, pointer, 2 * text.length + 2);
        return pointer;
      });
      try {
        return use.apply(null, pointers);
      } finally {
        pointers.forEach(function (pointer) { _free(pointer); });
      }
    },
    // Code units of the module's memory, as they are: no decoder that
    // stops at a NUL or mends a lone surrogate.
    readUnits: function (pointer, length) {
      var text = '';
      for (var at = 0; at < length; at += 8192) {
        var end = Math.min(length, at + 8192);
        text += String.fromCharCode.apply(null, HEAPU16.subarray((pointer >> 1) + at, (pointer >> 1) + end));
      }
      return text;
    },
    // How many code units of `text` go in place of the selection: the
    // program's answer, 0 for none.
    taken: function (input, text) {
      var brought = text.length > input.formsMostBrought ? text.slice(0, input.formsMostBrought) : text;
      var replaced = Math.abs(input.selectionEnd - input.selectionStart);
      var held = input.value.length;
      return WebApplication.enter(function () {
        return WebEntry.withUnits([brought], function (units) {
          return _web_entry_insertion(input.formsId, held, replaced, units, brought.length);
        });
      }) || 0;
    },
    // As typing does, so that Undo takes it back; where the browser has no
    // such command, in place of the selection.
    insert: function (input, text) {
      WebEntry.inserting = true;
      try {
        if (!document.execCommand('insertText', false, text)) {
          input.setRangeText(text, input.selectionStart, input.selectionEnd, 'end');
        }
      } finally {
        WebEntry.inserting = false;
      }
      input.formsHeld = input.value;
    },
    // A paste, a drop or a commit: what the program takes of it goes in.
    bring: function (input, text) {
      var length = WebEntry.taken(input, text);
      if (length > 0) {
        WebEntry.insert(input, text.slice(0, length));
      }
    },
    // Typing and the browser's other editing, before the entry changes. What
    // the program takes whole the browser puts in itself, and the input of
    // that type that follows at once is the user's own editing, which needs
    // no second question.
    beforeInput: function (input, event) {
      if (!event.cancelable || WebEntry.inserting) {
        return;
      }
      if (!event.inputType.startsWith('insert')) {
        return WebEntry.ownEdit(input, event.inputType);
      }
      var text = event.data !== null ? event.data :
          (event.dataTransfer ? event.dataTransfer.getData('text/plain') : '');
      var length = WebEntry.taken(input, text);
      if (length > 0 && length === text.length) {
        return WebEntry.ownEdit(input, event.inputType);
      }
      event.preventDefault();
      if (length > 0) {
        WebEntry.insert(input, text.slice(0, length));
      }
    },
    ownEdit: function (input, inputType) {
      input.formsOwnEdit = inputType;
      setTimeout(function () { input.formsOwnEdit = null; }, 0);
    },
    // The entry's value after any change, from what it held before.
    changed: function (input, event) {
      if (WebEntry.inserting) {
        return;
      }
      var held = input.formsHeld;
      var now = input.value;
      var own = event && event.inputType && event.inputType === input.formsOwnEdit;
      input.formsOwnEdit = null;
      if (own || now === held) {
        input.formsHeld = now;
        return;
      }
      var answer = WebApplication.enter(function () {
        return WebEntry.askChange(input, held, now);
      });
      WebEntry.hold(input, answer ? answer.text : held, answer && answer.caret);
    },
    // The text the entry is to hold and where the caret goes, or null for
    // what it held.
    askChange: function (input, held, now) {
      return WebEntry.withUnits([held, now], function (before, after) {
        var caret = _malloc(4);
        try {
          var length = _web_entry_change(input.formsId, before, held.length, after, now.length, caret);
          return length < 0 ? null : {text: WebEntry.readUnits(after, length), caret: HEAP32[caret >> 2]};
        } finally {
          _free(caret);
        }
      });
    },
    hold: function (input, text, caret) {
      if (input.value !== text) {
        input.value = text;
        if (typeof caret === 'number') {
          input.setSelectionRange(caret, caret);
        }
      }
      input.formsHeld = input.value;
    },
    drop: function (input, event) {
      if (WebEntry.dragging === input || !event.dataTransfer) {
        return; // moved within the entry
      }
      event.preventDefault();
      input.focus();
      WebEntry.bring(input, event.dataTransfer.getData('text/plain'));
    },
    listen: function (input) {
      input.addEventListener('beforeinput', function (event) {
        WebEntry.beforeInput(input, event);
      });
      input.addEventListener('input', function (event) {
        if (!event.isComposing) {
          WebEntry.changed(input, event);
        }
      });
      input.addEventListener('compositionend', function () {
        WebEntry.changed(input);
      });
      input.addEventListener('paste', function (event) {
        event.preventDefault();
        WebEntry.bring(input, event.clipboardData ? event.clipboardData.getData('text/plain') : '');
      });
      input.addEventListener('dragstart', function () {
        WebEntry.dragging = input;
      });
      input.addEventListener('dragend', function () {
        WebEntry.dragging = null;
      });
      input.addEventListener('drop', function (event) {
        WebEntry.drop(input, event);
      });
    },
  },

  forms_create_entry: function (formId, mostBrought) {
    var input = WebControls.make('input', 'entry');
    input.type = 'text';
    input.autocomplete = 'off';
    input.spellcheck = false;
    input.setAttribute('autocapitalize', 'off');
    input.formsHeld = '';
    input.formsMostBrought = mostBrought;
    WebEntry.listen(input);
    return WebControls.addControl(formId, input);
  },

  // What the program sets is not bound by the entry's rules.
  forms_set_entry_text: function (id, text) {
    var input = WebControls.get(id);
    input.value = UTF8ToString(text);
    input.formsHeld = input.value;
  },

  forms_entry_text: function (id) {
    return allocateUTF8(WebControls.get(id).value);
  },
};

autoAddDeps(LibraryWebEntry, '$WebEntry');
mergeInto(LibraryManager.library, LibraryWebEntry);
