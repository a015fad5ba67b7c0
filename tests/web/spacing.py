"""The page with a reader's own text spacing (WCAG 1.4.12: line height 1.5,
letter spacing 0.12 em, word spacing 0.16 em, paragraph spacing 2 em), as a
user style sheet gives it: nothing clipped, no control over another, each
where it was designed, in either browser's driver."""

import json

from parts import LAYOUT, NAMES, selector

SPACING = ("* { line-height: 1.5 !important; letter-spacing: 0.12em !important; "
           "word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }")

# A user's sheet, as an extension adds it.
ADD_SPACING = ("(() => { const sheet = new CSSStyleSheet(); sheet.replaceSync(" + json.dumps(SPACING) + ");"
               " document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];"
               " return getComputedStyle(document.body).letterSpacing; })()")

# Each part: its box, and whether its content overflows it.
PARTS = """(selectors => Object.fromEntries(selectors.map(s => { const e = document.querySelector(s);
  const r = e.getBoundingClientRect();
  return [s, {rect: [r.left, r.top, r.right, r.bottom],
              clipped: e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight}]; })))"""


def overlapping(found):
    boxes = list(found.items())
    return [f"{a} over {b}" for i, (a, p) in enumerate(boxes) for b, q in boxes[i + 1:]
            if p["rect"][0] < q["rect"][2] and q["rect"][0] < p["rect"][2]
            and p["rect"][1] < q["rect"][3] and q["rect"][1] < p["rect"][3]]


def off_their_places(found, client):
    """A part whose designed box is no longer within what it covers: a
    label from its place, a control about its designed centre."""
    out = []
    for row in LAYOUT:
        if row["kind"] == "form":
            continue
        left, top = client[0] + int(row["left"]), client[1] + int(row["top"])
        right, bottom = left + int(row["width"]), top + int(row["height"])
        rect = found[selector(row["role"])]["rect"]
        if row["kind"] == "label":
            right, bottom = left + 1, top + 1
        if not (rect[0] <= left + 0.5 and rect[1] <= top + 0.5 and rect[2] >= right - 0.5 and rect[3] >= bottom - 0.5):
            out.append(f"{row['role']} at {rect}")
    return out


def check(page, report, browser=""):
    page.open()
    spaced = page.js(ADD_SPACING)
    page.calculate_with("12")
    page.wait_state("the results", lambda s: s["labels"][1] == "n!=479001600")
    parts = [selector(role) for role in NAMES] + [".form .caption", ".form .close-box"]
    found = page.js(f"{PARTS}({json.dumps(parts)})")
    client = page.js("(() => { const r = document.querySelector('.client').getBoundingClientRect();"
                     " return [r.left, r.top, r.right, r.bottom]; })()")
    clipped = [s for s, part in found.items() if part["clipped"]]
    controls = {s: part for s, part in found.items() if s.startswith("#")}
    outside = [f"{s} past the window" for s, part in controls.items()
               if part["rect"][0] < client[0] or part["rect"][1] < client[1]
               or part["rect"][2] > client[2] or part["rect"][3] > client[3]]
    problems = clipped + outside + overlapping(controls) + off_their_places(found, client)
    report.check(f"{browser}with a reader's text spacing ({spaced} between letters) nothing is clipped, no control "
                 "covers another, each keeps its designed place", spaced != "normal" and not problems,
                 "; ".join(problems))
