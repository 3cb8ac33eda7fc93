#!/usr/bin/env python3
"""Measures the real program: time from start to the first painted board, and the resident
memory after the computer has played a whole game against itself ("Computerzug" pressed
until the result is shown). Runs in an X server of its own, like the real-window test.
With --scale 2 the program runs on a screen of twice the resolution (QT_SCALE_FACTOR=2)."""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "real_window"))
from real_window_test import (CAPTION, CLIENT_H, SILVER, Failure, Session,  # noqa: E402
                              near)
from high_resolution_test import ScaledSession  # noqa: E402


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return -1


def measure(session, game_timeout, presses=None):
    s = getattr(session, "scale", 1)
    session.start_x()
    started = time.monotonic()
    session.start_program()
    session.window = session.find_window(CAPTION, timeout=30, what="main window")
    _, _, _, height = session.geometry(session.window)
    session.menu_h = height - s * CLIENT_H
    session.wait_for("first-paint", lambda im: near(session.board_pixel(im, 450, 54), SILVER, 8),
                     timeout=30)
    first_paint = time.monotonic() - started
    rss_start = resident_kib(session.app.pid)

    # The shortest move delay through the settings dialog, then the computer plays both sides.
    session.click_at(*session.board_to_screen(10, 190))
    session.key("alt+o", "s")
    dialog = session.find_window("Einstellungen", what="settings dialog")
    dx, dy, _, _ = session.geometry(dialog)
    session.click_at(dx + s * (198 + 12), dy + s * (128 + 10))
    session.key("ctrl+a", "1", "Tab")
    session.click_at(dx + s * (40 + 37), dy + s * (198 + 12))
    wx, wy, _, _ = session.geometry(session.window)
    computer_button = (wx + s * (12 + 3 * 27 + 8 + 13), wy + session.menu_h + s * 14)
    moves = 0
    deadline = time.monotonic() + game_timeout
    while time.monotonic() < deadline:
        result = session.xdo("search", "--onlyvisible", "--name", "^Information$").split()
        if result or moves == presses:
            break
        session.click_at(*computer_button)
        moves += 1
        time.sleep(0.5)
    else:
        raise Failure(f"no result message within {game_timeout} s")
    rss_end = resident_kib(session.app.pid)
    return first_paint, rss_start, rss_end, moves


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--game-timeout", type=float, default=600)
    parser.add_argument("--scale", type=int, default=1, help="the screen's scale factor")
    parser.add_argument("--presses", type=int, help="stop after so many presses of Computerzug")
    args = parser.parse_args()
    session = (Session(args.program, "/tmp") if args.scale == 1
               else ScaledSession(args.program, "/tmp", args.scale))
    try:
        first_paint, rss_start, rss_end, presses = measure(session, args.game_timeout,
                                                           args.presses)
    except Failure as error:
        print(f"FAIL: {error}", file=sys.stderr)
        return 1
    finally:
        session.cleanup()
    print(f"start to first painted board: {first_paint * 1000:.0f} ms")
    print(f"resident memory: {rss_start / 1024:.1f} MiB after start, "
          f"{rss_end / 1024:.1f} MiB after {presses} presses of Computerzug")
    return 0


if __name__ == "__main__":
    sys.exit(main())
