#!/usr/bin/env python3
"""Measures the real program: time from start to the first painted board, and the resident
memory after the computer has played a whole game against itself at level 10 ("Computerzug"
pressed once per move until the result is shown), with the shortest move delay. Runs in an X
server of its own, like the real-window test. With --scale 2 the program runs on a screen of
twice the resolution (QT_SCALE_FACTOR=2)."""

import argparse
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "real_window"))
from real_window_test import (CAPTION, CLIENT_H, SILVER, Failure, Session,  # noqa: E402
                              expect, near, set_short_delay)
from high_resolution_test import ScaledSession  # noqa: E402


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return -1


def set_top_level(session):
    """Level 10 with the track bar: a click gives it the focus, Home goes to 1, End to 10."""
    label = lambda: session.screenshot("level").crop(
        (*session.panel_to_screen(2, 2), *session.panel_to_screen(70, 26))).tobytes()
    level_6 = label()
    session.click_at(*session.panel_to_screen(71 + 145, 4 + 11))
    session.key("Home")
    level_1 = label()
    session.key("End")
    level_10 = label()
    expect(level_1 != level_6 and level_10 not in (level_1, level_6),
           "the level did not change to 10 with the track bar")
    session.xdo("mousemove", *session.board_to_screen(10, 190))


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

    set_short_delay(session)
    set_top_level(session)

    # The computer plays both sides: "Computerzug" once per move, pressed again as soon as
    # the turn has passed (a press during the search would make it shallower).
    wx, wy, _, _ = session.geometry(session.window)
    computer_button = (wx + s * (12 + 3 * 27 + 8 + 13), wy + session.menu_h + s * 14)
    to_move = session.panel_to_screen(352 + 8, 6 + 8)
    moves = 0
    game_started = time.monotonic()
    deadline = game_started + game_timeout
    while not session.xdo("search", "--onlyvisible", "--name", "^Information$").split():
        if moves == presses:
            break
        if time.monotonic() > deadline:
            raise Failure(f"no result message within {game_timeout:.0f} s")
        colour = session.screenshot("turn").getpixel(to_move)
        session.xdo("mousemove", *session.board_to_screen(10, 190))  # a synced move must move
        session.click_at(*computer_button)
        moves += 1
        while time.monotonic() < deadline:
            if session.xdo("search", "--onlyvisible", "--name", "^Information$").split():
                break
            if not near(session.screenshot("turn").getpixel(to_move), colour, 30):
                break
            time.sleep(0.2)
    game_seconds = time.monotonic() - game_started
    rss_end = resident_kib(session.app.pid)
    return first_paint, rss_start, rss_end, moves, game_seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--game-timeout", type=float, default=240)
    parser.add_argument("--scale", type=int, default=1, help="the screen's scale factor")
    parser.add_argument("--presses", type=int, help="stop after so many presses of Computerzug")
    args = parser.parse_args()
    shots = tempfile.mkdtemp(prefix="grubix-measure-")
    session = (Session(args.program, shots) if args.scale == 1
               else ScaledSession(args.program, shots, args.scale))
    try:
        first_paint, rss_start, rss_end, moves, game_seconds = measure(session, args.game_timeout,
                                                                       args.presses)
    except Failure as error:
        print(f"FAIL: {error}", file=sys.stderr)
        return 1
    finally:
        session.cleanup()
        shutil.rmtree(shots, ignore_errors=True)
    played = ("a whole game" if args.presses is None or moves < args.presses
              else f"{moves} presses of Computerzug")
    print(f"screen scale {args.scale}: start to first painted board: {first_paint * 1000:.0f} ms")
    print(f"resident memory: {rss_start / 1024:.1f} MiB after start, "
          f"{rss_end / 1024:.1f} MiB after {played}, computer against itself at level 10 "
          f"({moves} moves in {game_seconds:.0f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
