#!/usr/bin/python3
"""make run-web's script as a user runs it in a terminal: it serves the
page's folder, whose own address brings the browser to the page, and Ctrl+C
stops it cleanly: status 0, no error, the server gone.
   run_web_test.py PAGE_FOLDER"""

import os
import pty
import re
import select
import sys
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from browser import Failure, Report, wait_for  # noqa: E402

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "run-web.sh")


class Terminal:
    """A program in a pseudo-terminal of its own, as a shell runs it."""

    def __init__(self, *command):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            # No browser to open, whatever display the suite has.
            os.environ.pop("DISPLAY", None)
            os.environ.pop("WAYLAND_DISPLAY", None)
            os.execv(command[0], command)
        self.output = b""
        self.exited = False

    def read(self, seconds=0.1):
        while select.select([self.fd], [], [], seconds)[0]:
            try:
                data = os.read(self.fd, 4096)
            except OSError:
                return
            if not data:
                return
            self.output += data

    def text(self):
        self.read()
        return self.output.decode(errors="replace")

    def status(self, seconds=10):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.read()
            done, status = os.waitpid(self.pid, os.WNOHANG)
            if done:
                self.exited = True
                return os.waitstatus_to_exitcode(status)
        raise Failure(f"still running {seconds} s after Ctrl+C: {self.text()!r}")


def answers(url):
    try:
        with urllib.request.urlopen(url, timeout=1) as response:
            return response.geturl(), response.read().decode(errors="replace")
    except OSError:
        return None


def main():
    report = Report()
    terminal = Terminal("/bin/bash", SCRIPT, sys.argv[1])
    try:
        line = wait_for("the address it serves at", lambda: re.search(r"at (http://\S+/)factorial\.html",
                                                                      terminal.text()))
        folder = line.group(1)
        index = answers(folder)
        report.check("the folder's own address is a page that brings the browser to factorial.html",
                     index is not None and 'http-equiv="refresh" content="0; url=factorial.html"' in index[1],
                     str(index)[:200])
        os.write(terminal.fd, b"\x03")
        status = terminal.status()
        said = terminal.text().split("\n", 1)[1] if "\n" in terminal.text() else ""
        report.check("Ctrl+C stops it cleanly: status 0, nothing but the ^C said, the server gone",
                     status == 0 and said.strip() in ("", "^C") and answers(folder) is None,
                     f"status {status}, then {said!r}")
    except Failure as failure:
        report.check("make run-web's script", False, str(failure))
    finally:
        if not terminal.exited:
            os.kill(terminal.pid, 15)
            os.waitpid(terminal.pid, 0)
    return report.status()


if __name__ == "__main__":
    sys.exit(main())
