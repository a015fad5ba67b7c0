#!/usr/bin/python3
"""The page's figures beside a hand-written HTML page with the same six
controls (floor.html), measured side by side in one run of headless
Chromium, in interleaved rounds, as medians and ratios:
  - navigation to the form's first frame (first contentful paint: the page
    paints nothing before its form);
  - bytes a browser fetches, each file compressed with brotli;
  - a click's own work: from the click's event to the captions set;
  - a paste of 10 MB refused: from the key to the box, with the entry
    unchanged.
   web_bench.py PAGE_FOLDER [ROUNDS (15)]"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))

from browser import Chromium, Server, wait_for  # noqa: E402
from page import Page  # noqa: E402

PAGE = ["factorial.html", "factorial.css", "factorial.js", "factorial.wasm"]
FLOOR = ["floor.html"]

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


def first_frame(page, name):
    page.c.send("Page.navigate", url=page.base + name)
    return wait_for(f"the first frame of {name}", lambda: page.js(
        "(performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime"))


def brotli_bytes(folder, names):
    total = 0
    for name in names:
        total += len(subprocess.run(["brotli", "-c", "-q", "11", os.path.join(folder, name)], check=True,
                                    capture_output=True).stdout)
    return total


def clicks(page, name, count):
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


def paste(page, name, text_length):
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


def line(what, page_value, floor_value, unit):
    ratio = page_value / floor_value if floor_value else float("inf")
    print(f"{what:<44} page {page_value:>10.3f} {unit:<5} floor {floor_value:>10.3f} {unit:<5} ratio {ratio:6.2f}")


def main():
    page_dir = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    folder = tempfile.mkdtemp(prefix="factorial-bench-")
    try:
        for name in PAGE + ["factorial.png"]:
            shutil.copy(os.path.join(page_dir, name), folder)
        shutil.copy(os.path.join(HERE, "floor.html"), folder)
        server = Server(folder)
        chromium = Chromium()
        try:
            page = Page(chromium, server.base)
            page.c.send("Network.enable")
            page.c.send("Network.setCacheDisabled", cacheDisabled=True)
            page.open()
            page.activate()
            page.grant_clipboard()
            frames = {"factorial.html": [], "floor.html": []}
            for _ in range(rounds):
                for name in frames:
                    frames[name].append(first_frame(page, name))
            page.c.send("Network.setCacheDisabled", cacheDisabled=False)
            work = {name: clicks(page, name, rounds * 4) for name in frames}
            pastes = {name: [] for name in frames}
            unchanged = True
            for _ in range(max(3, rounds // 3)):
                for name in frames:
                    took, kept = paste(page, name, 10 * 1000 * 1000)
                    pastes[name].append(took)
                    unchanged = unchanged and kept
        finally:
            chromium.close()
            server.stop()
        print(f"headless Chromium, {rounds} interleaved rounds, medians")
        line("navigation to the form's first frame", statistics.median(frames["factorial.html"]),
             statistics.median(frames["floor.html"]), "ms")
        line("bytes fetched, brotli (html, css, js, wasm)", brotli_bytes(folder, PAGE) / 1024,
             brotli_bytes(folder, FLOOR) / 1024, "KiB")
        line("a click's own work, to the captions set", statistics.median(work["factorial.html"]),
             statistics.median(work["floor.html"]), "ms")
        line("a 10 MB paste refused, key to box", statistics.median(pastes["factorial.html"]),
             statistics.median(pastes["floor.html"]), "ms")
        print("the entry unchanged after every refused paste: " + ("yes" if unchanged else "NO"))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
