#!/usr/bin/env python3
"""Measures the real program: time from start to the first painted board, and the resident
memory after the computer has played a whole game against itself at level 10 ("Computerzug"
pressed once per move until the result is shown), with the shortest move delay. Runs in an X
server of its own, like the real-window test. With --scale 2 the program runs on a screen of
twice the resolution (QT_SCALE_FACTOR=2).

With --master-moves N it measures the master instead: the program opens a game set up at a
position of 36 beans in the pits (--start), the master level is switched on and "Computerzug"
pressed at once, N times, one move of the master (1 s a move) each; it prints how long each
move took from the press to the turn passing (the first one includes waiting for the endgame
tables to open: its excess over the others is that wait) and the resident memory after the
first move and after the last. --data-home names the application data folder the program
uses (where the deeper table files are, and the record of those checked); without it a
temporary one of its own."""

import argparse
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "real_window"))
from real_window_test import (BLACK, CAPTION, CLIENT_H, SILVER, Failure, Session,  # noqa: E402
                              expect, near, set_short_delay)
from high_resolution_test import ScaledSession  # noqa: E402
from saved_game_test import FileSession  # noqa: E402

# Red to move with 36 beans in the pits, 18 in each store: the master's searches reach the
# endgame tables within their second.
MASTER_START = "R 18 3 4 2 5 1 3 2 3 4 1 5 3 18"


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


def measure_master(session, moves):
    """Times `moves` presses of "Computerzug" at the master level from the opened game; returns
    the seconds of each move and the resident memory (KiB) after the first and the last."""
    session.start_x()
    session.start_program()
    session.open_main_window()
    to_move = session.panel_to_screen(352 + 8, 6 + 8)
    # The opened game shows a number in Blue's store, where the starting position has none.
    session.wait_for("game-opened", lambda im: any(
        near(session.board_pixel(im, x, 54), BLACK, 60) for x in range(436, 465)), timeout=30)
    set_short_delay(session)
    label = lambda: session.screenshot("level").crop(
        (*session.panel_to_screen(4, 4), *session.panel_to_screen(230, 24))).tobytes()
    level_six = label()
    wx, wy, _, _ = session.geometry(session.window)
    computer_button = (wx + 12 + 3 * 27 + 8 + 13, wy + session.menu_h + 14)
    session.focus()
    session.key("ctrl+m")
    times, rss = [], []
    for move in range(moves):
        colour = session.screenshot("turn").getpixel(to_move)
        session.xdo("mousemove", *session.board_to_screen(10, 190))
        pressed = time.monotonic()
        session.click_at(*computer_button)
        deadline = pressed + 60
        while not near(session.screenshot("turn").getpixel(to_move), colour, 30):
            if time.monotonic() > deadline:
                raise Failure(f"move {move + 1} of the master did not come within 60 s")
            time.sleep(0.02)
        times.append(time.monotonic() - pressed)
        rss.append(resident_kib(session.app.pid))
        if move == 0:
            expect(label() != level_six, "the master level is not on")
        # The turn passes as the move's last pause begins; a press before it ends is lost.
        time.sleep(1)
    return times, rss


def report_master(times, rss):
    later = sorted(times[1:])
    typical = later[len(later) // 2] if later else 0.0
    print("master moves (press to turn passed): "
          + ", ".join(f"{seconds:.2f}" for seconds in times) + " s")
    print(f"first move {times[0]:.2f} s, the others' median {typical:.2f} s: "
          f"waited {max(0.0, times[0] - typical):.2f} s more")
    print(f"resident memory: {rss[0] / 1024:.1f} MiB after the first master move, "
          f"{rss[-1] / 1024:.1f} MiB after move {len(rss)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--game-timeout", type=float, default=240)
    parser.add_argument("--scale", type=int, default=1, help="the screen's scale factor")
    parser.add_argument("--presses", type=int, help="stop after so many presses of Computerzug")
    parser.add_argument("--master-moves", type=int,
                        help="measure so many moves of the master from a set-up position")
    parser.add_argument("--start", default=MASTER_START,
                        help="the set-up position of --master-moves: side to move and 14 slots")
    parser.add_argument("--data-home", help="the application data folder (XDG_DATA_HOME)")
    args = parser.parse_args()
    shots = tempfile.mkdtemp(prefix="grubix-measure-")
    if args.master_moves:
        game = os.path.join(shots, "start.grubix")
        with open(game, "w", encoding="utf-8") as out:
            out.write(f"Grubix-Partie 2\nStart {args.start}\n")
        session = FileSession(args.program, shots, [game])
        if args.data_home:
            session.env["XDG_DATA_HOME"] = os.path.abspath(args.data_home)
        try:
            times, rss = measure_master(session, args.master_moves)
        except Failure as error:
            session.screenshot("failed")
            print(f"FAIL: {error} (screenshots in {shots})", file=sys.stderr)
            session.cleanup()
            return 1
        session.cleanup()
        shutil.rmtree(shots, ignore_errors=True)
        report_master(times, rss)
        return 0
    session = (Session(args.program, shots) if args.scale == 1
               else ScaledSession(args.program, shots, args.scale))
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
