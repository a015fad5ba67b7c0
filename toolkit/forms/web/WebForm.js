// A form's window in the page (WebForm.cpp): a title bar with the caption
// and a close box over the client area where its controls sit, the keys
// that go round the form, and its fit to a narrow viewport.
var LibraryWebForm = {
  $WebForm__deps: ['$WebApplication', '$WebControls', '$WebCloseGlyph', '$WebMessageBox'],
  $WebForm: {
    mainForm: null,

    // The caption, and a close box for the mouse and the finger: it takes
    // no focus, as a title bar's does not.
    titleBar: function (id, closeGlyph, closeName) {
      var bar = WebControls.make('div', 'titlebar');
      var caption = WebControls.make('span', 'caption');
      caption.id = 'form' + id + '-caption';
      var close = WebControls.make('button', 'close-box');
      close.type = 'button';
      close.tabIndex = -1;
      close.setAttribute('aria-label', closeName);
      close.append(WebCloseGlyph.glyph(closeGlyph));
      close.addEventListener('click', function () {
        WebApplication.enter(function () { _web_close(id); });
      });
      bar.append(caption, close);
      return bar;
    },
    listen: function (form) {
      form.addEventListener('keydown', function (event) {
        WebForm.tabKey(form, event) || WebForm.menuKey(form, event) || WebForm.accessKey(form, event);
      });
      // A button has no menu of the browser's: the keys open the form's own.
      form.addEventListener('contextmenu', function (event) {
        if (WebForm.onButton(event)) {
          event.preventDefault();
        }
      });
    },
    // The page's own listeners, once, for the main form.
    listenToPage: function () {
      window.addEventListener('resize', WebForm.fit);
      WebMessageBox.listenToPage();
    },
    stopFitting: function () {
      window.removeEventListener('resize', WebForm.fit);
    },
    onButton: function (event) {
      return event.target.closest && event.target.closest('.client .button');
    },
    // Tab and Shift+Tab go round the form's tab order.
    tabKey: function (form, event) {
      var order = form.formsTabOrder.filter(function (element) {
        return !element.disabled && element.isConnected;
      });
      if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey || order.length === 0) {
        return false;
      }
      var at = order.indexOf(document.activeElement);
      var next = event.shiftKey ? (at <= 0 ? order.length - 1 : at - 1) : (at + 1) % order.length;
      event.preventDefault();
      order[next].focus();
      return true;
    },
    // The context-menu key or Shift+F10 on a button opens the form's menu.
    menuKey: function (form, event) {
      var menuKey = event.key === 'ContextMenu' ||
          (event.key === 'F10' && event.shiftKey && !event.altKey && !event.ctrlKey && !event.metaKey);
      if (!menuKey || !WebForm.onButton(event)) {
        return false;
      }
      event.preventDefault();
      WebApplication.enter(function () { _web_keyboard_menu(form.formsId); });
      return true;
    },
    // Alt with a button's access key presses it.
    accessKey: function (form, event) {
      if (!event.altKey || event.ctrlKey || event.metaKey || event.repeat) {
        return false;
      }
      var buttons = form.querySelectorAll('.client button[data-key]');
      for (var i = 0; i < buttons.length; ++i) {
        var key = buttons[i].dataset.key;
        if (event.key.toLowerCase() === key || event.code === 'Key' + key.toUpperCase()) {
          event.preventDefault();
          buttons[i].focus();
          buttons[i].click();
          return true;
        }
      }
      return false;
    },
    // The form scaled down to a viewport narrower than its frame, so that
    // the page never scrolls sideways.
    fit: function () {
      document.querySelectorAll('.form').forEach(function (form) {
        var width = form.formsWidth || 0;
        var scale = width > 0 ? Math.min(1, document.documentElement.clientWidth / width) : 1;
        form.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
      });
    },
  },

  forms_create_form: function (closeGlyph, closeName) {
    var form = WebControls.make('section', 'form');
    form.hidden = true;
    var id = WebControls.add(form);
    var bar = WebForm.titleBar(id, UTF8ToString(closeGlyph), UTF8ToString(closeName));
    var client = WebControls.make('div', 'client');
    form.append(bar, client);
    form.setAttribute('aria-labelledby', bar.firstChild.id);
    form.formsCaption = bar.firstChild;
    form.formsClient = client;
    form.formsTabOrder = [];
    WebForm.listen(form);
    if (WebForm.mainForm === null) {
      WebForm.mainForm = form;
      WebForm.listenToPage();
    }
    document.body.append(form);
    return id;
  },

  // The frame is the window's outer size; its border and title bar are the
  // style's, as a window manager's are.
  forms_set_frame: function (id, left, top, width, height) {
    var form = WebControls.get(id);
    form.style.setProperty('--left', left + 'px');
    form.style.setProperty('--top', top + 'px');
    form.style.setProperty('--width', width + 'px');
    form.style.setProperty('--height', height + 'px');
    form.style.width = width + 'px';
    form.style.height = height + 'px';
    form.formsWidth = width;
    WebForm.fit();
  },

  forms_set_caption: function (id, caption) {
    var form = WebControls.get(id);
    form.formsCaption.textContent = UTF8ToString(caption);
    if (form === WebForm.mainForm) {
      document.title = form.formsCaption.textContent;
    }
  },

  // The tab order is the order of the form's focusable elements.
  forms_set_tab_order: function (formId, elements, count) {
    var form = WebControls.get(formId);
    form.formsTabOrder = [];
    for (var i = 0; i < count; ++i) {
      var element = WebControls.get(HEAP32[(elements >> 2) + i]);
      form.formsClient.append(element);
      form.formsTabOrder.push(element);
    }
  },

  forms_show: function (id) {
    var form = WebControls.get(id);
    form.hidden = false;
    WebForm.fit();
    var first = form.formsTabOrder.find(function (element) {
      return !element.disabled;
    });
    if (first) {
      first.focus();
    }
  },

  forms_hide: function (id) {
    WebControls.get(id).hidden = true;
  },
};

autoAddDeps(LibraryWebForm, '$WebForm');
mergeInto(LibraryManager.library, LibraryWebForm);
