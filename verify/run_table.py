#!/usr/bin/env python3
"""The verification table: every reference case through the system and through the model.

    python3 verify/run_table.py [--txcase PATH | --build DIR] [--report FILE] [--check-report]
                                [--keep DIR] [--model-results DIR]

Runs every case of verify/cases/ and verify/cases/refused/ through the system's case
runner (`txcase --shown-basis --json OUT CASE...`, the design-basis screens' strings
included) and through the independent model
(`verify/model/run.py CASE... --json OUT --printer DIR`), and each case with a printer
once more through the case runner for its printer stream (`txcase CASE --printer FILE`),
then compares them string for string and the printer streams byte for byte with
`verify/compare.py`, which writes the report. Exit status 0 when every case agrees, 1 on
any difference (or, with --check-report, when the report in the repository is not the
one just made: its content is compared, the stamp of what it was made with is not), 2 when a side could not be run.
"""

import argparse
import datetime
import glob
import os
import platform
import re
import shutil
import subprocess
import sys
import tempfile
import time
import tomllib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def case_files():
    return (sorted(glob.glob(os.path.join(HERE, "cases", "*.toml")))
            + sorted(glob.glob(os.path.join(HERE, "cases", "refused", "*.toml"))))


def printer_cases(cases):
    """The case files that declare a printer, with their names."""
    out = []
    for path in cases:
        try:
            with open(path, "rb") as fh:
                case = tomllib.load(fh)
        except (OSError, tomllib.TOMLDecodeError, UnicodeDecodeError):
            continue
        if isinstance(case.get("start"), dict) and case["start"].get("printer") is True:
            out.append((path, case.get("name") or os.path.splitext(os.path.basename(path))[0]))
    return out


def system_printer_streams(txcase, cases, folder):
    """One case runner call per printing case, its stream to FOLDER/NAME.prn."""
    for path, name in printer_cases(cases):
        subprocess.run([txcase, path, "--printer", os.path.join(folder, name + ".prn")],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       stdin=subprocess.DEVNULL)


def first_line(argv, cwd=None):
    try:
        p = subprocess.run(argv, capture_output=True, text=True, cwd=cwd, timeout=30,
                           stdin=subprocess.DEVNULL)
    except (OSError, subprocess.TimeoutExpired):
        return ""
    return (p.stdout.strip().splitlines() or [""])[0] if p.returncode == 0 else ""


def build_compiler(txcase):
    """The compiler of the build that holds txcase, from its CMake cache."""
    folder = os.path.dirname(os.path.abspath(txcase))
    while True:
        cache = os.path.join(folder, "CMakeCache.txt")
        if os.path.exists(cache):
            with open(cache, encoding="utf-8", errors="replace") as fh:
                m = re.search(r"^CMAKE_CXX_COMPILER:\w+=(.*)$", fh.read(), re.M)
            if m:
                return f"{m.group(1)}: {first_line([m.group(1), '--version']) or 'unknown'}"
            return "unknown"
        parent = os.path.dirname(folder)
        if parent == folder:
            return "unknown (no CMakeCache.txt above the case runner)"
        folder = parent


def stamp(txcase):
    """What the report was made with: it changes from run to run, so the check of the
    committed report leaves it out."""
    commit = first_line(["git", "rev-parse", "HEAD"], cwd=ROOT) or "unknown (no git)"
    dirty = first_line(["git", "status", "--porcelain", "--untracked-files=no"], cwd=ROOT)
    return [f"- Made from commit: `{commit}`" + (" with uncommitted changes" if dirty else ""),
            f"- Made on: {datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d %H:%M} UTC",
            f"- System: `{first_line([txcase, '--version']) or txcase}`",
            f"- Compiler: {build_compiler(txcase)}",
            f"- Python: {platform.python_implementation()} {platform.python_version()}"]


def without_stamp(path):
    with open(path, encoding="utf-8") as fh:
        text = fh.read()
    return re.sub(r"<!-- stamp -->.*?<!-- /stamp -->", "", text, flags=re.S)


