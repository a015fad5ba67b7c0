// The message box (WebMessageBox.cpp): a <dialog> shown modally, with the
// application title, the message as plain text in the room the program
// gives it, the stop sign where it is the error box, and one OK that has the
// keys until the box closes. The box is made ready unseen first, so that the
// program fits its message to what the page draws.
var LibraryWebMessageBox = {
  $WebMessageBox__deps: ['$WebControls', '$WebCloseGlyph', '$WebClipboard'],
  $WebMessageBox: {
    openOk: null,
    ready: null, // the box made ready, not yet shown
    probe: null, // a canvas's context, to measure lettering
    stop: null, // the stop sign as the program drew it

    stopSign: function () {
      var sign = WebMessageBox.stop;
      var svg = WebCloseGlyph.picture('stop-icon', sign.size);
      svg.append(WebCloseGlyph.shape('circle', {'cx': sign.size / 2, 'cy': sign.size / 2, 'r': sign.radius,
                                                'fill': sign.disc, 'stroke': sign.rim,
                                                'stroke-width': sign.rimWidth}),
                 WebCloseGlyph.shape('path', {'d': sign.cross, 'stroke': sign.crossColour,
                                              'stroke-width': sign.crossWidth}));
      return svg;
    },
    // The box's elements: title bar, icon and message, OK.
    make: function (stop, caption, button, room, languages) {
      var dialog = WebControls.make('dialog', 'box measuring');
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
      var message = WebControls.make('p', 'message');
      message.id = id + '-message';
      message.style.maxWidth = room.width + 'px';
      message.style.maxHeight = room.height + 'px';
      WebControls.setLanguage(message, languages.message);
      body.append(message);
      var buttons = WebControls.make('div', 'buttons');
      var ok = WebControls.make('button', '', button);
      ok.type = 'button';
      WebControls.setLanguage(ok, languages.button);
      buttons.append(ok);
      dialog.append(bar, body, buttons);
      dialog.setAttribute('aria-labelledby', title.id);
      // A screen reader reads what the box says with its OK, which has the
      // focus: Orca speaks a focused button's description, and no dialog's.
      ok.setAttribute('aria-describedby', message.id);
      return {dialog: dialog, ok: ok, message: message};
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
    // Shows the box made ready, with its text; resolves when it has closed.
    show: function (text, copied) {
      return new Promise(function (resolve) {
        var box = WebMessageBox.ready;
        WebMessageBox.ready = null;
        box.message.textContent = text;
        WebMessageBox.listen(box, copied, resolve);
        box.dialog.classList.remove('measuring');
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
  },

  forms_set_stop_sign: function (size, radius, rimWidth, cross, count, crossWidth, disc, rim, crossColour) {
    WebMessageBox.stop = {size: size, radius: radius, rimWidth: rimWidth, cross: WebCloseGlyph.path(cross, count),
                          crossWidth: crossWidth, disc: WebCloseGlyph.colour(disc), rim: WebCloseGlyph.colour(rim),
                          crossColour: WebCloseGlyph.colour(crossColour)};
  },

  // In the page, laid out but unseen, until it is shown.
  forms_prepare_box: function (stop, caption, button, roomWidth, roomHeight, messageLanguage, buttonLanguage) {
    if (WebMessageBox.ready) {
      WebMessageBox.ready.dialog.remove();
    }
    WebMessageBox.ready = WebMessageBox.make(stop !== 0, UTF8ToString(caption), UTF8ToString(button),
                                             {width: roomWidth, height: roomHeight},
                                             {message: UTF8ToString(messageLanguage),
                                              button: UTF8ToString(buttonLanguage)});
    document.body.append(WebMessageBox.ready.dialog);
  },

  // The narrowest character's advance, an "i", and the height of a line, in
  // the message's lettering.
  forms_box_measure: function (narrowest, lineHeight) {
    var style = getComputedStyle(WebMessageBox.ready.message);
    if (!WebMessageBox.probe) {
      WebMessageBox.probe = document.createElement('canvas').getContext('2d');
    }
    WebMessageBox.probe.font = style.fontStyle + ' ' + style.fontWeight + ' ' + style.fontSize + ' ' + style.fontFamily;
    HEAPF64[narrowest >> 3] = WebMessageBox.probe.measureText('i').width;
    HEAPF64[lineHeight >> 3] = parseFloat(style.lineHeight) || parseFloat(style.fontSize);
  },

  // Whether a text fits the message's room, as the page lays it out.
  forms_box_fits: function (text) {
    var message = WebMessageBox.ready.message;
    message.textContent = UTF8ToString(text);
    return message.scrollHeight <= message.clientHeight && message.scrollWidth <= message.clientWidth ? 1 : 0;
  },

  forms_show_box: function (text, copied) {
    var args = [UTF8ToString(text), UTF8ToString(copied)];
    return Asyncify.handleAsync(function () {
      return WebMessageBox.show(args[0], args[1]);
    });
  },
};

autoAddDeps(LibraryWebMessageBox, '$WebMessageBox');
mergeInto(LibraryManager.library, LibraryWebMessageBox);
