#!/usr/bin/python3
"""The page in headless Chromium: every row of the behaviour tables, and
what only a page has (the re-entry guard, the accessibility tree, the faces
drawn, colour schemes and pixel ratios, the title from the file name,
closing).   chromium_test.py PAGE_FOLDER BEHAVIOUR_FOLDER [SHOTS_FOLDER]"""

import json
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import accessibility  # noqa: E402
import spacing  # noqa: E402
from browser import Chromium, Report, Server, read_table, wait_for  # noqa: E402
from facts import FULL, LIMIT  # noqa: E402
from page import Page  # noqa: E402
from parts import LAYOUT, NAMES, element, selector  # noqa: E402
from tables import TITLE, access_keys, entries, keys, long_entries, pastes  # noqa: E402



def box_as_text(caption, message):
    rule = "-" * 27
    return "\n".join([rule, caption, rule, message, rule, "OK   ", rule]) + "\n"


# The window and each control as drawn: box, lettering, text, access key.
LAYOUT_FOUND = """(() => {
  const rect = e => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
  const letters = e => { const s = getComputedStyle(e); return [parseFloat(s.fontSize), parseInt(s.fontWeight)]; };
  const form = document.querySelector('.form');
  const client = document.querySelector('.client');
  const out = {window: {rect: rect(form), text: document.querySelector('.form .caption').textContent,
                        title: document.title, letters: letters(form)}, client: rect(client), controls: {}};
  for (const e of client.children) {
    const u = e.querySelector('u');
    out.controls[e.id] = {rect: rect(e), letters: letters(e),
                          text: e instanceof HTMLInputElement ? e.value : e.textContent,
                          key: u ? u.textContent : null,
                          overflows: e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1};
  }
  return out;
})()"""


def window_problems(row, found):
    got, width, height = found["window"], int(row["width"]), int(row["height"])
    problems = []
    if got["rect"][2:] != [width, height]:
        problems.append(f"window {got['rect'][2:]} not {width}x{height}")
    if found["client"][2:] != [width - 8, height - 34]:
        problems.append(f"client area {found['client'][2:]}")
    if got["text"] != row["text"] or got["title"] != row["text"]:
        problems.append(f"caption {got['text']!r}, title {got['title']!r}")
    return problems


def control_problems(row, got, client):
    left, top, width, height = (int(row[k]) for k in ("left", "top", "width", "height"))
    problems = []
    x, y = got["rect"][0] - client[0], got["rect"][1] - client[1]
    if [x, y] != [left, top] or got["rect"][3] != height:
        problems.append(f"{row['role']} at {x},{y} height {got['rect'][3]}")
    if row["kind"] != "label" and got["rect"][2] != width:
        problems.append(f"{row['role']} {got['rect'][2]} wide")
    shown = row["text"].replace("&", "")
    key = row["text"][row["text"].index("&") + 1] if "&" in row["text"] else None
    if got["text"] != shown or got["key"] != key:
        problems.append(f"{row['role']} shows {got['text']!r}, access key {got['key']!r}")
    if got["overflows"]:
        problems.append(f"{row['role']} clipped")
    return problems


def layout(page, report, rows):
    """Every row of layout.tsv: the window's outer size and caption, each
    control's place, size, text at opening and lettering, in CSS pixels."""
    page.open()
    found = page.js(LAYOUT_FOUND)
    problems = []
    for row in rows:
        got = found["window"] if row["kind"] == "form" else found["controls"].get(row["name"])
        if got is None:
            problems.append(f"no {row['role']} ({row['name']})")
            continue
        problems += (window_problems(row, found) if row["kind"] == "form"
                     else control_problems(row, got, found["client"]))
        weight = "bold" if got["letters"][1] >= 600 else "regular"
        if [got["letters"][0], weight] != [float(row["pixels"]), row["weight"]]:
            problems.append(f"{row['role']} lettered {got['letters'][0]}px {weight}")
    report.check("layout.tsv: the window, its client area and each control at their designed places, texts and "
                 "lettering", not problems, "; ".join(problems))


