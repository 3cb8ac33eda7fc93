#!/usr/bin/env python3
"""Plays Grubix in a real window the way a person would and checks what a person would see.

Starts an X server of its own, starts the built program with no test hooks, drives it with
xdotool (clicks, keys) and judges screenshots taken with ImageMagick's `import`. Every wait is
bounded; the X server and the program are cleaned up whatever happens.
"""

import argparse
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from PIL import Image

CAPTION = "Plomwerk: Grubix"
CLIENT_W, CLIENT_H = 495, 262
COOLBAR_H, IMAGE_H, PICTURE_H = 30, 204, 201

# Centres of the slots on the board picture.
PIT_POS = {0: (450, 132), 1: (378, 132), 2: (312, 132), 3: (246, 132), 4: (180, 132),
           5: (114, 132), 6: (48, 132), 7: (48, 54), 8: (114, 54), 9: (180, 54),
           10: (246, 54), 11: (312, 54), 12: (378, 54), 13: (450, 54)}

SILVER, WHITE, RED, BLUE, YELLOW, BLACK = ((192, 192, 192), (255, 255, 255), (255, 0, 0),
                                           (0, 0, 255), (255, 255, 0), (0, 0, 0))


class Failure(Exception):
    pass


class Session:
    def __init__(self, program, shots):
        self.program = program
        self.shots = shots
        self.xvfb = None
        self.app = None
        self.env = dict(os.environ)
        # German, the program's own language, whatever this machine's locale: none of the
        # variables the program reads names English.
        for name in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            self.env.pop(name, None)
        self.env["LANG"] = "C.UTF-8"
        # The program keeps its data (the record of the table files it checked, the puzzles
        # solved) in a folder of the session's own, removed at the end, never in the user's.
        self.data_home = tempfile.mkdtemp(prefix="grubix-data-")
        self.env["XDG_DATA_HOME"] = self.data_home
        self.menu_h = 0
        self.window = None
        self.shot_no = 0

    # --- process handling ----------------------------------------------------------
    def start_x(self):
        """Starts Xvfb on a display it chooses itself (-displayfd): it writes the number once
        it accepts connections, so no display is guessed and none is raced for."""
        reader, writer = os.pipe()
        try:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(writer), "-screen", "0", "1024x768x24",
                 "-nolisten", "tcp", "-noreset"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(writer,))
            os.close(writer)
            writer = None
            number = b""
            deadline = time.time() + 30
            while not number.endswith(b"\n") and time.time() < deadline:
                ready, _, _ = select.select([reader], [], [], max(0.0, deadline - time.time()))
                chunk = os.read(reader, 32) if ready else b""
                if not chunk:
                    break
                number += chunk
        finally:
            os.close(reader)
            if writer is not None:
                os.close(writer)
        if not number.strip().isdigit():
            self.stop_x()
            raise Failure("the X server (Xvfb) did not report its display within 30 s")
        self.env["DISPLAY"] = ":" + number.decode().strip()
        self.env.pop("QT_QPA_PLATFORM", None)

    def stop_x(self):
        if self.xvfb and self.xvfb.poll() is None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(5)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
        self.xvfb = None

    def start_program(self):
        # Started from another folder: the program must find its files next to itself.
        self.log = tempfile.TemporaryFile()
        self.app = subprocess.Popen([os.path.abspath(self.program)], env=self.env, cwd="/",
                                    stdout=self.log, stderr=self.log)

    # Pixels of the screen per logical pixel (QT_SCALE_FACTOR).
    scale = 1

    def open_window(self):
        """Starts the X server and the program; returns the main window's size on screen."""
        self.start_x()
        self.start_program()
        self.window = self.find_window(CAPTION, timeout=30, what="main window")
        _, _, width, height = self.geometry(self.window)
        self.menu_h = height - self.scale * CLIENT_H
        return width, height

    def start_again(self):
        """Ends the program and starts it again in the same X server (with self.env as it
        is now), once the server answers."""
        self.stop_program()
        deadline = time.time() + 15
        while subprocess.run(["xdpyinfo"], env=self.env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL).returncode != 0:
            if time.time() > deadline:
                raise Failure("the X server does not answer after the program ended")
            time.sleep(0.2)
        self.start_program()

    def stop_program(self):
        if self.app and self.app.poll() is None:
            self.app.send_signal(signal.SIGTERM)
            try:
                self.app.wait(5)
            except subprocess.TimeoutExpired:
                self.app.kill()

    def cleanup(self):
        self.stop_program()
        self.stop_x()
        shutil.rmtree(self.data_home, ignore_errors=True)

    # --- xdotool --------------------------------------------------------------------
    def xdo(self, *args):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True,
                                text=True, timeout=20)
        return result.stdout.strip()

    def find_window(self, name, timeout=20.0, what=None):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.app is not None and self.app.poll() is not None:
                raise Failure(f"the program ended while waiting for the window '{name}'")
            ids = self.xdo("search", "--onlyvisible", "--name", f"^{name}$").split()
            if ids:
                return ids[-1]
            time.sleep(0.1)
        raise Failure(f"{what or 'window'} '{name}' did not appear within {timeout:.0f} s")

    def window_gone(self, window, timeout=10.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            visible = self.xdo("search", "--onlyvisible", "--name", ".*").split()
            if window not in visible:
                return True
            time.sleep(0.1)
        return False

    def geometry(self, window):
        out = self.xdo("getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def click_at(self, x, y, button=1):
        self.xdo("mousemove", "--sync", x, y)
        time.sleep(0.05)
        self.xdo("click", button)
        time.sleep(0.15)

    def focus(self, window=None):
        # No window manager runs here: give the keyboard focus to the window explicitly.
        self.xdo("windowfocus", "--sync", window or self.window)
        time.sleep(0.2)

    def answer(self, open_keys, what, answer_key):
        """Opens a question box with keys on the main window and answers it with a key."""
        self.focus()
        self.key(*open_keys)
        question = self.find_window("Information", what=what)
        self.focus(question)
        self.key(answer_key)
        return question

    def key(self, *keys):
        for k in keys:
            self.xdo("key", k)
            time.sleep(0.2)

    # --- coordinates and screenshots ---------------------------------------------------
    def board_to_screen(self, x, y):
        wx, wy, _, _ = self.geometry(self.window)
        return wx + x, wy + self.menu_h + COOLBAR_H + (y * IMAGE_H) // PICTURE_H

    def panel_to_screen(self, x, y):
        wx, wy, _, _ = self.geometry(self.window)
        return wx + x, wy + self.menu_h + COOLBAR_H + IMAGE_H + y

    def screenshot(self, label):
        self.shot_no += 1
        path = os.path.join(self.shots, f"{self.shot_no:02d}-{label}.png")
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True, timeout=30,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return Image.open(path).convert("RGB")

    def board_pixel(self, image, x, y):
        return image.getpixel(self.board_to_screen(x, y))

    def wait_for(self, label, predicate, timeout=30.0):
        deadline = time.time() + timeout
        while True:
            image = self.screenshot(label)
            if predicate(image):
                return image
            if time.time() > deadline:
                raise Failure(f"{label}: not seen within {timeout:.0f} s (last screenshot kept)")
            time.sleep(0.3)

    def last_move_crop(self, image):
        x0, y0 = self.panel_to_screen(300, 2)
        return image.crop((x0, y0, x0 + 50, y0 + 22)).tobytes()


def expect(condition, message):
    if not condition:
        raise Failure(message)


def near(colour, wanted, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, wanted))


def ring_colour_present(session, image, slot, wanted):
    x, y = PIT_POS[slot]
    points = [(x - 29, y), (x + 28, y), (x - 28, y), (x + 27, y)]
    return any(near(session.board_pixel(image, px, py), wanted, 60) for px, py in points)


def wait_for_start(session):
    """Waits for the painted board and checks the slots: silver, the stores' outlines in their
    colours. Returns the screenshot."""
    start = session.wait_for("start", lambda im: near(session.board_pixel(im, 450, 54), SILVER, 8))
    for slot in range(14):
        x, y = PIT_POS[slot]
        expect(near(session.board_pixel(start, x, y), SILVER, 8), f"slot {slot}: centre not silver")
    expect(near(session.board_pixel(start, 420, 132), RED, 30), "store 0: outline not red")
    expect(near(session.board_pixel(start, 420, 54), BLUE, 30), "store 13: outline not blue")
    return start


def set_short_delay(session):
    """Sets the shortest move delay through the settings dialog and checks that it took."""
    session.focus()
    session.key("alt+o", "s")
    dialog = session.find_window("Einstellungen", what="settings dialog")
    dx, dy, _, _ = session.geometry(dialog)
    s = getattr(session, "scale", 1)
    field = (dx + s * (20 + 198), dy + s * (8 + 128),
             dx + s * (20 + 198 + 35), dy + s * (8 + 128 + 22))  # SpinEdit2
    before = session.screenshot("delay-before").crop(field).tobytes()
    session.click_at(field[0] + s * 10, field[1] + s * 11)
    session.key("ctrl+a", "1", "Tab")  # Tab takes the cursor out of the field again
    expect(session.screenshot("delay-after").crop(field).tobytes() != before,
           "the click on the delay field did not reach it: it still shows the old delay")
    session.click_at(dx + s * (40 + 37), dy + s * (198 + 12))  # "OK"
    expect(session.window_gone(dialog), "settings dialog did not close on OK")


def play(session):
    width, height = session.open_window()
    expect(width == CLIENT_W, f"window width {width}, expected {CLIENT_W}")
    expect(15 <= session.menu_h <= 40,
           f"window height {height}: the area below the menu bar is not {CLIENT_H} high")
    print(f"window {session.window}: {width} x {height}, client area {CLIENT_W} x {CLIENT_H} "
          f"below a {session.menu_h} px menu bar")

    # The starting position: silver pits, coloured store outlines, white bean discs.
    start = wait_for_start(session)
    for slot in range(1, 13):  # six beans: a white disc left of the centre (dot at -7, 0)
        x, y = PIT_POS[slot]
        expect(near(session.board_pixel(start, x - 7, y), WHITE, 8), f"pit {slot}: no white bean")
    text_before = session.last_move_crop(start)

    set_short_delay(session)

    # Red sows pit 3 (6 beans) by clicks: pick up, then one click per pit 4 .. 9. The turn
    # circle of the side to move turns blue; the computer answers on its own and it is red again.
    for pit in (3, 4, 5, 6, 7, 8, 9):
        session.click_at(*session.board_to_screen(*PIT_POS[pit]))
    to_move = lambda im: im.getpixel(session.panel_to_screen(352 + 8, 6 + 8))
    session.wait_for("human-move", lambda im: near(to_move(im), BLUE, 30), timeout=20)
    answered = session.wait_for("computer-answer", lambda im: near(to_move(im), RED, 30), 60)
    expect(session.last_move_crop(answered) != text_before, "the last-move text did not change")

    # Hints on (click the indicator), then hover over a playable pit of Red: a yellow ring.
    session.click_at(*session.panel_to_screen(468 + 9, 4 + 9))
    for pit in (1, 2, 4, 5, 6, 3):
        session.xdo("mousemove", "--sync", *session.board_to_screen(*PIT_POS[pit]))
        time.sleep(0.3)
        session.xdo("mousemove", "--sync", *session.board_to_screen(PIT_POS[pit][0] + 3,
                                                                    PIT_POS[pit][1]))
        time.sleep(1.5)
        shot = session.screenshot(f"hint-{pit}")
        if any(ring_colour_present(session, shot, s, YELLOW) for s in range(1, 13)):
            break
    else:
        raise Failure("no yellow hint ring appeared over any of Red's pits")
    session.click_at(*session.panel_to_screen(468 + 9, 4 + 9))  # hints off again
    session.xdo("mousemove", *session.board_to_screen(10, 190))

    # About box: open from the help menu, close with OK.
    session.focus()
    session.key("alt+h", "f")
    about = session.find_window("Info...", what="about box")
    ax, ay, _, _ = session.geometry(about)
    session.screenshot("about")
    session.click_at(ax + 114 + 48, ay + 330 + 12)
    expect(session.window_gone(about), "about box did not close on OK")

    # Back and forward through the history with the tool buttons.
    wx, wy, _, _ = session.geometry(session.window)
    text_now = session.last_move_crop(session.screenshot("before-back"))
    session.click_at(wx + 12 + 27 + 13, wy + session.menu_h + 14)  # "Zug zurück"
    back = session.wait_for("back", lambda im: session.last_move_crop(im) != text_now, 10)
    # One step back shows the position after Red's move: pit 3 empty, pit 9 with 7 beans.
    expect(near(session.board_pixel(back, 246 - 7, 132), SILVER, 8), "pit 3 not empty after back")
    expect(near(session.board_pixel(back, 180 - 13, 54 - 13), WHITE, 8), "pit 9: no 7-bean glyph")
    session.click_at(wx + 12 + 54 + 13, wy + session.menu_h + 14)  # "Zug vor"
    session.wait_for("forward", lambda im: session.last_move_crop(im) == text_now, 10)

    # "Neues Spiel?" answered Nein keeps the game, Ja starts a new one.
    question = session.answer(["F3"], "question 'Neues Spiel?'", "Escape")
    expect(session.window_gone(question), "question box did not close on Escape")
    question = session.answer(["F3"], "question 'Neues Spiel?'", "alt+j")
    expect(session.window_gone(question), "question box did not close on Ja")
    session.wait_for("new-game", lambda im: session.last_move_crop(im) == text_before, 10)

    # One more move so that quitting asks, then "Programm beenden?" answered Ja.
    for pit in (1, 2, 3, 4, 5, 6, 7):
        session.click_at(*session.board_to_screen(*PIT_POS[pit]))
    session.wait_for("second-answer", lambda im: session.last_move_crop(im) != text_before
                     and near(to_move(im), RED, 30), 60)
    session.answer(["alt+s", "b"], "question 'Programm beenden?'", "alt+j")
    deadline = time.time() + 15
    while session.app.poll() is None and time.time() < deadline:
        time.sleep(0.1)
    expect(session.app.poll() is not None, "the program did not end after 'Programm beenden?' Ja")
    expect(session.app.returncode == 0, f"the program ended with status {session.app.returncode}")


TOOLS = ("Xvfb", "xdotool", "import", "xdpyinfo")


def parse_test_arguments(description):
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--program", required=True, help="the built game")
    parser.add_argument("--shots", help="folder for the screenshots (default: a temporary one)")
    return parser.parse_args()


def program_under_test(program):
    """The Release program when GRUBIX_RELEASE_DIR holds one (the sanitizers' own leak reports
    would drown a real window's log), else the given one."""
    release = os.environ.get("GRUBIX_RELEASE_DIR")
    if release and os.access(os.path.join(release, "grubix"), os.X_OK):
        return os.path.join(release, "grubix")
    return program


def missing_tool(tools=TOOLS):
    """The first of the tools that is not installed, or None."""
    return next((tool for tool in tools if not shutil.which(tool)), None)


def report_failure(session, error, shots, name=None, kept=True):
    what = f"FAIL ({name})" if name else "FAIL"
    where = f"screenshots in {shots}" if kept else "run with --shots DIR to keep the screenshots"
    print(f"{what}: {error}\n{where}", file=sys.stderr)
    if session.app:
        session.log.seek(0)
        print(session.log.read().decode(errors="replace")[-3000:], file=sys.stderr)


def run_test(description, name, play_in, make_session=Session):
    """Runs play_in(session) in an X server of its own and reports like every real-window
    test: the exit status, and the screenshots kept on failure."""
    args = parse_test_arguments(description)
    program = program_under_test(args.program)
    tool = missing_tool()
    if tool:
        print(f"FAIL: {tool} is not installed", file=sys.stderr)
        return 1
    # The screenshots go to a temporary folder of the test's own, removed at the end, unless
    # --shots names a folder to keep them in.
    shots = args.shots or tempfile.mkdtemp(prefix="grubix-shots-")
    os.makedirs(shots, exist_ok=True)
    session = make_session(program, shots)
    try:
        play_in(session)
    except Exception as error:  # noqa: BLE001 - every failure is reported the same way
        report_failure(session, error, shots, kept=bool(args.shots))
        return 1
    finally:
        session.cleanup()
        if not args.shots:
            shutil.rmtree(shots, ignore_errors=True)
    print(f"{name} passed ({program})")
    return 0


def main():
    return run_test(__doc__, "real-window test", play)


if __name__ == "__main__":
    sys.exit(main())
