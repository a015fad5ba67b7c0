// The message box (WebMessageBox.cpp): a <dialog> shown modally, with the
// application title, the message as plain text, the stop sign where it is
// the error box, and one OK that has the keys until the box closes; and the
// measures by which the C++ half fits a message to the box.
var LibraryWebMessageBox = {
  $WebMessageBox__deps: ['$WebControls', '$WebCloseGlyph', '$WebClipboard', '$WebFonts'],
  $WebMessageBox: {
    openOk: null,

    // A white cross on a disc in the box's stop colour.
    stopSign: function () {
      var svg = WebCloseGlyph.picture('stop-icon', 32);
      svg.append(WebCloseGlyph.shape('circle', {cx: '16', cy: '16', r: '15'}),
                 WebCloseGlyph.shape('path', {d: 'M10.5 10.5L21.5 21.5M21.5 10.5L10.5 21.5'}));
      return svg;
    },
    // The box's elements: title bar, icon and message, OK.
    make: function (stop, caption, text, button) {
      var dialog = WebControls.make('dialog', 'box');
      dialog.setAttribute('role', stop ? 'alertdialog' : 'dialog');
      var id = 'box' + WebControls.nextId++;
      var bar = WebControls.make('div', 'titlebar');
      var title = WebControls.make('span', 'caption', caption);
      title.id = id + '-caption';
      bar.append(title);
      var body = WebControls.make('div', 'body');
      if (stop) {
        body.append(WebMessageBox.stopSign());
      }
      var message = WebControls.make('p', 'message', text);
      message.id = id + '-message';
      body.append(message);
      var buttons = WebControls.make('div', 'buttons');
      var ok = WebControls.make('button', '', button);
      ok.type = 'button';
      buttons.append(ok);
      dialog.append(bar, body, buttons);
      dialog.setAttribute('aria-labelledby', title.id);
      dialog.setAttribute('aria-describedby', message.id);
      return {dialog: dialog, ok: ok};
    },
    // Keys in the box: Ctrl+C copies it as the desktop's boxes copy
    // themselves, whatever is selected; OK is its one control, so Tab keeps
    // the focus on it; Enter anywhere in it closes it.
    key: function (box, copied, event) {
      if ((event.ctrlKey || event.metaKey) && !event.altKey && (event.code === 'KeyC' || event.key === 'c')) {
        WebClipboard.copy(copied);
      } else if (event.key === 'Tab') {
        event.preventDefault();
        box.ok.focus();
      } else if (event.key === 'Enter' && document.activeElement !== box.ok) {
        event.preventDefault();
        box.dialog.close();
      }
    },
    listen: function (box, copied, closed) {
      var previous = document.activeElement;
      box.ok.addEventListener('click', function () {
        box.dialog.close();
      });
      box.dialog.addEventListener('keydown', function (event) {
        WebMessageBox.key(box, copied, event);
      });
      box.dialog.addEventListener('copy', function (event) {
        event.preventDefault();
        event.clipboardData.setData('text/plain', copied);
      });
      box.dialog.addEventListener('close', function () {
        WebMessageBox.openOk = null;
        box.dialog.remove();
        if (previous && previous.isConnected && previous.focus) {
          previous.focus();
        }
        closed();
      });
    },
    // Resolves when the box has closed.
    show: function (stop, caption, text, button, copied) {
      return new Promise(function (resolve) {
        var box = WebMessageBox.make(stop, caption, text, button);
        WebMessageBox.listen(box, copied, resolve);
        document.body.append(box.dialog);
        box.dialog.showModal();
        box.ok.focus();
        WebMessageBox.openOk = box.ok;
      });
    },
    openBox: function () {
      return WebMessageBox.openOk && WebMessageBox.openOk.closest('dialog');
    },
    refocus: function () {
      var box = WebMessageBox.openBox();
      if (box && WebMessageBox.openOk.isConnected && !box.contains(document.activeElement)) {
        WebMessageBox.openOk.focus();
      }
    },
    // A key that finds the focus outside an open box (Tab took it out to
    // the page, or the page came back without it) is the box's, as on the
    // desktop, where a modal box has the keys.
    pageKey: function (event) {
      var box = WebMessageBox.openBox();
      if (!box || box.contains(event.target)) {
        return;
      }
      WebMessageBox.refocus();
      if (event.key === 'Enter' || event.key === 'Escape' || event.key === ' ') {
        event.preventDefault();
        box.close();
      } else if (event.key === 'Tab') {
        event.preventDefault();
      }
    },
    // A page back from the back/forward cache, or focused again, with a box
    // open: the keys go to the box's OK, as they did when it opened.
    listenToPage: function () {
      window.addEventListener('pageshow', WebMessageBox.refocus);
      window.addEventListener('focus', WebMessageBox.refocus);
      document.addEventListener('keydown', WebMessageBox.pageKey, true);
    },
    // The message's room as the style gives it (.box .message), measured:
    // the window's own figures lag behind a change of the viewport.
    area: function () {
      if (!WebMessageBox.probe) {
        WebMessageBox.probe = document.createElement('canvas').getContext('2d');
      }
      var size = 12;
      WebMessageBox.probe.font = size + 'px ' + WebFonts.lettering;
      var room = WebControls.make('div');
      room.style.position = 'fixed';
      room.style.visibility = 'hidden';
      room.style.width = 'min(50vw, 500px)';
      room.style.height = '50vh';
      document.body.append(room);
      var rect = room.getBoundingClientRect();
      room.remove();
      // The style's line height is 1.2 em.
      var lines = Math.max(1, Math.floor(rect.height / (size * 1.2)));
      return {probe: WebMessageBox.probe, width: rect.width, lines: lines};
    },
    // How many lines a text takes, counted as the browser wraps it but on
    // the safe side: words move whole to the next line, a word wider than a
    // line is broken anywhere and its last piece taken for a whole line.
    lines: function (probe, text, width) {
      var space = probe.measureText(' ').width;
      var lines = 0;
      text.split('\n').forEach(function (line) {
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
      return lines;
    },
  },

  // The box's text area: half the page, at most 500 pixels wide, in the
  // boxes' lettering (the style's .box .message).
  forms_box_characters: function () {
    var area = WebMessageBox.area();
    // No character is narrower than an "i".
    return Math.max(1, Math.floor(area.width / Math.max(1, area.probe.measureText('i').width)) * area.lines);
  },

  // Whether a text fits the box's lines, each line a wide character short,
  // with a line to spare for the measure's own error.
  forms_box_fits: function (text) {
    var area = WebMessageBox.area();
    var width = Math.max(1, area.width - area.probe.measureText('W').width);
    return WebMessageBox.lines(area.probe, UTF8ToString(text), width) <= Math.max(1, area.lines - 1) ? 1 : 0;
  },

  forms_show_box: function (stop, caption, text, button, copied) {
    var args = [UTF8ToString(caption), UTF8ToString(text), UTF8ToString(button), UTF8ToString(copied)];
    return Asyncify.handleAsync(function () {
      return WebMessageBox.show(stop !== 0, args[0], args[1], args[2], args[3]);
    });
  },
};

autoAddDeps(LibraryWebMessageBox, '$WebMessageBox');
mergeInto(LibraryManager.library, LibraryWebMessageBox);
