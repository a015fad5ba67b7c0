#!/usr/bin/python3
"""The page in headless Firefox over WebDriver BiDi (no geckodriver): the
entries, keys and pastes tables with real key and pointer actions, as the
Chromium suite plays them, so that the page is tied to no one engine.
   firefox_test.py PAGE_FOLDER BEHAVIOUR_FOLDER"""

import contextlib
import json
import os
import queue
import re
import shutil
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import websocket  # noqa: E402

from browser import WAIT_SECONDS, Failure, Report, Server, end_process, read_table, wait_for  # noqa: E402
from page import STATE  # noqa: E402
from parts import element, selector  # noqa: E402
import spacing  # noqa: E402
from tables import ROUTES_NO_PAGE_HAS, SET_VALUE, access_keys, entries, keys, long_entries, pastes  # noqa: E402

# WebDriver's key values.
KEYS = {"Return": "\ue006", "KeypadEnter": "\ue007", "Enter": "\ue007", "Escape": "\ue00c", "Tab": "\ue004",
        "Space": " ", "Delete": "\ue017"}
MODIFIER_KEYS = {"Alt": "\ue00a", "Control": "\ue009", "Shift": "\ue008"}

PREFERENCES = """
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.disabledForTesting", true);
user_pref("browser.aboutwelcome.enabled", false);
"""


