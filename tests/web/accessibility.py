"""What assistive technology meets on the page in Chromium, from its
accessibility tree and the document: the controls by their captions and one
Close, the results announced, each box read with its OK, the screen's
reading order, English texts marked as English, and targets a finger can
hit."""

import json

from parts import LAYOUT, NAMES, element
from tables import TITLE

# The page is Russian, as the program's own texts are; the toolkit's are
# English (its captions, its error display's messages).
PAGE_LANGUAGE = "ru"
TOOLKIT_LANGUAGE = "en"


def ax_nodes(page):
    """The tree's nodes that are not ignored, in its order: each before its
    children, as a screen reader walks it."""
    nodes = page.c.send("Accessibility.getFullAXTree")["nodes"]
    by_id = {node["nodeId"]: node for node in nodes}
    children = {child for node in nodes for child in node.get("childIds", [])}
    pending = [node for node in nodes if node["nodeId"] not in children]
    out = []
    while pending:
        node = pending.pop(0)
        pending[:0] = [by_id[child] for child in node.get("childIds", []) if child in by_id]
        if node.get("ignored"):
            continue
        props = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
        out.append({"role": node.get("role", {}).get("value"), "name": node.get("name", {}).get("value"),
                    "description": node.get("description", {}).get("value"), **props})
    return out


def has(tree, **want):
    return any(all(n.get(k) == v for k, v in want.items()) for n in tree)


def controls(page, report):
    page.open()
    tree = ax_nodes(page)
    problems = [f"no {w}" for w, ok in [
        ("entry labelled N:", has(tree, role="textbox", name="N:")),
        ("button Вычислить", has(tree, role="button", name="Вычислить")),
        ("button Close", has(tree, role="button", name="Close", keyshortcuts="Alt+C")),
    ] if not ok]
    closes = [n for n in tree if n["name"] == "Close"]
    if len(closes) != 1:
        problems.append(f"{len(closes)} controls named Close: {closes}")
    live = page.js("[...document.querySelectorAll('.client [aria-live]')].map(e => e.id)")
    if live != [NAMES["recursive"], NAMES["iterative"]]:
        problems.append(f"live regions {live}, not the two results")
    page.calculate_with("5")
    page.wait_state("the results", lambda s: s["labels"][1] == "n!=120")
    tree = ax_nodes(page)
    if not has(tree, name="n!=120 (рекурсия)", live="polite") and not any(
            n.get("live") == "polite" and n.get("role") in ("generic", "StaticText") for n in tree):
        problems.append("results not in a live region")
    report.check("the accessibility tree: the entry named N:, buttons by caption, one Close, results announced",
                 not problems, "; ".join(problems))


# Each box as a screen reader meets it: entry, the box's role, its message
# and the message's language.
BOXES = [("abc", "alertdialog", "'abc' is not a valid integer value.", TOOLKIT_LANGUAGE),
         ("13", "alertdialog", "Integer overflow.", TOOLKIT_LANGUAGE),
         ("", "dialog", "Введите значение!", PAGE_LANGUAGE)]

LANGUAGE = "(e => e && (e.closest('[lang]') || document.documentElement).lang)"


def boxes(page, report):
    """A modal dialog named by its caption, and the focused OK described by
    the message, which a screen reader speaks with it."""
    for entry, role, message, language in BOXES:
        page.open()
        page.calculate_with(entry)
        page.wait_state("the box", lambda s: s["box"] is not None)
        tree = ax_nodes(page)
        ok = [n for n in tree if n["role"] == "button" and n["name"] == "OK"]
        seen = page.js(f"""(() => {{ const box = document.querySelector('dialog[open]');
            return {{message: {LANGUAGE}(box.querySelector('.message')), ok: {LANGUAGE}(box.querySelector('button'))}};
        }})()""")
        page.close_box("Enter")
        problems = []
        if not has(tree, role=role, name=TITLE, modal=True):
            problems.append(f"no modal {role} named {TITLE}")
        if len(ok) != 1 or ok[0].get("focused") is not True or ok[0]["description"] != message:
            problems.append(f"OK read as {ok}")
        if seen != {"message": language, "ok": TOOLKIT_LANGUAGE}:
            problems.append(f"languages {seen}")
        report.check(f"the box for {entry!r}: a modal {role} named {TITLE!r}, its focused OK read with "
                     f"{message!r} in {language!r}", not problems, "; ".join(problems))


def reading_order(page, report):
    """The document, and so a screen reader's browse mode, reads the form as
    it is seen: by rows from the top, each from the left."""
    page.open()
    page.calculate_with("5")
    page.wait_state("the results", lambda s: s["labels"][1] == "n!=120")
    rows = sorted((row for row in LAYOUT if row["kind"] != "form"), key=lambda r: (int(r["top"]), int(r["left"])))
    want = [row["role"] for row in rows]
    document = page.js(f"[...{element('entry')}.parentElement.children].map(e => e.id)")
    # Each part as the tree names it.
    read_as = {("StaticText", "N:"): "prompt", ("textbox", "N:"): "entry", ("button", "Вычислить"): "calculate",
               ("button", "Close"): "close", ("StaticText", "n!=120 (рекурсия)"): "recursive",
               ("StaticText", "n!=120"): "iterative"}
    read = [read_as[(n["role"], n["name"])] for n in ax_nodes(page) if (n["role"], n["name"]) in read_as]
    report.check("the form is read in the order it is seen: the prompt, the entry and the buttons, then the results",
                 document == [NAMES[role] for role in want] and read == want, f"document {document}, read {read}")


# What each English text is, and how to reach it.
ENGLISH = [("the Close button's caption", element("close")),
           ("the close box in the title bar", "document.querySelector('.close-box')")]


def languages(page, report):
    """English texts are marked as English in the Russian page, so that a
    screen reader speaks each in its language."""
    page.open()
    found = page.js("({" + ", ".join(f"{json.dumps(what)}: {LANGUAGE}({js})" for what, js in ENGLISH)
                    + f", page: document.documentElement.lang, calculate: {LANGUAGE}({element('calculate')})}})")
    want = {**{what: TOOLKIT_LANGUAGE for what, _ in ENGLISH}, "page": PAGE_LANGUAGE, "calculate": PAGE_LANGUAGE}
    report.check("English texts marked lang=\"en\" in the page of lang=\"ru\"", found == want, json.dumps(found))


def touch_targets(page, report):
    """Every control a finger may press is at least 24 by 24 CSS pixels
    (WCAG 2.5.8)."""
    page.open()
    sizes = page.js("""[...document.querySelectorAll('.form button, .form input')].map(e => {{
        const r = e.getBoundingClientRect(); return [e.id || e.className, r.width, r.height]; }})""")
    small = [size for size in sizes if size[1] < 24 or size[2] < 24]
    report.check("every control a finger presses is at least 24 x 24 CSS pixels", not small, json.dumps(small))


def run(page, report):
    for name, test in [("accessibility tree", controls), ("the boxes read", boxes),
                       ("reading order", reading_order), ("languages", languages),
                       ("touch targets", touch_targets)]:
        report.run(name, lambda test=test: test(page, report))
