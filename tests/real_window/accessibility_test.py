#!/usr/bin/env python3
"""Reads Grubix through the accessibility bus, as a screen reader on Linux does.

Runs itself inside a D-Bus session of its own (dbus-run-session) with the AT-SPI bus started
at once, starts the real program in an X server of its own (the real-window test's session)
with Qt's AT-SPI bridge switched on, and reads the tree with pyatspi: the names and counts of
the board's 14 slots before and after a computer move played with F5, the German names of
the controls, the events that tell the move, and the slot the arrow keys explore.
"""

import contextlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from real_window_test import (TOOLS, CAPTION, Failure, Session, expect,  # noqa: E402
                              missing_tool, parse_test_arguments, program_under_test,
                              report_failure)

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
SESSION_MARK = "GRUBIX_A11Y_SESSION"


def slot_names():
    return ["Speicher ROT"] + [f"Mulde {pit}" for pit in range(1, 13)] + ["Speicher BLAU"]


def count_text(count):
    return "1 Bohne" if count == 1 else f"{count} Bohnen"


class Reader:
    """The screen reader's side: the program's tree and the events it sends."""

    def __init__(self):
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import GLib
        import pyatspi
        self.pyatspi = pyatspi
        self.context = GLib.MainContext.default()
        self.events = []
        pyatspi.Registry.registerEventListener(
            self.heard, "object:property-change:accessible-description",
            "object:property-change:accessible-name")

    def heard(self, event):
        # The new text, read from the object when the event arrives here.
        try:
            source = event.source.name
            value = (event.source.description if event.type.endswith("accessible-description")
                     else source)
        except Exception:  # the object may be gone already
            source = value = ""
        self.events.append((event.type, source, value))

    def pump(self, seconds):
        deadline = time.time() + seconds
        while time.time() < deadline:
            while self.context.pending():
                self.context.iteration(False)
            time.sleep(0.02)

    def find_app(self, timeout=30.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            desktop = self.pyatspi.Registry.getDesktop(0)
            for app in desktop:
                if app is None:
                    continue
                frame = self.find(app, lambda node: node.name == CAPTION)
                if frame is not None:
                    return app
            self.pump(0.3)
        raise Failure(f"no application with a window '{CAPTION}' on the accessibility bus")

    def find(self, root, predicate):
        return self.pyatspi.findDescendant(root, predicate)

    def wait_event(self, what, predicate, timeout=60.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            for event in self.events:
                if predicate(event):
                    return event
            self.pump(0.1)
        raise Failure(f"no event {what} within {timeout:.0f} s; heard {self.events[-12:]}")


def read_slots(reader, board):
    expect(board.childCount == 14, f"the board has {board.childCount} children, not 14")
    slots = []
    for index in range(board.childCount):
        child = board.getChildAtIndex(index)
        slots.append((child.name, child.description))
    return slots


def expect_slots(slots, counts, when):
    wanted = [(name, count_text(count)) for name, count in zip(slot_names(), counts)]
    expect(slots == wanted, f"{when}: the slots read {slots}, expected {wanted}")


def play(session):
    session.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    session.env.pop("NO_AT_BRIDGE", None)
    reader = Reader()
    session.start_x()
    session.start_program()
    session.window = session.find_window(CAPTION, timeout=30, what="main window")
    app = reader.find_app()
    roles = reader.pyatspi
    board = reader.find(app, lambda node: node.name == "Spielbrett")
    expect(board is not None, "no object named 'Spielbrett'")
    expect(board.getRole() == roles.ROLE_LIST, f"the board's role is {board.getRoleName()}")
    start = [0] + [6] * 12 + [0]
    expect_slots(read_slots(reader, board), start, "at the start")
    expect(board.description == "ROT ist am Zug.", f"the board tells '{board.description}'")

    names = ["Neues Spiel", "Zug zurück", "Zug vor", "Computerzug", "Hilfe", "Spielstufe",
             "Hinweis ein/aus", "ROT ist am Zug", "Noch hat niemand gezogen", "Wer ist am Zug?",
             "Rechenfortschritt des Computers"]
    for name in names:
        expect(reader.find(app, lambda node, n=name: node.name == n) is not None,
               f"no control named '{name}'")

    # F5: the computer moves for Red. The board tells the move and the turn, each slot its count.
    reader.pump(1.0)
    session.focus()
    reader.events.clear()
    session.key("F5")
    told = r"ROT zog (\d+)\(6\)-(\d+)\. BLAU ist am Zug\."
    event = reader.wait_event("for the computer's move",
                              lambda e: e[0].endswith("accessible-description")
                              and re.fullmatch(told, e[2]) is not None)
    start_pit, target = map(int, re.fullmatch(told, event[2]).groups())
    print(f"heard: '{event[2]}' ({len(reader.events)} events)")
    reader.pump(0.5)

    after = list(start)
    after[start_pit] = 0
    pit = start_pit
    for _ in range(6):
        pit = pit % 12 + 1
        after[pit] += 1
    expect(pit == target, f"a 6-bean move from pit {start_pit} cannot end in pit {target}")
    expect_slots(read_slots(reader, board), after, "after the computer's move")
    last_move = reader.find(app, lambda node: node.name == f"{start_pit}(6)-{target}")
    expect(last_move is not None, "the last-move text is not readable")
    expect(reader.find(app, lambda node: node.name == "BLAU ist am Zug") is not None,
           "the turn circle does not tell that Blue is to move")
    counts = [(e[1], e[2]) for e in reader.events if e[0].endswith("accessible-description")]
    for pit in [start_pit] + [(start_pit + k - 1) % 12 + 1 for k in range(1, 7)]:
        expect((f"Mulde {pit}", count_text(after[pit])) in counts,
               f"no event told the count of Mulde {pit}")

    # Exploring: Down and Down again lead from Mulde 1 to Mulde 3, which then holds the focus.
    session.focus()
    session.key("Down", "Down")
    deadline = time.time() + 10
    focused = []
    while time.time() < deadline:
        focused = [board.getChildAtIndex(i).name for i in range(board.childCount)
                   if board.getChildAtIndex(i).getState().contains(roles.STATE_FOCUSED)]
        if focused == ["Mulde 3"]:
            break
        reader.pump(0.2)
    expect(focused == ["Mulde 3"], f"after Down, Down the focused slots are {focused}")



def rerun_in_bus_session(script):
    """None inside the test's own D-Bus session; else runs `script` again in one, so that
    nothing else on the machine is heard or disturbed, and returns its exit status."""
    if os.environ.get(SESSION_MARK) == "1":
        return None
    env = dict(os.environ, **{SESSION_MARK: "1"})
    return subprocess.run(["dbus-run-session", "--", sys.executable, os.path.abspath(script),
                           *sys.argv[1:]], env=env).returncode


@contextlib.contextmanager
def accessibility_bus():
    """The session's accessibility bus, for as long as the block runs."""
    launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        yield
    finally:
        launcher.terminate()
        try:
            launcher.wait(5)
        except subprocess.TimeoutExpired:
            launcher.kill()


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
    shots = args.shots or tempfile.mkdtemp(prefix="grubix-a11y-")
    os.makedirs(shots, exist_ok=True)
    with accessibility_bus():
        session = Session(program, shots)
        try:
            time.sleep(0.5)
            play(session)
        except Exception as error:  # noqa: BLE001 - every failure is reported the same way
            report_failure(session, error, shots, kept=bool(args.shots))
            return 1
        finally:
            session.cleanup()
            if not args.shots:
                shutil.rmtree(shots, ignore_errors=True)
    print(f"accessibility test passed ({program})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
