#!/usr/bin/python3
"""A page that cannot start says why, each cause in a line of its own, in
headless Chromium: opened from the disk, served without its module or with
another page in its place, without its script or with another page in its
place, with scripts off, and framed by another site; served whole, and
framed by its own site, it starts. The folder's own address opens it.
   start_test.py PAGE_FOLDER"""

import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from browser import Chromium, Failure, Report, Server, wait_for  # noqa: E402
from page import Page  # noqa: E402
from tables import TITLE  # noqa: E402

# The lines the page shows, those seen: text, role, language.
LINES = """[...document.querySelectorAll('.not-started')].filter(e => {
  const r = e.getBoundingClientRect(); return r.height > 0 && getComputedStyle(e).visibility === 'visible'; })
  .map(e => ({text: e.textContent, role: e.getAttribute('role'), lang: e.closest('[lang]').lang,
              link: e.querySelector('a') ? e.querySelector('a').href : null}))"""

HTML_PAGE = b"<!DOCTYPE html><title>Not here</title><p>Nothing of that name here.</p>\n"

# Each cause: how the folder is served, where the page is opened, and what
# the one line says.
CAUSES = [
    ("opened from the disk", None, "file", "opened from a file on the disk"),
    ("served without its module", {"factorial.wasm": None}, "served", "factorial.wasm, is not on the server (HTTP 404)"),
    ("served with a page in place of its module", {"factorial.wasm": HTML_PAGE}, "served",
     "sent something else in place of its module, factorial.wasm"),
    ("served without its script", {"factorial.js": None}, "served", "its script, factorial.js, has not come"),
    ("served with a page in place of its script", {"factorial.js": HTML_PAGE}, "served",
     "its script, factorial.js, has not come"),
    ("served with scripts off", {}, "scripts off", "needs JavaScript: scripts are off"),
]


def folder_with(page_dir, changes):
    folder = tempfile.mkdtemp(prefix="factorial-page-")
    for name in os.listdir(page_dir):
        if os.path.isfile(os.path.join(page_dir, name)):
            shutil.copy(os.path.join(page_dir, name), folder)
    for name, content in changes.items():
        os.remove(os.path.join(folder, name))
        if content is not None:
            with open(os.path.join(folder, name), "wb") as out:
                out.write(content)
    return folder


def one_line(chromium, url, says):
    chromium.send("Page.navigate", url=url)
    try:
        # The line for a script that never came shows after a few seconds.
        lines = wait_for(f"a line that says {says!r}", lambda: chromium.evaluate(LINES), seconds=15)
    except Failure as failure:
        raise Failure(f"{failure}; the page shows {chromium.evaluate('document.body.innerText')!r}")
    form = chromium.evaluate("!!document.querySelector('.form')")
    return len(lines) == 1 and says in lines[0]["text"] and lines[0]["lang"] == "en" and not form, lines


def cause(report, chromium, page_dir, name, changes, how, says):
    if how == "file":
        ok, lines = one_line(chromium, "file://" + os.path.join(page_dir, "factorial.html"), says)
        report.check(f"{name}: one line says so", ok, str(lines))
        return
    folder = folder_with(page_dir, changes)
    server = Server(folder)
    try:
        chromium.send("Emulation.setScriptExecutionDisabled", value=how == "scripts off")
        ok, lines = one_line(chromium, server.base + "factorial.html", says)
        report.check(f"{name}: one line says so", ok, str(lines))
    finally:
        chromium.send("Emulation.setScriptExecutionDisabled", value=False)
        server.stop()
        shutil.rmtree(folder, ignore_errors=True)


FRAMING_PAGE = '<!DOCTYPE html><title>A page</title><iframe src="{}" width="700" height="400"></iframe>\n'


def in_frame(chromium, expression):
    """`expression` evaluated in the page's one frame, its value; None while
    there is no such frame yet, or it is still loading."""
    frames = chromium.send("Page.getFrameTree")["frameTree"].get("childFrames", [])
    if not frames:
        return None
    try:
        world = chromium.send("Page.createIsolatedWorld", frameId=frames[0]["frame"]["id"], worldName="suite")
        result = chromium.send("Runtime.evaluate", expression=expression, contextId=world["executionContextId"],
                               returnByValue=True)
    except Failure:
        return None
    return result["result"].get("value")


