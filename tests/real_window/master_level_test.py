#!/usr/bin/env python3
"""Plays one computer move at the master level in a real window.

Uses the real-window test's session (its own X server, the program without test hooks,
xdotool, screenshots): Ctrl+M switches the master level on, which changes the level label;
a move sown by keys is answered by the computer, now thinking as the master, which empties
one of Blue's pits; Ctrl+M again brings back the label of level 6.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from real_window_test import (run_test, BLUE, CLIENT_W, PIT_POS, RED, SILVER, WHITE, expect,  # noqa: E402
                              near)


def pit_empty(session, image, pit):
    x, y = PIT_POS[pit]
    return near(session.board_pixel(image, x - 7, y), SILVER, 8)


def play(session):
    width, _ = session.open_window()
    expect(width == CLIENT_W, f"window width {width}, expected {CLIENT_W}")
    session.focus()
    start = session.wait_for("start", lambda im: near(session.board_pixel(im, 450, 54), SILVER, 8))
    label = lambda im: im.crop((*session.panel_to_screen(4, 4), *session.panel_to_screen(230, 24))).tobytes()
    to_move = lambda im: im.getpixel(session.panel_to_screen(352 + 8, 6 + 8))
    level_six = label(start)

    session.key("ctrl+m")
    master = session.wait_for("master-on", lambda im: label(im) != level_six, 10)

    # Red sows pit 3 by keys; Blue's answer comes from the master.
    session.key("3", "Return", "shift+Return")
    session.wait_for("sown", lambda im: near(to_move(im), BLUE, 30), 20)
    answered = session.wait_for("answered", lambda im: near(to_move(im), RED, 30), 60)
    emptied = [pit for pit in range(7, 13) if pit_empty(session, answered, pit)]
    expect(len(emptied) >= 1, "no pit of Blue was played")
    expect(label(answered) == label(master), "the label changed during the master's move")

    session.key("ctrl+m")
    session.wait_for("master-off", lambda im: label(im) == level_six, 10)


def main():
    return run_test(__doc__, "master level test", play)


if __name__ == "__main__":
    sys.exit(main())
