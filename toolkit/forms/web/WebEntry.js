// The entry's element (WebEntry.cpp): a one-line text field that asks the
// program before every insertion, by every route (typing, paste, drop, an
// input method's commit), and holds any other change to the rules.
var LibraryWebEntry = {
  $WebEntry__deps: ['$WebApplication', '$WebControls'],
  $WebEntry: {
    // A one-line entry takes a pasted or dropped text up to its first line
    // break, as the desktop's entries do; the program says which characters
    // end a line.
    lineBreak: null,
    dragging: null,

    firstLine: function (text) {
      var end = WebEntry.lineBreak ? text.search(WebEntry.lineBreak) : -1;
      return end < 0 ? text : text.slice(0, end);
    },
    // Whether the entry of `length` characters takes `inserted` more in
    // place of `replaced` of its own; the program decides, and tells the
    // user when it does not.
    entryTakes: function (input, length, replaced, inserted) {
      return WebApplication.enter(function () {
        return _web_entry_takes(input.formsId, length, replaced, inserted);
      }) === 1;
    },
    // Whether the entry takes `inserted` characters in place of its selection.
    takes: function (input, inserted) {
      var replaced = Math.abs(input.selectionEnd - input.selectionStart);
      return WebEntry.entryTakes(input, input.value.length, replaced, inserted);
    },
    // A pasted, dropped or committed text goes in up to its first line
    // break, whole or not at all; with nothing to bring, nothing changes.
    bring: function (input, text) {
      var line = WebEntry.firstLine(text);
      if (line !== '' && WebEntry.takes(input, line.length)) {
        WebEntry.insert(input, line);
      }
    },
    insert: function (input, text) {
      // As typing does, so that Undo takes it back; where the browser has no
      // such command, in place of the selection.
      if (!document.execCommand('insertText', false, text)) {
        input.setRangeText(text, input.selectionStart, input.selectionEnd, 'end');
      }
      input.formsGood = input.value;
    },
    // What the entry holds after every change, held to the rules as a paste
    // of what it inserted in place of what it replaced, as the desktop's
    // entries hold a change that no user's editing made: an insertion that
    // went past the limit all the same (an input method's commit, which
    // cannot be cancelled) is undone whole, and a value that a script, an
    // extension or an assistive technology set keeps its first line.
    checkEntry: function (input) {
      var held = input.formsGood;
      var now = input.value;
      var start = 0;
      while (start < held.length && start < now.length && held[start] === now[start]) {
        start++;
      }
      var end = 0;
      while (end < held.length - start && end < now.length - start &&
             held[held.length - 1 - end] === now[now.length - 1 - end]) {
        end++;
      }
      var inserted = now.slice(start, now.length - end);
      var line = WebEntry.firstLine(inserted);
      var replaced = held.length - start - end;
      if ((inserted !== '' && line === '') ||
          (line !== '' && !WebEntry.entryTakes(input, held.length, replaced, line.length))) {
        input.value = held; // nothing to bring, or refused
        return;
      }
      if (line !== inserted) {
        input.value = held.slice(0, start) + line + held.slice(held.length - end);
        input.setSelectionRange(start + line.length, start + line.length);
      }
      input.formsGood = input.value;
    },
    // Typing and an input method's commit, before the entry takes them.
    beforeInput: function (input, event) {
      if (!event.cancelable || !event.inputType.startsWith('insert')) {
        return;
      }
      var inserted = event.data;
      if (inserted === null && event.dataTransfer) {
        inserted = event.dataTransfer.getData('text/plain');
      }
      inserted = inserted || '';
      if (WebEntry.firstLine(inserted) !== inserted) {
        // A commit of more than one line brings its first.
        event.preventDefault();
        WebEntry.bring(input, inserted);
      } else if (!WebEntry.takes(input, inserted.length)) {
        event.preventDefault();
      }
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
          WebEntry.checkEntry(input);
        }
      });
      input.addEventListener('compositionend', function () {
        WebEntry.checkEntry(input);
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

  forms_create_entry: function (formId) {
    var input = WebControls.make('input', 'entry');
    input.type = 'text';
    input.autocomplete = 'off';
    input.spellcheck = false;
    input.setAttribute('autocapitalize', 'off');
    input.formsGood = '';
    WebEntry.listen(input);
    return WebControls.addControl(formId, input);
  },

  // What the program sets is not bound by the entry's rules.
  forms_set_entry_text: function (id, text) {
    var input = WebControls.get(id);
    input.value = UTF8ToString(text);
    input.formsGood = input.value;
  },

  forms_entry_text: function (id) {
    return allocateUTF8(WebControls.get(id).value);
  },

  // One character class of them, so that a pasted text is searched once.
  forms_set_line_breaks: function (characters, count) {
    var escaped = '';
    for (var i = 0; i < count; ++i) {
      escaped += '\\u' + ('000' + HEAP32[(characters >> 2) + i].toString(16)).slice(-4);
    }
    WebEntry.lineBreak = new RegExp('[' + escaped + ']');
  },
};

autoAddDeps(LibraryWebEntry, '$WebEntry');
mergeInto(LibraryManager.library, LibraryWebEntry);
