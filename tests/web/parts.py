"""The window's parts by their role, as the C++ suites find them: the name
column of tests/behaviour/layout.tsv is each control's id on the page."""

import json
import os

from browser import read_table

LAYOUT = read_table(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "behaviour", "layout.tsv"))

# role -> the control's name, the id of its element
NAMES = {row["role"]: row["name"] for row in LAYOUT if row["kind"] != "form"}


def selector(role):
    """A CSS selector of the control of that role."""
    return "#" + NAMES[role]


def element(role):
    """A JS expression for the element of the control of that role."""
    return f"document.getElementById({json.dumps(NAMES[role])})"


def of_roles(source):
    """JS `source` with NAMES, an object of role -> id, and ROLE(e), the
    role of an element or else its id or its text, in scope."""
    return (f"(() => {{ const NAMES = {json.dumps(NAMES)}; "
            "const ROLES = Object.fromEntries(Object.entries(NAMES).map(([r, n]) => [n, r])); "
            "const ROLE = e => e ? ROLES[e.id] || e.id || e.textContent : null; "
            f"return {source}; }})()")
