#!/usr/bin/python3
"""A seeded random session of the page in headless Chromium, in named steps
as the desktop's soaks take them: entries typed and calculated, pieces
typed and deleted, boxes closed by either key, pastes past the entry's
limit; every result and box checked by the suite's own reference, the
module's memory and the JS heap reported as it goes, and flat.
   soak_test.py PAGE_FOLDER [SECONDS (SOAK_SECONDS, 20)] [SEED (SOAK_SEED, 1)]"""

import os
import random
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from browser import Chromium, Failure, Report, Server  # noqa: E402
from facts import FACTORIALS, FULL, LIMIT  # noqa: E402
from page import Page  # noqa: E402
from parts import element, selector  # noqa: E402



def reference_value(entry):
    """What an entry stands for, from the rules a user reads: leading blanks;
    decimal with a sign, or hexadecimal after $, x, X, 0x or 0X with at most
    eight significant digits, as 32-bit two's complement; None when it is no
    integer."""
    rest = entry.lstrip(" ")
    for prefix in ("0x", "0X", "$", "x", "X"):
        if rest.startswith(prefix):
            digits = rest[len(prefix):]
            if not digits or any(c not in "0123456789abcdefABCDEF" for c in digits) or len(digits.lstrip("0")) > 8:
                return None
            value = int(digits, 16)
            return value - (1 << 32) if value >= 1 << 31 else value
    negative = rest.startswith("-")
    if rest[:1] in ("-", "+"):
        rest = rest[1:]
    if not rest or any(c not in "0123456789" for c in rest):
        return None
    value = -int(rest) if negative else int(rest)
    return value if -(1 << 31) <= value < (1 << 31) else None


def expected(entry):
    """The two captions, or the box's message."""
    if entry == "":
        return None, "Введите значение!"
    value = reference_value(entry)
    if value is None:
        return None, f"'{entry}' is not a valid integer value."
    if value > 12:
        return None, "Integer overflow."
    result = FACTORIALS[max(value, 0)]
    return [f"n!={result} (рекурсия)", f"n!={result}"], None


PIECES = ["1", "2", "7", "-", "+", " ", "$", "x", "c", "ж", "0x", "12", "99"]


def random_entry(rng):
    kind = rng.randrange(6)
    if kind == 0:
        return str(rng.randint(-20, 20))
    if kind == 1:
        return rng.choice(["$", "x", "0x", "X"]) + format(rng.randint(0, 15), rng.choice(["x", "X", "02x"]))
    if kind == 2:
        return " " * rng.randint(1, 3) + str(rng.randint(0, 13))
    if kind == 3:
        return ""
    if kind == 4:
        return "".join(rng.choice("0123456789abcxж -+$") for _ in range(rng.randint(1, 12)))
    return str(rng.randint(-(1 << 33), 1 << 33))


class Problem(Exception):
    pass


