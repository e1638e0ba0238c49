#!/usr/bin/env python3
"""Measures the built program on a pseudo-terminal of 80 x 25.

Run by hand, not in CI:

    python3 bench/measure_terminal.py [PATH_TO_KARVELO] [--runs N]

PATH_TO_KARVELO defaults to build/release/src/karvelo beside this script's
directory. Reports the start-up time, the memory at the menu, the processor
time used while the program waits at a prompt and at the Y key, and for the
table page (menu item 1 with Enter at every prompt) its duration, the bytes
it writes to the terminal and the processor time it uses.

Text is found in the bytes the program writes, not on an emulated screen:
each marker below is one that the program writes in one piece. Blanks at
either end of a text may be left out when they land on blank cells, so no
marker begins or ends with one.
"""

import argparse
import fcntl
import os
import pty
import select
import signal
import statistics
import struct
import sys
import termios
import time

ROWS, COLUMNS = 25, 80
MENU = b"ENTER CHOICE  ["  # the menu prompt, not the S/C question
PROMPT = b"] ?"  # every input prompt: " [ 30 ] ? "
PRESS_ENTER = b"PRESS ENTER TO CONTINUE"
PRESS_Y = b"PRESS 'Y' TO CONTINUE"
TABLE_TITLES = b"Dec"  # the column titles, written with the first row
TABLE_ROWS_AFTER_FIRST = 90  # declinations 1 to 90 on a page without skips


