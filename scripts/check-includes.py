#!/usr/bin/python3
"""Checks that every #include "..." in src/ runs down the floors and that no include circle exists.

Prints one line per fault (file: include: why) and exits 1 if there is any.
Usage: check-includes.py [--tests] [ROOT]   (ROOT: the checkout, by default this script's parent)
With --tests the files under tests/ are checked too, for the layer rule only.
"""

import os
import re
import sys

# The floors, lowest first. A file may include files of its own floor and of the floors below.
# Each floor lists the paths it holds (a folder ending in "/" or a single file), relative to the
# checkout; the longest matching path decides a file's floor.
FLOORS = [
    ("engine/text", ["src/engine/text/"]),
    ("engine/rules", ["src/engine/rules/"]),
    ("engine/search", ["src/engine/search/"]),
    ("engine/tables", ["src/engine/tables/"]),
    ("engine/master", ["src/engine/master/"]),
    ("engine/records", ["src/engine/records/"]),
    ("display", ["src/display/"]),
    ("ui/platform, ui/look", ["src/ui/platform/", "src/ui/look/"]),
    ("ui/widgets, ui/dialogs", ["src/ui/widgets/", "src/ui/dialogs/"]),
    ("ui/search", ["src/ui/search/"]),
    ("ui features", [
        "src/ui/master/",
        "src/ui/study/",
        "src/ui/sizes/",
        "src/ui/narrator/",
        "src/ui/keyboard/",
        "src/ui/set_up/",
        "src/ui/saved_games/",
        "src/ui/repetition/",
        "src/ui/lessons/",
        "src/ui/tables/",
        "src/ui/prove/",
    ]),
    ("ui/main_window", ["src/ui/main_window/"]),
    ("ui/main.cpp", ["src/ui/main.cpp"]),
]

# Programs on top of a floor: they may include their own files and that floor and everything below.
PROGRAMS = [
    ("analysis_tool", "src/analysis_tool/", "engine/records"),
    ("board_pictures", "src/board_pictures/", "display"),
    ("engine_mpi", "src/engine_mpi/", "engine/tables"),
]

# Tests (with --tests): the highest floor each test folder may reach. Folders not named here
# (the window tests, the monkey, the stand-ins) may include everything.
TEST_REACH = [
    ("tests/engine/", "engine/records"),
    ("tests/analysis_tool/", "engine/records"),
    ("tests/engine_mpi/", "engine/records"),
    ("tests/support/engine/", "engine/records"),
    ("tests/display/", "display"),
    ("tests/support/display/", "display"),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")


def FloorIndex(name):
    for index, (floorName, _) in enumerate(FLOORS):
        if floorName == name:
            return index
    raise SystemExit(f"check-includes.py: the table names an unknown floor '{name}'")


def Place(path):
    """Returns (floor index, program name or None) of a checkout-relative path, or None."""
    best = None
    for index, (_, paths) in enumerate(FLOORS):
        for prefix in paths:
            if path == prefix or (prefix.endswith("/") and path.startswith(prefix)):
                if best is None or len(prefix) > best[0]:
                    best = (len(prefix), index, None)
    for program, prefix, base in PROGRAMS:
        if path.startswith(prefix) and (best is None or len(prefix) > best[0]):
            best = (len(prefix), FloorIndex(base), program)
    return None if best is None else best[1:]


def SourceFiles(root, top):
    for folder, dirs, files in os.walk(os.path.join(root, top)):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.relpath(os.path.join(folder, name), root)


def Includes(root, path):
    """Yields (written include, checkout-relative target) for each include found in the checkout."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
        for line in source:
            match = INCLUDE.match(line)
            if not match:
                continue
            written = match.group(1)
            for base in (os.path.dirname(path), "src", path.split("/")[0]):
                target = os.path.normpath(os.path.join(base, written))
                if os.path.isfile(os.path.join(root, target)):
                    yield written, target
                    break


def Unit(path):
    """A header and its source are one unit: circles are looked for between units."""
    return os.path.splitext(path)[0]


def LayerFaults(path, place, written, target, reach):
    targetPlace = Place(target)
    if targetPlace is None:
        return []  # the file itself is reported as on no floor
    targetFloor, targetProgram = targetPlace
    if targetProgram is not None:
        if place is None or targetProgram != place[1]:
            return [f"{path}: {written}: the program {targetProgram} is included from outside it"]
        return []
    if targetFloor > reach:
        return [
            f"{path}: {written}: runs up from {FLOORS[reach][0]} to {FLOORS[targetFloor][0]}"
        ]
    return []


def Circles(graph):
    """Tarjan's strongly connected components of more than one unit, each as a list of units."""
    index, low, stack, onStack, found = {}, {}, [], set(), []
    counter = [0]

    def Visit(unit):
        index[unit] = low[unit] = counter[0]
        counter[0] += 1
        stack.append(unit)
        onStack.add(unit)
        for included in sorted(graph.get(unit, ())):
            if included not in index:
                Visit(included)
                low[unit] = min(low[unit], low[included])
            elif included in onStack:
                low[unit] = min(low[unit], index[included])
        if low[unit] == index[unit]:
            component = []
            while True:
                member = stack.pop()
                onStack.discard(member)
                component.append(member)
                if member == unit:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for unit in sorted(graph):
        if unit not in index:
            Visit(unit)
    return found


def CirclePath(graph, members):
    """One closed path through the component, starting at its first member."""
    members = set(members)
    start = min(members)
    parents, queue = {start: None}, [start]
    while queue:
        unit = queue.pop(0)
        for included in sorted(graph.get(unit, ())):
            if included == start:
                path = [unit]
                while parents[path[-1]] is not None:
                    path.append(parents[path[-1]])
                return list(reversed(path)) + [start]
            if included in members and included not in parents:
                parents[included] = unit
                queue.append(included)
    return sorted(members)


def Check(root, withTests):
    faults, graph, examples = [], {}, {}
    for path in SourceFiles(root, "src"):
        place = Place(path)
        if place is None:
            faults.append(f"{path}: -: the file is on no floor (add its folder to FLOORS)")
        for written, target in Includes(root, path):
            if place is not None:
                faults += LayerFaults(path, place, written, target, place[0])
            if Unit(target) != Unit(path):
                graph.setdefault(Unit(path), set()).add(Unit(target))
                examples.setdefault((Unit(path), Unit(target)), (path, written))
    for members in Circles(graph):
        circle = CirclePath(graph, members)
        path, written = examples.get((circle[0], circle[1]), (circle[0], "-"))
        faults.append(f"{path}: {written}: include circle {' -> '.join(circle)}")
    if withTests:
        for folder, reachName in TEST_REACH:
            if not os.path.isdir(os.path.join(root, folder)):
                continue
            for path in SourceFiles(root, folder):
                for written, target in Includes(root, path):
                    if target.startswith("src/") and Place(target) is not None:
                        faults += LayerFaults(path, None, written, target, FloorIndex(reachName))
    return faults


def main(arguments):
    withTests = "--tests" in arguments
    rest = [argument for argument in arguments if argument != "--tests"]
    root = rest[0] if rest else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    faults = Check(root, withTests)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
