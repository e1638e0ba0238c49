#!/usr/bin/env python3
"""The built program on a pseudo-terminal, for what tmux cannot show: the
exact bytes it writes (bells), a terminal that stops reading, floods of
signals, undecodable key bytes and terminal types it must refuse.

Usage: pty_test.py PATH_TO_KARVELO [CHECK...]
       pty_test.py --list

Each check is a function named check_*; with names given, only those run.
--list prints the checks' names, one a line (the build makes each its own
test).
"""
import fcntl
import os
import signal
import struct
import subprocess
import sys
import termios
import threading
import time

TIMEOUT = float(os.environ.get("KARVELO_E2E_TIMEOUT", "10"))
PROMPT = b"ENTER CHOICE  [ 1 ] ? "


class Failure(Exception):
    pass


class Session:
    """The program on a fresh pseudo-terminal of 80 x 25."""

    def __init__(self, program, env=None, rows=25, cols=80, args=()):
        self.master, self.slave = os.openpty()
        self.resize(rows, cols)
        self.modes_before = termios.tcgetattr(self.slave)
        full_env = dict(os.environ, TERM="xterm", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        full_env.update(env or {})
        # A value of None leaves the variable out.
        full_env = {k: v for k, v in full_env.items() if v is not None}

        def take_terminal():
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        self.proc = subprocess.Popen(
            [program, *args], stdin=self.slave, stdout=self.slave, stderr=subprocess.PIPE,
            env=full_env, start_new_session=True, preexec_fn=take_terminal)
        self.output = bytearray()
        self.lock = threading.Lock()
        self.reading = threading.Event()
        self.reading.set()
        self.stop = False
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        import select
        while not self.stop:
            if not self.reading.wait(0.05):
                continue
            ready, _, _ = select.select([self.master], [], [], 0.05)
            if not ready:
                continue
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            if not data:
                return
            with self.lock:
                self.output += data

    def resize(self, rows, cols):
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))

    def text(self):
        with self.lock:
            return bytes(self.output)

    def mark(self):
        return len(self.text())

    def wait_for(self, needle, since=0, timeout=TIMEOUT):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if needle in self.text()[since:]:
                return
            time.sleep(0.01)
        raise Failure(f"{needle!r} did not appear within {timeout} s")

    def type(self, data, pause=0.0):
        for i in range(0, len(data), 1 if pause else len(data) or 1):
            os.write(self.master, data[i:i + 1] if pause else data)
            if pause:
                time.sleep(pause)
            else:
                break

    def exit_status(self, timeout):
        """The exit status within `timeout` seconds, or None."""
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def expect_exit(self, status, within):
        started = time.monotonic()
        got = self.exit_status(within)
        took = time.monotonic() - started
        if got is None:
            raise Failure(f"still running {within} s later, expected exit status {status}")
        if got != status:
            raise Failure(f"exit status {got}, expected {status}")
        return took

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.stop = True
        self.reading.set()
        self.reader.join(1)
        os.close(self.master)
        os.close(self.slave)
        self.proc.stderr.close()


def started(program, **kwargs):
    session = Session(program, **kwargs)
    session.wait_for(PROMPT)
    return session


# --- checks -----------------------------------------------------------------

def flood_of_resizes(pid):
    for _ in range(100000):
        os.kill(pid, signal.SIGWINCH)


def check_sigwinch_flood_then_sigterm(program):
    """No terminating signal is lost in a flood of resizes."""
    for signo, status in [(signal.SIGTERM, 143), (signal.SIGHUP, 129), (signal.SIGINT, 130)]:
        s = started(program)
        try:
            flood_of_resizes(s.proc.pid)
            os.kill(s.proc.pid, signo)
            s.expect_exit(status, within=TIMEOUT)
        finally:
            s.close()


def check_key_answered_after_sigwinch_flood(program):
    """A flood of resizes leaves no backlog of redraws behind: the next key
    is answered at once."""
    s = started(program)
    try:
        flood_of_resizes(s.proc.pid)
        since = s.mark()
        s.type(b"q")
        s.wait_for(b"q", since)
        s.type(b"\b9\r")
        s.expect_exit(0, within=TIMEOUT)
    finally:
        s.close()