class Session:
    """The program on its own pseudo-terminal, with everything it wrote."""

    def __init__(self, program):
        self.started = time.monotonic()
        pid, fd = pty.fork()
        if pid == 0:
            # The child: the size is set before the program starts, so it
            # never sees another one.
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
            env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
            try:
                os.execve(program, [program], env)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        self.output = bytearray()
        self.arrivals = []  # (time, length of output after the chunk)
        self.status = None

    def _read(self, timeout):
        """Reads what arrives within `timeout` seconds; False at the end."""
        ready, _, _ = select.select([self.fd], [], [], max(timeout, 0))
        if not ready:
            return True
        try:
            chunk = os.read(self.fd, 65536)
        except OSError:
            return False
        if not chunk:
            return False
        self.output += chunk
        self.arrivals.append((time.monotonic(), len(self.output)))
        return True

    def wait_for(self, marker, timeout, start=0):
        """Returns the time the marker arrived, or None after `timeout`."""
        deadline = time.monotonic() + timeout
        while True:
            at = self.output.find(marker, start)
            if at >= 0:
                end = at + len(marker)
                return next(t for t, length in self.arrivals if length >= end)
            left = deadline - time.monotonic()
            if left <= 0 or not self._read(min(left, 0.1)):
                return None

    def drain(self, quiet):
        """Reads until nothing has arrived for `quiet` seconds."""
        last = len(self.output)
        while self._read(quiet):
            if len(self.output) == last:
                return
            last = len(self.output)

    def idle(self, seconds):
        """Lets `seconds` pass while taking whatever the program writes."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and self._read(deadline - time.monotonic()):
            pass

    def send(self, data):
        os.write(self.fd, data)

    def answer_prompts(self, until, timeout=10.0, limit=20):
        """Enter at every prompt until `until` arrives; returns its time."""
        start = len(self.output)
        for _ in range(limit):
            deadline = time.monotonic() + timeout
            while time.monotonic() < deadline:
                done = self.output.find(until, start)
                prompt = self.output.find(PROMPT, start)
                if done >= 0 and (prompt < 0 or done < prompt):
                    return self.wait_for(until, 0, start)
                if prompt >= 0:
                    start = prompt + len(PROMPT)
                    self.send(b"\r")
                    break
                if not self._read(0.1):
                    return None
            else:
                return None
        return None

    def cpu_seconds(self):
        """Processor time the program has used so far."""
        try:
            with open(f"/proc/{self.pid}/schedstat") as f:
                return int(f.read().split()[0]) / 1e9
        except (OSError, ValueError, IndexError):
            with open(f"/proc/{self.pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def memory_kib(self):
        values = {}
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                key, _, rest = line.partition(":")
                if key in ("VmRSS", "VmHWM"):
                    values[key] = int(rest.split()[0])
        return values

    def close(self):
        """Ends the program (menu item 9 if it is at the menu, else SIGTERM)."""
        if self.status is None:
            try:
                self.send(b"9\r")
            except OSError:
                pass
            for _ in range(20):
                pid, status = os.waitpid(self.pid, os.WNOHANG)
                if pid:
                    self.status = os.waitstatus_to_exitcode(status)
                    break
                self.idle(0.05)
            else:
                os.kill(self.pid, signal.SIGTERM)
                _, status = os.waitpid(self.pid, 0)
                self.status = os.waitstatus_to_exitcode(status)
        os.close(self.fd)
        return self.status


def at_menu(program):
    session = Session(program)
    if session.wait_for(MENU, 10) is None:
        session.close()
        raise SystemExit(f"{program}: the menu did not appear; output: {bytes(session.output)!r}")
    session.drain(0.05)
    return session


def measure_start(program, runs):
    times = []
    for _ in range(runs):
        session = Session(program)
        arrived = session.wait_for(MENU, 10)
        if arrived is not None:
            times.append((arrived - session.started) * 1000)
        session.drain(0.05)
        session.close()
    return statistics.median(times) if times else None


def cpu_while(session, seconds):
    before = session.cpu_seconds()
    session.idle(seconds)
    return (session.cpu_seconds() - before) * 1000


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument(
        "program", nargs="?", default=os.path.join(here, "..", "build", "release", "src", "karvelo")
    )
    parser.add_argument("--runs", type=int, default=7, help="start-up runs (median)")
    parser.add_argument("--idle", type=float, default=5.0, help="seconds of each idle wait")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    if not os.access(program, os.X_OK):
        raise SystemExit(f"not an executable: {program}")

    results = []  # (what, figure, how it was driven)

    start_ms = measure_start(program, args.runs)
    results.append(
        ("start to menu prompt", f"{start_ms:.1f} ms" if start_ms is not None else "n/a",
         f"median of {args.runs} starts")
    )

    session = at_menu(program)
    memory = session.memory_kib()
    results.append(("resident memory at menu", f"{memory.get('VmRSS', 0)} KiB", "VmRSS"))
    results.append(("peak resident memory", f"{memory.get('VmHWM', 0)} KiB", "VmHWM"))
    results.append(
        ("CPU at menu prompt", f"{cpu_while(session, args.idle):.1f} ms", f"over {args.idle:g} s")
    )

    session.send(b"2\r")
    if session.answer_prompts(PRESS_Y) is not None:
        session.drain(0.05)
        cpu = cpu_while(session, args.idle)
        results.append(
            ("CPU at PRESS 'Y'", f"{cpu:.1f} ms", f"item 2, Enter at every prompt; over {args.idle:g} s")
        )
        session.send(b"y")
        session.wait_for(MENU, 10, len(session.output))
        session.drain(0.05)
    else:
        results.append(("CPU at PRESS 'Y'", "n/a", "item 2 did not reach PRESS 'Y'"))
    session.close()

    session = at_menu(program)
    session.send(b"1\r")
    # After the last answer the page header, the column titles and the first
    # row are written in one go, before the first pause between rows.
    before_page = len(session.output)
    first = session.answer_prompts(TABLE_TITLES)
    if first is not None:
        session.drain(0.1)
        first_row_end = len(session.output)
        results.append(
            ("bytes of header and first row", f"{first_row_end - before_page} B",
             "from the last answer's Enter on")
        )
        cpu_before = session.cpu_seconds()
        done = session.wait_for(PRESS_ENTER, 60, first_row_end)
        if done is not None:
            session.drain(0.05)
            cpu = (session.cpu_seconds() - cpu_before) * 1000
            written = session.output.rfind(PRESS_ENTER) + len(PRESS_ENTER) - first_row_end
            rows = TABLE_ROWS_AFTER_FIRST
            results.append(
                ("table page, first row to end", f"{(done - first) * 1000:.0f} ms",
                 "item 1, Enter at every prompt")
            )
            results.append(
                ("bytes after the first row", f"{written} B",
                 f"{written / rows:.1f} B per row over {rows} rows and the prompt")
            )
            results.append(("CPU over the page", f"{cpu:.1f} ms", "first row to end"))
            session.send(b"\r")
            session.wait_for(MENU, 10, len(session.output))
            session.drain(0.05)
        else:
            results.append(("table page", "n/a", "PRESS ENTER did not follow the rows"))
    else:
        results.append(("table page", "n/a", "item 1 did not reach its rows"))
    status = session.close()

    width = max(len(what) for what, _, _ in results)
    fig = max(len(figure) for _, figure, _ in results)
    print(f"program: {program}")
    print(f"terminal: {COLUMNS} x {ROWS}, TERM=xterm-256color, LANG=C.UTF-8")
    print(f"{'measure'.ljust(width)}  {'figure'.rjust(fig)}  how")
    for what, figure, how in results:
        print(f"{what.ljust(width)}  {figure.rjust(fig)}  {how}")
    print(f"exit status after item 9: {status}")
    print("command: " + " ".join([sys.executable, os.path.abspath(__file__), program]))


if __name__ == "__main__":
    main()