def focus_and_tab(page, report):
    page.open()
    seen = [page.state()["focus"]]
    for _ in range(3):
        page.key("Tab")
        seen.append(page.state()["focus"])
    for _ in range(3):
        page.c.send("Input.dispatchKeyEvent", type="rawKeyDown", key="Tab", code="Tab",
                    windowsVirtualKeyCode=9, modifiers=8)
        page.c.send("Input.dispatchKeyEvent", type="keyUp", key="Tab", code="Tab", windowsVirtualKeyCode=9,
                    modifiers=8)
        seen.append(page.state()["focus"])
    expected = ["entry", "calculate", "close", "entry", "close", "calculate", "entry"]
    report.check("first focus in the entry; Tab and Shift+Tab go round the tab order", seen == expected,
                 f"focus went {seen}")


def closing(page, report):
    for how, act in [("the close button", lambda: page.click(selector("close"))),
                     ("Alt+C", lambda: page.key("c", ["Alt"])),
                     ("the close box", lambda: page.click(".close-box")),
                     ("Space on the close button", lambda: (page.key("Tab"), page.key("Tab"), page.key("Space")))]:
        def test(how=how, act=act):
            page.open()
            # Whether the page asks the browser to close its tab.
            page.js("window.closeAsked = false; const close = window.close.bind(window);"
                    " window.close = () => { window.closeAsked = true; close(); }")
            act()
            line = page.wait_ended()
            asked = line == "closed" or page.js("window.closeAsked")
            title = None if line == "closed" else page.js("document.title")
            report.check(f"{how} ends the program: the form goes, the page asks for its tab to close and says "
                         "how to start again, in its title too",
                         asked and (line == "closed" or ("Reload" in line and title and line.startswith(title))),
                         f"{line!r}, title {title!r}")
        report.run(f"closing by {how}", test)


def guard(page, report):
    """A scripted click and a timer's click while a box is open run no
    handler: the module, suspended in the box, is never entered again."""
    page.open()
    page.calculate_with("abc")
    page.wait_state("the error box", lambda s: s["box"] is not None)
    page.js(f"{element('calculate')}.click(); setTimeout(() => {element('calculate')}.click(), 0);"
            f"{element('close')}.click(); document.querySelector('.close-box').click();")
    page.settle()
    during = page.state()
    problems = []
    if during["boxes"] != 1 or during["ended"] is not None or during["entry"] is None:
        problems.append(f"while the box was open the clicks ran: {json.dumps(during, ensure_ascii=False)}")
    else:
        page.close_box("Enter")
        page.settle()
        after = page.state()
        if after["box"] is not None or after["ended"] is not None or after["labels"] != ["", ""]:
            problems.append(f"after the box: {json.dumps(after, ensure_ascii=False)}")
        else:
            page.calculate_with("5")
            page.wait_state("the results after the box", lambda s: s["labels"] == ["n!=120 (рекурсия)", "n!=120"])
    report.check("clicks by script and by timer while a box is open are dropped; the page works on after",
                 not problems, "; ".join(problems))


def compose(page, text):
    """An input method's composition of `text`, then its commit."""
    for end in range(1, len(text) + 1):
        page.c.send("Input.imeSetComposition", text=text[:end], selectionStart=end, selectionEnd=end)
    page.c.send("Input.insertText", text=text)


def refused(page, report, what, act, expected_entry):
    act()
    state = page.wait_state(f"the box for {what}", lambda s: s["box"] is not None)
    ok = state["box"]["message"] == FULL and state["box"]["stop"] and len(state["entry"]) == len(expected_entry)
    page.close_box("Enter")
    page.settle()
    after = page.state()
    ok = ok and after["entry"] == expected_entry and after["boxes"] == 0
    report.check(f"the entry refuses {what} whole, with its box", ok,
                 f"entry of {len(after['entry'])}, box {state['box'] and state['box']['message']}")


