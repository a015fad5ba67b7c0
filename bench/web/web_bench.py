#!/usr/bin/python3
"""The page's figures beside two floors, measured side by side in one run of
headless Chromium, in interleaved rounds, each figure the median of the
rounds' ratios (the page's value over the floor's):
  - floor.html, a hand-written page with the same six controls and a few
    lines of script;
  - the page's own markup and style sheet with no program: the form as the
    program builds it, taken from the page itself, with its script removed.
For each: navigation to the first frame (first contentful paint); to when
the program has taken over the form (shown, the focus in the entry); to when
the first click is answered (a click tried every frame from the start until
the results show); and the bytes sent by a server that sends the
precompressed files (tests/web/precompressed.py), against the files' own.
Then where the page's first frame goes (median times of its steps), a
click's own work, and a paste of 10 MB refused.
   web_bench.py PAGE_FOLDER [ROUNDS (15)]"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))

from browser import Chromium, wait_for  # noqa: E402
from page import Page  # noqa: E402
from precompressed import PrecompressedServer  # noqa: E402

PAGE = "factorial.html"
FLOOR = "floor.html"
MARKUP = "markup.html"
PAGE_FILES = ["factorial.html", "factorial.css", "factorial.js", "factorial.wasm", "factorial.png"]

# Run before anything of a page: stamps when the form is shown with the focus
# in the entry, when a click (tried each frame once the button is there) is
# answered with the results, and when the module is compiled.
MARKS = """(() => {
  const marks = window.benchMarks = {};
  const now = () => performance.now();
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const real = WebAssembly[name];
    WebAssembly[name] = function (...args) {
      marks.compileStart = marks.compileStart || now();
      return real.apply(this, args).then(result => { marks.compileEnd = marks.compileEnd || now(); return result; });
    };
  }
  // The form taken over: shown, with the focus in its entry.
  const look = () => {
    const form = document.querySelector('.form'), entry = document.getElementById('Edit1');
    if (!marks.takenOver && form && !form.hidden && entry && document.activeElement === entry) {
      marks.takenOver = now();
    }
  };
  new MutationObserver(look).observe(document, {childList: true, subtree: true, attributes: true});
  addEventListener('focusin', look, true);
  // A click tried each frame, once there is a button, until it is answered.
  const click = () => {
    const entry = document.getElementById('Edit1'), button = document.getElementById('Button1');
    const result = document.getElementById('Label3');
    if (result && result.textContent.startsWith('n!=')) {
      marks.answered = now();
      return;
    }
    if (button && entry) {
      entry.value = '5';
      button.click();
    }
    requestAnimationFrame(click);
  };
  if (CLICKING) {
    requestAnimationFrame(click);
  }
  addEventListener('DOMContentLoaded', () => { marks.contentLoaded = now(); });
})()"""

# The steps of a page's first frame, from the navigation's start.
STEPS = """(() => {
  const m = window.benchMarks, end = name => {
    const e = performance.getEntriesByType('resource').find(r => r.name.endsWith('/' + name));
    return e ? e.responseEnd : null; };
  const nav = performance.getEntriesByType('navigation')[0];
  const paint = performance.getEntriesByName('first-contentful-paint')[0];
  return {'the HTML arrived': nav.responseEnd, 'the style sheet arrived': end('factorial.css'),
          'the script arrived': end('factorial.js'), 'the module arrived': end('factorial.wasm'),
          'the HTML parsed (DOMContentLoaded)': m.contentLoaded, 'the module compile began': m.compileStart,
          'the module compiled and instantiated': m.compileEnd, 'main() showed the form': m.takenOver,
          'the first frame': paint && paint.startTime, 'the first click answered': m.answered};
})()"""

# Stamps, in the page, when a click's event starts and when the second
# caption is set, and when a paste's key comes and a box opens.
PROBE = """(() => {
  window.benchClicks = []; window.benchPastes = [];
  let clicked = 0, pasted = 0;
  addEventListener('click', () => { clicked = performance.now(); }, true);
  addEventListener('keydown', () => { pasted = performance.now(); }, true);
  new MutationObserver(() => {
    if (clicked && document.getElementById('Label3').textContent !== '') {
      benchClicks.push(performance.now() - clicked); clicked = 0; }
  }).observe(document.getElementById('Label3'), {childList: true, characterData: true, subtree: true});
  new MutationObserver(() => {
    if (pasted && document.querySelector('dialog[open]')) { benchPastes.push(performance.now() - pasted); pasted = 0; }
  }).observe(document.body, {childList: true, subtree: true, attributes: true, attributeFilter: ['open']});
})()"""


class Bench:
    def __init__(self, chromium, base):
        self.page = Page(chromium, base)
        self.c = chromium
        self.marks = None

    def use_marks(self, clicking):
        if self.marks is not None:
            self.c.send("Page.removeScriptToEvaluateOnNewDocument", identifier=self.marks)
        source = MARKS.replace("CLICKING", "true" if clicking else "false")
        self.marks = self.c.send("Page.addScriptToEvaluateOnNewDocument", source=source)["identifier"]

    def navigate(self, name):
        self.c.events.clear()
        self.c.send("Page.navigate", url=self.page.base + name)

    def mark(self, what, name, expression):
        return wait_for(f"{what} of {name}", lambda: self.page.js(expression))

    def load(self, name):
        """A navigation's first frame, and when the program took over."""
        self.navigate(name)
        frame = self.mark("the first frame", name,
                          "(performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime")
        if name == MARKUP:
            return frame, None
        return frame, self.mark("the form taken over", name, "window.benchMarks.takenOver")

    def answered(self, name):
        self.navigate(name)
        return self.mark("the first click answered", name, "window.benchMarks.answered")

    def bytes_sent(self, name):
        """What the server sent for a navigation to the page, headers and all."""
        self.load(name)
        self.page.settle()
        self.page.js("1")
        return sum(e["params"]["encodedDataLength"] for e in self.c.events if e["method"] == "Network.loadingFinished")


