#!/usr/bin/env python3
"""Starts Grubix with an English and with a German locale and reads what it shows.

Runs in a D-Bus session of its own with the AT-SPI bus (like the accessibility test) and
starts the real program twice, each time in an X server of its own, with only LANG set:
- LANG=en_US.UTF-8: English menus, and the message box that refuses a damaged saved game,
  its caption, text (the engine's reason included) and button in English;
- LANG=de_DE.UTF-8 and --lang en: the command line wins, the window is English;
- LANG=de_DE.UTF-8: Qt's own texts in German, "Strg+" in the menu's keys and the file
  dialog's buttons ("Zurück", "Übergeordnetes Verzeichnis", "Neuen Ordner erstellen").
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessibility_test import (BUS_LAUNCHER, Reader, accessibility_bus,  # noqa: E402
                                rerun_in_bus_session)
from real_window_test import (TOOLS, CAPTION, Failure, Session, expect,  # noqa: E402
                              missing_tool, parse_test_arguments, program_under_test,
                              report_failure)


class LocaleSession(Session):
    """A session whose program sees only LANG, and gets the given arguments."""

    def __init__(self, program, shots):
        super().__init__(program, shots)
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env.pop("NO_AT_BRIDGE", None)
        self.arguments = []

    def start_in(self, lang, arguments=()):
        """The program (again) with LANG=lang, in the same X server."""
        self.env["LANG"] = lang
        self.arguments = list(arguments)
        if self.app is None:
            self.start_program()
        else:
            self.start_again()

    def start_program(self):
        self.log = tempfile.TemporaryFile()
        self.app = subprocess.Popen([os.path.abspath(self.program), *self.arguments],
                                    env=self.env, cwd="/", stdout=self.log, stderr=self.log)


def named(reader, root, name, role=None):
    def match(node):
        return node.name == name and (role is None or node.getRole() == role)
    return reader.find(root, match)


def wait_named(reader, root, name, what, timeout=20.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        node = named(reader, root, name)
        if node is not None:
            return node
        reader.pump(0.2)
    raise Failure(f"{what}: nothing named '{name}' on the accessibility bus")


def open_menu(session, reader, app, key, item_name):
    """Presses the menu's key until its item `item_name` is on the screen; returns the item."""
    showing = reader.pyatspi.STATE_SHOWING
    for _ in range(3):
        session.focus()
        session.key(key)
        deadline = time.time() + 5
        while time.time() < deadline:
            item = named(reader, app, item_name)
            if item is not None and item.getState().contains(showing):
                reader.pump(0.5)
                return item
            reader.pump(0.2)
        session.key("Escape", "Escape")
    raise Failure(f"the menu with '{item_name}' did not open")


def close_menu(session):
    # The first Escape closes the menu, the second leaves the menu bar.
    session.key("Escape", "Escape")


def texts_below(node):
    found = []
    stack = [node]
    while stack:
        current = stack.pop()
        if current is None:
            continue
        found.append(current.name or "")
        stack.extend(current.getChildAtIndex(i) for i in range(current.childCount))
    return found


# Reading the key off the screen: the accessibility bus gives key bindings in Qt's portable
# form ("Ctrl+O") whatever the language, so the menu's own text is compared with "Strg+O" and
# "Ctrl+O" drawn in the menu's font; the shown one matches far better than the other.
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def ink(image, threshold=150):
    grey = image.convert("L")
    pixels = grey.load()
    return ({(x, y) for x in range(grey.width) for y in range(grey.height)
             if pixels[x, y] < threshold}, grey.width, grey.height)


def drawn(text, size):
    from PIL import Image, ImageDraw, ImageFont
    font = ImageFont.truetype(FONT, size)
    left, top, right, bottom = font.getbbox(text)
    image = Image.new("L", (right - left + 2, bottom - top + 2), 255)
    ImageDraw.Draw(image).text((1 - left, 1 - top), text, font=font, fill=0)
    return image


def mismatch(region, text):
    """The smallest share of differing dark pixels between `text` and any place in region."""
    dark, width, height = ink(region)
    best = 1.0
    for size in (11, 12, 13):
        letters, w, h = ink(drawn(text, size))
        for dx in range(width - w + 1):
            for dy in range(height - h + 1):
                moved = {(x + dx, y + dy) for x, y in letters}
                inside = {(x, y) for x, y in dark if dx <= x < dx + w and dy <= y < dy + h}
                best = min(best, len(moved ^ inside) / max(1, len(moved | inside)))
    return best