def refusals(page, report, full):
    """Every route past the limit, refused whole with one box."""
    page.open()
    page.set_clipboard("8" * (LIMIT + 1))
    refused(page, report, "a paste past the limit", lambda: page.shortcut("v", "paste"), "")
    page.set_clipboard(full)
    page.shortcut("v", "paste")
    page.wait_state("a full entry", lambda s: s["entry"] == full)
    refused(page, report, "a key at the limit", lambda: page.type("1"), full)
    # Keys that come faster than the box get one box for them all: none is
    # left open after it.
    refused(page, report, "a burst of keys at the limit", lambda: page.type("12345"), full)
    refused(page, report, "a drop at the limit", lambda: page.drop("2"), full)
    refused(page, report, "text from an input method at the limit",
            lambda: page.c.send("Input.insertText", text="ж"), full)
    refused(page, report, "an input method's composition, committed at the limit", lambda: compose(page, "жж"), full)


def full_entry(page, report, full):
    """Typing in place of a selection at the limit is no insertion past it;
    the conversion's message for the whole entry is cut to what the box
    shows around an ellipsis, and copied whole."""
    page.js(f"{element('entry')}.setSelectionRange(0, 1)")
    page.type("3")
    page.settle()
    state = page.state()
    report.check("a key in place of a selection at the limit is taken",
                 state["entry"] == "3" + full[1:] and state["box"] is None, f"box {state['box']}")
    page.click(selector("calculate"))
    box = page.wait_state("the box for a full entry", lambda s: s["box"] is not None)["box"]
    fits = page.js("(() => { const m = document.querySelector('.box .message');"
                   " return m.scrollHeight <= m.clientHeight + 1 && m.scrollWidth <= m.clientWidth + 1; })()")
    whole = f"'{state['entry']}' is not a valid integer value."
    page.shortcut("c", "copy")
    copied = wait_for("the box on the clipboard", lambda: page.clipboard() == box_as_text(TITLE, whole) and True)
    page.close_box("Enter")
    ok = (box["message"].startswith("'3777") and "\u2026" in box["message"]
          and box["message"].endswith("7' is not a valid integer value.") and fits and copied
          and len(box["message"]) < 5000)
    report.check("a message of a full entry is cut in the middle to what the box shows, and copied whole",
                 ok, f"{len(box['message'])} characters shown, fits {fits}")


def limit(page, report):
    full = "7" * LIMIT

    def test():
        refusals(page, report, full)
        full_entry(page, report, full)
    report.run("the entry's limit", test)


def box_keys(page, report):
    """Enter, Escape and Space close a box, as its OK; Enter does while the
    focus is elsewhere in it too (its text, after a click on it)."""
    for how, act in [("Space on OK", lambda: page.key("Space")),
                     ("Enter after a click on the text", lambda: (page.click(".box .message"), page.key("Enter"))),
                     ("Escape after a click on the text", lambda: (page.click(".box .message"), page.key("Escape"))),
                     ("a click on OK", lambda: page.click(".box .buttons button"))]:
        def test(how=how, act=act):
            page.open()
            page.calculate_with("")
            page.wait_state("the message box", lambda s: s["box"] is not None)
            act()
            state = page.wait_state(f"the box to close by {how}", lambda s: s["boxes"] == 0)
            report.check(f"{how} closes the box and gives the focus back", state["focus"] == "calculate",
                         f"focus on {state['focus']!r}")
        report.run(f"the box closed by {how}", test)


def back_to_the_page(page):
    """Away to another page and back, through the back/forward cache."""
    page.js("window.keptInCache = true")
    page.c.send("Page.navigate", url=page.base + "factorial.css")
    wait_for("the other page", lambda: page.js("location.pathname") == "/factorial.css")
    history = page.c.send("Page.getNavigationHistory")
    page.c.send("Page.navigateToHistoryEntry", entryId=history["entries"][history["currentIndex"] - 1]["id"])
    wait_for("the page back from the back/forward cache",
             lambda: page.js("location.pathname === '/factorial.html' && window.keptInCache === true "
                             "&& document.visibilityState === 'visible'"))
    page.settle()


def shift_tab(page):
    for kind in ("rawKeyDown", "keyUp"):
        page.c.send("Input.dispatchKeyEvent", type=kind, key="Tab", code="Tab", windowsVirtualKeyCode=9, modifiers=8)