def write_markup(bench, folder):
    """The page's markup as its program builds it, and its style sheet, with
    no script: the fairer floor."""
    bench.page.open()
    html = bench.page.js("""(() => {
      const copy = document.documentElement.cloneNode(true);
      copy.querySelectorAll('script, link[rel=preload], meta[http-equiv]').forEach(e => e.remove());
      return '<!DOCTYPE html>\\n' + copy.outerHTML;
    })()""")
    with open(os.path.join(folder, MARKUP), "w", encoding="utf-8") as out:
        out.write(html)
    precompress(folder, MARKUP)


def precompress(folder, name):
    """A floor's copies as the build makes the page's."""
    path = os.path.join(folder, name)
    subprocess.run(["brotli", "-q", "11", "-k", "-f", path], check=True)
    subprocess.run(["gzip", "-9", "-n", "-k", "-f", path], check=True)


def ratios(pairs):
    return statistics.median(a / b for a, b in pairs if b)


def rounds_of_loading(bench, rounds):
    """Interleaved rounds: each page's first frame and take-over, and the
    steps of the page's own."""
    bench.use_marks(clicking=False)
    frames, takeovers, steps = [], [], []
    for _ in range(rounds):
        got = {}
        for name in (PAGE, FLOOR, MARKUP):
            got[name] = bench.load(name)
            if name == PAGE:
                steps.append(bench.page.js(STEPS))
        frames.append((got[PAGE][0], got[FLOOR][0], got[MARKUP][0]))
        takeovers.append((got[PAGE][1], got[FLOOR][1]))
    return frames, takeovers, steps


def rounds_of_clicking(bench, rounds):
    bench.use_marks(clicking=True)
    return [(bench.answered(PAGE), bench.answered(FLOOR)) for _ in range(rounds)]


def clicks(bench, name, count):
    page = bench.page
    page.c.send("Page.navigate", url=page.base + name)
    wait_for(f"{name} to be ready", lambda: page.js("!!document.getElementById('Edit1') && "
                                                    "!!document.querySelector('.form:not([hidden])') && "
                                                    "document.readyState === 'complete'"))
    page.settle()
    page.js(PROBE)
    for i in range(count):
        page.js(f"document.getElementById('Label3').textContent = ''; "
                f"document.getElementById('Edit1').value = '{i % 13}'")
        page.click("#Button1")
        wait_for(f"the captions in {name}", lambda: page.js(f"benchClicks.length > {i}"))
    return page.js("benchClicks")


