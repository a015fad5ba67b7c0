"""What the browser suites share: a server of the page's folder on 127.0.0.1,
headless Chromium driven over the DevTools protocol, the behaviour tables
read by their headers, bounded waits, and one way of reporting."""

import contextlib
import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket  # Debian's python3-websocket

WAIT_SECONDS = 20


class Failure(Exception):
    pass


def wait_for(what, probe, seconds=WAIT_SECONDS, interval=0.02):
    """Polls `probe` until it returns something true, for at most `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {seconds} s waiting for {what}")
        time.sleep(interval)


def end_process(process, seconds=5):
    """Waits a bounded time for a process that was asked to end, then kills
    it; only ever the process the suite started, by its pid."""
    try:
        process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(timeout=5)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Server:
    """Python's http.server over a folder, in a process of its own, stopped
    by its pid."""

    def __init__(self, folder):
        self.port = free_port()
        self.process = subprocess.Popen(
            ["/usr/bin/python3", "-m", "http.server", str(self.port), "--bind", "127.0.0.1",
             "--directory", folder],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.base = f"http://127.0.0.1:{self.port}/"
        wait_for("the server to answer", self.answers)

    def answers(self):
        try:
            with urllib.request.urlopen(self.base, timeout=1):
                return True
        except OSError:
            return False

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        end_process(self.process)


# The behaviour tables: "#" lines and blank lines skipped, the last "#" line
# before the rows that has tabs names the columns; \t \n \r \\ unescaped,
# \uXXXX the character of that code, \{N} N copies of the character after it.
def _next_character(field, i):
    if field[i] != "\\" or i + 1 >= len(field):
        return field[i], i + 1
    nxt = field[i + 1]
    if nxt == "u" and i + 6 <= len(field):
        return chr(int(field[i + 2:i + 6], 16)), i + 6
    return {"t": "\t", "n": "\n", "r": "\r"}.get(nxt, nxt), i + 2


def unescape(field):
    out = []
    i = 0
    while i < len(field):
        close = field.find("}", i)
        if field.startswith("\\{", i) and close >= 0 and close + 1 < len(field):
            copies = int(field[i + 2:close])
            one, i = _next_character(field, close + 1)
            out.append(one * copies)
        else:
            one, i = _next_character(field, i)
            out.append(one)
    return "".join(out)


def read_table(path):
    header = None
    rows = []
    with open(path, encoding="utf-8", newline="\n") as table:
        for line in table.read().split("\n"):
            if line.startswith("#"):
                if "\t" in line and not rows:
                    header = [name.strip() for name in line[1:].split("\t")]
                continue
            if not line:
                continue
            fields = [unescape(field) for field in line.split("\t")]
            if header is None or len(fields) != len(header):
                raise Failure(f"{os.path.basename(path)}: a row of {len(fields)} columns: {line!r}")
            rows.append(dict(zip(header, fields)))
    return rows


def chromium_flags(user_data_dir):
    flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", f"--user-data-dir={user_data_dir}",
             "--remote-debugging-port=0", "--window-size=800,600"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    return flags


class Chromium:
    """A headless Chromium with one page, over the DevTools protocol."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="factorial-chromium-")
        self.process = subprocess.Popen(["chromium", *chromium_flags(self.profile), "about:blank"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        wait_for("Chromium's DevTools port", lambda: os.path.exists(port_file) and open(port_file).read().strip())
        port = int(open(port_file).read().split("\n")[0])
        targets = wait_for("Chromium's page", lambda: [t for t in self.targets(port) if t["type"] == "page"])
        self.socket = websocket.create_connection(targets[0]["webSocketDebuggerUrl"], timeout=WAIT_SECONDS,
                                                  suppress_origin=True)
        browser_url = json.loads(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/version",
                                                        timeout=5).read())["webSocketDebuggerUrl"]
        self.browser = websocket.create_connection(browser_url, timeout=WAIT_SECONDS, suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.lock = threading.Lock()
        for domain in ("Page", "Runtime", "DOM", "CSS", "Accessibility"):
            self.send(f"{domain}.enable")
        # A headless page has no window to be focused in; the clipboard and
        # the focus need it to be.
        self.send("Emulation.setFocusEmulationEnabled", enabled=True)

    @staticmethod
    def targets(port):
        try:
            return json.loads(urllib.request.urlopen(f"http://127.0.0.1:{port}/json", timeout=1).read())
        except OSError:
            return []

    def _call(self, connection, method, params):
        self.next_id += 1
        ident = self.next_id
        connection.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(connection.recv())
            if message.get("id") == ident:
                if "error" in message:
                    raise Failure(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def send(self, method, **params):
        return self._call(self.socket, method, params)

    def send_browser(self, method, **params):
        return self._call(self.browser, method, params)

    def evaluate(self, expression, await_promise=False):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise, userGesture=True)
        if "exceptionDetails" in result:
            raise Failure(f"the page threw on {expression[:80]!r}: "
                          f"{result['exceptionDetails'].get('exception', {}).get('description')}")
        return result["result"].get("value")

    def close(self):
        with contextlib.suppress(Exception):
            self.send_browser("Browser.close")
        end_process(self.process)
        shutil.rmtree(self.profile, ignore_errors=True)


# Keys as the DevTools protocol takes them: key, code, virtual key code,
# text, location.
KEYS = {
    "Return": ("Enter", "Enter", 13, "\r", 0),
    "KeypadEnter": ("Enter", "NumpadEnter", 13, "\r", 3),
    "Escape": ("Escape", "Escape", 27, "", 0),
    "Space": (" ", "Space", 32, " ", 0),
    "Enter": ("Enter", "Enter", 13, "\r", 0),
    "Tab": ("Tab", "Tab", 9, "", 0),
    "Delete": ("Delete", "Delete", 46, "", 0),
    "Backspace": ("Backspace", "Backspace", 8, "", 0),
    "ContextMenu": ("ContextMenu", "ContextMenu", 93, "", 0),
    "F10": ("F10", "F10", 121, "", 0),
    "Down": ("ArrowDown", "ArrowDown", 40, "", 0),
    "Up": ("ArrowUp", "ArrowUp", 38, "", 0),
}

MODIFIERS = {"Alt": 1, "Control": 2, "Meta": 4, "Shift": 8}


class Report:
    """PASS and FAIL lines, one a check, and the exit status."""

    def __init__(self):
        self.failures = 0

    def check(self, name, ok, detail=""):
        print(("PASS: " if ok else "FAIL: ") + name + ("" if ok or not detail else f" ({detail})"), flush=True)
        if not ok:
            self.failures += 1

    def run(self, name, test):
        try:
            test()
        except Failure as failure:
            self.check(name, False, str(failure))

    def status(self):
        return 1 if self.failures else 0