def away_from_a_box(page, report):
    """Keys that could take the focus away from an open box, and the way
    back to the page (the back/forward cache) with a box open: the box keeps
    the keys on its OK, Enter closes it, and the page works on."""
    for how, act in [("Tab", lambda: page.key("Tab")),
                     ("Tab twice", lambda: (page.key("Tab"), page.key("Tab"))),
                     ("Shift+Tab", lambda: shift_tab(page)),
                     ("the way back to the page", lambda: back_to_the_page(page)),
                     ("the way back, then Tab", lambda: (back_to_the_page(page), page.key("Tab")))]:
        def test(how=how, act=act):
            page.open()
            page.calculate_with("abc")
            page.wait_state("the error box", lambda s: s["box"] is not None)
            act()
            page.settle()
            during = page.state()
            page.key("Enter")
            after = page.wait_state(f"the box to close by Enter after {how}", lambda s: s["boxes"] == 0)
            page.calculate_with("5")
            page.wait_state("the results after the box", lambda s: s["labels"] == ["n!=120 (рекурсия)", "n!=120"])
            report.check(f"after {how} with a box open its OK has the focus, Enter closes it, the page works on",
                         during["box"] is not None and during["box"]["okFocused"] and after["focus"] == "calculate",
                         f"then: {json.dumps(during, ensure_ascii=False)[:300]}; after Enter focus {after['focus']!r}")
        report.run(f"{how} with a box open", test)


MENU = """(() => {
  const menu = document.querySelector('[role=menu]');
  return menu && {items: [...menu.querySelectorAll('[role=menuitem]')].map(e => e.textContent),
                  chosen: document.activeElement.getAttribute('role') === 'menuitem' ? document.activeElement.textContent : null};
})()"""


RESULTS_OF_5 = ["n!=120 (рекурсия)", "n!=120"]

# The focused button, the keys that open the menu, those pressed in it, and
# what is copied then (None: nothing).
MENU_KEYS = [("calculate", ("ContextMenu", ()), ["Enter"], RESULTS_OF_5[0]),
             ("calculate", ("F10", ("Shift",)), ["Down", "Enter"], RESULTS_OF_5[1]),
             ("close", ("ContextMenu", ()), ["Down", "Down", "Enter"], RESULTS_OF_5[0]),
             ("close", ("F10", ("Shift",)), ["Up", "Enter"], RESULTS_OF_5[1]),
             ("close", ("ContextMenu", ()), ["Down", "Space"], RESULTS_OF_5[1]),
             ("calculate", ("ContextMenu", ()), ["Down", "Escape"], None)]


def menu_by_keys(page, report, name, button, opening, steps, copied):
    items = [f"Copy {result}" for result in RESULTS_OF_5]
    page.open()
    page.js(f"{element(button)}.focus()")
    page.key(*opening)
    page.settle()
    before = page.js(MENU)
    page.calculate_with("5")
    page.wait_state("the results", lambda s: s["labels"] == RESULTS_OF_5)
    page.set_clipboard("nothing copied")
    page.js(f"{element(button)}.focus()")
    page.key(*opening)
    menu = wait_for("the menu", lambda: page.js(MENU))
    for step in steps:
        page.key(step)
    page.settle()
    state = page.state()
    gone = page.js(MENU) is None
    want = copied if copied is not None else "nothing copied"
    got = wait_for("the clipboard", lambda: page.clipboard() == want and want) if gone else page.clipboard()
    report.check(f"{name}: the menu copies each result, its first item chosen, the focus back on the button",
                 before is None and menu == {"items": items, "chosen": items[0]} and gone
                 and got == want and state["focus"] == button and state["box"] is None and state["ended"] is None,
                 f"before a result {before}, menu {json.dumps(menu, ensure_ascii=False)}, gone {gone}, "
                 f"clipboard {got!r}, focus {state['focus']!r}")


def keyboard_menu(page, report):
    """With the focus on a button, the context-menu key or Shift+F10 opens a
    menu with a Copy of each result, its first item chosen; Enter copies the
    chosen one, Escape copies nothing; the focus goes back to the button."""
    for button, opening, steps, copied in MENU_KEYS:
        name = f"{'+'.join(opening[1] + (opening[0],))} on {button}, then {', '.join(steps)}"
        report.run(f"the keyboard menu by {name}",
                   lambda: menu_by_keys(page, report, name, button, opening, steps, copied))


