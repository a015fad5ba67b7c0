#!/usr/bin/python3
"""Start-up of the program against a bare Qt window of the same controls, in
instructions: each runs under callgrind from exec until its first frame goes
to the screen (the first QBackingStore::flush), on an X server
(tools/with-x.sh). Prints both counts, their ratio, and the functions whose
inclusive counts account for the difference.

With --at-most RATIO it is a check: it fails when the ratio passes RATIO.
A count of instructions does not move with the machine's load or speed, as
wall-clock time does: the same build on the same system gives the same count
to about 0.1 % from run to run, so a margin over the ratio measured catches a
real regression, never noise.

    instructions.py PROGRAM BASELINE [--at-most RATIO]
"""
import glob
import os
import re
import subprocess
import sys
import tempfile
import time

FIRST_FRAME = "QBackingStore::flush*"


def count(path, work):
    """Runs `path` under callgrind until its first frame; the dump's file."""
    prefix = os.path.join(work, os.path.basename(path))
    child = subprocess.Popen(["valgrind", "--tool=callgrind", f"--callgrind-out-file={prefix}.%p",
                              f"--dump-before={FIRST_FRAME}", path],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 120
    dumps = []
    while not dumps and time.monotonic() < deadline and child.poll() is None:
        time.sleep(0.1)
        dumps = glob.glob(f"{prefix}.{child.pid}.1")
    time.sleep(0.5)  # the dump is written whole
    child.kill()
    child.wait()
    if not dumps:
        raise SystemExit(f"{path}: no frame under callgrind")
    return dumps[0]


def costs(dump, inclusive):
    """The dump's total, and each function's count, inclusive or its own, by
    name, from callgrind_annotate."""
    out = subprocess.run(["callgrind_annotate", f"--inclusive={'yes' if inclusive else 'no'}", "--threshold=100",
                          dump], capture_output=True, text=True, check=True).stdout
    total = int(re.search(r"^([\d,]+) .*PROGRAM TOTALS", out, re.M).group(1).replace(",", ""))
    functions = {}
    for line in out.splitlines():
        found = re.match(r"\s*([\d,]+) \(\s*[\d.]+%\)\s+(.*?)(?: \[.*\])?$", line)
        if not found or "PROGRAM TOTALS" in line:
            continue
        name = found.group(2)
        name = name[4:] if name.startswith("???:") else re.sub(r"^[^ (]*?\.(c|h|cpp|S):", "", name)
        name = re.sub(r"'\d+$", "", name)  # a recursion's depth
        # Inclusive counts of a name are not added: one call may hold another.
        n = int(found.group(1).replace(",", ""))
        functions[name] = max(functions.get(name, 0), n) if inclusive else functions.get(name, 0) + n
    return total, functions


def measured(dump):
    return costs(dump, True), costs(dump, False)[1]


def own(functions, program):
    """The program's own functions of those: what its executable defines."""
    defined = subprocess.run(["nm", "-C", "--defined-only", program], capture_output=True, text=True).stdout
    names = {line.split(" ", 2)[2] for line in defined.splitlines() if line.count(" ") >= 2}
    return {name: n for name, n in functions.items() if name in names or name == "main"}


def largest_differences(ours, theirs, most):
    keys = set(ours) | set(theirs)
    return sorted(((ours.get(k, 0) - theirs.get(k, 0), k) for k in keys), key=lambda item: -abs(item[0]))[:most]


def report(program, baseline, ours, theirs):
    ((total, functions), itself), ((floor, bare), bare_itself) = ours, theirs
    print("start-up to the first frame, in instructions (callgrind):")
    print(f"  {'program':10}{total / 1e6:10.1f} M")
    print(f"  {'baseline':10}{floor / 1e6:10.1f} M")
    print(f"  {'ratio':10}{total / floor:10.3f}   (target at most 1.05)")
    print(f"the program's own functions, inclusive (the baseline's main: {bare.get('main', 0) / 1e6:.2f} M):")
    for name, n in sorted(own(functions, program).items(), key=lambda item: -item[1])[:10]:
        print(f"  {n / 1e6:8.2f} M  {name[:100]}")
    print("the functions whose own instructions differ most (program - baseline):")
    for difference, name in largest_differences(itself, bare_itself, 16):
        print(f"  {difference / 1e6:+8.2f} M  {name[:100]}")
    return total / floor


def main():
    program, baseline = sys.argv[1], sys.argv[2]
    at_most = float(sys.argv[4]) if len(sys.argv) > 4 and sys.argv[3] == "--at-most" else None
    with tempfile.TemporaryDirectory() as work:
        ratio = report(program, baseline, measured(count(program, work)), measured(count(baseline, work)))
    if at_most is not None:
        ok = ratio <= at_most
        print(f"{'PASS' if ok else 'FAIL'}: start-up at {ratio:.3f} x the baseline's instructions, at most {at_most}")
        print(f"{int(ok)} passed, {int(not ok)} failed")
        sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
