#!/usr/bin/env python3
"""Runs culture.exe under Wine on a pseudo-terminal and compares its screen
with the Linux build's for the same keys.

Under Wine a program whose standard input is a terminal gets a real
console, so this is where the Windows key wait and its Ctrl-C handling
meet a keyboard.  Each case runs both programs on a terminal of their own,
types each key once its prompt is on the screen, and compares the two
screens as whole byte strings, after removing the escape sequences that
Wine's console writes and folding the CR that the terminal adds before
every LF.  Every run must end by itself with the status its case gives.
Standard error goes to a file instead of the terminal, as a diagnostic
ends with the system's own words for what went wrong; the diagnostics
must agree up to those words.

Wine's console makes the terminal raw only when the program first reads
from it; a key typed before that is taken by the terminal's own line
discipline (echoed, Enter turned into LF, Ctrl-C into a signal).  The
terminal starts with flow control on, and its master is in packet mode,
so the driver learns when flow control goes off, which both platforms'
key waits do, and waits for that instead of guessing.

Each Windows run has a wineserver of its own, started here and waited for
here: a console left over from an earlier run can keep a later one from
ending.  The server ends by itself once the program and its console have
gone.  A run that hangs is ended after a bound and reported as a failure.

Usage: wine_terminal.py LINUX_CULTURE CULTURE_EXE STRING_FILE WORK_DIR
WINEPREFIX names a prefix already made by wineboot, on which no server is
running; CULTURE_SEED and the rest of the environment are passed on.
"""

import collections
import difflib
import fcntl
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import termios
import time

# How long one run may take before it counts as hung.
PATIENCE_SECONDS = 120

ENTER = b"\r"
CTRL_C = b"\x03"
ARROW_UP = b"\x1b[A"
F5 = b"\x1b[15~"

# Which wait a step's keys answer: the key wait after the continue prompt
# (zz1), or the wait for Enter after the prompt that asks for it (zz5).
KEY, LINE = "key", "line"

# (name, arguments, steps); each step, (wait, keys), waits for the next
# showing of its wait's prompt and then types its keys.
# Each case: its name, the arguments, the keys typed at each prompt, and
# the exit status both runs must end with.
CASES = [
    ("y then n", [], [(KEY, b"y"), (KEY, b"n")], 0),
    ("an arrow key ends the run", [], [(KEY, ARROW_UP)], 0),
    ("an F-key ends the run", [], [(KEY, F5)], 0),
    ("Ctrl-C is a key", [], [(KEY, CTRL_C)], 0),
    ("Y ends the run", [], [(KEY, b"Y")], 0),
    ("-n0 with y y n", ["-n0"], [(KEY, b"y"), (KEY, b"y"), (KEY, b"n")], 0),
    ("-h waits for Enter", ["-h"], [(LINE, ENTER)], 0),
    ("a report file that cannot be created waits for Enter, then takes a key",
     ["-omissing/report.txt"], [(LINE, ENTER), (KEY, b"n")], 1),
]

# Control sequences (CSI), operating system commands (OSC, such as a
# window title) and two-byte escapes.
ESCAPE = re.compile(rb"\x1b(?:\[[0-?]*[ -/]*[@-~]|\][^\x07\x1b]*(?:\x07|\x1b\\)|[ -/]*[0-~])")


def without_reasons(errors):
    """Diagnostics, one a line, each without the system's reason after its
    last colon, and with LF line ends."""
    lines = errors.replace(b"\r\n", b"\n").split(b"\n")
    return b"\n".join(line.rpartition(b": ")[0] or line for line in lines)


def normalised(screen, from_wine):
    """The screen with Wine's escape sequences removed and the terminal's
    CR before the program's CR LF folded."""
    if from_wine:
        screen = ESCAPE.sub(b"", screen)
    return screen.replace(b"\r\r\n", b"\r\n")


def prompt_texts(string_file):
    """The last line of the continue prompt (zz1) and of the prompt for
    Enter (zz5), as the string file gives them."""
    texts = {}
    with open(string_file, "rb") as lines:
        for line in lines.read().split(b"\r\n"):
            for role, key in ((KEY, b":zz1:"), (LINE, b":zz5:")):
                if line.startswith(key):
                    texts[role] = line[len(key):]
    return texts


class RunFailed(Exception):
    """A run that did not get to its end: why, and the screen so far."""

    def __init__(self, reason, screen=b""):
        super().__init__(reason)
        self.reason = reason
        self.screen = screen