def copying(page, report):
    def test():
        page.open()
        page.calculate_with("abc")
        page.wait_state("the error box", lambda s: s["box"] is not None)
        page.shortcut("c", "copy")
        expected = box_as_text(TITLE, "'abc' is not a valid integer value.")
        copied = wait_for("the box on the clipboard", lambda: page.clipboard() == expected and expected)
        page.close_box("Escape")
        report.check("Ctrl+C copies the box as the desktop's boxes copy themselves", copied == expected)
        page.calculate_with("7")
        page.wait_state("the results", lambda s: s["labels"][0] == "n!=5040 (рекурсия)")
        page.click(selector("recursive"))
        page.shortcut("c", "copy")
        got = wait_for("the label on the clipboard", lambda: page.clipboard() == "n!=5040 (рекурсия)" and True)
        report.check("a click on a result label and Ctrl+C copy its whole caption", got)
    report.run("copying", test)


LABEL_MENU = """(() => { const menu = document.querySelector('[role=menu]');
  return menu && {items: [...menu.querySelectorAll('[role=menuitem]')].map(e => e.textContent), lang: menu.lang,
                  chosen: document.activeElement.getAttribute('role') === 'menuitem',
                  browsers: window.browsersMenu}; })()"""


def right_click(page, report):
    """A right click on a result opens the page's own menu, not the
    browser's, whose one item Copy copies the whole result, and the focus
    goes back where it was; by Enter or by a click on it."""
    for how in ("Enter", "a click"):
        def test(how=how):
            page.open()
            page.calculate_with("7")
            page.wait_state("the results", lambda s: s["labels"][1] == "n!=5040")
            page.set_clipboard("nothing copied")
            page.js("window.addEventListener('contextmenu', e => { window.browsersMenu = !e.defaultPrevented; })")
            page.right_click(selector("iterative"))
            menu = wait_for("the label's menu", lambda: page.js(LABEL_MENU))
            page.key("Enter") if how == "Enter" else page.click("[role=menuitem]")
            got = wait_for("the result on the clipboard", lambda: page.clipboard() == "n!=5040" and True)
            state = page.state()
            report.check(f"a right click on a result, then {how}: its menu's Copy copies it whole",
                         menu == {"items": ["Copy"], "lang": "en", "chosen": True, "browsers": False} and got
                         and page.js(LABEL_MENU) is None and state["focus"] == "calculate",
                         f"menu {menu}, focus {state['focus']!r}")
        report.run(f"a right click on a result, then {how}", test)


def faces(page, report):
    def test():
        page.open()
        page.calculate_with("5")
        page.wait_state("the results", lambda s: s["labels"][1] == "n!=120")
        document = page.c.send("DOM.getDocument", depth=-1)["root"]["nodeId"]
        drawn = {}
        for part in [*map(selector, NAMES), ".form .caption"]:
            node = page.c.send("DOM.querySelector", nodeId=document, selector=part)["nodeId"]
            fonts = page.c.send("CSS.getPlatformFontsForNode", nodeId=node)["fonts"]
            drawn[part] = sorted({f["familyName"] for f in fonts if f["glyphCount"] > 0})
        ok = all(families == ["Liberation Sans"] for families in drawn.values())
        report.check("every control, Cyrillic included, drawn in the named stand-in face", ok, json.dumps(drawn))
    report.run("faces", test)


CONTRAST = """((parts) => {
  const rgb = c => { const m = c.match(/[\\d.]+/g).map(Number); return m.slice(0, 3); };
  const lum = c => { const v = rgb(c).map(x => { x /= 255; return x <= 0.03928 ? x / 12.92 : ((x + 0.055) / 1.055) ** 2.4; });
                     return 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2]; };
  const ratio = (a, b) => { const [x, y] = [lum(a), lum(b)].sort((p, q) => q - p); return (x + 0.05) / (y + 0.05); };
  const out = {};
  for (const [name, sel, bgSel] of parts) {
    const e = document.querySelector(sel);
    const bg = getComputedStyle(document.querySelector(bgSel)).backgroundColor;
    out[name] = {ratio: ratio(getComputedStyle(e).color, bg), background: lum(bg)};
  }
  return out;
})(""" + json.dumps([["label", selector("recursive"), ".client"], ["entry", selector("entry"), selector("entry")],
                     ["button", selector("calculate"), selector("calculate")],
                     ["caption", ".form .caption", ".form"]]) + ")"


