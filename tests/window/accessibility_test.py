#!/usr/bin/python3
"""What a screen reader learns of the built program over AT-SPI, the Linux
accessibility bus, as it listens: the results are labels it can reach, a
new result comes as a name change of each and, from Qt 6.8 on, both as one
announcement; a box is described by its message, and nothing in it takes a
name that it does not show; the context-menu key opens a menu whose
focused item names the result it copies, and what it inserts into the
entry is taken as a paste is: its first line, whole or refused.
Run inside tools/with-x.sh and dbus-run-session, which give it a display
and a bus.
(Debian's pyatspi is for Debian's Python, hence /usr/bin/python3.)

    accessibility_test.py PATH-TO-PROGRAM QT-VERSION
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

program = sys.argv[1]
announces = tuple(int(part) for part in sys.argv[2].split(".")[:2]) >= (6, 8)
caption = "Лаб.раб.№10 гр.384961 Тарвилон"
heard = []  # (event type, role, name) in the order they came


announced = []  # what announcements said


def hear(event):
    try:
        if event.type == "object:announcement":
            announced.append(str(event.any_data))
        else:
            heard.append((event.type, event.source.getRoleName(), event.source.name))
    except Exception:  # the source may be gone already
        pass


for kind in ("object:property-change:accessible-name", "object:state-changed:focused", "object:announcement"):
    pyatspi.Registry.registerEventListener(hear, kind)


def pump_until(done, seconds=10):
    """Delivers the bus's events until done() holds, for at most `seconds`."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        if done():
            return True
        time.sleep(0.02)
    return False


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "50", *names], check=True)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == os.path.basename(program):
            return app
    return None


def labels(node):
    """The names of the labels under an accessible, depth first."""
    found = []
    for child in node:
        if child is None:
            continue
        if child.getRoleName() == "label":
            found.append(child.name)
        found += labels(child)
    return found


def find(node, wanted):
    """The first accessible under `node`, depth first, that is `wanted`."""
    for child in node:
        if child is None:
            continue
        if wanted(child):
            return child
        found = find(child, wanted)
        if found is not None:
            return found
    return None


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def box_shown():
    """Whether a box of the program's is open: a window with the
    application title for its caption."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^factorial$"],
                           capture_output=True, text=True).stdout.split()
    return bool(found)


passed = failed = 0


def check(what, ok):
    global passed, failed
    print(("PASS: " if ok else "FAIL: ") + what, flush=True)
    passed, failed = passed + bool(ok), failed + (not ok)


environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
process = subprocess.Popen([program], env=environment)
try:
    window = None

    def shown():
        global window
        found = subprocess.run(["xdotool", "search", "--name", caption], capture_output=True, text=True).stdout.split()
        window = found[0] if found else None
        return window is not None

    if not pump_until(shown):
        check("the window appears", False)
        sys.exit(1)
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)
    check("the program is on the bus", pump_until(lambda: application() is not None))

    # A keyboard user calculates 5!: types it, Tab to "Вычислить", Space.
    subprocess.run(["xdotool", "type", "--delay", "50", "5"], check=True)
    keys("Tab", "space")
    results = [("object:property-change:accessible-name", "label", "n!=120 (рекурсия)"),
               ("object:property-change:accessible-name", "label", "n!=120")]
    check("each new result comes as a name change of its label",
          pump_until(lambda: all(result in heard for result in results)))
    app = application()
    check("the results are labels in the window",
          app is not None and {"N:", "n!=120 (рекурсия)", "n!=120"} <= set(labels(app)))
    if announces:
        pump_until(lambda: False, 0.5)  # and no second announcement
        check("both results come as one announcement", announced == ["n!=120 (рекурсия), n!=120"])

    # The empty entry's box, as a screen reader meets it.
    keys("shift+Tab", "ctrl+a", "BackSpace", "Tab", "space")
    box = None

    def box_on_the_bus():
        global box
        box = find(app, lambda node: node.getRoleName() in ("alert", "dialog") and node.name == "factorial")
        return box is not None

    check("the box is on the bus", pump_until(box_on_the_bus))
    check("the box is described by its message", box is not None and box.description == "Введите значение!")
    shown = {"factorial", "Введите значение!", "OK", "n!=120 (рекурсия)", "n!=120", "N:", "", caption}
    strange = [name for (kind, _, name) in heard if kind.endswith("accessible-name") and name not in shown]
    check("no name is heard that the window or the box does not show", not strange)
    keys("Return")
    check("the box closes", pump_until(lambda: not box_shown()))
    # Back to "Вычислить", with 5 in the entry again.
    keys("shift+Tab")
    subprocess.run(["xdotool", "type", "--delay", "50", "5"], check=True)
    keys("Tab")

    keys("Menu")
    item = ("object:state-changed:focused", "menu item", "Copy n!=120 (рекурсия)")
    check("the context-menu key focuses a menu item that names the first result", pump_until(lambda: item in heard))
    keys("Escape")

    # A dictation tool or a screen reader inserts over the bus: the entry
    # takes the first line, as a paste, and refuses past its limit, with
    # its box.
    entry = find(app, lambda node: node.getRoleName() in ("entry", "text"))
    if entry is None:
        check("the entry is on the bus", False)
    else:
        entry.queryEditableText().insertText(1, "2\n34", 4)
        check("an inserted text comes in up to its first line break",
              pump_until(lambda: text_of(entry) == "52"))
        entry.queryEditableText().insertText(0, "7" * 100000, 100000)
        check("an insertion past the limit is refused whole, with a box",
              pump_until(box_shown) and text_of(entry) == "52")
        keys("Return")
        check("the box closes", pump_until(lambda: not box_shown()))
    keys("alt+c")
    check("the program ends with status 0", process.wait(timeout=10) == 0)
finally:
    if process.poll() is None:
        process.kill()
print(f"{passed} passed, {failed} failed")
sys.exit(1 if failed else 0)
