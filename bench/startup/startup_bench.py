#!/usr/bin/env python3
"""Start-up of the program against a minimal Qt Widgets window (the baseline),
side by side: wall time from exec to the first frame flushed to the window,
peak resident memory and CPU time, over alternating runs. Run under an X
server (tools/with-x.sh). Prints medians and ratios; never fails on a figure.

    startup_bench.py PROGRAM BASELINE [RUNS]
"""
import os
import signal
import statistics
import subprocess
import sys
import time

# Qt logs each flush of a window's backing store to the screen in this category.
FLUSH = b"qt.widgets.painting: Flushing top level"


def measure(path):
    env = dict(os.environ, QT_LOGGING_RULES="qt.widgets.painting=true")
    start = time.monotonic()
    child = subprocess.Popen([path], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    painted = None
    for line in child.stderr:
        if line.startswith(FLUSH):
            painted = time.monotonic() - start
            break
    child.send_signal(signal.SIGTERM)
    child.stderr.close()
    _, _, usage = os.wait4(child.pid, 0)
    if painted is None:
        raise SystemExit(f"{path}: no frame was painted")
    return {
        "start-up to first frame (ms)": painted * 1000,
        "peak resident memory (MiB)": usage.ru_maxrss / 1024,
        "CPU time (ms)": (usage.ru_utime + usage.ru_stime) * 1000,
    }


def main():
    program, baseline = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 9
    measure(program)  # warm the caches for both: fonts, libraries, plugins
    measure(baseline)
    samples = {program: [], baseline: []}
    for _ in range(runs):
        for path in (program, baseline):
            samples[path].append(measure(path))

    print(f"start-up, median of {runs} alternating runs under {os.environ.get('DISPLAY', '?')}:")
    print(f"{'':32}{'program':>12}{'baseline':>12}{'ratio':>9}")
    for key in samples[program][0]:
        ours = statistics.median(s[key] for s in samples[program])
        base = statistics.median(s[key] for s in samples[baseline])
        print(f"{key:32}{ours:12.1f}{base:12.1f}{ours / base:9.2f}")
    print("targets: start-up and peak memory at most 1.10 x the baseline")


if __name__ == "__main__":
    main()
