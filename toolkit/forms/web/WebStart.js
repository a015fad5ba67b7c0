// Runs before the module loads. Where the module cannot be fetched (Chromium
// fetches nothing for a page opened from the disk, or the folder lacks it)
// the page would stay empty: one line says so and how to start the program.
(function () {
  function notStarted() {
    if (document.querySelector('.form, .ended, .not-started')) {
      return;
    }
    var line = document.createElement('p');
    line.className = 'not-started';
    line.setAttribute('role', 'alert');
    line.textContent = 'The program could not start: its module did not load. Browsers load it only ' +
      'from a web server, not from a file opened on the disk: serve this folder (for example with ' +
      'python3 -m http.server) and open the page from there.';
    document.body.append(line);
  }
  // The loader's promise is rejected.
  window.addEventListener('unhandledrejection', notStarted);
  // A file:// page's script is an origin of its own, whose rejections the
  // page is not told of: ask for the module here, as the loader does.
  if (location.protocol === 'file:') {
    var module = document.querySelector('link[rel="preload"][as="fetch"]');
    fetch(module ? module.href : 'factorial.wasm').catch(notStarted);
  }
})();