class Terminal:
    """A pseudo-terminal with flow control on, its master in packet mode."""

    def __init__(self, deadline):
        self.deadline = deadline
        self.master, self.slave = os.openpty()
        mode = termios.tcgetattr(self.slave)
        mode[0] |= termios.IXON
        termios.tcsetattr(self.slave, termios.TCSANOW, mode)
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        fcntl.ioctl(self.master, termios.TIOCPKT, struct.pack("i", 1))
        self.screen = b""
        self.flow_off = False
        self.closed = False

    def close(self):
        os.close(self.master)
        if self.slave >= 0:
            os.close(self.slave)

    def give_away_slave(self):
        """Once the program has the slave, only the program holds it, so
        that the master reads the end of the screen when the program and
        everything it started have gone."""
        os.close(self.slave)
        self.slave = -1

    def read(self, also=()):
        """Reads one packet, or returns the first of the descriptors in
        also that became readable; RunFailed when the deadline passes."""
        left = self.deadline - time.monotonic()
        waiting = ([] if self.closed else [self.master]) + list(also)
        ready, _, _ = select.select(waiting, [], [], max(left, 0))
        if not ready:
            raise RunFailed("did not end within %d s" % PATIENCE_SECONDS)
        for fd in ready:
            if fd != self.master:
                return fd
        try:
            packet = os.read(self.master, 4097)
        except OSError:  # EIO: every holder of the slave has closed it
            packet = b""
        if not packet:
            self.closed = True
        elif packet[0] == termios.TIOCPKT_DATA:
            self.screen += packet[1:]
        else:
            if packet[0] & termios.TIOCPKT_NOSTOP:
                self.flow_off = True
            if packet[0] & termios.TIOCPKT_DOSTOP:
                self.flow_off = False
        return None

    def wait_for(self, condition, what):
        while not condition():
            if self.closed:
                raise RunFailed("ended before " + what)
            self.read()

    def type(self, keys):
        os.write(self.master, keys)


def start_on(terminal, argv, folder, environment, errors):
    """Starts argv as a session leader with the terminal as its
    controlling terminal, standard input and output."""

    def take_terminal():
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    return subprocess.Popen(argv, cwd=folder, env=environment, stdin=terminal.slave,
                            stdout=terminal.slave, stderr=errors,
                            start_new_session=True, preexec_fn=take_terminal)


class Side:
    """How one platform's program is started, when a key may be typed, and
    when its run is over."""

    def __init__(self, name, from_wine):
        self.name = name
        self.from_wine = from_wine
        self.started = []

    def stop(self):
        """Ends what this side started for the run, by process id."""
        for process in self.started:
            if process.poll() is None:
                process.kill()
            process.wait()
        self.started = []


class LinuxSide(Side):
    def __init__(self, program):
        super().__init__("Linux", False)
        self.program = program

    def start(self, terminal, arguments, folder, errors):
        self.child = start_on(terminal, [self.program] + arguments, folder, dict(os.environ),
                              errors)
        self.started = [self.child]

    # The key wait switches flow control off each time, just before it
    # blocks; the wait for Enter reads a line in the program's usual mode.
    def ready_for(self, terminal, role):
        return role == LINE or terminal.flow_off

    def finish(self, terminal):
        """The exit status, once the program has gone and the master has
        read the end of its screen."""
        watch = os.pidfd_open(self.child.pid)
        try:
            while not terminal.closed:
                terminal.read()
            while terminal.read([watch]) != watch:
                pass
        finally:
            os.close(watch)
        return self.child.wait()


class WineSide(Side):
    def __init__(self, program):
        super().__init__("Wine", True)
        self.program = program

    def start(self, terminal, arguments, folder, errors):
        environment = dict(os.environ, WINEDEBUG="-all")
        for name in ("DISPLAY", "WAYLAND_DISPLAY"):
            environment.pop(name, None)
        # In the foreground, so that its pid is the server's own.  It ends
        # by itself once the last program it serves has gone.
        self.server = subprocess.Popen(["wineserver", "-f"], env=environment,
                                       stdin=subprocess.DEVNULL, start_new_session=True)
        self.started = [self.server]
        self.wait_until_listening(terminal.deadline)
        self.child = start_on(terminal, ["wine", self.program] + arguments, folder, environment,
                              errors)
        self.started.append(self.child)

    def wait_until_listening(self, deadline):
        """Waits until the server's socket is there, so that the program
        connects to this server instead of starting one of its own.  The
        server makes it in its own folder, its working directory.  Nothing
        signals that moment, so the check is repeated until it holds."""
        socket = "/proc/%d/cwd/socket" % self.server.pid
        while not os.path.exists(socket):
            if self.server.poll() is not None:
                raise RunFailed("wineserver ended with status %d before it listened"
                                % self.server.returncode)
            if time.monotonic() > deadline:
                raise RunFailed("wineserver did not listen within %d s" % PATIENCE_SECONDS)
            time.sleep(0.01)

    # Wine's console makes the terminal raw at the first read, whether
    # of a key or a line, and keeps it so; every typed key waits for that.
    def ready_for(self, terminal, role):
        return terminal.flow_off

    def finish(self, terminal):
        """The exit status, once the program, its console and the server
        have gone and the master has read the end of the screen."""
        watches = {os.pidfd_open(self.child.pid): self.child,
                   os.pidfd_open(self.server.pid): self.server}
        try:
            running = dict(watches)
            while running or not terminal.closed:
                ended = terminal.read(running)
                if ended is not None:
                    running.pop(ended)
        finally:
            for watch in watches:
                os.close(watch)
        self.server.wait()
        return self.child.wait()

    def stop(self):
        """On SIGINT, as wineserver -k sends it, the server ends every
        program it runs, the console and the system's own among them, before
        it goes; killed outright, it would leave them behind."""
        if self.server.poll() is None:
            self.server.send_signal(signal.SIGINT)
        try:
            self.server.wait(timeout=PATIENCE_SECONDS)
        except subprocess.TimeoutExpired:
            pass
        super().stop()


