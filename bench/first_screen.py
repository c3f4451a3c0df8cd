#!/usr/bin/env python3
"""What TX_START costs before the operator sees anything, against a bare ncursesw program.

    python3 bench/first_screen.py [--dist [NAME=]DIR]... [--runs 20]

For TX_START of each installation DIR (default build/dist) and for a minimal ncursesw
program (built here with cc), each run in a pseudo-terminal of 80 x 25 of its own: the
time from the start of the process until its first screen has arrived on the terminal,
and the process's peak resident size (VmHWM) then. The programs take turns run by run, so
that a busy machine weighs on them alike. Prints the median and the least of the times and
the median peak size, and the shared libraries (ldd) of TX_START, txcase, txreplay and
txforms with the graphics ones named. TX_START runs from a copy of its installation with
user folders of its own.
"""

import argparse
import fcntl
import os
import pty
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

# The last text of TX_START's first screen, and the bare program's only text.
FIRST_SCREEN = b"PRESS SPACE BAR TO CONTINUE"
GRAPHICS = ("cairo", "fontconfig", "freetype", "X11", "xcb", "pixman", "png")

BARE_PROGRAM = r"""
#include <curses.h>
#include <locale.h>
int main(void) {
  setlocale(LC_ALL, "");
  initscr();
  cbreak();
  noecho();
  mvaddstr(7, 1, " ***  PRESS SPACE BAR TO CONTINUE  ***");
  refresh();
  getch();
  endwin();
  return 0;
}
"""


def build_bare(folder):
    source = os.path.join(folder, "bare.c")
    exe = os.path.join(folder, "bare_ncursesw")
    with open(source, "w") as f:
        f.write(BARE_PROGRAM)
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "ncursesw"], capture_output=True,
                           text=True, check=True).stdout.split()
    subprocess.run(["cc", "-O2", "-o", exe, source] + flags, check=True)
    return exe


def one_run(argv, cwd, env):
    """(seconds to the first screen, peak resident kB then) of one start."""
    start = time.monotonic()
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.chdir(cwd)
        os.execve(argv[0], argv, env)
    seen = b""
    elapsed = None
    try:
        while elapsed is None:
            ready, _, _ = select.select([fd], [], [], 10)
            if not ready:
                raise RuntimeError(f"{argv[0]}: no first screen within 10 s")
            chunk = os.read(fd, 65536)
            if not chunk:
                raise RuntimeError(f"{argv[0]}: ended before its first screen")
            seen = (seen + chunk)[-4096:]
            if FIRST_SCREEN in seen.replace(b"\x1b[1C", b" "):
                elapsed = time.monotonic() - start
        with open(f"/proc/{pid}/status") as status:
            peak_kb = next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))
    finally:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
        os.close(fd)
    return elapsed, peak_kb


def measure(programs, env, runs):
    """programs: (name, argv, cwd) each; they take turns, run by run."""
    times = {name: [] for name, _, _ in programs}
    peaks = {name: [] for name, _, _ in programs}
    for name, argv, cwd in programs:
        one_run(argv, cwd, env)  # the first start warms the file cache
    for _ in range(runs):
        for name, argv, cwd in programs:
            t, kb = one_run(argv, cwd, env)
            times[name].append(t)
            peaks[name].append(kb)
    for name, _, _ in programs:
        print(f"{name:24} first screen: median {statistics.median(times[name]) * 1000:6.2f} ms, "
              f"least {min(times[name]) * 1000:6.2f} ms; "
              f"peak resident {statistics.median(peaks[name]) / 1024:5.1f} MB")


def libraries(exe):
    out = subprocess.run(["ldd", exe], capture_output=True, text=True, check=True).stdout
    names = [line.split()[0] for line in out.splitlines() if line.strip()]
    graphics = [n for n in names if any(g in n for g in GRAPHICS)]
    print(f"{exe:24} ldd: {len(names)} libraries; graphics: "
          f"{', '.join(graphics) if graphics else 'none'}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--dist", action="append",
                    help="NAME=DIR or DIR of an installation (default: build/dist)")
    ap.add_argument("--runs", type=int, default=20)
    args = ap.parse_args()
    dists = []
    for given in args.dist or [os.path.join(here, "..", "build", "dist")]:
        name, _, folder = given.rpartition("=")
        dists.append((name or folder, os.path.abspath(folder)))
    for name, folder in dists:
        for command in ("TX_START", "txcase", "txreplay", "txforms"):
            path = os.path.join(folder, "TORVEX", command)
            if os.path.exists(path):
                libraries(path)
    with tempfile.TemporaryDirectory() as work:
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": "xterm-256color",
               "LANG": "C.UTF-8", "HOME": work, "XDG_STATE_HOME": os.path.join(work, "state"),
               "XDG_CONFIG_HOME": os.path.join(work, "config"),
               "XDG_CONFIG_DIRS": os.path.join(work, "site"),
               "TORVEX_PRINTER": "file:" + os.path.join(work, "printer.out")}
        programs = [("bare ncursesw", [build_bare(work)], work)]
        for number, (name, folder) in enumerate(dists):
            copy = os.path.join(work, f"dist{number}")
            shutil.copytree(os.path.join(folder, "TORVEX"), os.path.join(copy, "TORVEX"),
                            symlinks=True)
            programs.append((f"TX_START {name}", [os.path.join(copy, "TORVEX", "TX_START")],
                             copy))
        measure(programs, env, args.runs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