def check_stalled_terminal_sigterm(program):
    """A terminal that reads no output: the program blocks writing to it,
    and SIGTERM still ends it, with the terminal modes given back."""
    s = started(program)
    try:
        s.reading.clear()
        time.sleep(0.1)
        # Each change of size redraws the whole screen; a few hundred of them
        # fill what the terminal can hold. A loaded machine may fold several
        # changes into one redraw, so the changes go on until the program is
        # blocked in write(2), boundedly.
        # (Blocked: still in write(2) a moment later, with no change between.)
        def call_now():
            with open(f"/proc/{s.proc.pid}/syscall") as f:
                return f.read().split()[0]

        end = time.monotonic() + TIMEOUT
        call = None
        i = 0
        while call != "1" and time.monotonic() < end:
            s.resize(25 + i % 2 * 5, 80 + i % 2 * 20)
            i += 1
            time.sleep(0.002)
            if call_now() == "1":
                time.sleep(0.1)
                call = call_now()
        if call != "1":
            raise Failure(f"the program is not blocked writing (system call {call})")
        os.kill(s.proc.pid, signal.SIGTERM)
        s.expect_exit(143, within=TIMEOUT)
        if termios.tcgetattr(s.slave) != s.modes_before:
            raise Failure("the terminal modes were not restored")
    finally:
        s.close()


def check_undecodable_bytes_are_no_keys(program):
    """Bytes that decode to no key, typed one at a time, are ignored: the
    session goes on and the next keys work."""
    for env, junk in [({"LANG": "C", "LC_ALL": "C"}, "é".encode() * 3),
                      ({}, b"\xff\xff\xff"),
                      ({}, b"\xe1\x9b\xe1\x9b\xe1\x9b"),
                      ({"LANG": "C", "LC_ALL": "C"}, b"\xff\xe1\xff\xe1")]:
        s = started(program, env=env)
        try:
            for byte in junk:
                s.type(bytes([byte]))
                time.sleep(0.05)
            if s.exit_status(0.3) is not None:
                raise Failure(f"{junk!r} under {env or 'UTF-8'} ended the session "
                              f"with status {s.proc.returncode}")
            s.type(b"9\r")
            s.expect_exit(0, within=TIMEOUT)
        finally:
            s.close()


def check_terminal_without_cursor_addressing_refused(program):
    """TERM=dumb is refused like an unknown terminal type."""
    s = Session(program, env={"TERM": "dumb"})
    try:
        s.expect_exit(2, within=TIMEOUT)
        err = s.proc.stderr.read().decode()
        if len(err.splitlines()) != 1 or not err.startswith("karvelo: "):
            raise Failure(f"expected one line 'karvelo: ...' on stderr, got {err!r}")
        if termios.tcgetattr(s.slave) != s.modes_before:
            raise Failure("the terminal modes were changed")
    finally:
        s.close()


def check_unset_term_is_named(program):
    """Without TERM the one line says so, rather than naming an empty type."""
    for env in [{"TERM": None}, {"TERM": ""}]:
        s = Session(program, env=env)
        try:
            s.expect_exit(2, within=TIMEOUT)
            err = s.proc.stderr.read().decode()
            if len(err.splitlines()) != 1 or not err.startswith("karvelo: TERM is not set"):
                raise Failure(f"expected one line 'karvelo: TERM is not set...', got {err!r}")
        finally:
            s.close()


def check_fifo_log_refused_at_once(program):
    """--log naming a FIFO is refused at once with one line, whether or not
    a reader waits on it, and the terminal is left as it was."""
    import tempfile
    with tempfile.TemporaryDirectory() as scratch:
        fifo = os.path.join(scratch, "f")
        os.mkfifo(fifo)
        for reader in (False, True):
            reading = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK) if reader else None
            s = Session(program, args=("--log", fifo))
            try:
                s.expect_exit(2, within=TIMEOUT)
                err = s.proc.stderr.read().decode()
                if len(err.splitlines()) != 1 or fifo not in err:
                    raise Failure(f"expected one line naming {fifo}, got {err!r}")
                if termios.tcgetattr(s.slave) != s.modes_before:
                    raise Failure("the terminal modes were changed")
            finally:
                s.close()
                if reading is not None:
                    os.close(reading)