Result = collections.namedtuple("Result", "status screen errors")


def run(side, arguments, steps, string_file, work, prompts):
    """Runs one case on one side in a fresh folder; returns its Result or
    raises RunFailed."""
    folder = os.path.join(work, "run")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    shutil.copy(string_file, os.path.join(folder, "culture.str"))
    terminal = Terminal(time.monotonic() + PATIENCE_SECONDS)
    errors = open(os.path.join(work, "errors"), "w+b")
    try:
        side.start(terminal, arguments, folder, errors)
        terminal.give_away_slave()
        shown = {KEY: 0, LINE: 0}
        for role, keys in steps:
            shown[role] += 1
            line = prompts[role] + b"\r\n"
            terminal.wait_for(lambda: normalised(terminal.screen, side.from_wine).count(line)
                              >= shown[role], "prompt %d showed" % sum(shown.values()))
            terminal.wait_for(lambda: side.ready_for(terminal, role),
                              "it waited for key %d" % sum(shown.values()))
            terminal.type(keys)
        status = side.finish(terminal)
        errors.seek(0)
        return Result(status, normalised(terminal.screen, side.from_wine), errors.read())
    except RunFailed as failure:
        side.stop()
        failure.reason = "the %s run %s" % (side.name, failure.reason)
        failure.screen = normalised(terminal.screen, side.from_wine)
        raise
    finally:
        errors.close()
        terminal.close()


def show_difference(what, linux, wine):
    print("%s differ:" % what, file=sys.stderr)
    lines = difflib.unified_diff(linux.decode("latin-1").splitlines(keepends=True),
                                 wine.decode("latin-1").splitlines(keepends=True),
                                 "Linux", "Wine")
    for line in lines:
        sys.stderr.write(repr(line)[1:-1] + "\n" if not line.startswith(("---", "+++", "@@"))
                         else line)


def failed(linux, wine, status):
    """Whether the two results differ in what the case checks, saying how."""
    for name, result in (("Linux", linux), ("Wine", wine)):
        if result.status != status:
            print("the %s run ended with status %d, not %d" % (name, result.status, status),
                  file=sys.stderr)
            return True
    if linux.screen != wine.screen:
        show_difference("screens", linux.screen, wine.screen)
        return True
    if without_reasons(linux.errors) != without_reasons(wine.errors):
        show_difference("diagnostics", linux.errors, wine.errors)
        return True
    return False


def main(linux_program, wine_program, string_file, work):
    prompts = prompt_texts(string_file)
    linux_side, wine_side = LinuxSide(linux_program), WineSide(wine_program)
    failures = 0
    for name, arguments, steps, status in CASES:
        try:
            linux = run(linux_side, arguments, steps, string_file, work, prompts)
            wine = run(wine_side, arguments, steps, string_file, work, prompts)
            wrong = failed(linux, wine, status)
            size = str(len(wine.screen))
        except RunFailed as failure:
            print("%s; its screen so far:\n%r" % (failure.reason, failure.screen),
                  file=sys.stderr)
            wrong = True
            size = "-"
        print("%-72s screen %-6s %s" % (name, size, "FAILED" if wrong else "same"))
        failures += wrong
    if failures:
        print("%d terminal cases failed" % failures, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__.split("\n\n")[-1])
    signal.signal(signal.SIGPIPE, signal.SIG_IGN)
    sys.exit(main(*(os.path.abspath(path) for path in sys.argv[1:])))
