#!/usr/bin/env python3
"""Builds the Debian package, unpacks it into a scratch root and starts the installed game.

The package is made with CPack from the build that holds the program under test and unpacked
with dpkg -x, as dpkg would place it. Started through its link in usr/games, the game must
find its sounds and its help beside its program file in usr/lib/games/grubix (links into
usr/share/games/grubix): no warning about a missing help file, a help window on F1, every
sound a WAVE file. Started again with LANG=en_US.UTF-8 it must find its translations and the
English help (the help window's English title). Everything lives in one temporary folder
that is removed afterwards.
"""

import gzip
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from real_window_test import (CAPTION, Failure, Session, expect, missing_tool,  # noqa: E402
                              parse_test_arguments, program_under_test, report_failure)

PROGRAM_DIR = "usr/lib/games/grubix"
DATA_DIR = "usr/share/games/grubix"
SOUNDS = ("steck.wav", "zieh.wav", "butt.wav")
HELP_TITLES = {"C.UTF-8": "Grubix - Hilfe", "en_US.UTF-8": "Grubix - Help"}


def build_package(build_dir, work):
    """The .deb made by CPack from build_dir's configuration, into work/package."""
    out = os.path.join(work, "package")
    result = subprocess.run(["cpack", "--config", os.path.join(build_dir, "CPackConfig.cmake"),
                             "-G", "DEB", "-B", out], capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        raise Failure(f"cpack failed:\n{result.stdout}\n{result.stderr}")
    debs = [name for name in os.listdir(out) if name.endswith(".deb")]
    expect(len(debs) == 1, f"cpack made {debs}, expected one .deb")
    return os.path.join(out, debs[0])


def unpack(deb, work):
    root = os.path.join(work, "root")
    subprocess.run(["dpkg-deb", "-x", deb, root], check=True, timeout=60)
    return root


def check_layout(root):
    """Programs in the games layout, their runtime files beside them through relative links."""
    for program in ("grubix", "grubix-engine"):
        link = os.path.join(root, "usr/games", program)
        expect(os.path.islink(link), f"usr/games/{program} is not a link")
        target = os.path.realpath(link)
        expect(target == os.path.join(root, PROGRAM_DIR, program),
               f"usr/games/{program} leads to {target}")
        expect(os.access(target, os.X_OK), f"{target} is not executable")
    for name in SOUNDS + ("Grubix.hlp", "Grubix.en.hlp", "grubix-puzzles.txt"):
        beside = os.path.join(root, PROGRAM_DIR, name)
        expect(os.path.realpath(beside) == os.path.join(root, DATA_DIR, name),
               f"{PROGRAM_DIR}/{name} does not lead to {DATA_DIR}/{name}")
        expect(os.path.isfile(beside), f"{PROGRAM_DIR}/{name} cannot be read")
    for name in SOUNDS:
        with open(os.path.join(root, PROGRAM_DIR, name), "rb") as sound:
            head = sound.read(12)
        expect(head[:4] == b"RIFF" and head[8:12] == b"WAVE", f"{name} is not a WAVE file")
    # The manual page tells of every file the game reads beside itself.
    with gzip.open(os.path.join(root, "usr/share/man/man6/grubix.6.gz"), "rt",
                   encoding="utf-8") as page:
        text = page.read().replace("\\-", "-")
    files = text[text.index(".SH FILES"):text.index(".SH SEE ALSO")]
    for folder in (PROGRAM_DIR, DATA_DIR):
        for name in os.listdir(os.path.join(root, folder)):
            expect(name in files, f"{folder}/{name} is not under FILES in grubix(6)")


def check_without_mpi(deb, root):
    """grubix-engine-mpi stays out of the package, and nothing in it needs MPI."""
    depends = subprocess.run(["dpkg-deb", "-f", deb, "Depends"], capture_output=True, text=True,
                             check=True, timeout=60).stdout
    expect("mpi" not in depends.lower(), f"the package depends on MPI: {depends.strip()}")
    for folder, _, names in os.walk(root):
        expect("grubix-engine-mpi" not in names, f"{folder}/grubix-engine-mpi is in the package")


def play_installed(session, root):
    session.open_window()
    check_running(session, root, "C.UTF-8")
    session.env["LANG"] = "en_US.UTF-8"
    session.start_again()
    session.window = session.find_window(CAPTION, timeout=30, what="main window in English")
    check_running(session, root, "en_US.UTF-8")


def check_running(session, root, lang):
    exe = os.readlink(f"/proc/{session.app.pid}/exe")
    expect(exe == os.path.join(root, PROGRAM_DIR, "grubix"),
           f"the running program file is {exe}, not the one in {PROGRAM_DIR}")
    # A missing help file would have shown "Warnung" before the main window.
    for caption in ("Warnung", "Warning"):
        expect(not session.xdo("search", "--onlyvisible", "--name", f"^{caption}$"),
               f"a warning appeared at start-up with LANG={lang}")
    session.focus()
    session.key("F1")
    help_window = session.find_window(HELP_TITLES[lang], what=f"help window with LANG={lang}")
    session.screenshot(f"help-{lang}")
    expect(help_window, "no help window")


def main():
    args = parse_test_arguments(__doc__)
    tool = missing_tool(("Xvfb", "xdotool", "import", "xdpyinfo", "cpack", "dpkg-deb"))
    if tool:
        print(f"FAIL: {tool} is not installed", file=sys.stderr)
        return 1
    build_dir = os.path.dirname(os.path.abspath(program_under_test(args.program)))
    work = tempfile.mkdtemp(prefix="grubix-package-")
    shots = args.shots or os.path.join(work, "shots")
    os.makedirs(shots, exist_ok=True)
    session = None
    try:
        deb = build_package(build_dir, work)
        root = unpack(deb, work)
        check_layout(root)
        check_without_mpi(deb, root)
        session = Session(os.path.join(root, "usr/games/grubix"), shots)
        play_installed(session, root)
    except Exception as error:  # noqa: BLE001 - every failure is reported the same way
        if session:
            report_failure(session, error, shots)
        else:
            print(f"FAIL: {error}", file=sys.stderr)
        if not args.shots:
            kept = tempfile.mkdtemp(prefix="grubix-shots-")
            shutil.copytree(shots, kept, dirs_exist_ok=True)
            print(f"screenshots in {kept}", file=sys.stderr)
        return 1
    finally:
        if session:
            session.cleanup()
        shutil.rmtree(work, ignore_errors=True)
    print(f"installed-package test passed ({build_dir})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
