#!/usr/bin/env python3
"""Plays Grubix in a real window with the keyboard only and checks the board on the screen.

Uses the real-window test's session (its own X server, the program without test hooks,
xdotool, screenshots): after start-up no mouse event is sent. A pick-up and its cancel, a
whole move sown by keys and answered by the computer, and two steps back are checked on
the screen; stray arrow keys must leave the level alone.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from real_window_test import (run_test, BLUE, CLIENT_W, PIT_POS, RED, SILVER, WHITE, expect,  # noqa: E402
                              near)


def bean_left_of_centre(session, image, pit):
    """A pit holding 6 beans shows a white bean 7 pixels left of its centre."""
    x, y = PIT_POS[pit]
    return near(session.board_pixel(image, x - 7, y), WHITE, 8)


def pit_empty(session, image, pit):
    x, y = PIT_POS[pit]
    return near(session.board_pixel(image, x - 7, y), SILVER, 8)


def pit_area(session, image, pit):
    x, y = PIT_POS[pit]
    x0, y0 = session.board_to_screen(x - 30, y - 30)
    return image.crop((x0, y0, x0 + 60, y0 + 60)).tobytes()


def play(session):
    width, _ = session.open_window()
    expect(width == CLIENT_W, f"window width {width}, expected {CLIENT_W}")
    session.focus()

    start = session.wait_for("start", lambda im: near(session.board_pixel(im, 450, 54), SILVER, 8))
    level_crop = lambda im: im.crop((*session.panel_to_screen(4, 4), *session.panel_to_screen(70, 24))).tobytes()
    level_before = level_crop(start)
    to_move = lambda im: im.getpixel(session.panel_to_screen(352 + 8, 6 + 8))
    expect(near(to_move(start), RED, 30), "Red is not to move at the start")

    # Arrow keys at start-up go to the board, which ignores them: the level stays 6.
    session.key("Right", "Right", "End")
    still = session.screenshot("arrows")
    expect(level_crop(still) == level_before, "arrow keys changed the level at start-up")

    # "3" picks up Red's pit 3: it shows empty, and the beans in hand wait over pit 4.
    session.key("3")
    lifted = session.wait_for("picked-up", lambda im: pit_empty(session, im, 3), 10)
    expect(pit_area(session, lifted, 4) != pit_area(session, start, 4),
           "the carried beans are not shown at the next pit")
    # Escape takes the move back.
    session.key("Escape")
    session.wait_for("cancelled", lambda im: bean_left_of_centre(session, im, 3)
                     and pit_area(session, im, 4) == pit_area(session, start, 4), 10)

    # The whole move by keys: pick up pit 3, one bean with Return, the rest with Shift+Return.
    # Blue is then to move; the computer answers on its own, and Red is to move again.
    session.key("3", "Return", "shift+Return")
    session.wait_for("sown", lambda im: near(to_move(im), BLUE, 30), 20)
    answered = session.wait_for("answered", lambda im: near(to_move(im), RED, 30), 60)
    after_answer = session.last_move_crop(answered)

    # Ctrl+Z: the position after Red's move, pit 3 empty and pit 9 with 7 beans.
    session.key("ctrl+z")
    back = session.wait_for("back", lambda im: session.last_move_crop(im) != after_answer, 10)
    expect(near(to_move(back), BLUE, 30), "after one step back Blue is not to move")
    expect(pit_empty(session, back, 3), "pit 3 not empty after one step back")
    expect(near(session.board_pixel(back, 180 - 13, 54 - 13), WHITE, 8), "pit 9: no 7-bean glyph")
    # Ctrl+Z again: the starting position.
    session.key("ctrl+z")
    first = session.wait_for("start-again", lambda im: bean_left_of_centre(session, im, 3), 10)
    expect(near(to_move(first), RED, 30), "Red is not to move at the start again")
    for pit in range(1, 13):
        expect(bean_left_of_centre(session, first, pit), f"pit {pit} does not show 6 beans again")
    # Ctrl+Y goes forward again.
    session.key("ctrl+y")
    session.wait_for("forward", lambda im: pit_empty(session, im, 3), 10)
    expect(level_crop(session.screenshot("level")) == level_before, "the level changed")


def main():
    return run_test(__doc__, "keyboard test", play)


if __name__ == "__main__":
    sys.exit(main())
