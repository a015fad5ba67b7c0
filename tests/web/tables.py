"""The rows of entries.tsv and keys.tsv as a user plays them on a page, for
either browser's driver: each page object opens the page, types, presses
keys, clicks, and reads back what the page shows."""

import json

from facts import FULL
from parts import element, selector

TITLE = "factorial"  # the application title of factorial.html


def entries(page, report, rows, browser=""):
    for row in rows:
        name = f"{browser}entries.tsv: {row['name']}"

        def test(row=row, name=name):
            page.open()
            page.calculate_with(row["entry"])
            if row["recursive"]:
                page.wait_state("the results", lambda s: s["labels"] == [row["recursive"], row["iterative"]])
                page.settle()
                state = page.state()
                report.check(name, state["box"] is None, f"a box as well: {state['box']}")
                return
            box = page.wait_state("a box", lambda s: s["box"] is not None)["box"]
            stop = row["icon"] == "stop"
            problems = []
            if box["message"] != row["message"]:
                problems.append(f"message {box['message']!r}")
            if box["stop"] != stop:
                problems.append("stop icon " + ("missing" if stop else "shown"))
            if box["role"] != ("alertdialog" if stop else "dialog"):
                problems.append(f"role {box['role']}")
            if box["caption"] != TITLE:
                problems.append(f"caption {box['caption']!r}")
            if not box["okFocused"]:
                problems.append("OK without the focus")
            page.close_box(row["close"])
            after = page.state()
            if after["labels"] != ["", ""]:
                problems.append(f"labels {after['labels']} after the box")
            if after["focus"] != "calculate":
                problems.append(f"the focus back on {after['focus']!r}, not the button")
            report.check(name, not problems, "; ".join(problems))
        report.run(name, test)


def focus_on(page, role):
    """Moves the focus with Tab, as a user does, to the control of that role."""
    for _ in range(4):
        if page.state()["focus"] == role:
            return
        page.key("Tab")
    page.wait_state(f"the focus on the {role} control", lambda s: s["focus"] == role)


def keys(page, report, rows, browser=""):
    """keys.tsv names the focus by its role in layout.tsv."""
    for row in rows:
        name = f"{browser}keys.tsv: {row['name']}"

        def test(row=row, name=name):
            page.open()
            page.type("5")
            focus_on(page, row["focus"])
            page.key(row["key"])
            if row["effect"] == "calculates":
                page.wait_state("the results", lambda s: s["labels"] == ["n!=120 (рекурсия)", "n!=120"])
                report.check(name, True)
                return
            page.settle()
            state = page.state()
            ok = state["labels"] == ["", ""] and state["box"] is None and state["entry"] == "5"
            report.check(name, ok, json.dumps(state, ensure_ascii=False))
        report.run(name, test)


# Entries of one long word, and the message a box shows for each: whole
# where it fits, else its start and its end around an ellipsis.
LONG_ENTRIES = [("25 ones", "1" * 25), ("3,000 x's", "x" * 3000)]

# The message as drawn: its text, and whether every line of it lies within
# what the box shows, the box within the viewport.
DRAWN = """(() => { const m = document.querySelector('dialog[open] .message'); const r = m.getBoundingClientRect();
  const range = document.createRange(); range.selectNodeContents(m);
  const lines = [...range.getClientRects()];
  return {text: m.textContent, lines: lines.length,
          inside: lines.every(l => l.left >= r.left - 0.5 && l.right <= r.right + 0.5 && l.top >= r.top - 0.5
                                   && l.bottom <= r.bottom + 0.5),
          inView: r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight}; })()"""


def shown_whole_or_cut(shown, whole):
    if shown == whole:
        return True
    head, _, tail = shown.partition("\u2026")
    return bool(head) and bool(tail) and whole.startswith(head) and whole.endswith(tail) and len(shown) < len(whole)


def long_entries(page, report, browser=""):
    """A long entry of one word: its box shows the whole message, or its
    start and its end, the closing quote and what follows it in sight."""
    for name, entry in LONG_ENTRIES:
        def test(name=name, entry=entry):
            page.open()
            page.hold("text", entry)
            page.paste("Ctrl+V", entry)
            page.wait_state("the pasted entry", lambda s: s["entry"] == entry)
            page.click(selector("calculate"))
            page.wait_state("the box", lambda s: s["box"] is not None)
            drawn = page.js(DRAWN)
            page.close_box("Enter")
            whole = f"'{entry}' is not a valid integer value."
            report.check(f"{browser}the box for {name} shows the whole message or its start and end, every line "
                         "of it drawn in sight", shown_whole_or_cut(drawn["text"], whole)
                         and drawn["text"].endswith(entry[-1] + "' is not a valid integer value.")
                         and drawn["inside"] and drawn["inView"],
                         f"{len(drawn['text'])} characters in {drawn['lines']} lines, within {drawn['inside']}, "
                         f"in view {drawn['inView']}: {drawn['text'][:60]!r}")
        report.run(f"{browser}the box for {name}", test)


