#!/usr/bin/env python3
"""Checks that no source file includes from a higher layer.

    python3 tools/check_layers.py [ROOT]

The folders of the tree are floors, the lowest first (HACKING.md draws them). A file may
include from its own folder and from the folders of lower floors, never from a folder of
its own floor or above: so the eight programs do not include one another, and the record
does not include the summary sheet it is read by. Tests, benchmarks and fuzz targets sit
above everything and are not checked. Exit status 1 with a line for every include that
runs up (or sideways), or that names a folder the table does not know.
"""

import os
import re
import subprocess
import sys

# Folder -> floor. A folder not named here (under the checked folders) is an error, so that
# a new folder takes its place in the table.
FLOORS = {
    "platform/files": 0,
    "platform/core": 1,
    "platform/settings": 1,
    "platform/terminal": 2,
    "dose": 2,
    "common": 3,
    "programs/start": 4,
    "programs/meteo": 4,
    "programs/proj": 4,
    "programs/basis": 4,
    "programs/field": 4,
    "programs/offax": 4,
    "programs/track": 4,
    "programs/guide": 4,
    "programs": 5,
    "forms": 5,
    "record": 6,
    "summary": 7,
    "case": 7,
    "drill": 8,
    "app": 9,
}
# What is never checked: it may include anything of the system.
UNCHECKED = ("tests/", "bench/", "fuzz/", "verify/")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    """The table's folder holding `path`: its longest folder prefix that the table knows."""
    parts = path.split("/")[:-1]
    while parts:
        folder = "/".join(parts)
        if folder in FLOORS:
            return folder
        parts.pop()
    return None


def tracked_sources(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "*.cpp", "*.h"], capture_output=True,
                             text=True, check=True).stdout
        return out.split()
    except (OSError, subprocess.CalledProcessError):
        found = []
        for top, dirs, files in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith(("build", "."))]
            for name in files:
                if name.endswith((".cpp", ".h")):
                    found.append(os.path.relpath(os.path.join(top, name), root))
        return found


def problems_in(root, path):
    """The lines of `path` that include from a higher or the same floor."""
    here = folder_of(path)
    if here is None:
        return [f"{path}: its folder has no floor in tools/check_layers.py"]
    found = []
    with open(os.path.join(root, path), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m or "/" not in m.group(1):
                continue  # a header beside it, or a file of the root (programs.def)
            target = m.group(1)
            there = folder_of(target)
            if there is None:
                found.append(f"{path}:{number}: includes {target}, of no floor")
            elif there != here and FLOORS[there] >= FLOORS[here]:
                relation = "above" if FLOORS[there] > FLOORS[here] else "on the same floor as"
                found.append(f"{path}:{number}: includes {target}: {there} (floor "
                             f"{FLOORS[there]}) is {relation} {here} (floor {FLOORS[here]})")
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    problems = []
    for path in sorted(tracked_sources(root)):
        if not path.startswith(UNCHECKED):
            problems += problems_in(root, path)
    for p in problems:
        print(p)
    if problems:
        print(f"check_layers: {len(problems)} includes run against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
