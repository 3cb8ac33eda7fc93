#!/usr/bin/env python3
"""Plays Grubix in a real window on a screen of twice the resolution (QT_SCALE_FACTOR=2) and
checks what a person would see: the whole window twice as large, the board drawn with the
screen's own pixels, a move sown by clicks landing in the right pits, and the board showing
the position afterwards.

Uses the helpers of the real-window test; every place is given in the window's logical
pixels and converted to the screen's pixels here.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from real_window_test import (run_test, wait_for_start, BLUE, CLIENT_H, CLIENT_W, COOLBAR_H,  # noqa: E402
                              IMAGE_H, PICTURE_H, PIT_POS, RED, SILVER, WHITE, Session,
                              expect, near)

SCALE = 2


class ScaledSession(Session):
    """A session whose program runs with a scale factor: logical places become screen pixels
    at the middle of the block of screen pixels that shows them."""

    def __init__(self, program, shots, scale):
        super().__init__(program, shots)
        self.scale = scale
        self.env["QT_SCALE_FACTOR"] = str(scale)

    def board_to_screen(self, x, y):
        wx, wy, _, _ = self.geometry(self.window)
        s = self.scale
        return (wx + int(s * (x + 0.5)),
                wy + self.menu_h + int(s * (COOLBAR_H + (y + 0.5) * IMAGE_H / PICTURE_H)))

    def panel_to_screen(self, x, y):
        wx, wy, _, _ = self.geometry(self.window)
        s = self.scale
        return wx + int(s * (x + 0.5)), wy + self.menu_h + int(s * (COOLBAR_H + IMAGE_H + y + 0.5))

    def tool_button(self, index):
        """The centre of tool button `index` (0 new, 1 back, 2 forward)."""
        wx, wy, _, _ = self.geometry(self.window)
        return wx + int(self.scale * (14 + 27 * index + 13)), wy + self.menu_h + self.scale * 15

    def last_move_crop(self, image):
        x0, y0 = self.panel_to_screen(300, 2)
        return image.crop((x0, y0, x0 + 50 * self.scale, y0 + 22 * self.scale)).tobytes()



def differing_neighbours(image, left, top, count):
    """How many of `count` pairs of horizontally neighbouring screen pixels differ."""
    return sum(image.getpixel((left + 2 * i, top)) != image.getpixel((left + 2 * i + 1, top))
               for i in range(count))


def play(session):
    width, height = session.open_window()
    expect(width == SCALE * CLIENT_W, f"window width {width}, expected {SCALE * CLIENT_W}")
    expect(15 * SCALE <= session.menu_h <= 40 * SCALE,
           f"window height {height}: the area below the menu bar is not {SCALE * CLIENT_H} high")
    print(f"window {session.window}: {width} x {height} screen pixels")

    start = wait_for_start(session)

    # Sharp, not enlarged: in the sky of the photograph neighbouring screen pixels differ
    # (a 1x picture shown twice as large repeats every pixel), and a pit's outline is two
    # screen pixels wide with silver right inside it.
    sx, sy = session.board_to_screen(250, 6)
    sx -= sx % 2
    expect(differing_neighbours(start, sx, sy, 100) >= 30, "the photograph looks enlarged")
    ox, oy = session.board_to_screen(378 - 30, 132)
    ox -= 1  # the left screen pixel of logical column 348
    row = [start.getpixel((ox + i, oy)) for i in range(4)]
    expect(near(row[0], (0, 0, 0), 30) and near(row[1], (0, 0, 0), 30)
           and near(row[2], SILVER, 8), f"pit 1: outline not two screen pixels wide: {row}")
    # The bean dot to the left of pit 1's centre (dot 14 at -7, 0): its outline is also two
    # screen pixels, the disc white inside.
    expect(near(session.board_pixel(start, 378 - 7, 132), WHITE, 8), "pit 1: no white bean")

    # Red sows pit 3 (6 beans) by clicks. After the pick-up the carried beans follow the
    # pointer; then one click per pit 4 .. 9.
    text_before = session.last_move_crop(start)
    session.click_at(*session.board_to_screen(*PIT_POS[3]))
    session.xdo("mousemove", "--sync", *session.board_to_screen(246, 93))
    session.xdo("mousemove", "--sync", *session.board_to_screen(240, 93))
    carried = session.screenshot("carrying")
    # Above pit 3 the board is as at the start, except where the sprite's outlines invert it.
    left, top = session.board_to_screen(241 - 30, 95 - 30)
    _, bottom = session.board_to_screen(0, 100)
    inverted = other = 0
    for y in range(top, bottom):
        for x in range(left, left + 60 * SCALE):
            before, now = start.getpixel((x, y)), carried.getpixel((x, y))
            if before == now:
                continue
            if near(now, tuple(255 - c for c in before), 2):
                inverted += 1
            else:
                other += 1
    expect(inverted > 100 and other == 0,
           f"carried beans: {inverted} inverted and {other} other changed screen pixels")
    for pit in (4, 5, 6, 7, 8, 9):
        session.click_at(*session.board_to_screen(*PIT_POS[pit]))
    to_move = lambda im: im.getpixel(session.panel_to_screen(352 + 8, 6 + 8))
    session.wait_for("human-move", lambda im: near(to_move(im), BLUE, 30), timeout=20)
    answered = session.wait_for("computer-answer", lambda im: near(to_move(im), RED, 30), 120)
    expect(session.last_move_crop(answered) != text_before, "the last-move text did not change")

    # One step back shows the position after Red's move: pit 3 empty, pit 9 with 7 beans.
    text_now = session.last_move_crop(answered)
    session.click_at(*session.tool_button(1))
    back = session.wait_for("back", lambda im: session.last_move_crop(im) != text_now, 10)
    expect(near(session.board_pixel(back, 246 - 7, 132), SILVER, 8), "pit 3 not empty after back")
    expect(near(session.board_pixel(back, 180 - 13, 54 - 13), WHITE, 8), "pit 9: no 7-bean glyph")
    for pit in (4, 5, 6, 7, 8):
        x, y = PIT_POS[pit]
        expect(near(session.board_pixel(back, x, y), WHITE, 8), f"pit {pit}: no centre bean of 7")


def main():
    return run_test(__doc__, "high-resolution real-window test", play,
                    lambda program, shots: ScaledSession(program, shots, SCALE))


if __name__ == "__main__":
    sys.exit(main())
