#!/usr/bin/python3
"""A PNG of the page's window after calculating 5!, in headless Chromium,
at its designed size in CSS pixels; with a third argument, also of the
page whole, of both boxes and of the dark scheme into that folder.
   tools/screenshot-web.py PAGE_FOLDER OUTPUT.png [FOLDER]"""

import base64
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))

from browser import Chromium, Server  # noqa: E402
from page import Page  # noqa: E402
from parts import element  # noqa: E402


def window(page, path):
    rect = page.js("(() => { const r = document.querySelector('.form').getBoundingClientRect();"
                   " return {x: r.left, y: r.top, width: r.width, height: r.height, scale: 1}; })()")
    shot = page.c.send("Page.captureScreenshot", format="png", clip=rect)
    with open(path, "wb") as out:
        out.write(base64.b64decode(shot["data"]))


def main():
    folder, output = sys.argv[1], sys.argv[2]
    more = sys.argv[3] if len(sys.argv) > 3 else None
    server = Server(folder)
    chromium = Chromium()
    try:
        page = Page(chromium, server.base)
        page.c.send("Emulation.setDeviceMetricsOverride", width=640, height=400, deviceScaleFactor=1, mobile=False)
        page.open()
        page.calculate_with("5")
        page.wait_state("the results", lambda s: s["labels"][1] == "n!=120")
        page.js(f"{element('entry')}.focus()")
        window(page, output)
        print(f"wrote {output}")
        if more:
            os.makedirs(more, exist_ok=True)
            page.screenshot(os.path.join(more, "page.png"))
            page.calculate_with("")
            page.wait_state("the message box", lambda s: s["box"] is not None)
            page.screenshot(os.path.join(more, "message-box.png"))
            page.close_box("Escape")
            page.calculate_with("abc")
            page.wait_state("the error box", lambda s: s["box"] is not None)
            page.screenshot(os.path.join(more, "error-box.png"))
            page.close_box("Escape")
            page.c.send("Emulation.setEmulatedMedia", features=[{"name": "prefers-color-scheme", "value": "dark"}])
            page.open()
            page.calculate_with("12")
            page.wait_state("the results", lambda s: s["labels"][1] == "n!=479001600")
            page.screenshot(os.path.join(more, "page-dark.png"))
            page.calculate_with("x")
            page.wait_state("the error box", lambda s: s["box"] is not None)
            page.screenshot(os.path.join(more, "error-box-dark.png"))
            print(f"wrote page.png, message-box.png, error-box.png, page-dark.png, error-box-dark.png in {more}")
    finally:
        chromium.close()
        server.stop()


if __name__ == "__main__":
    main()
