#!/usr/bin/env python3
"""Measures the real program's peak memory (VmHWM) in a run that uses every master search:
the master's move in play (Ctrl+M, then a move by keys that the master answers), the
analysis of the game (F6) and the analysis panel (Optionen > Analyse). Runs in an X server
of its own, like the real-window tests; the endgame table file must lie next to the program
(the optimised build makes it)."""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "real_window"))
from real_window_test import BLUE, RED, SILVER, expect, near, run_test  # noqa: E402


def status_kib(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return -1


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def wait_idle(pid, timeout):
    """Until the program (every thread of it) has used no processor time for a second."""
    end = time.monotonic() + timeout
    last = cpu_ticks(pid)
    while time.monotonic() < end:
        time.sleep(1)
        now = cpu_ticks(pid)
        if now == last:
            return
        last = now
    raise AssertionError("the program did not come to rest")


def play(session):
    session.open_window()
    session.focus()
    pid = session.app.pid
    table = os.path.join(os.path.dirname(os.path.abspath(session.program)), "grubix-endgame.tbl")
    expect(os.path.exists(table), f"no table file at {table}")
    start = session.wait_for("start", lambda im: near(session.board_pixel(im, 450, 54), SILVER, 8))
    label = lambda im: im.crop((*session.panel_to_screen(4, 4), *session.panel_to_screen(230, 24))).tobytes()
    to_move = lambda im: im.getpixel(session.panel_to_screen(352 + 8, 6 + 8))
    level_six = label(start)
    session.key("ctrl+m")
    session.wait_for("master-on", lambda im: label(im) != level_six, 10)
    session.key("3", "Return", "shift+Return")
    session.wait_for("sown", lambda im: near(to_move(im), BLUE, 30), 20)
    session.wait_for("answered", lambda im: near(to_move(im), RED, 30), 60)
    wait_idle(pid, 60)
    after_move = status_kib(pid, "VmHWM")
    session.key("F6")
    wait_idle(pid, 300)
    after_analysis = status_kib(pid, "VmHWM")
    session.key("alt+o", "y")
    time.sleep(1)
    wait_idle(pid, 60)
    peak = status_kib(pid, "VmHWM")
    print(f"peak memory: {after_move / 1024:.1f} MiB after the master's move, "
          f"{after_analysis / 1024:.1f} MiB after the analysis, "
          f"{peak / 1024:.1f} MiB with the panel (now {status_kib(pid, 'VmRSS') / 1024:.1f} MiB)")
    maps = open(f"/proc/{pid}/maps").read()
    print(f"table file mapped {maps.count('grubix-endgame.tbl')} time(s)")


def main():
    return run_test(__doc__, "study memory measurement", play)


if __name__ == "__main__":
    sys.exit(main())