def paste(bench, name, text_length):
    page = bench.page
    page.c.send("Page.navigate", url=page.base + name)
    wait_for(f"{name} to be ready", lambda: page.js("!!document.querySelector('.form:not([hidden])') && "
                                                    "document.readyState === 'complete'"))
    page.settle()
    page.js(PROBE)
    page.js("document.getElementById('Edit1').value = '5'; document.getElementById('Edit1').focus()")
    page.js(f"navigator.clipboard.writeText('7'.repeat({text_length}))", await_promise=True)
    page.shortcut("v", "paste")
    wait_for(f"the box in {name}", lambda: page.js("benchPastes.length > 0"))
    entry = page.js("document.getElementById('Edit1').value")
    return page.js("benchPastes[0]"), entry == "5"


def work(bench, rounds):
    """A click's own work and a 10 MB paste refused, page beside floor.html."""
    bench.c.send("Network.setCacheDisabled", cacheDisabled=False)
    bench.use_marks(clicking=False)
    done = {name: clicks(bench, name, rounds * 4) for name in (PAGE, FLOOR)}
    pastes, unchanged = [], True
    for _ in range(max(3, rounds // 3)):
        page, kept_page = paste(bench, PAGE, 10 * 1000 * 1000)
        floor, kept_floor = paste(bench, FLOOR, 10 * 1000 * 1000)
        pastes.append((page, floor))
        unchanged = unchanged and kept_page and kept_floor
    return list(zip(done[PAGE], done[FLOOR])), pastes, unchanged


def line(what, pairs, unit, floor="floor.html"):
    page = statistics.median(p for p, _ in pairs)
    other = statistics.median(f for _, f in pairs)
    print(f"{what:<44} page {page:>9.1f} {unit:<3} {floor:<12} {other:>9.1f} {unit:<3} "
          f"ratio {ratios(pairs):5.2f}")


def report(rounds, frames, takeovers, answered, sent, steps, done, pastes, unchanged):
    print(f"headless Chromium, {rounds} interleaved rounds; each ratio the median of the rounds' ratios")
    line("navigation to the first frame", [(p, f) for p, f, _ in frames], "ms")
    line("navigation to the first frame", [(p, m) for p, _, m in frames], "ms", "markup only")
    line("navigation to the program's taking over", takeovers, "ms")
    line("navigation to the first click answered", answered, "ms")
    line("bytes sent, precompressed server (KiB)", [(sent[PAGE] / 1024, sent[FLOOR] / 1024)], "KiB")
    line("bytes sent, precompressed server (KiB)", [(sent[PAGE] / 1024, sent[MARKUP] / 1024)], "KiB",
         "markup only")
    line("a click's own work, to the captions set", done, "ms")
    line("a 10 MB paste refused, key to box", pastes, "ms")
    print("the entry unchanged after every refused paste: " + ("yes" if unchanged else "NO"))
    print("where the page's first frame goes (medians, ms from the navigation's start):")
    for step in steps[0]:
        values = [s[step] for s in steps if s.get(step) is not None]
        if values:
            print(f"  {statistics.median(values):7.1f}  {step}")


def measure(bench, folder, rounds):
    bench.c.send("Network.enable")
    bench.c.send("Network.setCacheDisabled", cacheDisabled=True)
    bench.page.open()
    bench.page.activate()
    bench.page.grant_clipboard()
    write_markup(bench, folder)
    frames, takeovers, steps = rounds_of_loading(bench, rounds)
    answered = rounds_of_clicking(bench, rounds)
    bench.use_marks(clicking=False)
    sent = {name: bench.bytes_sent(name) for name in (PAGE, FLOOR, MARKUP)}
    done, pastes, unchanged = work(bench, rounds)
    report(rounds, frames, takeovers, answered, sent, steps, done, pastes, unchanged)


def main():
    page_dir = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    folder = tempfile.mkdtemp(prefix="factorial-bench-")
    try:
        for name in os.listdir(page_dir):
            if name in PAGE_FILES or any(name == f + s for f in PAGE_FILES for s in (".br", ".gz")):
                shutil.copy(os.path.join(page_dir, name), folder)
        shutil.copy(os.path.join(HERE, FLOOR), folder)
        precompress(folder, FLOOR)
        server = PrecompressedServer(folder)
        chromium = Chromium()
        try:
            measure(Bench(chromium, server.base), folder, rounds)
        finally:
            chromium.close()
            server.stop()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
