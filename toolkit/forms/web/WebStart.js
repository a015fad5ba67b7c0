// Runs first in the page's script, before the module loads. The script has
// come, so the page's line for a script that never came goes. A page framed
// by another site does not run (that site could pass it off as its own),
// and says how to open it on its own. Where the module cannot be had, the
// page would stay empty: one line says why, and how to start the program.
var WebStart = {
  script: document.currentScript,
  begins: 'The program could not start: ',

  // One line of English, once, unless the program has shown its form.
  say: function (parts) {
    if (document.querySelector('.form, .ended, .not-started')) {
      return;
    }
    var line = document.createElement('p');
    line.className = 'not-started';
    line.lang = 'en';
    line.setAttribute('role', 'alert');
    line.append.apply(line, parts);
    document.body.append(line);
  },
  framedByAnotherSite: function () {
    if (window.top === window) {
      return false;
    }
    try {
      return window.top.location.origin !== location.origin;
    } catch (error) {
      return true; // another origin's window cannot be read
    }
  },
  refuseFrame: function () {
    var own = document.createElement('a');
    own.href = location.href;
    own.target = '_blank';
    own.rel = 'noopener';
    own.textContent = 'Open it on its own';
    WebStart.say(['The program does not run inside another site\'s page. ', own, '.']);
  },
  moduleAddress: function () {
    var preload = document.querySelector('link[rel="preload"][as="fetch"]');
    return preload ? preload.href : WebStart.script.src.replace(/\.js$/, '.wasm');
  },
  fromFile: function () {
    WebStart.say([WebStart.begins + 'this page was opened from a file on the disk, and browsers load its ' +
                  'module only from a web server. Serve this folder (for example with python3 -m http.server) ' +
                  'and open the page from there.']);
  },
  // What the server answers for the module says why it did not load.
  notStarted: function (reason) {
    var address = WebStart.moduleAddress();
    var name = address.split('/').pop();
    fetch(address).then(function (response) {
      if (!response.ok) {
        WebStart.say([WebStart.begins + 'its module, ' + name + ', is not on the server (HTTP ' +
                      response.status + '). Copy the whole folder to the server again.']);
        return undefined;
      }
      return response.arrayBuffer().then(function (bytes) {
        WebStart.say([WebStart.isModule(bytes) ? WebStart.begins + 'its module did not load (' + reason + ').' :
                      WebStart.begins + 'the server sent something else in place of its module, ' + name + ' (' +
                      (response.headers.get('Content-Type') || 'of no type') + '), as servers do for a file ' +
                      'they lack. Copy the whole folder to the server again.']);
      });
    }).catch(function () {
      WebStart.say([WebStart.begins + 'its module, ' + name + ', could not be fetched from the server.']);
    });
  },
  // A WebAssembly module begins "\0asm".
  isModule: function (bytes) {
    return new Uint8Array(bytes, 0, Math.min(4, bytes.byteLength)).join(',') === '0,97,115,109';
  },
  run: function () {
    var waiting = document.querySelector('.script-missing');
    if (waiting) {
      waiting.remove();
    }
    if (WebStart.framedByAnotherSite()) {
      WebStart.refuseFrame();
      throw new Error('the page is framed by another site, and does not run there');
    }
    // A file:// page's script is an origin of its own, whose rejections the
    // page is not told of: ask for the module here, as the loader does.
    if (location.protocol === 'file:') {
      fetch(WebStart.moduleAddress()).catch(WebStart.fromFile);
      return;
    }
    window.addEventListener('unhandledrejection', function (event) {
      WebStart.notStarted(event.reason && event.reason.message ? event.reason.message : String(event.reason));
    });
  },
};

WebStart.run();
