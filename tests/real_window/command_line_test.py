#!/usr/bin/env python3
"""Runs the real program from a terminal without any display (no DISPLAY, WAYLAND_DISPLAY or
QT_QPA_PLATFORM): --help and --version answer on standard output with exit status 0, in the
language of the environment or of --lang; a wrong command line gets the reason and the usage
on standard error and exit status 2. None of them may need a display or open a window. The
manual pages name every option of the usage: grubix(6) under OPTIONS, and grubix-engine(6)
every command of grubix-engine --help with each of its options in the SYNOPSIS and the
command under COMMANDS."""

import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from real_window_test import Failure, expect, parse_test_arguments, program_under_test  # noqa: E402

GERMAN_USAGE = "Aufruf: grubix [--lang de|en] [--] [DATEI]\n"
ENGLISH_USAGE = "Usage: grubix [--lang de|en] [--] [FILE]\n"
VERSION = re.compile(r"Grubix \d+\.\d+\.\d+\n")

# Arguments, LANG, then the exit status and what standard output and standard error hold:
# a string the stream must start with, a pattern it must match whole, or "" for nothing.
CASES = [
    (["--help"], "de_DE.UTF-8", 0, GERMAN_USAGE, ""),
    (["--help"], "en_US.UTF-8", 0, ENGLISH_USAGE, ""),
    (["-h"], "C.UTF-8", 0, GERMAN_USAGE, ""),
    (["--lang", "en", "--help"], "de_DE.UTF-8", 0, ENGLISH_USAGE, ""),
    (["--help", "--lang=de"], "en_US.UTF-8", 0, GERMAN_USAGE, ""),
    (["--version"], "de_DE.UTF-8", 0, VERSION, ""),
    (["partie.grubix", "--version"], "en_US.UTF-8", 0, VERSION, ""),
    (["--bogus"], "de_DE.UTF-8", 2, "",
     "grubix: Unbekannte Option „--bogus“.\n" + GERMAN_USAGE),
    (["-x", "partie.grubix"], "en_US.UTF-8", 2, "",
     "grubix: Unknown option “-x”.\n" + ENGLISH_USAGE),
    (["--lang", "fr"], "de_DE.UTF-8", 2, "",
     "grubix: --lang braucht de oder en, nicht „fr“.\n" + GERMAN_USAGE),
    (["--lang"], "en_US.UTF-8", 2, "", "grubix: --lang needs de or en.\n" + ENGLISH_USAGE),
]


def environment(lang, home):
    env = dict(os.environ)
    # XDG_DATA_HOME too: the program's data goes below the temporary HOME.
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL",
                 "LC_MESSAGES", "XDG_DATA_HOME"):
        env.pop(name, None)
    env["LANG"] = lang
    env["HOME"] = home
    env["XDG_CONFIG_HOME"] = os.path.join(home, ".config")
    return env


def holds(stream, wanted):
    if isinstance(wanted, re.Pattern):
        return wanted.fullmatch(stream) is not None
    if wanted == "":
        return stream == ""
    return stream.startswith(wanted)


def check(program, arguments, lang, status, stdout, stderr, home):
    shown = f"LANG={lang} grubix {' '.join(arguments)}"
    result = subprocess.run([program, *arguments], env=environment(lang, home), cwd=home,
                            capture_output=True, timeout=30)
    out = result.stdout.decode("utf-8", errors="replace")
    err = result.stderr.decode("utf-8", errors="replace")
    expect(result.returncode == status,
           f"{shown}: exit status {result.returncode}, not {status}\n"
           f"stdout: {out!r}\nstderr: {err!r}")
    expect(holds(out, stdout), f"{shown}: standard output {out!r}, wanted {stdout!r}")
    expect(holds(err, stderr), f"{shown}: standard error {err!r}, wanted {stderr!r}")
    # The whole usage, not its first line only.
    for text in (out, err):
        if text.startswith(GERMAN_USAGE) or GERMAN_USAGE in text:
            expect("--version" in text and "DATEI" in text, f"{shown}: usage cut short: {text!r}")