class Firefox:
    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="factorial-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as prefs:
            prefs.write(PREFERENCES)
        self.process = subprocess.Popen(
            ["firefox-esr", "--headless", "--no-remote", "--profile", self.profile, "--remote-debugging-port=0"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        lines = queue.Queue()
        threading.Thread(target=lambda: [lines.put(line) for line in self.process.stderr], daemon=True).start()

        def address():
            try:
                line = lines.get(timeout=0.1)
            except queue.Empty:
                return None
            found = re.search(r"WebDriver BiDi listening on (ws://\S+)", line)
            return found and found.group(1)
        url = wait_for("Firefox's WebDriver BiDi address", address, seconds=60, interval=0)
        self.socket = websocket.create_connection(url + "/session", timeout=WAIT_SECONDS, suppress_origin=True)
        self.next_id = 0
        self.send("session.new", capabilities={})
        # A tab made over BiDi gets the focus; the one opened at start does not.
        self.context = self.send("browsingContext.create", type="tab")["context"]

    def send(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.socket.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == ident:
                if message.get("type") == "error":
                    raise Failure(f"{method}: {message.get('error')}: {message.get('message')}")
                return message.get("result", {})

    def evaluate(self, expression):
        result = self.send("script.evaluate", expression=f"JSON.stringify({expression})",
                           target={"context": self.context}, awaitPromise=True)
        if result.get("type") == "exception":
            raise Failure(f"the page threw on {expression[:80]!r}: {result['exceptionDetails'].get('text')}")
        value = result["result"].get("value")
        return None if value is None else json.loads(value)

    def actions(self, *sources):
        self.send("input.performActions", context=self.context, actions=list(sources))

    def close(self):
        with contextlib.suppress(Exception):
            self.send("session.end")
        self.process.terminate()
        end_process(self.process, 10)
        shutil.rmtree(self.profile, ignore_errors=True)


class FirefoxPage:
    def __init__(self, firefox, base):
        self.f = firefox
        self.base = base

    def open(self):
        self.f.send("browsingContext.navigate", context=self.f.context, url=self.base + "factorial.html",
                    wait="complete")
        wait_for("the form to be shown with the focus in the entry",
                 lambda: self.f.evaluate("!!document.querySelector('.form:not([hidden])') && "
                                         f"document.activeElement === {element('entry')}"))

    def state(self):
        return self.f.evaluate(STATE)

    def js(self, expression):
        return self.f.evaluate(expression)

    def wait_state(self, what, test):
        last = {}

        def probe():
            last["state"] = self.state()
            return last["state"] if test(last["state"]) else None
        try:
            return wait_for(what, probe)
        except Failure as failure:
            raise Failure(f"{failure}; the page shows {json.dumps(last.get('state'), ensure_ascii=False)[:400]}")

    def keys(self, values, held=()):
        steps = [{"type": "keyDown", "value": k} for k in held]
        for value in values:
            steps += [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]
        steps += [{"type": "keyUp", "value": k} for k in reversed(held)]
        self.f.actions({"type": "key", "id": "keyboard", "actions": steps})

    # The same steps as the Chromium page's, for the shared tables.
    def type(self, text):
        self.keys(list(text))

    def key(self, name, modifiers=()):
        self.keys([KEYS.get(name, name)], held=[MODIFIER_KEYS[m] for m in modifiers])

    def calculate_with(self, entry):
        self.f.evaluate(f"(() => {{ const e = {element('entry')}; e.focus(); e.select(); }})()")
        self.type(entry) if entry else self.key("Delete")
        self.click(selector("calculate"))

    # Ctrl+V, Shift+Insert and a set value; BiDi has no drag data to drop,
    # nor an input method to commit.
    paste_routes = ("Ctrl+V", "Shift+Insert", "set value")
    routes_not_driven = {
        **ROUTES_NO_PAGE_HAS,
        "a drop": "BiDi has no drag data to drop",
        "an input method's commit": "BiDi has no input method to commit",
    }

    @staticmethod
    def cannot_paste(route, holds):
        return None

    def select_last(self, count):
        self.keys(["\ue012"] * count, held=[MODIFIER_KEYS["Shift"]])

    def hold(self, holds, text):
        # Writing the clipboard takes a user's activation, which BiDi gives.
        expression = {
            "text": f"navigator.clipboard.writeText({json.dumps(text)})",
            "nothing": "navigator.clipboard.writeText('').then(() => navigator.clipboard.write([])).catch(() => {})",
            "bitmap": "new Promise(r => { const c = document.createElement('canvas'); c.width = c.height = 2; "
                      "c.toBlob(b => r(navigator.clipboard.write([new ClipboardItem({'image/png': b})]))); })",
        }[holds]
        result = self.f.send("script.evaluate", expression=expression, target={"context": self.f.context},
                             awaitPromise=True, userActivation=True)
        if result.get("type") == "exception":
            raise Failure(f"the clipboard took nothing: {result['exceptionDetails'].get('text')}")

    def paste(self, route, text):
        if route == "set value":
            self.f.evaluate(f"{SET_VALUE}({json.dumps(text)})")
        elif route == "Shift+Insert":
            self.keys(["\ue016"], held=[MODIFIER_KEYS["Shift"]])
        else:
            self.keys(["v"], held=[MODIFIER_KEYS["Control"]])

    def alt_key(self, key, code):
        """Alt with the key of `code` where it gives `key`: WebDriver gives a
        key no code of another layout's, so the event is the page's own."""
        try:
            self.f.evaluate(f"""document.activeElement.dispatchEvent(new KeyboardEvent('keydown',
                {{key: {json.dumps(key)}, code: {json.dumps(code)}, altKey: true, bubbles: true, cancelable: true}}))""")
        except Failure as failure:  # the tab closed as the program ended
            if "no such frame" not in str(failure):
                raise

    def wait_ended(self):
        """The program's end: its tab closed (then another is opened for the
        suite), or the page's ended line."""
        def ended():
            try:
                state = self.state()
            except Failure as failure:
                if "no such frame" not in str(failure):
                    raise
                state = None
            tree = self.f.send("browsingContext.getTree")["contexts"]
            if state is None or all(context["context"] != self.f.context for context in tree):
                self.f.context = self.f.send("browsingContext.create", type="tab")["context"]
                return "closed"
            return state["ended"] if state["ended"] and state["labels"] == [None, None] else None
        return wait_for("the program to end", ended)

    def right_click(self, selector):
        self.click(selector, button=2)

    def close_box(self, key="Enter"):
        self.key(key)
        self.wait_state("the box to close", lambda s: s["box"] is None and s["boxes"] == 0)

    def click(self, selector, button=0):
        x, y = self.f.evaluate(f"(() => {{ const r = document.querySelector({json.dumps(selector)})"
                               ".getBoundingClientRect(); return [Math.round(r.left + r.width / 2), "
                               "Math.round(r.top + r.height / 2)]; })()")
        self.f.actions({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                        "actions": [{"type": "pointerMove", "x": x, "y": y, "origin": "viewport"},
                                    {"type": "pointerDown", "button": button},
                                    {"type": "pointerUp", "button": button}]})

    def settle(self):
        self.f.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => "
                        "setTimeout(() => setTimeout(r, 0), 0))))")


def tab_in_a_box(page, report):
    for how, modifiers in [("Tab", ()), ("Shift+Tab", ("Shift",))]:
        page.open()
        page.calculate_with("abc")
        page.wait_state("the error box", lambda s: s["box"] is not None)
        page.key("Tab", modifiers)
        page.settle()
        during = page.state()
        page.close_box("Enter")
        report.check(f"Firefox: {how} with a box open leaves the focus on its OK; Enter closes it",
                     during["box"] is not None and during["box"]["okFocused"],
                     json.dumps(during, ensure_ascii=False)[:300])


def closing(page, report):
    page.open()
    try:
        page.key("c", ["Alt"])
    except Failure as failure:  # the tab closed under the keys
        if "no such frame" not in str(failure):
            raise
    ended = page.wait_ended()
    report.check("Firefox: Alt+C ends the program: its tab closes, or the page says how to start again",
                 ended == "closed" or "Reload" in ended, ended)


def right_click(page, report):
    """The page's own menu, its one item Copy in English and chosen;
    Escape closes it and the focus goes back."""
    page.open()
    page.calculate_with("7")
    page.wait_state("the results", lambda s: s["labels"][1] == "n!=5040")
    page.right_click(selector("iterative"))
    menu = wait_for("the label's menu", lambda: page.js(
        "(() => { const m = document.querySelector('[role=menu]'); return m && {items: [...m.children]"
        ".map(e => e.textContent), lang: m.lang, chosen: document.activeElement.parentElement === m}; })()"))
    page.key("Escape")
    page.settle()
    state = page.state()
    report.check("Firefox: a right click on a result opens its menu of one Copy; Escape closes it",
                 menu == {"items": ["Copy"], "lang": "en", "chosen": True} and state["focus"] == "calculate",
                 f"menu {menu}, focus {state['focus']!r}")


def main():
    page_dir, behaviour_dir = sys.argv[1], sys.argv[2]
    report = Report()
    server = Server(page_dir)
    firefox = Firefox()
    try:
        page = FirefoxPage(firefox, server.base)
        entries(page, report, read_table(os.path.join(behaviour_dir, "entries.tsv")), "Firefox, ")
        keys(page, report, read_table(os.path.join(behaviour_dir, "keys.tsv")), "Firefox, ")
        pastes(page, report, read_table(os.path.join(behaviour_dir, "pastes.tsv")), "Firefox, ")
        access_keys(page, report, "Firefox, ")
        long_entries(page, report, "Firefox, ")
        for name, test in [("Tab in a box", tab_in_a_box),
                           ("text spacing", lambda page, report: spacing.check(page, report, "Firefox: ")),
                           ("a right click", right_click), ("closing", closing)]:
            report.run(f"Firefox: {name}", lambda test=test: test(page, report))
    finally:
        firefox.close()
        server.stop()
    return report.status()


if __name__ == "__main__":
    sys.exit(main())
