#!/usr/bin/env python3
"""Measures the program's start-up: what a small job pays before it begins.

Run by hand, not in CI:

    python3 bench/measure_startup.py [PROGRAM ...] [--runs N] [--rounds R]

PROGRAM defaults to build/release/src/karvelo beside this script's
directory; several are measured interleaved, so that they share the
machine's load. For each one and each command line below, R rounds of N
processes each: the CPU time (user and system, from the children's
resource usage) and the elapsed time of one process, the least and the
median of the rounds' means. Then the shared libraries each command line
maps, counted by the dynamic loader (LD_DEBUG=files; the loader itself and
the vDSO are not counted): at start, and with a drawing or the GPS, which
open cairo and libgps as they need them. Figures, not a test.
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT = os.path.join(HERE, "..", "build", "release", "src", "karvelo")

TIMED = [
    ["--version"],
    ["page", "41", "35", "--format", "csv"],
]


def one_round(program, args, runs):
    """The mean CPU and elapsed milliseconds of RUNS processes."""
    cpu = elapsed = 0.0
    for _ in range(runs):
        started = time.monotonic()
        pid = os.posix_spawn(program, [program] + args, os.environ,
                             file_actions=[(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)])
        _, status, usage = os.wait4(pid, 0)
        elapsed += time.monotonic() - started
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"{program} {' '.join(args)} failed")
        cpu += usage.ru_utime + usage.ru_stime
    return cpu / runs * 1000, elapsed / runs * 1000


def libraries(program, args):
    """The shared libraries the loader maps for one run."""
    env = dict(os.environ, LD_DEBUG="files")
    done = subprocess.run([program] + args, env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True, errors="replace", timeout=60)
    return len(set(re.findall(r"\bfile=(\S+)", done.stderr)))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("programs", nargs="*", default=[DEFAULT], metavar="PROGRAM")
    ap.add_argument("--runs", type=int, default=50)
    ap.add_argument("--rounds", type=int, default=9)
    a = ap.parse_args()
    programs = [os.path.abspath(p) for p in a.programs]
    figures = {(p, i): [] for p in programs for i in range(len(TIMED))}
    for _ in range(a.rounds):
        for i, args in enumerate(TIMED):
            for p in programs:
                figures[(p, i)].append(one_round(p, args, a.runs))
    print(f"start-up ({a.rounds} rounds of {a.runs} processes; least / median of the rounds)")
    for i, args in enumerate(TIMED):
        print(f"  karvelo {' '.join(args)}")
        for p in programs:
            cpu = [c for c, _ in figures[(p, i)]]
            wall = [w for _, w in figures[(p, i)]]
            print(f"    {p}: CPU {min(cpu):.2f} / {statistics.median(cpu):.2f} ms, "
                  f"elapsed {min(wall):.2f} / {statistics.median(wall):.2f} ms")
    with tempfile.TemporaryDirectory() as tmp:
        mapped = [
            ("--version", ["--version"]),
            ("page 41 35 --plot page.svg", ["page", "41", "35", "--plot",
                                            os.path.join(tmp, "page.svg")]),
            ("gps --gpsd localhost:1 (nothing listens)", ["gps", "--gpsd", "localhost:1"]),
        ]
        print("shared libraries mapped")
        for name, args in mapped:
            counts = ", ".join(f"{libraries(p, args)}" for p in programs)
            print(f"  karvelo {name}: {counts}")


if __name__ == "__main__":
    main()