def check_man_page(program, home):
    """Every option the usage names is under OPTIONS in grubix(6)."""
    page = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging",
                        "man", "grubix.6")
    with open(page, encoding="utf-8") as file:
        text = file.read().replace("\\-", "-")
    start = text.index(".SH OPTIONS")
    options = text[start:text.find("\n.SH ", start + 1)]
    usage = subprocess.run([program, "--help"], env=environment("C.UTF-8", home),
                           capture_output=True, text=True, timeout=30).stdout
    named = re.findall(r"^  (-[-\w]*)", usage, re.MULTILINE)
    named += re.findall(r"^  -\w, (--[-\w]+)", usage, re.MULTILINE)
    expect(len(named) >= 5, f"no options found in the usage: {usage!r}")
    for option in named:
        tag = rf"^\.(B|BR) (.* )?\"?{re.escape(option)}(?![-\w])"
        expect(re.search(tag, options, re.MULTILINE),
               f"{option} of the usage is not under OPTIONS in grubix(6)")


def engine_usage(engine, home):
    """The commands of grubix-engine --help, each with the options its usage lines name."""
    usage = subprocess.run([engine, "--help"], env=environment("C.UTF-8", home),
                           capture_output=True, text=True, timeout=30).stdout
    commands = {}
    command = None
    for line in usage.split("\n\n")[0].splitlines():
        words = line.replace("Usage:", "").split()
        if not words:
            continue
        if words[0] == "grubix-engine":
            command = words[1]
        if command is not None and command.startswith("-"):
            continue
        if command is not None:
            commands.setdefault(command, set()).update(re.findall(r"--[a-z][-a-z]*", line))
    return commands


def man_synopsis(text):
    """The SYNOPSIS of a manual page as plain lines, one a usage, by the command they name."""
    start = text.index(".SH SYNOPSIS")
    section = text[start:text.index("\n.SH ", start + 1)].replace("\\-", "-")
    synopsis = {}
    for block in section.split("\n.br\n"):
        words = [word for line in block.splitlines() if not line.startswith(".SH")
                 for word in re.sub(r"^\.\w+ ?", "", line).replace('"', " ").split()]
        if len(words) >= 2 and words[0] == "grubix-engine":
            synopsis.setdefault(words[1], set()).update(
                re.findall(r"--[a-z][-a-z]*", " ".join(words)))
    return synopsis


def check_engine_man_page(program, home):
    """Every command of grubix-engine's usage, with every option it takes, is in
    grubix-engine(6): the options in the SYNOPSIS, the command under COMMANDS."""
    engine = os.path.join(os.path.dirname(program), "grubix-engine")
    page = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging",
                        "man", "grubix-engine.6")
    with open(page, encoding="utf-8") as file:
        text = file.read()
    usage = engine_usage(engine, home)
    expect(len(usage) >= 10 and "--solver" in usage.get("check-tables", set()),
           f"the usage of grubix-engine was not read: {usage}")
    synopsis = man_synopsis(text)
    start = text.index(".SH COMMANDS")
    listed = text[start:text.index("\n.SH ", start + 1)].replace("\\-", "-")
    for command, options in sorted(usage.items()):
        expect(command in synopsis, f"grubix-engine {command} is not in the SYNOPSIS")
        missing = sorted(options - synopsis.get(command, set()))
        expect(not missing, f"grubix-engine {command}: {missing} not in the SYNOPSIS")
        expect(re.search(rf"^\.TP\n\.B {re.escape(command)}\b", listed, re.MULTILINE),
               f"grubix-engine {command} is not under COMMANDS")


def main():
    args = parse_test_arguments(__doc__)
    program = os.path.abspath(program_under_test(args.program))
    failures = 0
    with tempfile.TemporaryDirectory(prefix="grubix-terminal-") as home:
        for case in CASES:
            try:
                check(program, *case, home)
            except (Failure, subprocess.TimeoutExpired) as error:
                print(f"FAIL: {error}", file=sys.stderr)
                failures += 1
        for check_page in (check_man_page, check_engine_man_page):
            try:
                check_page(program, home)
            except (Failure, subprocess.TimeoutExpired) as error:
                print(f"FAIL: {error}", file=sys.stderr)
                failures += 1
        # Nothing of a window's start: no settings, no files.
        left = sorted(os.listdir(home))
        if left:
            print(f"FAIL: the terminal answers left {left} in HOME", file=sys.stderr)
            failures += 1
    if failures:
        return 1
    print(f"command-line test passed ({program}): {len(CASES)} cases")
    return 0


if __name__ == "__main__":
    sys.exit(main())
