#!/usr/bin/env python3
"""Mutation check of the verification table: each mutant of verify/mutants.toml must be caught.

    python3 verify/mutate.py [--scratch DIR] [--mutants FILE] [--only NAME...] [--jobs N]
                             [--workers N] [--report FILE] [--list]

A mutant is one small deliberate fault in the C++ (one constant, one operator, one rounding
rule or one bound): a text of one source file and what it becomes. The tree is copied to a
scratch folder (default build-mutants/ beside the source; the working tree is never
touched), configured once and the case runner built; then, one mutant at a time, the text is
replaced in the scratch copy, txcase rebuilt (ninja rebuilds only what the file reaches), the
verification table run against the unchanged model (verify/run_table.py) and the file put
back. A mutant is caught when the table does not agree.

The scratch build lies in the copy as build/ lies in the source tree, and is configured as
the README's build is: through a compiler cache keyed by paths relative to the tree
(CCACHE_BASEDIR), its first build of txcase is the objects of a build/ made before it.
With --workers N, N copies (tree-1/ ... tree-N/) check N mutants at a time, since each
mutant's rebuild and table use one processor.

Exit status 0 when every mutant is caught or survives with the reason its table entry
gives, 1 when one survives without a reason or is caught although its entry says why it
cannot be, 2 when the check itself cannot be done: a mutant's text is not found exactly
once, a mutant does not build, or the table does not agree on the unchanged tree.
"""

import argparse
import concurrent.futures
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import time
import tomllib

from run_table import find_txcase

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
KINDS = ("constant", "operator", "rounding", "bound")
FIELDS = {"name", "kind", "file", "find", "replace", "what", "survives"}


class Unusable(Exception):
    """The check cannot be done (a bad table, a tree that does not build)."""


def load_mutants(path):
    with open(path, "rb") as fh:
        table = tomllib.load(fh)
    mutants = table.get("mutant", [])
    problems = []
    names = set()
    for n, m in enumerate(mutants, 1):
        where = f"{os.path.relpath(path, ROOT)}: mutant {n} ({m.get('name', '?')})"
        unknown = set(m) - FIELDS
        missing = {"name", "kind", "file", "find", "replace", "what"} - set(m)
        if unknown:
            problems.append(f"{where}: unknown field {', '.join(sorted(unknown))}")
        if missing:
            problems.append(f"{where}: missing {', '.join(sorted(missing))}")
            continue
        if m["kind"] not in KINDS:
            problems.append(f"{where}: kind must be one of {', '.join(KINDS)}")
        if m["name"] in names:
            problems.append(f"{where}: the name is used twice")
        names.add(m["name"])
        if m["find"] == m["replace"]:
            problems.append(f"{where}: replace is the same text as find")
        if "survives" in m and not m["survives"].strip():
            problems.append(f"{where}: survives must say why")
    if problems:
        raise Unusable("\n".join(problems))
    return mutants


def source_files():
    """The files of the tree as a checkout would hold them, new files not yet added too."""
    if os.path.isdir(os.path.join(ROOT, ".git")):
        out = subprocess.run(["git", "-C", ROOT, "ls-files", "-z", "--cached", "--others",
                              "--exclude-standard"], check=True, capture_output=True).stdout
        return [p for p in out.decode().split("\0") if p and os.path.isfile(os.path.join(ROOT, p))]
    files = []
    for folder, dirs, names in os.walk(ROOT):
        rel = os.path.relpath(folder, ROOT)
        if rel == ".":
            dirs[:] = [d for d in dirs if not d.startswith(("build", "."))]
        files += [os.path.normpath(os.path.join(rel, n)) for n in names]
    return files


def read(path):
    with open(path, "rb") as fh:
        return fh.read()


def sync_tree(tree):
    """Make TREE a copy of the source tree (its build folder aside); a file whose bytes are
    unchanged keeps its time stamp, so that ninja rebuilds only what changed since the last
    check."""
    wanted = set(source_files())
    for rel in sorted(wanted):
        src = os.path.join(ROOT, rel)
        dst = os.path.join(tree, rel)
        if os.path.isfile(dst) and read(dst) == read(src):
            continue
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        shutil.copy2(src, dst)
        os.utime(dst)  # newer than whatever was built from the file before
    for folder, dirs, names in os.walk(tree):
        if folder == tree:
            dirs[:] = [d for d in dirs if d != "build"]
        for n in names:
            rel = os.path.relpath(os.path.join(folder, n), tree)
            if rel not in wanted:
                os.remove(os.path.join(folder, n))