def schemes(page, report, shots):
    def test():
        for scheme, features in [("light", [{"name": "prefers-color-scheme", "value": "light"}]),
                                 ("dark", [{"name": "prefers-color-scheme", "value": "dark"}]),
                                 ("forced colours", [{"name": "forced-colors", "value": "active"}])]:
            page.c.send("Emulation.setEmulatedMedia", features=features)
            page.open()
            page.calculate_with("5")
            page.wait_state("the results", lambda s: s["labels"][1] == "n!=120")
            found = page.js(CONTRAST)
            ok = all(v["ratio"] >= 4.5 for v in found.values())
            if scheme == "dark":
                ok = ok and found["label"]["background"] < 0.2
            if scheme == "light":
                ok = ok and found["label"]["background"] > 0.5
            if shots:
                page.screenshot(os.path.join(shots, f"page-{scheme.replace(' ', '-')}.png"))
            report.check(f"the {scheme} scheme: system colours, text legible on its background", ok,
                         json.dumps(found))
        page.c.send("Emulation.setEmulatedMedia", features=[])
    report.run("colour schemes", test)


def ratios_and_viewports(page, report, shots):
    def clipped():
        return page.js("""(() => {
          const bad = [];
          for (const e of document.querySelectorAll('.client > *, .titlebar > *'))
            if (e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1) bad.push(e.id || e.className);
          const r = document.querySelector('.form').getBoundingClientRect();
          if (r.right > document.documentElement.clientWidth + 0.5) bad.push('the window past the viewport');
          if (document.documentElement.scrollWidth > document.documentElement.clientWidth) bad.push('sideways scroll');
          return bad;
        })()""")

    def test():
        for ratio in (1, 1.5, 2, 3):
            page.c.send("Emulation.setDeviceMetricsOverride", width=800, height=600, deviceScaleFactor=ratio,
                        mobile=False)
            page.open()
            page.calculate_with("12")
            page.wait_state("the results", lambda s: s["labels"][1] == "n!=479001600")
            bad = clipped()
            if shots and ratio in (1, 3):
                page.screenshot(os.path.join(shots, f"page-ratio-{ratio}.png"))
            report.check(f"at a pixel ratio of {ratio} nothing is clipped", not bad, ", ".join(bad))
        page.c.send("Emulation.setDeviceMetricsOverride", width=320, height=640, deviceScaleFactor=2, mobile=True)
        page.c.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
        page.open()
        page.type("6")
        page.tap(selector("calculate"))
        page.wait_state("the results of a tap", lambda s: s["labels"] == ["n!=720 (рекурсия)", "n!=720"])
        bad = clipped()
        if shots:
            page.screenshot(os.path.join(shots, "page-phone.png"))
        report.check("a phone-sized viewport: a tap calculates, nothing scrolls sideways", not bad, ", ".join(bad))
        page.c.send("Emulation.setTouchEmulationEnabled", enabled=False)
        page.c.send("Emulation.clearDeviceMetricsOverride")
    report.run("pixel ratios and viewports", test)


def long_box_in_small_viewports(page, report):
    """The message of a long entry, cut to fit the box, shows its last line
    whole in small viewports too, where the browser's word wrap leaves most
    room unused."""
    def test():
        # The viewport changes under the open page, as a window resized.
        page.open()
        for width, height in [(640, 300), (250, 500), (200, 300), (360, 640)]:
            page.c.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=2,
                        mobile=True)
            page.settle()
            page.js(f"{element('entry')}.focus(); {element('entry')}.select()")
            page.set_clipboard("7" * 6000)
            page.shortcut("v", "paste")
            page.wait_state("the pasted entry", lambda s: len(s["entry"]) == 6000)
            page.click(selector("calculate"))
            box = page.wait_state("the box for a long entry", lambda s: s["box"] is not None)["box"]
            fits = page.js("(() => { const m = document.querySelector('.box .message');"
                           " return m.scrollHeight <= m.clientHeight + 1 && m.scrollWidth <= m.clientWidth + 1; })()")
            page.close_box("Enter")
            report.check(f"at {width} x {height} the long entry's message is cut to what the box shows, its end "
                         "in sight", fits and box["message"].endswith("7' is not a valid integer value.")
                         and "\u2026" in box["message"], f"{len(box['message'])} characters shown, fits {fits}")
        page.c.send("Emulation.clearDeviceMetricsOverride")
    report.run("a long message in small viewports", test)


