#!/usr/bin/python3
"""The page drawn before its module arrives, in headless Chromium and
Firefox, from a server that holds the module back: the form is there as the
program shows it, waiting (busy, its controls disabled, and so told to
assistive technology), and a person's clicks and keys at once on load are
neither lost into the form nor applied later; once the module comes, the
program takes over the same elements and takes input.
   first_frame_test.py PAGE_FOLDER BEHAVIOUR_FOLDER"""

import functools
import http.server
import json
import os
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from accessibility import ax_nodes  # noqa: E402
from browser import Chromium, Report, read_table, wait_for  # noqa: E402
from firefox_test import MODIFIER_KEYS, Firefox, FirefoxPage  # noqa: E402
from page import Page  # noqa: E402
from parts import LAYOUT, NAMES, of_roles, selector  # noqa: E402


class HeldServer:
    """Python's http.server over a folder, in a thread, that sends the
    module only once released, as a slow network would."""

    def __init__(self, folder):
        self.released = threading.Event()
        held = self.released

        class Handler(http.server.SimpleHTTPRequestHandler):
            def send_head(self):
                if self.path.split("?")[0].endswith(".wasm"):
                    held.wait(60)
                return super().send_head()

            # Each navigation asks for the module again, so that it is held
            # each time; the page is kept as a browser keeps it.
            def end_headers(self):
                if self.path.split("?")[0].endswith(".wasm"):
                    self.send_header("Cache-Control", "no-store")
                super().end_headers()

            def log_message(self, *args):
                pass

        class Quiet(http.server.ThreadingHTTPServer):
            # A navigation away drops the module it was waiting for.
            def handle_error(self, request, client_address):
                pass

        self.server = Quiet(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
        self.server.daemon_threads = True
        self.base = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def hold(self):
        self.released.clear()

    def release(self):
        self.released.set()

    def stop(self):
        self.released.set()
        self.server.shutdown()
        self.server.server_close()


# The form as the page was written with it, and whether the program has it.
WAITING = of_roles("""(() => {
  const form = document.querySelector('.form');
  if (window.suiteLeft || !form || document.querySelector('.script-missing')) { return null; }
  const r = form.getBoundingClientRect();
  const controls = Object.values(NAMES).map(name => document.getElementById(name));
  return {busy: form.getAttribute('aria-busy'), place: [r.left, r.top, r.width, r.height],
          shown: getComputedStyle(form).visibility === 'visible' && !form.hidden,
          missing: Object.keys(NAMES).filter(role => !document.getElementById(NAMES[role])),
          controls: form.querySelectorAll('button, input').length,
          disabled: form.querySelectorAll('button:disabled, input:disabled').length,
          calculate: document.getElementById(NAMES.calculate).textContent,
          focus: ROLE(document.activeElement)};
})()""")

# Each element of the form, kept in the page's own memory to be found again.
KEEP = ("(window.suiteKept = [document.querySelector('.form'), "
        "...Object.values(" + json.dumps(NAMES) + ").map(name => document.getElementById(name))], true)")
SAME = ("window.suiteKept.every(e => e.isConnected) && window.suiteKept[0] === document.querySelector('.form') && "
        "Object.values(" + json.dumps(NAMES) + ").every((name, i) => document.getElementById(name) === "
        "window.suiteKept[i + 1])")
TAKEN_OVER = "!window.suiteLeft && !!document.querySelector('.form:not([aria-busy])')"

WINDOW = next(row for row in LAYOUT if row["kind"] == "form")
# The entry and the buttons, and the title bar's close box.
CONTROLS = sum(1 for row in LAYOUT if row["kind"] in ("entry", "button")) + 1
PLACE = [float(WINDOW[k]) for k in ("left", "top", "width", "height")]


# Each browser's page, how it goes to the page or reloads it without
# waiting for it (the page left marked, so that what is read next is the new
# one's), and its select-all key.
def chromium_driver(chromium, base):
    page = Page(chromium, base)
    return {"page": page, "name": "Chromium", "select_all": lambda: page.shortcut("a", "selectAll"),
            "navigate": lambda: (page.js("window.suiteLeft = true"),
                                 chromium.send("Page.navigate", url=base + "factorial.html")),
            "reload": lambda: (page.js("window.suiteLeft = true"), chromium.send("Page.reload"))}


def firefox_driver(firefox, base):
    page = FirefoxPage(firefox, base)
    return {"page": page, "name": "Firefox",
            "select_all": lambda: page.keys(["a"], held=[MODIFIER_KEYS["Control"]]),
            "navigate": lambda: (page.js("window.suiteLeft = true"),
                                 firefox.send("browsingContext.navigate", context=firefox.context,
                                              url=base + "factorial.html", wait="none")),
            "reload": lambda: (page.js("window.suiteLeft = true"),
                               firefox.send("browsingContext.reload", context=firefox.context, wait="none"))}


def person(driver, entry):
    """What a person does at once: clicks the entry, types the entry in
    place of what it holds, and clicks «Вычислить»."""
    page = driver["page"]
    page.click(selector("entry"))
    driver["select_all"]()
    page.type(entry)
    page.click(selector("calculate"))


def untouched(state):
    return (state["entry"] == "" and state["labels"] == ["", ""] and state["box"] is None
            and state["boxes"] == 0 and state["ended"] is None)


def waiting_problems(waiting):
    problems = []
    if waiting["busy"] != "true" or waiting["controls"] != CONTROLS or waiting["disabled"] != CONTROLS:
        problems.append(f"busy {waiting['busy']!r}, {waiting['disabled']} of {waiting['controls']} disabled")
    if waiting["missing"] or waiting["calculate"] != "Вычислить" or not waiting["shown"]:
        problems.append(f"missing {waiting['missing']}, «{waiting['calculate']}», shown {waiting['shown']}")
    if [round(v) for v in waiting["place"]] != PLACE:
        problems.append(f"the window at {waiting['place']}, not {PLACE}")
    return problems


def told_to_assistive_technology(driver):
    """Chromium's tree reads the form busy and its controls unavailable."""
    if driver["name"] != "Chromium":
        return []
    tree = ax_nodes(driver["page"])
    wanted = [("textbox", "N:"), ("button", "Вычислить"), ("button", "Close")]
    found = {(n["role"], n["name"]): n.get("disabled") for n in tree if (n["role"], n["name"]) in wanted}
    busy = any(n.get("busy") in (True, 1) for n in tree)
    return [] if busy and found == {w: True for w in wanted} else [f"busy {busy}, disabled {found}"]


def held(driver, server, report, rows):
    """The module held back: the form waits, input goes nowhere; the module
    come, the same elements are the program's and take input."""
    page = driver["page"]
    server.hold()
    driver["navigate"]()
    waiting = wait_for("the form that the page was written with", lambda: page.js(WAITING))
    problems = waiting_problems(waiting) + told_to_assistive_technology(driver)
    page.js(KEEP)
    person(driver, "5")
    page.key("c", ["Alt"])
    page.key("Enter")
    page.settle()
    before = page.state()
    if not untouched(before):
        problems.append(f"input taken before the program ran: {json.dumps(before, ensure_ascii=False)}")
    server.release()
    wait_for("the program to take the form over", lambda: page.js(TAKEN_OVER))
    page.settle()
    after = page.state()
    if (not untouched(after) or after["focus"] != "entry"
            or page.js(WAITING)["disabled"] != 0):
        problems.append(f"after the program took over: {json.dumps(after, ensure_ascii=False)}")
    if not page.js(SAME):
        problems.append("the program made elements of its own in place of the page's")
    person(driver, "5")
    page.wait_state("the results", lambda s: s["labels"] == rows["5"])
    report.check(f"{driver['name']}: the form waits, disabled and busy, until its module comes; input then is "
                 "taken by nothing; the program then adopts the same elements and calculates",
                 not problems, "; ".join(problems))


def reloaded(driver, server, report, rows):
    """The page reloaded once the program had it, its module held: the
    form waits as the first time, whatever state the browser gives back to a
    reloaded page's controls."""
    page = driver["page"]
    server.release()
    driver["navigate"]()
    wait_for("the program to take the form over", lambda: page.js(TAKEN_OVER))
    server.hold()
    driver["reload"]()
    waiting = wait_for("the reloaded page's form", lambda: page.js(WAITING))
    person(driver, "5")
    page.settle()
    before = page.state()
    server.release()
    wait_for("the program to take the form over again", lambda: page.js(TAKEN_OVER))
    person(driver, "5")
    page.wait_state("the results", lambda s: s["labels"] == rows["5"])
    problems = waiting_problems(waiting) + ([] if untouched(before) else [json.dumps(before, ensure_ascii=False)])
    report.check(f"{driver['name']}: reloaded, the form waits again, disabled and busy, until its module comes",
                 not problems, "; ".join(problems))


def at_once(driver, server, report, rows):
    """Clicks and keys from the first moment, over a module held back until
    two rounds of them have come (however long a loaded machine takes over
    each): nothing before the program runs, then the program's answer. The
    round during which it takes over may find the entry empty, as the keys
    came before: the program then asks for a value."""
    page = driver["page"]
    server.hold()
    driver["navigate"]()
    wait_for("the page's form", lambda: page.js("!window.suiteLeft && !!document.querySelector('.form')"))
    problems, waited = [], 0
    while waited < 200 and not page.js(TAKEN_OVER):
        waited += 1
        person(driver, "5")
        if waited == 2:
            server.release()
        state = page.state()
        if not untouched(state) and not page.js(TAKEN_OVER):
            problems.append(f"round {waited}: {json.dumps(state, ensure_ascii=False)}")
    page.settle()
    box = page.state()["box"]
    if box is not None:
        if box["message"] != rows[""]["message"]:
            problems.append(f"a box: {box['message']!r}")
        page.close_box()
    person(driver, "5")
    final = page.wait_state("the results", lambda s: s["labels"] == rows["5"])
    if waited < 2 or final["entry"] != "5" or final["box"] is not None:
        problems.append(f"{waited} rounds before the program ran; then {json.dumps(final, ensure_ascii=False)}")
    report.check(f"{driver['name']}: clicks and keys at once on load change nothing until the program runs, "
                 "and are the program's from then on", not problems, "; ".join(problems[:3]))


def main():
    page_dir, behaviour_dir = sys.argv[1], sys.argv[2]
    table = {r["entry"]: r for r in read_table(os.path.join(behaviour_dir, "entries.tsv"))}
    rows = {"": table[""], "5": [table["5"]["recursive"], table["5"]["iterative"]]}
    report = Report()
    server = HeldServer(page_dir)
    try:
        for start, make in [(Chromium, chromium_driver), (Firefox, firefox_driver)]:
            browser = start()
            try:
                driver = make(browser, server.base)
                for name, test in [("held", held), ("reloaded", reloaded), ("at once", at_once)]:
                    report.run(f"{driver['name']}: {name}", lambda test=test: test(driver, server, report, rows))
            finally:
                browser.close()
    finally:
        server.stop()
    return report.status()


if __name__ == "__main__":
    sys.exit(main())
