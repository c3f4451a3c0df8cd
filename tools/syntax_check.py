#!/usr/bin/env python3
"""Compiles every source of a build folder's compile_commands.json with -fsyntax-only.

Usage: syntax_check.py BUILD [--jobs N] [--under FOLDER] [FLAG ...]

Each translation unit is parsed and checked by the compiler of the build (its own command,
without the object file and the dependency file) with the extra FLAGs added, for example
-Werror=unreachable-code-aggressive: the compiler's analysis warnings come from this pass,
so a check needs no code generation, no linking and no object files. With --under, only
the translation units in FOLDER (of the current directory) are checked, such as the
sources of a build's targets that the build itself leaves out. Prints the compiler's
messages of every file that fails and ends with status 1 when one did.
"""

import concurrent.futures
import json
import os
import shlex
import subprocess
import sys


# Options of a compile command that name an output, with the word after them.
OUTPUT_OPTIONS = {"-o", "-MF", "-MT", "-MQ"}
# Options that ask for an output or a dependency file by themselves.
OUTPUT_FLAGS = {"-c", "-MD", "-MMD"}


def syntax_command(entry, extra_flags):
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    command = []
    skip_next = False
    for word in words:
        if skip_next:
            skip_next = False
        elif word in OUTPUT_OPTIONS:
            skip_next = True
        elif word in OUTPUT_FLAGS or any(
                word.startswith(o) and len(word) > len(o) for o in OUTPUT_OPTIONS):
            continue
        else:
            command.append(word)
    return command[:1] + ["-fsyntax-only"] + extra_flags + command[1:]


def check(entry, extra_flags):
    result = subprocess.run(syntax_command(entry, extra_flags), cwd=entry["directory"],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return entry["file"], result.returncode, result.stdout


def main(argv):
    args = argv[1:]
    if not args or args[0].startswith("-"):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    build = args.pop(0)
    jobs = os.cpu_count() or 1
    under = None
    while args[:1] in (["--jobs"], ["--under"]) and len(args) >= 2:
        if args[0] == "--jobs":
            jobs = int(args[1])
        else:
            under = os.path.abspath(args[1])
        args = args[2:]
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    if under:
        entries = [e for e in entries
                   if os.path.commonpath([under, os.path.join(e["directory"], e["file"])]) == under]
        if not entries:
            print(f"syntax check: no translation unit of {build} is in {under}", file=sys.stderr)
            return 1
    # A source compiled alike into several targets is checked once.
    unique = {}
    for entry in entries:
        key = (entry["file"], tuple(syntax_command(entry, [])))
        unique.setdefault(key, entry)
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for file, status, output in pool.map(lambda e: check(e, args), unique.values()):
            if output:
                sys.stdout.write(output)
            if status != 0:
                failed += 1
                print(f"syntax check: {file}: failed", file=sys.stderr)
    print(f"syntax check: {len(unique)} sources, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
