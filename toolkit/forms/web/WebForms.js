// The DOM half of the forms layer (an Emscripten JS library): the page's
// elements behind forms, controls and boxes, and the one guard through which
// every event of the page calls into the program. User text only ever goes
// in as text (textContent, value), never as markup.
var LibraryForms = {
  $Forms__deps: ['$Asyncify'],
  $Forms: {
    elements: {}, // by number; a library's object holds plain data only
    nextId: 1,
    // While the program runs an event, or waits in a box, no other event
    // may call in: a second entry into a suspended module would corrupt it.
    busy: true,
    ended: false,
    laterTimer: null,
    laterDue: false,
    mainForm: null,
    svg: 'http://www.w3.org/2000/svg',

    add: function (element) {
      var id = Forms.nextId++;
      Forms.elements[id] = element;
      return id;
    },
    get: function (id) {
      return Forms.elements[id];
    },
    // Runs `entry`, a call of one of the program's exports, unless another
    // is running or suspended, or the program has ended; then the event is
    // dropped, as a disabled window drops it.
    enter: function (entry) {
      if (Forms.busy || Forms.ended) {
        return undefined;
      }
      Forms.busy = true;
      var result;
      try {
        result = entry();
      } finally {
        if (Asyncify.currData) {
          Asyncify.whenDone().then(Forms.release, Forms.release);
        } else {
          Forms.release();
        }
      }
      return result;
    },
    release: function () {
      Forms.busy = false;
      if (Forms.laterDue) {
        Forms.laterDue = false;
        Forms.scheduleLater();
      }
    },
    scheduleLater: function () {
      if (Forms.laterTimer === null) {
        Forms.laterTimer = setTimeout(Forms.runLater, 0);
      }
    },
    runLater: function () {
      Forms.laterTimer = null;
      if (Forms.ended) {
        return;
      }
      if (Forms.busy) {
        Forms.laterDue = true;
        return;
      }
      Forms.enter(function () { _web_run_later(); });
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
    glyph: function (path, className) {
      var svg = document.createElementNS(Forms.svg, 'svg');
      svg.setAttribute('class', className);
      svg.setAttribute('viewBox', '0 0 16 16');
      svg.setAttribute('aria-hidden', 'true');
      svg.setAttribute('focusable', 'false');
      var stroke = document.createElementNS(Forms.svg, 'path');
      stroke.setAttribute('d', path);
      svg.append(stroke);
      return svg;
    },
    // A white cross on a disc in the box's stop colour.
    stopIcon: function () {
      var svg = document.createElementNS(Forms.svg, 'svg');
      svg.setAttribute('class', 'stop-icon');
      svg.setAttribute('viewBox', '0 0 32 32');
      svg.setAttribute('aria-hidden', 'true');
      svg.setAttribute('focusable', 'false');
      var disc = document.createElementNS(Forms.svg, 'circle');
      disc.setAttribute('cx', '16');
      disc.setAttribute('cy', '16');
      disc.setAttribute('r', '15');
      var cross = document.createElementNS(Forms.svg, 'path');
      cross.setAttribute('d', 'M10.5 10.5L21.5 21.5M21.5 10.5L10.5 21.5');
      svg.append(disc, cross);
      return svg;
    },
    // A one-line entry takes a pasted or dropped text up to its first line
    // break, as the desktop's entries do; the program says which characters
    // end a line.
    lineBreak: null,
    lettering: 'sans-serif',
    firstLine: function (text) {
      var end = Forms.lineBreak ? text.search(Forms.lineBreak) : -1;
      return end < 0 ? text : text.slice(0, end);
    },
    // Whether the entry of `length` characters takes `inserted` more in
    // place of `replaced` of its own; the program decides, and tells the
    // user when it does not.
    entryTakes: function (input, length, replaced, inserted) {
      return Forms.enter(function () {
        return _web_entry_takes(input.formsId, length, replaced, inserted);
      }) === 1;
    },
    // Whether the entry takes `inserted` characters in place of its selection.
    takes: function (input, inserted) {
      var replaced = Math.abs(input.selectionEnd - input.selectionStart);
      return Forms.entryTakes(input, input.value.length, replaced, inserted);
    },
    // A pasted, dropped or committed text goes in up to its first line
    // break, whole or not at all; with nothing to bring, nothing changes.
    bring: function (input, text) {
      var line = Forms.firstLine(text);
      if (line !== '' && Forms.takes(input, line.length)) {
        Forms.insert(input, line);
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
      var line = Forms.firstLine(inserted);
      var replaced = held.length - start - end;
      if ((inserted !== '' && line === '') ||
          (line !== '' && !Forms.entryTakes(input, held.length, replaced, line.length))) {
        input.value = held; // nothing to bring, or refused
        return;
      }
      if (line !== inserted) {
        input.value = held.slice(0, start) + line + held.slice(held.length - end);
        input.setSelectionRange(start + line.length, start + line.length);
      }
      input.formsGood = input.value;
    },
    makeEntry: function (input) {
      input.type = 'text';
      input.autocomplete = 'off';
      input.spellcheck = false;
      input.setAttribute('autocapitalize', 'off');
      input.formsGood = '';
      input.addEventListener('beforeinput', function (event) {
        if (!event.cancelable || !event.inputType.startsWith('insert')) {
          return;
        }
        var inserted = event.data;
        if (inserted === null && event.dataTransfer) {
          inserted = event.dataTransfer.getData('text/plain');
        }
        inserted = inserted || '';
        if (Forms.firstLine(inserted) !== inserted) {
          // A commit of more than one line brings its first.
          event.preventDefault();
          Forms.bring(input, inserted);
        } else if (!Forms.takes(input, inserted.length)) {
          event.preventDefault();
        }
      });
      input.addEventListener('input', function (event) {
        if (!event.isComposing) {
          Forms.checkEntry(input);
        }
      });
      input.addEventListener('compositionend', function () {
        Forms.checkEntry(input);
      });
      input.addEventListener('paste', function (event) {
        event.preventDefault();
        Forms.bring(input, event.clipboardData ? event.clipboardData.getData('text/plain') : '');
      });
      input.addEventListener('dragstart', function () {
        Forms.dragging = input;
      });
      input.addEventListener('dragend', function () {
        Forms.dragging = null;
      });
      input.addEventListener('drop', function (event) {
        if (Forms.dragging === input || !event.dataTransfer) {
          return; // moved within the entry
        }
        event.preventDefault();
        input.focus();
        Forms.bring(input, event.dataTransfer.getData('text/plain'));
      });
    },
    // Tab goes round the form, and Alt with a button's access key presses it.
    formKeys: function (form, event) {
      var order = form.formsTabOrder.filter(function (element) {
        return !element.disabled && element.isConnected;
      });
      if (event.key === 'Tab' && !event.altKey && !event.ctrlKey && !event.metaKey && order.length > 0) {
        var at = order.indexOf(document.activeElement);
        var next = event.shiftKey ? (at <= 0 ? order.length - 1 : at - 1) : (at + 1) % order.length;
        event.preventDefault();
        order[next].focus();
        return;
      }
      var menuKey = event.key === 'ContextMenu' ||
          (event.key === 'F10' && event.shiftKey && !event.altKey && !event.ctrlKey && !event.metaKey);
      if (menuKey && event.target.closest && event.target.closest('.client .button')) {
        event.preventDefault();
        Forms.enter(function () { _web_keyboard_menu(form.formsId); });
        return;
      }
      if (event.altKey && !event.ctrlKey && !event.metaKey && !event.repeat) {
        var buttons = form.querySelectorAll('.client button[data-key]');
        for (var i = 0; i < buttons.length; ++i) {
          var key = buttons[i].dataset.key;
          if (event.key.toLowerCase() === key || event.code === 'Key' + key.toUpperCase()) {
            event.preventDefault();
            buttons[i].focus();
            buttons[i].click();
            return;
          }
        }
      }
    },
    // The form scaled down to a viewport narrower than its frame, so that
    // the page never scrolls sideways.
    fit: function () {
      Object.values(Forms.elements).forEach(function (element) {
        if (element.classList && element.classList.contains('form')) {
          var width = element.formsWidth || 0;
          var scale = width > 0 ? Math.min(1, document.documentElement.clientWidth / width) : 1;
          element.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
        }
      });
    },
    boxArea: function () {
      if (!Forms.probe) {
        Forms.probe = document.createElement('canvas').getContext('2d');
      }
      var size = 12;
      Forms.probe.font = size + 'px ' + Forms.lettering;
      // The message's room as the style gives it (.box .message), measured:
      // the window's own figures lag behind a change of the viewport.
      var room = Forms.make('div');
      room.style.position = 'fixed';
      room.style.visibility = 'hidden';
      room.style.width = 'min(50vw, 500px)';
      room.style.height = '50vh';
      document.body.append(room);
      var rect = room.getBoundingClientRect();
      room.remove();
      var width = rect.width;
      // The style's line height is 1.2 em.
      var lines = Math.max(1, Math.floor(rect.height / (size * 1.2)));
      return {probe: Forms.probe, width: width, lines: lines};
    },
    // A popup menu below `owner` whose items copy, keyed as a desktop's
    // menu: Up and Down choose, Enter or Space copy, Escape or Tab close,
    // and the focus goes back to `owner`.
    menu: function (owner, items) {
      var menu = Forms.make('div', 'menu');
      menu.setAttribute('role', 'menu');
      var entries = items.map(function (item) {
        var entry = Forms.make('div', 'menu-item', item.text);
        entry.setAttribute('role', 'menuitem');
        entry.tabIndex = -1;
        entry.addEventListener('click', function () {
          close(item.copied);
        });
        menu.append(entry);
        return entry;
      });
      var closed = false;
      function close(copied) {
        if (closed) {
          return;
        }
        closed = true;
        menu.remove();
        if (copied !== undefined) {
          Forms.copy(copied);
        }
        if (owner.isConnected) {
          owner.focus();
        }
      }
      menu.addEventListener('keydown', function (event) {
        var at = entries.indexOf(document.activeElement);
        if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
          var step = event.key === 'ArrowDown' ? 1 : entries.length - 1;
          entries[(at + step) % entries.length].focus();
        } else if (event.key === 'Home' || event.key === 'End') {
          entries[event.key === 'Home' ? 0 : entries.length - 1].focus();
        } else if (event.key === 'Enter' || event.key === ' ') {
          close(at >= 0 ? items[at].copied : undefined);
        } else if (event.key === 'Escape' || event.key === 'Tab' || event.key === 'ContextMenu' ||
                   (event.key === 'F10' && event.shiftKey)) {
          close();
        } else {
          return;
        }
        event.preventDefault();
        event.stopPropagation();
      });
      menu.addEventListener('focusout', function (event) {
        if (!menu.contains(event.relatedTarget)) {
          close();
        }
      });
      menu.addEventListener('contextmenu', function (event) {
        event.preventDefault();
      });
      var place = owner.getBoundingClientRect();
      menu.style.left = place.left + 'px';
      menu.style.top = place.bottom + 'px';
      document.body.append(menu);
      entries[0].focus();
    },
    openOk: null,
    refocusBox: function () {
      if (Forms.openOk && Forms.openOk.isConnected && !Forms.openOk.closest('dialog').contains(document.activeElement)) {
        Forms.openOk.focus();
      }
    },
    // A key that finds the focus outside an open box (Tab took it out to
    // the page, or the page came back without it) is the box's, as on the
    // desktop, where a modal box has the keys.
    boxKeys: function (event) {
      if (!Forms.openOk || Forms.openOk.closest('dialog').contains(event.target)) {
        return;
      }
      Forms.refocusBox();
      if (event.key === 'Enter' || event.key === 'Escape' || event.key === ' ') {
        event.preventDefault();
        Forms.openOk.closest('dialog').close();
      } else if (event.key === 'Tab') {
        event.preventDefault();
      }
    },
    copy: function (text) {
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).catch(function () {});
      }
    },
    box: function (stop, caption, text, button, copied) {
      return new Promise(function (resolve) {
        var dialog = Forms.make('dialog', 'box');
        dialog.setAttribute('role', stop ? 'alertdialog' : 'dialog');
        var id = 'box' + Forms.nextId++;
        var bar = Forms.make('div', 'titlebar');
        var title = Forms.make('span', 'caption', caption);
        title.id = id + '-caption';
        bar.append(title);
        var body = Forms.make('div', 'body');
        if (stop) {
          body.append(Forms.stopIcon());
        }
        var message = Forms.make('p', 'message', text);
        message.id = id + '-message';
        body.append(message);
        var buttons = Forms.make('div', 'buttons');
        var ok = Forms.make('button', '', button);
        ok.type = 'button';
        buttons.append(ok);
        dialog.append(bar, body, buttons);
        dialog.setAttribute('aria-labelledby', title.id);
        dialog.setAttribute('aria-describedby', message.id);
        var previous = document.activeElement;
        ok.addEventListener('click', function () {
          dialog.close();
        });
        dialog.addEventListener('keydown', function (event) {
          if ((event.ctrlKey || event.metaKey) && !event.altKey && (event.code === 'KeyC' || event.key === 'c')) {
            Forms.copy(copied);
          } else if (event.key === 'Tab') {
            // OK is the box's one control: Tab keeps it, not the page behind.
            event.preventDefault();
            ok.focus();
          } else if (event.key === 'Enter' && document.activeElement !== ok) {
            event.preventDefault();
            dialog.close();
          }
        });
        // Ctrl+C as the desktop's boxes copy themselves, whatever is selected.
        dialog.addEventListener('copy', function (event) {
          event.preventDefault();
          event.clipboardData.setData('text/plain', copied);
        });
        dialog.addEventListener('close', function () {
          Forms.openOk = null;
          dialog.remove();
          if (previous && previous.isConnected && previous.focus) {
            previous.focus();
          }
          resolve();
        });
        document.body.append(dialog);
        dialog.showModal();
        ok.focus();
        Forms.openOk = ok;
      });
    },
  },

  forms_create_form: function (closeGlyph) {
    var form = document.createElement('section');
    form.className = 'form';
    form.hidden = true;
    var id = Forms.add(form);
    var bar = document.createElement('div');
    bar.className = 'titlebar';
    var caption = document.createElement('span');
    caption.className = 'caption';
    caption.id = 'form' + id + '-caption';
    // The close box takes no focus, as a title bar's does not.
    var close = document.createElement('button');
    close.type = 'button';
    close.className = 'close-box';
    close.tabIndex = -1;
    close.setAttribute('aria-label', 'Close');
    close.append(Forms.glyph(UTF8ToString(closeGlyph), 'glyph'));
    close.addEventListener('click', function () {
      Forms.enter(function () { _web_close(id); });
    });
    bar.append(caption, close);
    var client = document.createElement('div');
    client.className = 'client';
    form.append(bar, client);
    form.setAttribute('aria-labelledby', caption.id);
    form.formsCaption = caption;
    form.formsClient = client;
    form.formsTabOrder = [];
    form.formsId = id;
    form.addEventListener('keydown', function (event) {
      Forms.formKeys(form, event);
    });
    // A button has no menu of the browser's: the keys open the form's own.
    form.addEventListener('contextmenu', function (event) {
      if (event.target.closest && event.target.closest('.client .button')) {
        event.preventDefault();
      }
    });
    if (Forms.mainForm === null) {
      Forms.mainForm = form;
      window.addEventListener('resize', Forms.fit);
      // A page back from the back/forward cache, or focused again, with a box
      // open: the keys go to the box's OK, as they did when it opened.
      window.addEventListener('pageshow', Forms.refocusBox);
      window.addEventListener('focus', Forms.refocusBox);
      document.addEventListener('keydown', Forms.boxKeys, true);
    }
    document.body.append(form);
    return id;
  },

  forms_destroy: function (id) {
    var element = Forms.get(id);
    if (element) {
      element.remove();
      delete Forms.elements[id];
    }
  },

  // The frame is the window's outer size; its border and title bar are the
  // style's, as a window manager's are.
  forms_set_frame: function (id, left, top, width, height) {
    var form = Forms.get(id);
    form.style.setProperty('--left', left + 'px');
    form.style.setProperty('--top', top + 'px');
    form.style.setProperty('--width', width + 'px');
    form.style.setProperty('--height', height + 'px');
    form.style.width = width + 'px';
    form.style.height = height + 'px';
    form.formsWidth = width;
    Forms.fit();
  },

  forms_set_caption: function (id, caption) {
    var form = Forms.get(id);
    form.formsCaption.textContent = UTF8ToString(caption);
    if (form === Forms.mainForm) {
      document.title = form.formsCaption.textContent;
    }
  },

  forms_set_font: function (id, family, pixels, bold) {
    var element = Forms.get(id);
    element.style.fontFamily = UTF8ToString(family);
    element.style.fontSize = pixels + 'px';
    element.style.fontWeight = bold ? '700' : '400';
  },

  forms_set_lettering: function (family) {
    Forms.lettering = UTF8ToString(family);
    document.documentElement.style.setProperty('--lettering', Forms.lettering);
  },

  forms_create_control: function (formId, kind) {
    var form = Forms.get(formId);
    var element;
    if (kind === 0) {
      element = document.createElement('span');
      element.className = 'label';
      // A result's new text is announced.
      element.setAttribute('aria-live', 'polite');
    } else if (kind === 1) {
      element = document.createElement('input');
      element.className = 'entry';
      Forms.makeEntry(element);
    } else {
      element = document.createElement('button');
      element.type = 'button';
      element.className = 'button';
      var text = document.createElement('span');
      text.className = 'text';
      element.append(text);
      element.formsText = text;
    }
    var id = Forms.add(element);
    element.formsId = id;
    if (kind === 2) {
      element.addEventListener('click', function () {
        Forms.enter(function () { _web_click(id); });
      });
    }
    form.formsClient.append(element);
    return id;
  },

  forms_place: function (id, name, left, top, width, height) {
    var element = Forms.get(id);
    element.id = UTF8ToString(name);
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    if (!element.classList.contains('label')) {
      element.style.width = width + 'px';
    }
    element.style.height = height + 'px';
  },

  forms_set_text: function (id, text) {
    var element = Forms.get(id);
    if (element instanceof HTMLInputElement) {
      element.value = UTF8ToString(text);
      element.formsGood = element.value;
    } else {
      element.textContent = UTF8ToString(text);
    }
  },

  forms_text: function (id) {
    var element = Forms.get(id);
    return allocateUTF8(element instanceof HTMLInputElement ? element.value : element.textContent);
  },

  forms_set_button_caption: function (id, before, key, after) {
    var button = Forms.get(id);
    var text = button.formsText;
    var keyText = UTF8ToString(key);
    text.textContent = UTF8ToString(before);
    if (keyText !== '') {
      var underlined = document.createElement('u');
      underlined.textContent = keyText;
      text.append(underlined, UTF8ToString(after));
      button.dataset.key = keyText.toLowerCase();
      button.setAttribute('aria-keyshortcuts', 'Alt+' + keyText.toUpperCase());
    } else {
      delete button.dataset.key;
      button.removeAttribute('aria-keyshortcuts');
    }
  },

  forms_show_glyph: function (id, path) {
    var button = Forms.get(id);
    if (!button.querySelector('.glyph')) {
      button.prepend(Forms.glyph(UTF8ToString(path), 'glyph'));
    }
  },

  // A label that names a control is read with it, not announced itself.
  forms_set_label_for: function (labelId, controlId) {
    var label = Forms.get(labelId);
    label.removeAttribute('aria-live');
    Forms.get(controlId).setAttribute('aria-labelledby', label.id);
  },

  // The tab order is the order of the form's focusable elements.
  forms_set_tab_order: function (formId, elements, count) {
    var form = Forms.get(formId);
    form.formsTabOrder = [];
    for (var i = 0; i < count; ++i) {
      var element = Forms.get(HEAP32[(elements >> 2) + i]);
      form.formsClient.append(element);
      form.formsTabOrder.push(element);
    }
  },

  forms_show: function (id) {
    var form = Forms.get(id);
    form.hidden = false;
    Forms.fit();
    for (var i = 0; i < form.formsTabOrder.length; ++i) {
      var element = form.formsTabOrder[i];
      if (!element.disabled) {
        element.focus();
        break;
      }
    }
  },

  forms_hide: function (id) {
    Forms.get(id).hidden = true;
  },

  forms_later: function () {
    Forms.scheduleLater();
  },

  forms_run: function () {
    Forms.release();
  },

  forms_page_file_name: function () {
    var name = location.pathname.split('/').pop();
    try {
      name = decodeURIComponent(name);
    } catch (error) {
      // a malformed escape stays as it is
    }
    return allocateUTF8(name);
  },

  forms_lower_case: function (text) {
    return allocateUTF8(UTF8ToString(text).toLowerCase());
  },

  forms_copy: function (text) {
    Forms.copy(UTF8ToString(text));
  },

  forms_open_copy_menu: function (pairs, count) {
    var items = [];
    for (var i = 0; i < count; ++i) {
      items.push({text: UTF8ToString(HEAP32[(pairs >> 2) + 2 * i]),
                  copied: UTF8ToString(HEAP32[(pairs >> 2) + 2 * i + 1])});
    }
    if (document.activeElement) {
      Forms.menu(document.activeElement, items);
    }
  },

  // One character class of them, so that a pasted text is searched once.
  forms_set_line_breaks: function (characters, count) {
    var escaped = '';
    for (var i = 0; i < count; ++i) {
      escaped += '\\u' + ('000' + HEAP32[(characters >> 2) + i].toString(16)).slice(-4);
    }
    Forms.lineBreak = new RegExp('[' + escaped + ']');
  },

  // The box's text area: half the page, at most 500 pixels wide, in the
  // boxes' lettering (the style's .box .message).
  forms_box_characters: function () {
    var area = Forms.boxArea();
    // No character is narrower than an "i".
    return Math.max(1, Math.floor(area.width / Math.max(1, area.probe.measureText('i').width)) * area.lines);
  },

  // Whether a text fits the box's lines, counted as the browser wraps them
  // but on the safe side: words move whole to the next line, a word wider
  // than a line is broken anywhere and its last piece taken for a whole
  // line, each line a wide character short, and a line to spare for the
  // measure's own error.
  forms_box_fits: function (text) {
    var area = Forms.boxArea();
    var probe = area.probe;
    var width = Math.max(1, area.width - probe.measureText('W').width);
    var space = probe.measureText(' ').width;
    var lines = 0;
    UTF8ToString(text).split('\n').forEach(function (line) {
      var used = 0;
      lines += 1;
      line.split(' ').forEach(function (word) {
        var wide = probe.measureText(word).width;
        if (used > 0 && used + space + wide > width) {
          lines += 1;
          used = 0;
        }
        if (wide > width) {
          lines += Math.ceil(wide / width) - 1;
          used = width;
        } else {
          used += (used > 0 ? space : 0) + wide;
        }
      });
    });
    return lines <= Math.max(1, area.lines - 1) ? 1 : 0;
  },

  forms_show_box: function (stop, caption, text, button, copied) {
    var args = [UTF8ToString(caption), UTF8ToString(text), UTF8ToString(button), UTF8ToString(copied)];
    return Asyncify.handleAsync(function () {
      return Forms.box(stop !== 0, args[0], args[1], args[2], args[3]);
    });
  },

  // The program has ended: its forms and boxes are gone; the page tries to
  // close its tab, and where the browser keeps it, says so.
  forms_end_program: function () {
    Forms.ended = true;
    document.querySelectorAll('dialog').forEach(function (dialog) {
      dialog.remove();
    });
    Object.values(Forms.elements).forEach(function (element) {
      element.remove();
    });
    Forms.elements = {};
    window.removeEventListener('resize', Forms.fit);
    var ended = document.createElement('p');
    ended.className = 'ended';
    ended.setAttribute('role', 'status');
    ended.textContent = 'The program has ended. Reload the page to start it again.';
    document.body.append(ended);
    // The tab's title no longer names a form that is gone.
    document.title = 'The program has ended.';
    window.close();
  },
};

autoAddDeps(LibraryForms, '$Forms');
mergeInto(LibraryManager.library, LibraryForms);