class Session:
    """The steps of a session, each by name, each checked as it goes."""

    def __init__(self, page, rng):
        self.page = page
        self.rng = rng
        self.counts = {"results": 0, "boxes": 0, "refused pastes": 0, "pieces typed": 0, "backspaces": 0}
        # How often each step comes, as the desktop's soak weighs them.
        self.steps = [(self.enter_a_fresh_number, 4), (self.type_a_piece, 2), (self.press_backspace, 1),
                      (self.click_and_check, 2), (self.paste_past_the_limit, 1)]

    def step(self):
        steps, weights = zip(*self.steps)
        self.rng.choices(steps, weights)[0]()

    def close_key(self):
        return self.rng.choice(["Enter", "Escape"])

    def enter_a_fresh_number(self):
        """A fresh entry, typed in place of what the entry holds, and calculated."""
        entry = random_entry(self.rng)
        self.page.calculate_with(entry)
        self.check_outcome(entry)

    def type_a_piece(self):
        """Characters typed at the end of the entry, which takes them all."""
        piece = self.rng.choice(PIECES)
        self.page.js(f"(() => {{ const e = {element('entry')}; e.focus(); e.setSelectionRange(e.value.length, e.value.length); }})()")
        before = self.page.state()["entry"]
        self.page.type(piece)
        self.page.wait_state(f"{piece!r} typed after {before!r}", lambda s: s["entry"] == before + piece)
        self.counts["pieces typed"] += 1

    def press_backspace(self):
        self.page.js(f"(() => {{ const e = {element('entry')}; e.focus(); e.setSelectionRange(e.value.length, e.value.length); }})()")
        before = self.page.state()["entry"]
        self.page.key("Backspace")
        self.page.wait_state(f"Backspace after {before!r}", lambda s: s["entry"] == before[:-1])
        self.counts["backspaces"] += 1

    def click_and_check(self):
        """A click on «Вычислить» for whatever the entry holds."""
        entry = self.page.state()["entry"]
        self.page.click(selector("calculate"))
        self.check_outcome(entry)

    def check_outcome(self, entry):
        labels, message = expected(entry)
        if labels:
            self.page.wait_state(f"the results of {entry!r}", lambda s: s["labels"] == labels)
            self.counts["results"] += 1
            return
        before = self.page.state()["labels"]
        state = self.page.wait_state(f"the box for {entry!r}", lambda s: s["box"] is not None)
        self.page.close_box(self.close_key())
        if state["box"]["message"] != message:
            raise Problem(f"{entry!r} gave {state['box']['message']!r}, not {message!r}")
        if self.page.state()["labels"] != before:
            raise Problem(f"{entry!r} changed the results")
        self.counts["boxes"] += 1

    def paste_past_the_limit(self):
        """Ctrl+V of the clipboard's text, past what the entry holds: refused
        whole, with the box."""
        self.page.js(f"{element('entry')}.focus()")
        before = self.page.state()["entry"]
        self.page.shortcut("v", "paste")
        state = self.page.wait_state("the box for a paste past the limit", lambda s: s["box"] is not None)
        self.page.close_box(self.close_key())
        after = self.page.state()
        if state["box"]["message"] != FULL or after["entry"] != before:
            raise Problem(f"a paste past the limit gave {state['box']} and an entry of {len(after['entry'])}")
        self.counts["refused pastes"] += 1


def memory(page):
    page.c.send("HeapProfiler.collectGarbage")
    heap = page.c.send("Runtime.getHeapUsage")["usedSize"]
    return page.js("wasmMemory.buffer.byteLength"), heap


def run(page, report, seconds, seed):
    """Steps until the time is up; memory read every 50 of them."""
    session = Session(page, random.Random(seed))
    readings = []
    step = 0
    problem = None
    start = time.monotonic()
    while time.monotonic() - start < seconds and problem is None:
        step += 1
        try:
            session.step()
        except Problem as found:
            problem = f"step {step}: {found}"
        if step % 50 == 0:
            readings.append(memory(page))
            print(f"step {step}: wasm memory {readings[-1][0]} bytes, JS heap {readings[-1][1]} bytes", flush=True)
    report.check(f"{step} seeded steps (seed {seed}): every result and box as the reference says "
                 f"({session.counts})", problem is None, problem or "")
    return readings


def check_memory(report, readings):
    if not readings:
        print("note: too short a session for a memory reading")
        return
    (wasm0, heap0), (wasm, heap) = readings[0], readings[-1]
    report.check("wasm memory and the JS heap flat after the first readings",
                 wasm == wasm0 and heap <= heap0 * 1.5 + (1 << 20), f"wasm {wasm0} -> {wasm}, heap {heap0} -> {heap}")


def main():
    page_dir = sys.argv[1]
    seconds = float(sys.argv[2] if len(sys.argv) > 2 else os.environ.get("SOAK_SECONDS", 20))
    seed = int(sys.argv[3] if len(sys.argv) > 3 else os.environ.get("SOAK_SEED", 1))
    report = Report()
    server = Server(page_dir)
    chromium = Chromium()
    try:
        page = Page(chromium, server.base)
        page.open()
        page.activate()
        page.grant_clipboard()
        page.c.send("HeapProfiler.enable")
        page.set_clipboard("9" * (LIMIT + 1))
        check_memory(report, run(page, report, seconds, seed))
    except Failure as failure:
        report.check("the soak session", False, str(failure))
    finally:
        chromium.close()
        server.stop()
    return report.status()


if __name__ == "__main__":
    sys.exit(main())
