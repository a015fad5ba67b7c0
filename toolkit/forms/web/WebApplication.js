// The application's half in the page (WebApplication.cpp): the one guard
// through which every event of the page calls into the program, the work
// queued for after the event at hand, and the program's end. The DOM half is
// an Emscripten JS library in one file per C++ file it serves; the build
// links them all into the one script.
var LibraryWebApplication = {
  $WebApplication__deps: ['$Asyncify', '$WebControls', '$WebForm'],
  $WebApplication: {
    // While the program runs an event, or waits in a box, no other event
    // may call in: a second entry into a suspended module would corrupt it.
    busy: true,
    ended: false,
    laterTimer: null,
    waiting: [], // what asked to enter while another event ran

    // Runs `entry`, a call of one of the program's exports, unless another
    // is running or suspended, or the program has ended; then the event is
    // dropped, as a disabled window drops it.
    enter: function (entry) {
      if (WebApplication.busy || WebApplication.ended) {
        return undefined;
      }
      WebApplication.busy = true;
      var result;
      try {
        result = entry();
      } finally {
        if (Asyncify.currData) {
          Asyncify.whenDone().then(WebApplication.release, WebApplication.release);
        } else {
          WebApplication.release();
        }
      }
      return result;
    },
    // Calls `work`, which enters the program itself, now or, where another
    // event is running or suspended, once it is over; once however often
    // it was asked for meanwhile.
    whenFree: function (work) {
      if (!WebApplication.busy) {
        work();
      } else if (WebApplication.waiting.indexOf(work) < 0) {
        WebApplication.waiting.push(work);
      }
    },
    release: function () {
      WebApplication.busy = false;
      var waiting = WebApplication.waiting;
      WebApplication.waiting = [];
      waiting.forEach(function (work) {
        setTimeout(work, 0);
      });
    },
    scheduleLater: function () {
      if (WebApplication.laterTimer === null) {
        WebApplication.laterTimer = setTimeout(WebApplication.runLater, 0);
      }
    },
    runLater: function () {
      WebApplication.laterTimer = null;
      WebApplication.whenFree(WebApplication.enterLater);
    },
    enterLater: function () {
      WebApplication.enter(function () { _web_run_later(); });
    },
  },

  forms_later: function () {
    WebApplication.scheduleLater();
  },

  forms_run: function () {
    WebApplication.release();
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

  // The program has ended: its forms and boxes are gone; the page tries to
  // close its tab, and where the browser keeps it, says so in `line`, and
  // in its title no longer names a form that is gone.
  forms_end_program: function (line, title, language) {
    WebApplication.ended = true;
    document.querySelectorAll('dialog').forEach(function (dialog) {
      dialog.remove();
    });
    WebControls.removeAll();
    WebForm.stopFitting();
    var ended = WebControls.make('p', 'ended', UTF8ToString(line));
    ended.setAttribute('role', 'status');
    WebControls.setLanguage(ended, UTF8ToString(language));
    document.body.append(ended);
    document.title = UTF8ToString(title);
    window.close();
  },
};

autoAddDeps(LibraryWebApplication, '$WebApplication');
mergeInto(LibraryManager.library, LibraryWebApplication);
