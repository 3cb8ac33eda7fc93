#!/usr/bin/env python3
"""Starts Grubix with a saved game on its command line, as a file manager does, and checks
what a person would see: the saved position on the board, the move list in the window's side,
a game saved through the real file dialog, and a damaged file's warning before the usual start.
Also: a file whose name starts with "-" given after "--", and a game opened and saved through
the real dialogs with HOME in a folder of its own, which afterwards holds the games and
nothing else (Qt's file dialog would keep its history in ~/.config/QtProject.conf).
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import real_window_test as rw  # noqa: E402

HEADER = "Grubix-Partie 1\n"


class FileSession(rw.Session):
    """A session whose program is started with arguments."""

    def __init__(self, program, shots, arguments, cwd="/"):
        super().__init__(program, shots)
        self.arguments = arguments
        self.cwd = cwd

    def start_program(self):
        self.log = tempfile.TemporaryFile()
        self.app = subprocess.Popen([os.path.abspath(self.program), *self.arguments],
                                    env=self.env, cwd=self.cwd, stdout=self.log,
                                    stderr=self.log)

    def open_main_window(self):
        self.window = self.find_window(rw.CAPTION, timeout=30, what="main window")
        _, _, _, height = self.geometry(self.window)
        self.menu_h = height - rw.CLIENT_H

    def to_move(self, image):
        return image.getpixel(self.panel_to_screen(352 + 8, 6 + 8))


def wait_for_file(path, wanted, timeout=10.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if os.path.exists(path):
            with open(path, encoding="utf-8") as file:
                if wanted(file.read()):
                    return
        time.sleep(0.2)
    raise rw.Failure(f"{path} was not written as expected within {timeout:.0f} s")


def saved_position(session, folder):
    """Red sowed pit 3, Blue pit 8; the file shows the position after Red's move."""
    session.start_x()
    session.start_program()
    session.open_main_window()
    shown = session.wait_for("opened", lambda im: rw.near(session.to_move(im), rw.BLUE, 30), 20)
    rw.expect(rw.near(session.board_pixel(shown, 246 - 7, 132), rw.SILVER, 8),
              "pit 3 is not empty: the saved position is not shown")
    rw.expect(rw.near(session.board_pixel(shown, 180 - 13, 54 - 13), rw.WHITE, 8),
              "pit 9 does not show seven beans")
    rw.expect(rw.near(session.board_pixel(shown, 114 - 13, 54 - 13), rw.WHITE, 8),
              "pit 8 does not show seven beans")

    # The move list in the window's side, beside the board: the window grows to the side.
    session.focus()
    _, _, alone, _ = session.geometry(session.window)
    session.key("alt+o", "p")
    deadline = time.time() + 10
    while session.geometry(session.window)[2] <= alone and time.time() < deadline:
        time.sleep(0.1)
    rw.expect(session.geometry(session.window)[2] > alone,
              "the window did not widen for the move list")
    session.screenshot("move-list")

    # Saving through the real dialog: a file name typed in, the suffix added.
    session.focus()
    session.key("ctrl+s")
    dialog = session.find_window("Partie speichern", what="save dialog")
    session.focus(dialog)
    session.screenshot("save-dialog")
    target = os.path.join(folder, "kopie")
    session.xdo("type", "--delay", "20", target)
    session.key("Return")
    rw.expect(session.window_gone(dialog), "the save dialog did not close")
    wait_for_file(target + ".grubix",
                  lambda text: text.startswith(HEADER) and "\n3\n" in text
                  and text.endswith("\n8\nStand 1\n"))


