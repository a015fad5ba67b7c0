// A form's window in the page (WebForm.cpp): a title bar with the caption
// and a close box over the client area where its controls sit, the keys
// that go round the form, and its place and scale in the viewport, which
// the program gives.
var LibraryWebForm = {
  $WebForm__deps: ['$WebApplication', '$WebControls', '$WebCloseGlyph', '$WebMessageBox'],
  $WebForm: {
    mainForm: null,

    // The caption, and a close box for the mouse and the finger, named by
    // its tooltip. It takes no focus, as a title bar's does not, and a
    // screen reader does not meet it, so that "Close" is heard once: the
    // form's own Close, or the tab's, does the same.
    titleBar: function (id, closeName, language) {
      var bar = WebControls.make('div', 'titlebar');
      var caption = WebControls.make('span', 'caption');
      caption.id = 'form' + id + '-caption';
      var close = WebControls.make('button', 'close-box');
      close.type = 'button';
      close.tabIndex = -1;
      close.title = closeName;
      WebControls.setLanguage(close, language);
      close.setAttribute('aria-hidden', 'true');
      close.addEventListener('mousedown', function (event) {
        event.preventDefault();
      });
      close.append(WebCloseGlyph.glyph());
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
    // Alt with a key presses the button whose access key it is, as the
    // program finds it by the character the key gives and by the letter
    // the same key gives in a US layout.
    accessKey: function (form, event) {
      if (!event.altKey || event.ctrlKey || event.metaKey || event.repeat) {
        return false;
      }
      var code = event.key.codePointAt(0);
      var character = String.fromCodePoint(code) === event.key ? code : 0;
      var latin = /^Key[A-Z]$|^Digit[0-9]$/.test(event.code) ? event.code.charCodeAt(event.code.length - 1) : 0;
      var pressed = WebApplication.enter(function () {
        return _web_access_key(form.formsId, character, latin);
      });
      if (!pressed) {
        return false;
      }
      event.preventDefault();
      WebControls.get(pressed).focus();
      WebControls.get(pressed).click();
      return true;
    },
    // Each form goes where it may in the viewport as it is now, once the
    // program is free to say where.
    fit: function () {
      document.querySelectorAll('.form').forEach(function (form) {
        WebApplication.whenFree(form.formsFit);
      });
    },
  },

  forms_create_form: function (closeName, language) {
    var form = WebControls.make('section', 'form');
    form.hidden = true;
    var id = WebControls.add(form);
    var bar = WebForm.titleBar(id, UTF8ToString(closeName), UTF8ToString(language));
    var client = WebControls.make('div', 'client');
    form.append(bar, client);
    form.setAttribute('aria-labelledby', bar.firstChild.id);
    form.formsCaption = bar.firstChild;
    form.formsClient = client;
    form.formsTabOrder = [];
    form.formsFit = function () {
      WebApplication.enter(function () { _web_work_area_changed(id); });
    };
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
  forms_set_frame: function (id, left, top, width, height, scale) {
    var form = WebControls.get(id);
    form.style.left = left + 'px';
    form.style.top = top + 'px';
    form.style.width = width + 'px';
    form.style.height = height + 'px';
    form.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
  },

  forms_work_area: function (width, height) {
    HEAP32[width >> 2] = document.documentElement.clientWidth;
    HEAP32[height >> 2] = document.documentElement.clientHeight;
  },

  forms_set_caption: function (id, caption) {
    var form = WebControls.get(id);
    form.formsCaption.textContent = UTF8ToString(caption);
    if (form === WebForm.mainForm) {
      document.title = form.formsCaption.textContent;
    }
  },

  // Tab goes round these, whatever the document's order.
  forms_set_tab_order: function (formId, elements, count) {
    var form = WebControls.get(formId);
    form.formsTabOrder = [];
    for (var i = 0; i < count; ++i) {
      form.formsTabOrder.push(WebControls.get(HEAP32[(elements >> 2) + i]));
    }
  },

  forms_set_reading_order: function (formId, elements, count) {
    var form = WebControls.get(formId);
    for (var i = 0; i < count; ++i) {
      form.formsClient.append(WebControls.get(HEAP32[(elements >> 2) + i]));
    }
  },

  forms_show: function (id) {
    var form = WebControls.get(id);
    form.hidden = false;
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