def check_texts(mutants, tree):
    problems = []
    for m in mutants:
        path = os.path.join(tree, m["file"])
        if not os.path.isfile(path):
            problems.append(f"{m['name']}: no file {m['file']}")
            continue
        count = read(path).decode("utf-8").count(m["find"])
        if count != 1:
            problems.append(f"{m['name']}: {m['find']!r} occurs {count} times in {m['file']} "
                            "(it must occur exactly once: give more of the line)")
    if problems:
        raise Unusable("the mutants do not fit the tree:\n" + "\n".join(problems))


def configure(tree, build):
    if os.path.exists(os.path.join(build, "build.ninja")):
        return
    # The product's build type and flags, those of the README's build, so that the compiler
    # cache has every object that no mutant changes.
    argv = ["cmake", "-S", tree, "-B", build, "-G", "Ninja", "-DBUILD_TESTING=OFF",
            "-DTORVEX_COMMIT=mutant", "-DCMAKE_BUILD_TYPE=RelWithDebInfo"]
    if shutil.which("ccache"):
        argv.append("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
    p = subprocess.run(argv, capture_output=True, text=True)
    if p.returncode != 0:
        raise Unusable("the scratch tree does not configure:\n" + p.stdout[-3000:] + p.stderr[-3000:])


def build_txcase(build, jobs, env):
    p = subprocess.run(["ninja", "-C", build, "-j", str(jobs), "txcase"], capture_output=True,
                       text=True, env=env)
    return p.returncode == 0, p.stdout[-3000:] + p.stderr[-3000:]


def run_table(txcase, work, model_side):
    """The verification table with this txcase: (agrees, its summary line). MODEL_SIDE
    says where the model's results go (--keep DIR) or come from (--model-results DIR): the
    model is run once, for the unchanged tree, since a mutant changes only the C++."""
    p = subprocess.run([sys.executable, os.path.join(HERE, "run_table.py"), "--txcase", txcase,
                        "--report", os.path.join(work, "REPORT.md")] + model_side,
                       capture_output=True, text=True, stdin=subprocess.DEVNULL)
    lines = [l for l in (p.stdout + p.stderr).splitlines() if l.strip()]
    # Where the comparison could not count agreeing cases, what went wrong is on standard
    # error; standard output's last line only times the run.
    errors = [l for l in p.stderr.splitlines() if l.strip()]
    said = next((l.split(" (")[0] for l in lines if " cases agree" in l),
                (errors or lines or [""])[0][:100])
    if p.returncode == 2:
        said = "the system side could not be run"
    return p.returncode == 0, said


def outcome(m, caught):
    if caught:
        return ("caught", True) if "survives" not in m else ("caught, but its entry says it "
                                                             "survives", False)
    return ("survives (reason given)", True) if "survives" in m else ("SURVIVES", False)


class Scratch:
    """One scratch copy of the tree with its build of txcase and a work folder."""

    def __init__(self, folder, jobs):
        self.tree = folder
        self.build = os.path.join(folder, "build")
        self.jobs = jobs
        self.env = dict(os.environ, CCACHE_BASEDIR=os.path.abspath(folder),
                        CCACHE_NOHASHDIR="true")
        self.txcase = None
        self.work = None

    def prepare(self, mutants):
        os.makedirs(self.tree, exist_ok=True)
        sync_tree(self.tree)
        check_texts(mutants, self.tree)
        configure(self.tree, self.build)
        built, log = build_txcase(self.build, self.jobs, self.env)
        if not built:
            raise Unusable("the scratch tree does not build:\n" + log)
        self.txcase = find_txcase(self.build)
        self.work = tempfile.mkdtemp(prefix="torvex-mutants-")

    def close(self):
        if self.work:
            shutil.rmtree(self.work, ignore_errors=True)
        # Every mutant's file is back; build once more so that the scratch build is the
        # unchanged tree's for the next check.
        if self.txcase:
            build_txcase(self.build, self.jobs, self.env)


def main(argv=None):
    processors = len(os.sched_getaffinity(0))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--scratch", default=os.path.join(ROOT, "build-mutants"),
                    help="the scratch folder: its tree-N/ and tree-N/build/ "
                         "(default: build-mutants)")
    ap.add_argument("--mutants", default=os.path.join(HERE, "mutants.toml"))
    ap.add_argument("--only", nargs="+", metavar="NAME", help="run these mutants only")
    ap.add_argument("--jobs", type=int, default=processors,
                    help="processors in all (default: those this process may use)")
    # Each copy is a build of its own (about 250 MB) and costs a few mutants' time to set
    # up: beyond four they gain little.
    ap.add_argument("--workers", type=int, default=max(1, min(4, processors)),
                    help="mutants checked at once, each in a copy of its own "
                         "(default: the processors, at most 4)")
    ap.add_argument("--report", help="also write the results as a Markdown table here")
    ap.add_argument("--list", action="store_true", help="list the mutants and stop")
    args = ap.parse_args(argv)

    t0 = time.monotonic()
    copies = []
    try:
        mutants = load_mutants(args.mutants)
        if args.only:
            unknown = set(args.only) - {m["name"] for m in mutants}
            if unknown:
                raise Unusable(f"no mutant named {', '.join(sorted(unknown))}")
            mutants = [m for m in mutants if m["name"] in args.only]
        if args.list:
            for m in mutants:
                print(f"{m['name']:32} {m['kind']:9} {m['file']}: {m['what']}")
            return 0
        workers = max(1, min(args.workers, len(mutants)))
        jobs = max(1, args.jobs // workers)
        copies = [Scratch(os.path.join(args.scratch, f"tree-{n}"), jobs)
                  for n in range(1, workers + 1)]
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
            list(pool.map(lambda c: c.prepare(mutants), copies))
        first = copies[0]
        model = os.path.join(first.work, "unchanged")
        agrees, said = run_table(first.txcase, first.work, ["--keep", model])
        if not agrees:
            raise Unusable(f"the table does not agree on the unchanged tree: {said}")
        print(f"mutate: the unchanged tree agrees ({time.monotonic() - t0:.0f} s to build "
              f"and check); {len(mutants)} mutants, {workers} at a time", flush=True)
        # Each worker takes a free copy for its mutant and gives it back after.
        free = queue.Queue()
        for c in copies:
            free.put(c)

        def check(m):
            c = free.get()
            try:
                return run_mutant(m, c, model)
            finally:
                free.put(c)

        with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
            results = list(pool.map(check, mutants))
    except Unusable as e:
        print(f"mutate: {e}", file=sys.stderr)
        return 2
    finally:
        for c in copies:
            c.close()

    failed = [r for r in results if not r["ok"]]
    broken = [r for r in results if r["state"] == "does not build"]
    caught = sum(1 for r in results if r["state"].startswith("caught"))
    print(f"mutate: {caught} of {len(results)} mutants caught, "
          f"{sum(1 for r in results if r['state'] == 'survives (reason given)')} survive with "
          f"a reason, {len(failed)} fail the check; {time.monotonic() - t0:.0f} s")
    if args.report:
        write_report(args.report, results)
    if broken:
        return 2
    return 1 if failed else 0


def run_mutant(m, copy, model):
    path = os.path.join(copy.tree, m["file"])
    original = read(path)
    t0 = time.monotonic()
    try:
        with open(path, "wb") as fh:
            fh.write(original.decode("utf-8").replace(m["find"], m["replace"]).encode("utf-8"))
        built, log = build_txcase(copy.build, copy.jobs, copy.env)
        if built:
            agrees, said = run_table(copy.txcase, copy.work, ["--model-results", model])
            state, ok = outcome(m, not agrees)
        else:
            state, ok, said = "does not build", False, (log.strip().splitlines() or [""])[-1]
    finally:
        with open(path, "wb") as fh:
            fh.write(original)
    seconds = time.monotonic() - t0
    print(f"  {m['name']:32} {state:24} {seconds:5.1f} s  {said}", flush=True)
    return {"name": m["name"], "kind": m["kind"], "what": m["what"], "state": state, "ok": ok,
            "said": said, "seconds": seconds, "reason": m.get("survives", "")}


def write_report(path, results):
    lines = ["| mutant | kind | what | result | table |", "|---|---|---|---|---|"]
    for r in results:
        said = r["reason"] if r["state"].startswith("survives") else r["said"]
        lines.append(f"| {r['name']} | {r['kind']} | {r['what']} | {r['state']} | {said} |")
    with open(path, "w", encoding="utf-8") as fh:
        fh.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    sys.exit(main())