# Alt with a key as keyboards give it: what the key gives, the key's code,
# and whether it presses «Close», whose caption is "&Close".
ACCESS_KEYS = [
    ("Alt+C in a US layout", "c", "KeyC", True),
    ("Alt+C in a Russian layout, where the C key gives «с»", "с", "KeyC", True),
    ("Alt+Shift+C", "C", "KeyC", True),
    ("Alt with the key that gives «c» in a Dvorak layout (the I key)", "c", "KeyI", True),
    ("Alt with the I key in a Russian layout, «ш»", "ш", "KeyI", False),
    ("Alt with the S key in a Russian layout, «ы»", "ы", "KeyS", False),
]


def access_keys(page, report, browser=""):
    """Each row: the program ends by «Close», or nothing happens."""
    for name, key, code, presses in ACCESS_KEYS:
        def test(name=name, key=key, code=code, presses=presses):
            page.open()
            page.alt_key(key, code)
            if presses:
                report.check(f"{browser}{name} presses «Close»: the program ends", page.wait_ended())
                return
            page.settle()
            state = page.state()
            report.check(f"{browser}{name} presses nothing", state["ended"] is None and state["box"] is None
                         and state["focus"] == "entry", json.dumps(state, ensure_ascii=False))
        report.run(f"{browser}{name}", test)


# The desktop's routes of a paste that a page has not: what the table's rows
# by them would need.
ROUTES_NO_PAGE_HAS = {
    "the context menu's Paste": "the menu is the browser's own, which nothing reaches from the page's side",
    "a middle click": "a browser has no X11 selection to paste",
    "another program's paste": "no other program can ask a page to paste",
}

# An extension's or an assistive technology's set value, as the browser makes
# it: the whole value with the text in place of the selection, then an input
# event; the entry takes it as a paste of what it changed.
SET_VALUE = """(text => { const e = """ + element("entry") + """;
    e.value = e.value.slice(0, e.selectionStart) + text + e.value.slice(e.selectionEnd);
    e.dispatchEvent(new Event('input', {bubbles: true})); })"""


def cannot_set_value(route, row):
    if route != "set value":
        return None
    if row["holds"] != "text":
        return "a set value always carries a text"
    if "\r" in row["pasted"] or "\n" in row["pasted"]:
        return "a text field strips the line feeds and carriage returns of a value that is set, before the page sees it"
    return None


def pastes(page, report, rows, browser=""):
    """Each row by every route the browser's driver can give it: what was
    typed, its last characters selected, the clipboard (or the drag) holding
    the row's text, nothing or a bitmap; then the entry holds the row's text,
    or refuses the paste whole with its box."""
    for route, why in page.routes_not_driven.items():
        print(f"SKIP: {browser}pastes.tsv by {route}: {why}")
    for route in page.paste_routes:
        for row in rows:
            name = f"{browser}pastes.tsv: {row['name']} ({route})"
            why = page.cannot_paste(route, row["holds"]) or cannot_set_value(route, row)
            if why:
                print(f"SKIP: {name}: {why}")
                continue

            def test(row=row, name=name, route=route):
                page.open()
                page.type(row["before"])
                page.select_last(int(row["selected"]))
                page.hold(row["holds"], row["pasted"])
                page.paste(route, row["pasted"])
                if row["box"] == "refused":
                    state = page.wait_state("the refusal's box", lambda s: s["box"] is not None)
                    ok = state["box"]["message"] == FULL and state["entry"] == row["before"]
                    page.close_box("Enter")
                    report.check(name, ok and page.state()["entry"] == row["after"], f"box {state['box']}")
                    return
                state = page.wait_state("the entry", lambda s: s["entry"] == row["after"])
                page.settle()
                state = page.state()
                report.check(name, state["box"] is None and state["entry"] == row["after"],
                             f"a box: {state['box']}")
            report.run(name, test)