def find_txcase(build):
    found = []
    for folder, _dirs, files in os.walk(build):
        if "txcase" in files:
            path = os.path.join(folder, "txcase")
            if os.path.isfile(path) and os.access(path, os.X_OK):
                found.append(path)
    # the installed layout and the build tree hold the same program; take the shortest path
    return min(found, key=len) if found else None


def run_side(label, argv, out):
    """Run one side; it must write its JSON Lines file whatever its exit status says
    about refused cases, and must not die of a signal."""
    t0 = time.monotonic()
    p = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                       stdin=subprocess.DEVNULL)
    seconds = time.monotonic() - t0
    if p.returncode < 0 or not os.path.exists(out) or os.path.getsize(out) == 0:
        sys.stderr.write(p.stdout[-4000:] + p.stderr[-4000:])
        sys.stderr.write(f"run_table: the {label} side wrote no results "
                         f"(status {p.returncode}): {' '.join(argv[:3])} ...\n")
        sys.exit(2)
    return seconds


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--txcase", help="the system's case runner (default: found under --build)")
    ap.add_argument("--build", default=os.path.join(ROOT, "build"),
                    help="build folder to look for txcase in (default: build)")
    ap.add_argument("--report", default=os.path.join(HERE, "REPORT.md"),
                    help="where the report goes (default: verify/REPORT.md)")
    ap.add_argument("--check-report", action="store_true",
                    help="write the report beside the results and fail when verify/REPORT.md "
                         "differs from it (the report in the repository must be current)")
    ap.add_argument("--keep", help="keep the two JSON Lines files in this folder")
    ap.add_argument("--model-results", metavar="DIR",
                    help="take the model's side from DIR, kept (--keep) by an earlier run over "
                         "the same cases, instead of running the model again: for runs in "
                         "which only the system changes")
    args = ap.parse_args(argv)

    txcase = args.txcase or find_txcase(args.build)
    if not txcase:
        sys.stderr.write(f"run_table: no txcase under {args.build} (build it first)\n")
        return 2
    cases = case_files()
    work = args.keep or tempfile.mkdtemp(prefix="torvex-table-")
    os.makedirs(work, exist_ok=True)
    system_json = os.path.join(work, "system.json")
    system_prn = os.path.join(work, "system-printer")
    model_side = args.model_results or work
    model_json = os.path.join(model_side, "model.json")
    model_prn = os.path.join(model_side, "model-printer")
    if args.model_results and not (os.path.isfile(model_json) and os.path.isdir(model_prn)):
        sys.stderr.write(f"run_table: no model results in {args.model_results}\n")
        return 2
    fresh = [(system_json, system_prn)] + ([] if args.model_results else [(model_json, model_prn)])
    for stale, folder in fresh:
        if os.path.exists(stale):
            os.remove(stale)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
    try:
        t_system = run_side("system", [txcase, "--shown-basis", "--json", system_json] + cases,
                            system_json)
        t0 = time.monotonic()
        system_printer_streams(txcase, cases, system_prn)
        t_system += time.monotonic() - t0
        t_model = 0.0
        if not args.model_results:
            t_model = run_side("model", [sys.executable, os.path.join(HERE, "model", "run.py")]
                               + cases + ["--json", model_json, "--printer", model_prn],
                               model_json)
        report = os.path.join(work, "REPORT.md") if args.check_report else args.report
        p = subprocess.run([sys.executable, os.path.join(HERE, "compare.py"), system_json,
                            model_json, "--report", report, "--printer", system_prn,
                            model_prn] + [a for line in stamp(txcase)
                                          for a in ("--stamp", line)])
        status = p.returncode
        if args.check_report and status == 0 and (not os.path.exists(args.report) or
                                                  without_stamp(report)
                                                  != without_stamp(args.report)):
            sys.stderr.write(f"run_table: {os.path.relpath(args.report, ROOT)} is not the "
                             "report of this tree; write it again with "
                             "python3 verify/run_table.py and commit it\n")
            status = 1
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)
    model_said = f"{t_model:.2f} s" if not args.model_results else f"from {args.model_results}"
    print(f"run_table: {len(cases)} cases; system {t_system:.2f} s, model {model_said}")
    return status


if __name__ == "__main__":
    sys.exit(main())