def framed(report, chromium, framing_url, runs, what):
    chromium.send("Page.navigate", url=framing_url)
    if runs:
        ok = wait_for("the form in the frame", lambda: in_frame(chromium, "!!document.querySelector('.form')"))
        report.check(f"{what}: the program runs", ok)
        return
    lines = wait_for("the frame's line", lambda: in_frame(chromium, LINES))
    form = in_frame(chromium, "!!document.querySelector('.form')")
    own = in_frame(chromium, "location.href")
    report.check(f"{what}: the program does not run, and one line links to the page on its own",
                 len(lines) == 1 and lines[0]["link"] == own and "another site" in lines[0]["text"] and not form,
                 str(lines))


def framing(report, chromium, page_dir):
    own_folder = folder_with(page_dir, {})
    other_folder = tempfile.mkdtemp(prefix="factorial-framing-")
    own = Server(own_folder)
    other = Server(other_folder)
    try:
        for folder, frame in [(own_folder, "factorial.html"), (other_folder, own.base + "factorial.html")]:
            with open(os.path.join(folder, "framing.html"), "w") as out:
                out.write(FRAMING_PAGE.format(frame))
        framed(report, chromium, other.base + "framing.html", False, "framed by another origin")
        framed(report, chromium, own.base + "framing.html", True, "framed by its own origin")
    finally:
        own.stop()
        other.stop()
        shutil.rmtree(own_folder, ignore_errors=True)
        shutil.rmtree(other_folder, ignore_errors=True)


def starts(report, chromium, server, address, what):
    page = Page(chromium, server.base)
    page.c.send("Page.navigate", url=server.base + address)
    wait_for("the form with the focus in the entry", lambda: chromium.evaluate(
        "!!document.querySelector('.form:not([hidden])') && document.activeElement.tagName === 'INPUT'"))
    page.calculate_with("")
    box = page.wait_state("the message box", lambda s: s["box"] is not None)["box"]
    page.settle()
    lines = chromium.evaluate(LINES)
    report.check(f"{what}: the program starts, its boxes captioned {TITLE!r}, and no line says it did not",
                 box["caption"] == TITLE and not lines, f"{box['caption']!r}, {lines}")


SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def headers_told(report, page_dir):
    """The README and the zip's README.txt give a site the page's own policy
    as a header, with what a <meta> policy cannot say."""
    html = open(os.path.join(page_dir, "factorial.html"), encoding="utf-8").read()
    policy = re.search(r'http-equiv="Content-Security-Policy" content="([^"]*)"', html).group(1)
    header = f"Content-Security-Policy: {policy}; frame-ancestors 'none'"
    for name in ("README.md", os.path.join("packaging", "web", "README.txt.in")):
        text = open(os.path.join(SOURCE, name), encoding="utf-8").read()
        report.check(f"{name} gives the page's headers: its policy with frame-ancestors, nosniff, the module's type",
                     header in text and "X-Content-Type-Options: nosniff" in text
                     and "Content-Type: application/wasm" in text)


def main():
    page_dir = os.path.abspath(sys.argv[1])
    report = Report()
    headers_told(report, page_dir)
    chromium = Chromium()
    try:
        for name, changes, how, says in CAUSES:
            report.run(name, lambda: cause(report, chromium, page_dir, name, changes, how, says))
        report.run("framed", lambda: framing(report, chromium, page_dir))
        server = Server(page_dir)
        try:
            report.run("served whole", lambda: starts(report, chromium, server, "factorial.html", "served whole"))
            report.run("the folder's address", lambda: starts(report, chromium, server, "",
                                                               "opened at the folder's own address"))
        finally:
            server.stop()
    finally:
        chromium.close()
    return report.status()


if __name__ == "__main__":
    sys.exit(main())