def shown_key(session, reader, item, label):
    x, y, width, height = item.queryComponent().getExtents(reader.pyatspi.DESKTOP_COORDS)
    shot = session.screenshot(label)
    region = shot.crop((x + width // 2, y, x + width, y + height))
    return {text: mismatch(region, text) for text in ("Strg+O", "Ctrl+O")}


def english(session, reader, work):
    damaged = os.path.join(work, "damaged.grubix")
    with open(damaged, "w", encoding="utf-8") as f:
        f.write("no game\n")
    session.start_in("en_US.UTF-8", [damaged])
    # The damaged file is refused before the main window shows.
    session.find_window("Warning", timeout=30, what="English warning box")
    app = None
    deadline = time.time() + 30
    while app is None and time.time() < deadline:
        desktop = reader.pyatspi.Registry.getDesktop(0)
        app = next((a for a in desktop if a is not None and
                    named(reader, a, "Warning") is not None), None)
        reader.pump(0.3)
    expect(app is not None, "the warning box is not on the accessibility bus")
    box = named(reader, app, "Warning")
    texts = "\n".join(texts_below(box))
    for wanted in ("The game “damaged.grubix” cannot be opened.",
                   "Line 1: This is not a Grubix game: the first line must be “Grubix-Partie 1” or “Grubix-Partie 2”.",
                   "OK"):
        expect(wanted in texts, f"the warning box does not say '{wanted}': {texts!r}")
    session.screenshot("english-warning")
    session.key("Return")
    session.window = session.find_window(CAPTION, timeout=20, what="main window")
    item = open_menu(session, reader, app, "alt+g", "Open Game...")
    scores = shown_key(session, reader, item, "english-menu-key")
    expect(scores["Ctrl+O"] < 0.45 and scores["Ctrl+O"] < scores["Strg+O"] - 0.15,
           f"the English menu does not show Ctrl+O beside 'Open Game...' (mismatch {scores})")
    for name in ("Game", "Options", "Help", "New", "Save Game...", "Move Forward", "Move Back",
                 "Computer Move", "Quit", "New Game", "Level"):
        expect(named(reader, app, name) is not None, f"nothing named '{name}' in English")
    expect(named(reader, app, "Level: 6") is not None, "the level label is not English")
    close_menu(session)


def english_by_option(session, reader):
    session.start_in("de_DE.UTF-8", ["--lang", "en"])
    session.window = session.find_window(CAPTION, timeout=30, what="main window")
    app = reader.find_app()
    for name in ("Game", "Options", "Help", "New Game", "Level: 6"):
        wait_named(reader, app, name, "--lang en under LANG=de_DE.UTF-8")
    for name in ("Spiel", "Optionen", "Hilfe", "Spielstufe: 6"):
        expect(named(reader, app, name) is None, f"'{name}' in German despite --lang en")
    session.screenshot("english-by-option")


def german(session, reader):
    session.start_in("de_DE.UTF-8")
    session.window = session.find_window(CAPTION, timeout=30, what="main window")
    app = reader.find_app()
    item = open_menu(session, reader, app, "alt+s", "Partie öffnen...")
    scores = shown_key(session, reader, item, "german-menu")
    expect(scores["Strg+O"] < 0.45 and scores["Strg+O"] < scores["Ctrl+O"] - 0.15,
           f"the menu does not show Strg+O beside 'Partie öffnen...' (mismatch {scores})")
    close_menu(session)
    session.focus()
    session.key("ctrl+o")
    dialog = wait_named(reader, app, "Partie öffnen", "the German file dialog")
    for name in ("Zurück", "Übergeordnetes Verzeichnis", "Neuen Ordner erstellen", "Dateiname:",
                 "Abbrechen"):
        node = wait_named(reader, dialog, name, "the German file dialog", timeout=5)
        expect(node is not None, f"no '{name}' in the file dialog")
    session.screenshot("german-file-dialog")
    session.key("Escape")


def main():
    args = parse_test_arguments(__doc__)
    tool = missing_tool((*TOOLS, "dbus-run-session", BUS_LAUNCHER))
    if tool:
        print(f"FAIL: {tool} is not installed", file=sys.stderr)
        return 1
    status = rerun_in_bus_session(__file__)
    if status is not None:
        return status
    program = program_under_test(args.program)
    work = tempfile.mkdtemp(prefix="grubix-language-")
    shots = args.shots or os.path.join(work, "shots")
    os.makedirs(shots, exist_ok=True)
    failed = False
    try:
        with accessibility_bus():
            time.sleep(0.5)
            reader = Reader()
            session = LocaleSession(program, shots)
            try:
                session.start_x()
                for lang, check in (("en_US.UTF-8", lambda: english(session, reader, work)),
                                    ("de_DE.UTF-8 --lang en",
                                     lambda: english_by_option(session, reader)),
                                    ("de_DE.UTF-8", lambda: german(session, reader))):
                    try:
                        check()
                    except Exception as error:  # noqa: BLE001 - every failure is reported alike
                        report_failure(session, error, shots, f"LANG={lang}")
                        failed = True
            finally:
                session.cleanup()
    finally:
        if failed and not args.shots:
            kept = tempfile.mkdtemp(prefix="grubix-shots-")
            shutil.copytree(shots, kept, dirs_exist_ok=True)
            print(f"screenshots in {kept}", file=sys.stderr)
        shutil.rmtree(work, ignore_errors=True)
    if failed:
        return 1
    print(f"language test passed ({program})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
