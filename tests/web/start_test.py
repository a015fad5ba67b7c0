#!/usr/bin/python3
"""A page whose module cannot load says so, in headless Chromium: opened
from the disk (Chromium fetches nothing for a file:// page) and served from
a folder without its module; served whole, it says nothing of the kind.
   start_test.py PAGE_FOLDER"""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from browser import Chromium, Failure, Report, Server, wait_for  # noqa: E402
from page import Page  # noqa: E402

LINE = ("(() => { const e = document.querySelector('.not-started'); "
        "return e && {text: e.textContent, role: e.getAttribute('role'), "
        "shown: e.getBoundingClientRect().height > 0, form: !!document.querySelector('.form')}; })()")


def says_not_started(report, chromium, name, url):
    chromium.send("Page.navigate", url=url)
    try:
        line = wait_for(f"the page to say that the program could not start ({url})",
                        lambda: chromium.evaluate(LINE))
    except Failure as failure:
        body = chromium.evaluate("document.body ? document.body.innerText : null")
        raise Failure(f"{failure}; the page shows {body!r}")
    report.check(name, "could not start" in line["text"] and "web server" in line["text"]
                 and line["role"] == "alert" and line["shown"] and not line["form"], str(line))


def main():
    page_dir = os.path.abspath(sys.argv[1])
    report = Report()
    chromium = Chromium()
    partial = tempfile.mkdtemp(prefix="factorial-page-")
    try:
        report.run("a page opened from the disk says that the program could not start and how to start it",
                   lambda: says_not_started(report, chromium, "opened from the disk: the line, as an alert",
                                            "file://" + os.path.join(page_dir, "factorial.html")))

        for name in os.listdir(page_dir):
            if not name.endswith(".wasm") and os.path.isfile(os.path.join(page_dir, name)):
                shutil.copy(os.path.join(page_dir, name), partial)
        server = Server(partial)
        try:
            report.run("a folder served without its module says that the program could not start",
                       lambda: says_not_started(report, chromium, "served without its module: the line",
                                                server.base + "factorial.html"))
        finally:
            server.stop()

        server = Server(page_dir)
        try:
            def whole():
                page = Page(chromium, server.base)
                page.open()
                page.calculate_with("5")
                page.wait_state("the results of 5", lambda s: s["labels"][1] == "n!=120")
                page.settle()
                report.check("served whole: no line that the program could not start",
                             chromium.evaluate("document.querySelector('.not-started') === null"))
            report.run("served whole: no line that the program could not start", whole)
        finally:
            server.stop()
    finally:
        chromium.close()
        shutil.rmtree(partial, ignore_errors=True)
    return report.status()


if __name__ == "__main__":
    sys.exit(main())
