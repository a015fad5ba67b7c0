#!/usr/bin/python3
"""The page in Firefox as a screen reader on Linux meets it, over AT-SPI:
each box's focused OK carries the box's message as its description, which
Orca speaks with it (Orca speaks no dialog's description), in a modal
dialog named by the box's caption; and the page has one push button named
Close. Keys come from xdotool, as a user's. Run inside tools/with-x.sh and
dbus-run-session, which give it a display and a bus.
(Debian's pyatspi is for Debian's Python, hence /usr/bin/python3.)
   firefox_atspi_test.py PAGE_FOLDER"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from browser import Failure, Report, Server, end_process  # noqa: E402
from firefox_test import PREFERENCES  # noqa: E402
from tables import TITLE  # noqa: E402

# Each box: what is typed, the box's ARIA role (Firefox's xml-roles on a
# dialog of the bus), and its message.
BOXES = [("abc", "alertdialog", "'abc' is not a valid integer value."), ("", "dialog", "Введите значение!")]


def pump_until(what, probe, seconds=30):
    """Delivers the bus's events until `probe` gives something, for at most
    `seconds`."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        found = probe()
        if found:
            return found
        time.sleep(0.05)
    raise Failure(f"timed out after {seconds} s waiting for {what}")


def find_all(node, test, found=None, depth=0):
    found = [] if found is None else found
    if node is None or depth > 60:
        return found
    try:
        if test(node):
            found.append(node)
        for child in node:
            find_all(child, test, found, depth + 1)
    except Exception:  # a node gone while walked
        pass
    return found


def document():
    """Firefox's document of the page, once it shows the form."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and "firefox" in (app.name or "").lower():
            docs = find_all(app, lambda n: n.getRoleName() == "document web" and n.name == "Лаб.раб.№10 гр.384961 Тарвилон")
            if docs:
                return docs[0]
    return None


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "80", *names], check=True)


def box_read(report, page, entry, role, message):
    """Types the entry and presses «Вычислить» by Tab and Return, as a user."""
    entries = find_all(page, lambda n: n.getRoleName() == "entry" and focused(n))
    if not entries:
        raise Failure("the entry has not the focus")
    keys("ctrl+a", "BackSpace")
    if entry:
        subprocess.run(["xdotool", "type", "--delay", "80", entry], check=True)
    keys("Tab", "Return")
    ok = pump_until("the box's focused OK", lambda: find_all(
        page, lambda n: n.getRoleName() == "push button" and n.name == "OK" and focused(n)))[0]
    box = ok.parent
    while box is not None and box.getRoleName() != "dialog":
        box = box.parent
    # The bus may answer for a node just made before it has all its
    # attributes.
    roles = box and pump_until("the box's ARIA role", lambda: [
        a.split(":", 1)[1] for a in box.getAttributes() if a.startswith("xml-roles:")], seconds=5)
    seen = (roles and roles[0], box and box.name, ok.description)
    keys("Return")
    pump_until("the box to close", lambda: not find_all(page, lambda n: n.getRoleName() == "push button" and n.name == "OK"))
    keys("shift+Tab")
    report.check(f"Firefox over AT-SPI: the box for {entry!r} is an {role!r} named {TITLE!r}, its focused OK described "
                 f"by {message!r}", seen == (role, TITLE, message), str(seen))


def main():
    report = Report()
    server = Server(sys.argv[1])
    profile = tempfile.mkdtemp(prefix="factorial-firefox-")
    with open(os.path.join(profile, "user.js"), "w") as prefs:
        prefs.write(PREFERENCES)
    firefox = subprocess.Popen(["firefox-esr", "--no-remote", "--profile", profile, server.base + "factorial.html"],
                               env={**os.environ, "GNOME_ACCESSIBILITY": "1"},
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        page = pump_until("Firefox's document of the page", document, seconds=60)
        closes = find_all(page, lambda n: n.name == "Close" and n.getRoleName() == "push button")
        report.check("Firefox over AT-SPI: one push button named Close", len(closes) == 1, str(len(closes)))
        for entry, role, message in BOXES:
            report.run(f"the box for {entry!r}", lambda: box_read(report, page, entry, role, message))
    except Failure as failure:
        report.check("Firefox over AT-SPI", False, str(failure))
    finally:
        firefox.terminate()
        end_process(firefox, 10)
        server.stop()
        shutil.rmtree(profile, ignore_errors=True)
    return report.status()


if __name__ == "__main__":
    sys.exit(main())