def check_log_that_fails_is_no_success(program):
    """A log whose writes fail (a full disk) lets the session go on, and at
    menu item 9 the program says so in one line and ends with status 1,
    not 0: the results asked to be kept were lost."""
    if not os.path.exists("/dev/full"):
        return
    s = started(program, args=("--log", "/dev/full"))
    try:
        since = s.mark()
        s.type(b"2\r")
        for i in range(1, 9):  # Enter at each of the sight's eight prompts
            end = time.monotonic() + TIMEOUT
            while s.text()[since:].count(b"] ? ") < i:
                if time.monotonic() > end:
                    raise Failure(f"prompt {i} of the sight did not appear")
                time.sleep(0.01)
            s.type(b"\r")
        s.wait_for(b"PRESS 'Y' TO CONTINUE")
        s.type(b"Y")
        s.wait_for(b"ENTER CHOICE  [ 2 ] ? ")
        s.type(b"9\r")
        s.expect_exit(1, within=TIMEOUT)
        err = s.proc.stderr.read().decode()
        if len(err.splitlines()) != 1 or "/dev/full" not in err:
            raise Failure(f"expected one line naming /dev/full, got {err!r}")
    finally:
        s.close()


def check_one_bell_per_update(program):
    """A long paste into a full answer line rings the bell once per update
    of the screen, not once per refused key."""
    s = started(program)
    try:
        since = s.mark()
        s.type(b"q" * 5000)
        s.wait_for(b"\x07", since)
        time.sleep(0.5)
        bells = s.text()[since:].count(b"\x07")
        if bells > 50:
            raise Failure(f"{bells} bells for one paste")
        s.type(b"\x1b9\r")
        s.expect_exit(0, within=TIMEOUT)
    finally:
        s.close()


def resident_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise Failure("no VmRSS")


def check_paste_during_page_keeps_memory_bounded(program):
    """Keys pasted while a table page prints are kept only up to a bound."""
    s = started(program)
    try:
        since = s.mark()
        s.type(b"1\r")
        for i in range(1, 7):  # Enter at each of the page's six prompts
            end = time.monotonic() + TIMEOUT
            while s.text()[since:].count(b"] ? ") < i:
                if time.monotonic() > end:
                    raise Failure(f"prompt {i} of the page did not appear")
                time.sleep(0.01)
            s.type(b"\r")
        time.sleep(0.5)
        before = resident_kb(s.proc.pid)
        paste = b"x" * 1_000_000
        end = time.monotonic() + 3 * TIMEOUT
        written = 0
        while written < len(paste) and time.monotonic() < end:
            written += os.write(s.master, paste[written:written + 4096])
        grown = resident_kb(s.proc.pid) - before
        if written < len(paste):
            raise Failure(f"only {written} bytes of the paste were taken")
        print(f"  resident size grew by {grown} kB during the paste")
        if grown > 4 * 1024:
            raise Failure(f"the resident size grew by {grown} kB during a 1 MB paste")
        # The page would go on to its end at its pace (the Escape key would be
        # behind the keys kept, as it always was behind the keys typed); the
        # program still answers SIGTERM with the keys kept.
        os.kill(s.proc.pid, signal.SIGTERM)
        s.expect_exit(143, within=TIMEOUT)
    finally:
        s.close()


def main():
    if sys.argv[1:] == ["--list"]:
        print("\n".join(sorted(n for n in globals() if n.startswith("check_"))))
        return 0
    if len(sys.argv) < 2 or not os.access(sys.argv[1], os.X_OK):
        print(f"usage: {sys.argv[0]} PATH_TO_KARVELO [CHECK...]", file=sys.stderr)
        return 2
    program = os.path.realpath(sys.argv[1])
    checks = sys.argv[2:] or sorted(n for n in globals() if n.startswith("check_"))
    failed = []
    for name in checks:
        started_at = time.monotonic()
        try:
            globals()[name](program)
        except Failure as e:
            print(f"FAIL: {name}: {e}")
            failed.append(name)
        print(f"ran {name} ({time.monotonic() - started_at:.1f} s)")
    if failed:
        print("FAILED:\n" + "".join(f"  {n}\n" for n in failed), end="")
        return 1
    print(f"all {len(checks)} checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
