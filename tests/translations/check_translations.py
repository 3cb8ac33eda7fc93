#!/usr/bin/env python3
"""Fails when the translations are not complete and current, or a text is not marked.

- lupdate, run as the build runs it (the same project of sources and include paths that
  CMake writes for `make translations`, the same options) onto a copy of every .ts file,
  must report no problem and leave the copy as it is: a text added, changed or removed in
  the sources and not yet in the .ts file shows up as a difference.
- No message of a .ts file may be unfinished, obsolete or vanished.
- Every string literal in the window's and the engine's sources that reads like a text for
  people (a space, a letter outside ASCII, or closing punctuation) must be inside tr(),
  translate(), QT_TR_NOOP, QT_TRANSLATE_NOOP, EngineText or CountedText, or be listed in
  not_for_translation.txt beside this script (names, formats, file names).
"""

import argparse
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
MARKERS = ("tr", "translate", "QT_TR_NOOP", "QT_TRANSLATE_NOOP", "EngineText", "CountedText",
           "static_assert")
BAD_TYPES = ("unfinished", "obsolete", "vanished")


def without_comments(code):
    """The code with comments blanked out (lengths kept, strings untouched)."""
    out = list(code)
    i, n = 0, len(code)
    while i < n:
        c = code[i]
        if c in "\"'":
            j = i + 1
            while j < n and code[j] != c:
                j += 2 if code[j] == "\\" else 1
            i = j + 1
        elif code.startswith("//", i):
            j = code.find("\n", i)
            j = n if j < 0 else j
            out[i:j] = " " * (j - i)
            i = j
        elif code.startswith("/*", i):
            j = code.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out[i:j] = [ch if ch == "\n" else " " for ch in code[i:j]]
            i = j
        else:
            i += 1
    return "".join(out)


def literals(code):
    """(start, end, text) of every ordinary string literal."""
    found = []
    for match in re.finditer(r'(?<![A-Za-z0-9_])(?:u8)?"((?:[^"\\\n]|\\.)*)"', code):
        if code[max(0, match.start() - 1)] == "'":
            continue
        found.append((match.start(), match.end(), match.group(1)))
    return found


def marked_spans(code):
    spans = []
    for match in re.finditer(r"\b(%s)\s*\(" % "|".join(MARKERS), code):
        depth, i = 1, match.end()
        while i < len(code) and depth:
            c = code[i]
            if c == '"':
                i += 1
                while i < len(code) and code[i] != '"':
                    i += 2 if code[i] == "\\" else 1
            elif c == "(":
                depth += 1
            elif c == ")":
                depth -= 1
            i += 1
        spans.append((match.start(), i))
    return spans


def reads_like_text(text):
    return (re.search(r"[A-Za-zÄÖÜäöüß]", text) is not None and
            (" " in text or re.search(r"[^\x00-\x7f]", text) is not None or
             re.search(r"[.?!:]$", text) is not None))


def unmarked_texts(source_dirs, allowed):
    problems = []
    for directory in source_dirs:
        for root, _, files in os.walk(directory):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8") as f:
                    code = without_comments(f.read())
                spans = marked_spans(code)
                for start, end, text in literals(code):
                    if any(a <= start and end <= b for a, b in spans):
                        continue
                    if reads_like_text(text) and text not in allowed:
                        line = code.count("\n", 0, start) + 1
                        problems.append(f"{path}:{line}: \"{text}\" is not marked for translation")
    return problems


def bad_messages(ts_path):
    with open(ts_path, encoding="utf-8") as f:
        content = f.read()
    problems = []
    for message in re.finditer(r"<message[^>]*>(.*?)</message>", content, re.S):
        source = re.search(r"<source>(.*?)</source>", message.group(1), re.S)
        kind = re.search(r'<translation type="([a-z]+)"', message.group(1))
        if kind and kind.group(1) in BAD_TYPES:
            problems.append(f"{ts_path}: {kind.group(1)}: {source.group(1) if source else '?'}")
    return problems


def lupdate_differences(args):
    problems = []
    work = tempfile.mkdtemp(prefix="grubix-ts-")
    try:
        project = os.path.join(work, "project.json")
        subprocess.run(["cmake", f"-DIN_FILE={args.project_template}", f"-DOUT_FILE={project}",
                        "-P", args.project_generator], check=True, timeout=60)
        copies = []
        for ts in args.ts:
            copy = os.path.join(work, os.path.basename(ts))
            shutil.copyfile(ts, copy)
            copies.append(copy)
        result = subprocess.run([args.lupdate, "-project", project, *args.options, "-ts", *copies],
                                capture_output=True, text=True, timeout=300)
        report = result.stdout + result.stderr
        if result.returncode != 0:
            problems.append(f"lupdate failed:\n{report}")
        for line in report.splitlines():
            if "TS files from command line will override" in line:
                continue  # the copies given on purpose
            if re.search(r"warning|error|cannot|lacks", line, re.I):
                problems.append(f"lupdate: {line.strip()}")
        for ts, copy in zip(args.ts, copies):
            with open(ts, encoding="utf-8") as a, open(copy, encoding="utf-8") as b:
                before, after = a.read().splitlines(), b.read().splitlines()
            if before != after:
                diff = "\n".join(difflib.unified_diff(before, after, ts, "lupdate", lineterm="", n=1))
                problems.append(f"{ts} is not up to date with the sources (make translations):\n"
                                f"{diff}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--project-template", required=True,
                        help="the lupdate project CMake writes (.lupdate/*_project.cmake)")
    parser.add_argument("--project-generator", required=True,
                        help="Qt's GenerateLUpdateProject.cmake")
    parser.add_argument("--sources", nargs="+", required=True, help="folders with the sources")
    parser.add_argument("--ts", nargs="+", required=True, help="the .ts files")
    parser.add_argument("--options", nargs=argparse.REMAINDER, default=[],
                        help="lupdate's options, as the build gives them (last)")
    args = parser.parse_args()
    with open(os.path.join(HERE, "not_for_translation.txt"), encoding="utf-8") as f:
        allowed = {line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")}
    problems = lupdate_differences(args)
    for ts in args.ts:
        problems += bad_messages(ts)
    problems += unmarked_texts(args.sources, allowed)
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"FAIL: {len(problems)} problem(s) with the translations", file=sys.stderr)
        return 1
    print(f"translations complete and current: {', '.join(map(os.path.basename, args.ts))}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