def damaged_file(session):
    """A damaged file: the window first, the warning over it, then the starting position."""
    session.start_x()
    session.start_program()
    warning = session.find_window("Warnung", timeout=30, what="warning about the damaged file")
    main = session.find_window(rw.CAPTION, timeout=1, what="main window under the warning")
    session.screenshot("warning")
    x, y, width, height = session.geometry(warning)
    mx, my, mw, mh = session.geometry(main)
    centre = (x + width // 2, y + height // 2)
    rw.expect(mx <= centre[0] < mx + mw and my <= centre[1] < my + mh,
              f"the warning at {x},{y} is not over the main window at {mx},{my} ({mw} x {mh})")
    session.focus(warning)
    session.key("Return")
    rw.expect(session.window_gone(warning), "the warning did not close")
    session.open_main_window()
    start = session.wait_for("start", lambda im: rw.near(session.to_move(im), rw.RED, 30), 20)
    for slot in range(1, 13):
        x, y = rw.PIT_POS[slot]
        rw.expect(rw.near(session.board_pixel(start, x - 7, y), rw.WHITE, 8),
                  f"pit {slot}: not the starting position after the damaged file")


def file_after_dashes(session):
    """`grubix -- -partie.grubix` in the game's folder: the file is opened, Blue to move."""
    session.start_x()
    session.start_program()
    session.open_main_window()
    session.wait_for("opened", lambda im: rw.near(session.to_move(im), rw.BLUE, 30), 20)


def through_dialog(session, title, path):
    session.focus()
    session.key("ctrl+o" if title == "Partie öffnen" else "ctrl+s")
    dialog = session.find_window(title, what=f"dialog '{title}'")
    session.focus(dialog)
    session.xdo("type", "--delay", "20", path)
    session.key("Return")
    rw.expect(session.window_gone(dialog), f"the dialog '{title}' did not close")


def nothing_stored(session, folder):
    """A game opened and saved through the real dialogs leaves nothing in HOME but itself."""
    home = tempfile.mkdtemp(prefix="grubix-home-")
    try:
        game = os.path.join(home, "partie.grubix")
        shutil.copy(os.path.join(folder, "partie.grubix"), game)
        session.env["HOME"] = home
        session.env["XDG_CONFIG_HOME"] = os.path.join(home, ".config")
        session.start_x()
        session.start_program()
        session.open_main_window()
        through_dialog(session, "Partie öffnen", game)
        session.wait_for("opened", lambda im: rw.near(session.to_move(im), rw.BLUE, 30), 20)
        through_dialog(session, "Partie speichern", os.path.join(home, "kopie"))
        wait_for_file(os.path.join(home, "kopie.grubix"), lambda text: text.startswith(HEADER))
        session.stop_program()
        left = sorted(os.path.relpath(os.path.join(root, name), home)
                      for root, dirs, files in os.walk(home) for name in dirs + files)
        rw.expect(left == ["kopie.grubix", "partie.grubix"],
                  f"HOME holds more than the two games after opening and saving: {left}")
    finally:
        shutil.rmtree(home, ignore_errors=True)


def main():
    args = rw.parse_test_arguments(__doc__)
    program = rw.program_under_test(args.program)
    tool = rw.missing_tool()
    if tool:
        print(f"FAIL: {tool} is not installed", file=sys.stderr)
        return 1
    shots = args.shots or tempfile.mkdtemp(prefix="grubix-shots-")
    os.makedirs(shots, exist_ok=True)
    folder = tempfile.mkdtemp(prefix="grubix-games-")
    good = os.path.join(folder, "partie.grubix")
    with open(good, "w", encoding="utf-8") as file:
        file.write(HEADER + "# Zug 1, ROT: 3(6)-9\n3\n# Zug 2, BLAU: 8(7)-3\n8\nStand 1\n")
    bad = os.path.join(folder, "kaputt.grubix")
    with open(bad, "w", encoding="utf-8") as file:
        file.write(HEADER + "3\n3\n")
    shutil.copy(good, os.path.join(folder, "-partie.grubix"))
    status = 0
    for name, arguments, scenario in (
            ("saved position", [good], lambda session: saved_position(session, folder)),
            ("damaged file", [bad], damaged_file),
            ("file after --", ["--", "-partie.grubix"], file_after_dashes),
            ("nothing stored", [], lambda session: nothing_stored(session, folder))):
        session = FileSession(program, shots, arguments, cwd=folder)
        try:
            scenario(session)
            print(f"{name}: passed")
        except (rw.Failure, subprocess.TimeoutExpired) as error:
            rw.report_failure(session, error, shots, name, kept=bool(args.shots))
            status = 1
        finally:
            session.cleanup()
    shutil.rmtree(folder, ignore_errors=True)
    if not args.shots:
        shutil.rmtree(shots, ignore_errors=True)
    if status == 0:
        print(f"saved-game real-window test passed ({program})")
    return status


if __name__ == "__main__":
    sys.exit(main())