def title_from_file_name(page_dir, report):
    folder = tempfile.mkdtemp(prefix="factorial-title-")
    try:
        for name in os.listdir(page_dir):
            if name.startswith("factorial."):
                shutil.copy(os.path.join(page_dir, name), folder)
        shutil.copy(os.path.join(page_dir, "factorial.html"), os.path.join(folder, "ФАКТОРИАЛ.Web.html"))
        server = Server(folder)
        chromium = Chromium()
        try:
            page = Page(chromium, server.base)
            page.open("%D0%A4%D0%90%D0%9A%D0%A2%D0%9E%D0%A0%D0%98%D0%90%D0%9B.Web.html")
            page.calculate_with("")
            box = page.wait_state("the message box", lambda s: s["box"] is not None)["box"]
            report.check("the boxes' caption is the page's file name cut at its first dot, in lower case after "
                         "its first letter", box["caption"] == "Факториал", box["caption"])
        finally:
            chromium.close()
            server.stop()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def nothing_stored(page, report, page_dir):
    def test():
        page.open()
        page.calculate_with("5")
        page.wait_state("the results", lambda s: s["labels"][1] == "n!=120")
        found = page.js("""({cookies: document.cookie, local: localStorage.length, session: sessionStorage.length,
            loaded: performance.getEntriesByType('resource').map(e => new URL(e.name).pathname).sort(),
            inline: [...document.scripts].filter(s => !s.src).length,
            csp: document.querySelector('meta[http-equiv="Content-Security-Policy"]').content})""")
        html = open(os.path.join(page_dir, "factorial.html"), encoding="utf-8").read()
        ok = (found["cookies"] == "" and found["local"] == 0 and found["session"] == 0 and found["inline"] == 0
              and set(found["loaded"]) <= {"/factorial.js", "/factorial.wasm", "/factorial.css", "/factorial.png"}
              and "default-src 'none'" in found["csp"] and "<script>" not in html and "style=" not in html)
        report.check("the page loads only its own files, has no inline script and stores nothing", ok,
                     json.dumps(found))
    report.run("nothing stored", test)


def suite(page, report, page_dir, behaviour_dir, shots):
    entries(page, report, read_table(os.path.join(behaviour_dir, "entries.tsv")))
    keys(page, report, read_table(os.path.join(behaviour_dir, "keys.tsv")))
    pastes(page, report, read_table(os.path.join(behaviour_dir, "pastes.tsv")))
    report.run("layout", lambda: layout(page, report, LAYOUT))
    report.run("focus", lambda: focus_and_tab(page, report))
    report.run("the re-entry guard", lambda: guard(page, report))
    for part in (limit, box_keys, away_from_a_box, copying, right_click, access_keys, long_entries, keyboard_menu,
                 accessibility.run, faces):
        part(page, report)
    report.run("text spacing", lambda: spacing.check(page, report))
    schemes(page, report, shots)
    ratios_and_viewports(page, report, shots)
    long_box_in_small_viewports(page, report)
    nothing_stored(page, report, page_dir)
    closing(page, report)


def main():
    page_dir, behaviour_dir = sys.argv[1], sys.argv[2]
    shots = sys.argv[3] if len(sys.argv) > 3 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    report = Report()
    server = Server(page_dir)
    chromium = Chromium()
    try:
        page = Page(chromium, server.base)
        page.open()
        page.activate()
        page.grant_clipboard()
        suite(page, report, page_dir, behaviour_dir, shots)
    finally:
        chromium.close()
        server.stop()
    report.run("title from the file name", lambda: title_from_file_name(page_dir, report))
    return report.status()


if __name__ == "__main__":
    sys.exit(main())
