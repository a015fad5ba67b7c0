#!/usr/bin/python3
"""A seeded random session of the page in headless Chromium: entries typed
and calculated, boxes closed by either key, pastes past the entry's limit;
every result checked by the suite's own reference, the module's memory and
the JS heap reported as it goes, and flat.
   soak_test.py PAGE_FOLDER [SECONDS (SOAK_SECONDS, 20)] [SEED (SOAK_SEED, 1)]"""

import os
import random
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from browser import Chromium, Failure, Report, Server  # noqa: E402
from facts import FACTORIALS, FULL, LIMIT  # noqa: E402
from page import Page  # noqa: E402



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


def memory(page):
    page.c.send("HeapProfiler.collectGarbage")
    heap = page.c.send("Runtime.getHeapUsage")["usedSize"]
    return page.js("wasmMemory.buffer.byteLength"), heap


def main():
    page_dir = sys.argv[1]
    seconds = float(sys.argv[2] if len(sys.argv) > 2 else os.environ.get("SOAK_SECONDS", 20))
    seed = int(sys.argv[3] if len(sys.argv) > 3 else os.environ.get("SOAK_SEED", 1))
    rng = random.Random(seed)
    report = Report()
    server = Server(page_dir)
    chromium = Chromium()
    counts = {"results": 0, "boxes": 0, "refused pastes": 0}
    try:
        page = Page(chromium, server.base)
        page.open()
        page.activate()
        page.grant_clipboard()
        page.c.send("HeapProfiler.enable")
        page.set_clipboard("9" * (LIMIT + 1))
        start = time.monotonic()
        baseline = None
        readings = []
        step = 0
        problem = None
        while time.monotonic() - start < seconds and problem is None:
            step += 1
            if step % 10 == 0:
                page.js("document.getElementById('Edit1').focus()")
                before = page.state()["entry"]
                page.shortcut("v", "paste")
                state = page.wait_state("the box for a paste past the limit", lambda s: s["box"] is not None)
                page.close_box(rng.choice(["Enter", "Escape"]))
                after = page.state()
                if state["box"]["message"] != FULL or after["entry"] != before:
                    problem = f"step {step}: a paste past the limit gave {state['box']} and {len(after['entry'])}"
                counts["refused pastes"] += 1
            else:
                entry = random_entry(rng)
                labels, message = expected(entry)
                before = page.state()["labels"]
                page.calculate_with(entry)
                if labels:
                    state = page.wait_state(f"the results of {entry!r}", lambda s: s["labels"] == labels)
                    counts["results"] += 1
                else:
                    state = page.wait_state(f"the box for {entry!r}", lambda s: s["box"] is not None)
                    if state["box"]["message"] != message:
                        problem = f"step {step}: {entry!r} gave {state['box']['message']!r}, not {message!r}"
                    page.close_box(rng.choice(["Enter", "Escape"]))
                    if page.state()["labels"] != before:
                        problem = f"step {step}: {entry!r} changed the labels"
                    counts["boxes"] += 1
            if step % 50 == 0:
                wasm, heap = memory(page)
                if baseline is None:
                    baseline = (wasm, heap)
                readings.append((wasm, heap))
                print(f"step {step}: wasm memory {wasm} bytes, JS heap {heap} bytes", flush=True)
        report.check(f"{step} seeded steps (seed {seed}): every result and box as the reference says "
                     f"({counts})", problem is None, problem or "")
        if readings:
            wasm, heap = readings[-1]
            flat = wasm == baseline[0] and heap <= baseline[1] * 1.5 + (1 << 20)
            report.check("wasm memory and the JS heap flat after the first readings", flat,
                         f"wasm {baseline[0]} -> {wasm}, heap {baseline[1]} -> {heap}")
        else:
            print("note: too short a session for a memory reading")
    except Failure as failure:
        report.check("the soak session", False, str(failure))
    finally:
        chromium.close()
        server.stop()
    return report.status()


if __name__ == "__main__":
    sys.exit(main())
