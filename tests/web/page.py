"""The page as a user meets it in Chromium: real keys, mouse and touch over
the DevTools protocol, and what the page shows, read back from the DOM."""

import base64
import json

from browser import KEYS, MODIFIERS, WAIT_SECONDS, Chromium, Failure, wait_for
from parts import element, of_roles, selector
import tables

# What the page shows, in one look; the focus by its role.
STATE = of_roles("""(() => {
  const box = document.querySelector('dialog[open]');
  const text = role => { const e = document.getElementById(NAMES[role]); return e ? e.textContent : null; };
  const entry = document.getElementById(NAMES.entry);
  return {
    labels: [text('recursive'), text('iterative')],
    entry: entry ? entry.value : null,
    focus: ROLE(document.activeElement),
    ended: document.querySelector('.ended') ? document.querySelector('.ended').textContent : null,
    box: box && {
      role: box.getAttribute('role'),
      caption: box.querySelector('.caption').textContent,
      message: box.querySelector('.message').textContent,
      stop: !!box.querySelector('.stop-icon'),
      okFocused: document.activeElement === box.querySelector('.buttons button'),
    },
    boxes: document.querySelectorAll('dialog').length,
  };
})()""")


class Page:
    def __init__(self, chromium: Chromium, base):
        self.c = chromium
        self.base = base

    # Navigation and state.
    def open(self, name="factorial.html"):
        self.c.send("Page.navigate", url=self.base + name)
        wait_for("the form to be shown with the focus in the entry",
                 lambda: self.c.evaluate("!!document.querySelector('.form:not([hidden])') && "
                                         f"document.activeElement === {element('entry')}"))

    def activate(self):
        """A click on the page, once a browser, as a user's first: until
        then the browser's own editing commands (paste) do not reach it."""
        self.c.send("Input.dispatchMouseEvent", type="mousePressed", x=1, y=1, button="left", clickCount=1)
        self.c.send("Input.dispatchMouseEvent", type="mouseReleased", x=1, y=1, button="left", clickCount=1)

    def state(self):
        return self.c.evaluate(STATE)

    def js(self, expression, await_promise=False):
        return self.c.evaluate(expression, await_promise)

    def wait_state(self, what, test, seconds=WAIT_SECONDS):
        last = {}

        def probe():
            last["state"] = self.state()
            return last["state"] if test(last["state"]) else None
        try:
            return wait_for(what, probe, seconds)
        except Failure as failure:
            raise Failure(f"{failure}; the page shows {json.dumps(last.get('state'), ensure_ascii=False)[:400]}")

    def settle(self):
        """Lets timers that the last event started run (two animation frames
        and a zero timer, twice over), so that what is due has happened."""
        for _ in range(2):
            self.js("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(r, 0))))",
                    await_promise=True)

    # Input.
    def key(self, name, modifiers=()):
        mask = sum(MODIFIERS[m] for m in modifiers)
        if name in KEYS:
            key, code, vk, text, location = KEYS[name]
        elif len(name) == 1:
            key, code, vk, text, location = name, "Key" + name.upper() if name.isalpha() else "", ord(name.upper()), name, 0
        else:
            raise Failure(f"no such key known to the suite: {name}")
        if mask & (MODIFIERS["Control"] | MODIFIERS["Alt"] | MODIFIERS["Meta"]):
            text = ""
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk, "modifiers": mask, "location": location}
        if text:
            down.update(text=text, unmodifiedText=text)
        self.c.send("Input.dispatchKeyEvent", **down)
        self.c.send("Input.dispatchKeyEvent", type="keyUp", key=key, code=code, windowsVirtualKeyCode=vk,
                    nativeVirtualKeyCode=vk, modifiers=mask, location=location)

    def alt_key(self, key, code):
        """Alt with the key of `code` where it gives `key`, as in a layout of
        that key."""
        vk = ord(code[-1]) if code.startswith(("Key", "Digit")) else 0
        for kind in ("rawKeyDown", "keyUp"):
            self.c.send("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=vk,
                        nativeVirtualKeyCode=vk, modifiers=MODIFIERS["Alt"])

    def wait_ended(self):
        """The program's end: the tab closed, or the page's line, as the
        ended line."""
        def ended():
            try:
                state = self.state()
            except Exception:  # the tab has gone
                return "closed"
            if state["ended"] and state["labels"] == [None, None] and state["boxes"] == 0:
                return state["ended"]
            return None
        return wait_for("the program to end", ended)

    def right_click(self, selector):
        x, y = self.centre(selector)
        self.c.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        self.c.send("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="right", clickCount=1)
        self.c.send("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="right", clickCount=1)

    def shortcut(self, letter, command):
        """Ctrl with a letter, as the browser's own editing command."""
        code = "Key" + letter.upper()
        vk = ord(letter.upper())
        self.c.send("Input.dispatchKeyEvent", type="rawKeyDown", key=letter, code=code,
                    windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk, modifiers=MODIFIERS["Control"],
                    commands=[command])
        self.c.send("Input.dispatchKeyEvent", type="keyUp", key=letter, code=code, windowsVirtualKeyCode=vk,
                    nativeVirtualKeyCode=vk, modifiers=MODIFIERS["Control"])

    def type(self, text):
        """Each character as a key that produces it."""
        for character in text:
            self.c.send("Input.dispatchKeyEvent", type="keyDown", key=character, text=character,
                        unmodifiedText=character)
            self.c.send("Input.dispatchKeyEvent", type="keyUp", key=character)

    def centre(self, selector):
        rect = self.js(f"(() => {{ const r = document.querySelector({json.dumps(selector)})"
                       ".getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        if rect is None:
            raise Failure(f"nothing on the page is {selector}")
        return rect

    def click(self, selector):
        x, y = self.centre(selector)
        self.c.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        self.c.send("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1)
        self.c.send("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", clickCount=1)

    def tap(self, selector):
        x, y = self.centre(selector)
        self.c.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.c.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    # The routes of a paste that the suite drives: Ctrl+V, Shift+Insert, a
    # drop of the text on the entry, an input method's commit of it, and a
    # value set as an extension or an assistive technology sets it; and those
    # that it cannot, with why.
    paste_routes = ("Ctrl+V", "Shift+Insert", "drop", "commit", "set value")
    routes_not_driven = tables.ROUTES_NO_PAGE_HAS

    @staticmethod
    def cannot_paste(route, holds):
        if route in ("drop", "commit") and holds != "text":
            return f"a {route} always carries a text"
        return None

    def select_last(self, count):
        for _ in range(count):
            self.c.send("Input.dispatchKeyEvent", type="rawKeyDown", key="ArrowLeft", code="ArrowLeft",
                        windowsVirtualKeyCode=37, modifiers=MODIFIERS["Shift"])
            self.c.send("Input.dispatchKeyEvent", type="keyUp", key="ArrowLeft", code="ArrowLeft",
                        windowsVirtualKeyCode=37, modifiers=MODIFIERS["Shift"])

    def hold(self, holds, text):
        """The clipboard holds the text, nothing, or an image and no text."""
        if holds == "text":
            self.set_clipboard(text)
        elif holds == "nothing":
            self.js("navigator.clipboard.writeText('').then(() => navigator.clipboard.write([])).catch(() => {})",
                    await_promise=True)
        else:
            self.js("""new Promise(r => { const c = document.createElement('canvas'); c.width = c.height = 2;
                       c.toBlob(b => r(navigator.clipboard.write([new ClipboardItem({'image/png': b})]))); })""",
                    await_promise=True)

    def paste(self, route, text):
        if route == "drop":
            self.drop(text)
        elif route == "commit":
            self.c.send("Input.insertText", text=text)
        elif route == "set value":
            self.js(f"{tables.SET_VALUE}({json.dumps(text)})")
        elif route == "Shift+Insert":
            self.c.send("Input.dispatchKeyEvent", type="rawKeyDown", key="Insert", code="Insert",
                        windowsVirtualKeyCode=45, modifiers=MODIFIERS["Shift"], commands=["paste"])
            self.c.send("Input.dispatchKeyEvent", type="keyUp", key="Insert", code="Insert",
                        windowsVirtualKeyCode=45, modifiers=MODIFIERS["Shift"])
        else:
            self.shortcut("v", "paste")

    def drop(self, text):
        x, y = self.centre(selector("entry"))
        data = {"items": [{"mimeType": "text/plain", "data": text}], "dragOperationsMask": 1}
        for kind in ("dragEnter", "dragOver", "drop"):
            self.c.send("Input.dispatchDragEvent", type=kind, x=x, y=y, data=data)

    def set_clipboard(self, text):
        self.js(f"navigator.clipboard.writeText({json.dumps(text)})", await_promise=True)

    def clipboard(self):
        return self.js("navigator.clipboard.readText()", await_promise=True)

    def grant_clipboard(self):
        self.c.send_browser("Browser.grantPermissions", origin=self.base.rstrip("/"),
                            permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])

    def screenshot(self, path):
        shot = self.c.send("Page.captureScreenshot", format="png")
        with open(path, "wb") as out:
            out.write(base64.b64decode(shot["data"]))

    # Common steps.
    def calculate_with(self, entry):
        """Types the entry in place of what the entry holds and clicks the
        button, as a user does."""
        self.js(f"{element('entry')}.focus(); {element('entry')}.select()")
        if entry:
            self.type(entry)
        else:
            self.key("Delete")
        self.click(selector("calculate"))

    def close_box(self, key="Enter"):
        self.key(key)
        self.wait_state("the box to close", lambda s: s["box"] is None and s["boxes"] == 0)
