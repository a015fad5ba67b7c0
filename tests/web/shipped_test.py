#!/usr/bin/python3
"""The page as it is shipped: its zip unpacked and served by a server that
sends the precompressed files, in headless Chromium. Every file comes as
its brotli copy, and every box opens from every route that leads to it (the
button pressed by a click, a tap, each key that presses it and a timer; the
entry refusing an insertion, whose box comes later, by a paste, a drop, an
input method, a set value and a key), and the page works on after each box:
so no function on the way to a box was left out of what suspends it.
   shipped_test.py PAGE_ZIP BEHAVIOUR_FOLDER"""

import os
import shutil
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from browser import Chromium, Report, read_table  # noqa: E402
from facts import FACTORIALS, FULL, LIMIT  # noqa: E402
from page import Page  # noqa: E402
from parts import element, selector  # noqa: E402
from precompressed import PrecompressedServer  # noqa: E402
from tables import SET_VALUE, TITLE  # noqa: E402

PAGE_FILES = ("factorial.html", "factorial.css", "factorial.js", "factorial.wasm")
# The rows of entries.tsv whose boxes the button can open: the plain message
# and the two kinds of error box.
BOX_ROWS = ("empty", "abc, Enter", "13 overflows")


def unpack(zip_path, into):
    with zipfile.ZipFile(zip_path) as package:
        package.extractall(into)
    (folder,) = os.listdir(into)
    return os.path.join(into, folder)


def encodings(page, report, folder):
    """What the server sent of each of the page's files."""
    page.c.events.clear()
    page.open()
    sent = {}
    for event in page.c.events:
        if event["method"] == "Network.responseReceived":
            response = event["params"]["response"]
            sent[response["url"].rsplit("/", 1)[1]] = response["headers"].get("Content-Encoding")
    problems = [f"{name} sent as {sent.get(name)!r}" for name in PAGE_FILES if sent.get(name) != "br"]
    missing = [name + suffix for name in PAGE_FILES for suffix in (".br", ".gz")
               if not os.path.isfile(os.path.join(folder, name + suffix))]
    report.check("the zip holds each page file's .br and .gz, and the server sends the brotli copy",
                 not problems and not missing, "; ".join(problems + missing))


def works_on(page):
    """Whether the page calculates after a box as before it."""
    page.js(f"{element('entry')}.focus(); {element('entry')}.select()")
    page.type("5")
    page.click(selector("calculate"))
    want = [f"n!={FACTORIALS[5]} (рекурсия)", f"n!={FACTORIALS[5]}"]
    page.wait_state("the results after the box", lambda s: s["labels"] == want)
    return True


def box_seen(page, message, stop):
    box = page.wait_state(f"the box {message!r}", lambda s: s["box"] is not None)["box"]
    return box["message"] == message and box["stop"] == stop and box["caption"] == TITLE, box


def press_routes(keys_rows):
    """Every way of pressing the button: the keys that keys.tsv says press
    it, a click, a tap, and a click that a timer makes."""
    routes = {"a click": lambda page: page.click(selector("calculate")),
              "a tap": lambda page: page.tap(selector("calculate")),
              "a timer's click": lambda page: page.js(f"setTimeout(() => {element('calculate')}.click(), 0)")}
    for row in keys_rows:
        if row["focus"] == "calculate" and row["effect"] == "calculates":
            routes[row["key"]] = lambda page, key=row["key"]: (page.key("Tab"), page.key(key))
    return routes


def button_boxes(page, report, entries_rows, keys_rows):
    rows = [row for row in entries_rows if row["name"] in BOX_ROWS]
    for row in rows:
        for route, press in press_routes(keys_rows).items():
            name = f"the box of entries.tsv's {row['name']!r} opens by {route}, and the page works on"

            def test(row=row, press=press, name=name):
                page.open()
                if row["entry"]:
                    page.type(row["entry"])
                press(page)
                ok, box = box_seen(page, row["message"], row["icon"] == "stop")
                page.close_box("Enter")
                report.check(name, ok and page.state()["labels"] == ["", ""] and works_on(page), f"box {box}")
            report.run(name, test)


def refusal_routes():
    """Every way of inserting one more character into a full entry."""
    return {"Ctrl+V": lambda page: (page.set_clipboard("1"), page.paste("Ctrl+V", "1")),
            "Shift+Insert": lambda page: (page.set_clipboard("1"), page.paste("Shift+Insert", "1")),
            "a drop": lambda page: page.drop("1"),
            "an input method's commit": lambda page: page.c.send("Input.insertText", text="1"),
            "an input method's composition": lambda page: (
                page.c.send("Input.imeSetComposition", text="1", selectionStart=1, selectionEnd=1),
                page.c.send("Input.insertText", text="1")),
            "a set value": lambda page: page.js(f"{SET_VALUE}('1')"),
            "a key": lambda page: page.type("1")}


def refusal_boxes(page, report):
    full = "7" * LIMIT
    for route, insert in refusal_routes().items():
        name = f"the refusal's box opens, later, by {route} into a full entry, and the page works on"

        def test(insert=insert, name=name):
            page.open()
            page.js(f"{SET_VALUE}('{full}')")
            page.wait_state("the entry full", lambda s: s["entry"] == full)
            insert(page)
            ok, box = box_seen(page, FULL, True)
            page.close_box("Enter")
            report.check(name, ok and page.state()["entry"] == full and works_on(page), f"box {box}")
        report.run(name, test)


def main():
    zip_path, behaviour = sys.argv[1], sys.argv[2]
    entries_rows = read_table(os.path.join(behaviour, "entries.tsv"))
    keys_rows = read_table(os.path.join(behaviour, "keys.tsv"))
    report = Report()
    unpacked = tempfile.mkdtemp(prefix="factorial-shipped-")
    try:
        folder = unpack(zip_path, unpacked)
        server = PrecompressedServer(folder)
        chromium = Chromium()
        try:
            page = Page(chromium, server.base)
            chromium.send("Network.enable")
            page.open()
            page.activate()
            page.grant_clipboard()
            encodings(page, report, folder)
            button_boxes(page, report, entries_rows, keys_rows)
            refusal_boxes(page, report)
        finally:
            chromium.close()
            server.stop()
    finally:
        shutil.rmtree(unpacked, ignore_errors=True)
    print(f"{report.failures} failed")
    return report.status()


if __name__ == "__main__":
    sys.exit(main())
