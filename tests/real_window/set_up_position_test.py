#!/usr/bin/env python3
"""Sets up a position in a real window through "Stellung aufbauen..." with the keyboard only
and checks the board on the screen.

Uses the real-window test's session (its own X server, the program without test hooks,
xdotool, screenshots); no mouse event is sent. The dialog is opened from the menu with its
access keys, every field is filled by typing and Tab, and OK is pressed with the space bar.
The board must then show the beans where they were typed with Blue to move, and "Zug
zurück" (Ctrl+Z) must leave that position alone: the history starts there.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from real_window_test import (run_test, BLUE, CLIENT_W, PIT_POS, RED, SILVER, expect,  # noqa: E402
                              near)

# Blue to move: Red's pits 3 (2) and 6 (1), Blue's pits 9 (3) and 12 (2), the stores 30 and 34.
PITS = {1: 0, 2: 0, 3: 2, 4: 0, 5: 0, 6: 1, 7: 0, 8: 0, 9: 3, 10: 0, 11: 0, 12: 2}
RED_STORE, BLUE_STORE = 30, 34


def beans_drawn(session, image, pit):
    """Pixels inside the pit's inner circle that are not the pit's silver: none when empty."""
    x, y = PIT_POS[pit]
    count = 0
    for dy in range(-18, 19, 2):
        for dx in range(-18, 19, 2):
            if dx * dx + dy * dy <= 18 * 18 and not near(session.board_pixel(image, x + dx, y + dy),
                                                         SILVER, 12):
                count += 1
    return count


def board_crop(session, image):
    x0, y0 = session.board_to_screen(0, 0)
    x1, y1 = session.board_to_screen(CLIENT_W, 200)
    return image.crop((x0, y0, x1, y1)).tobytes()


def play(session):
    width, _ = session.open_window()
    expect(width == CLIENT_W, f"window width {width}, expected {CLIENT_W}")
    session.focus()
    start = session.wait_for("start", lambda im: near(session.board_pixel(im, 450, 54), SILVER, 8))
    to_move = lambda im: im.getpixel(session.panel_to_screen(352 + 8, 6 + 8))
    expect(near(to_move(start), RED, 30), "Red is not to move at the start")
    for pit in PITS:
        expect(beans_drawn(session, start, pit) > 0, f"pit {pit} shows no beans at the start")

    # Spiel menu, then the access letter of "Stellung aufbauen...", which no other item shares.
    session.key("alt+s", "u")
    dialog = session.find_window("Stellung aufbauen", what="set-up dialog")
    session.focus(dialog)
    # Tab order: pits 1 to 12, Red's store, Blue's store, the side to move, OK.
    for count in [PITS[pit] for pit in range(1, 13)] + [RED_STORE, BLUE_STORE]:
        session.key("ctrl+a", *list(str(count)), "Tab")
    session.key("Down", "Tab", "space")
    expect(session.window_gone(dialog), "the set-up dialog did not close on OK")

    set_up = session.wait_for("set-up", lambda im: near(to_move(im), BLUE, 30), 10)
    for pit, count in PITS.items():
        drawn = beans_drawn(session, set_up, pit)
        expect((drawn > 0) == (count > 0),
               f"pit {pit}: {count} beans typed, but {'some' if drawn else 'none'} shown")

    # The history starts at the set-up position: a step back changes nothing.
    session.focus()
    session.key("ctrl+z")
    after = session.screenshot("back")
    expect(board_crop(session, after) == board_crop(session, set_up),
           "Zug zurück left the set-up position")
    expect(near(to_move(after), BLUE, 30), "Blue is no longer to move after Zug zurück")


def main():
    return run_test(__doc__, "set-up test", play)


if __name__ == "__main__":
    sys.exit(main())
