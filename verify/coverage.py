#!/usr/bin/env python3
"""The coverage matrix: for every constant of the model, a case whose shown strings change
when that constant alone changes by 1 %.

    python3 verify/coverage.py [--matrix FILE] [--check]

Every constant the model holds as its own entry (verify/model/tables.py: each dispersion
value of both tables, each back-calculation cell, each nuclide factor, each K, each fan,
each design-basis accident's values and default concentrations (one row an accident),
each off-centerline spread and offset, the scalar factors, the guide levels, the 99-hour
rule) is raised by 1 % on its own, and every reference case
is run through the model again; the first case (in file order) whose shown strings differ
from the unchanged model's isolates it. A bound (a sector, distance-class or
stability-class bound, the 99-hour rule, the plume's day window) is moved 1 % down and
1 % up, each side a constant of its own, since a case on one side of a bound does not
show a move to the other. A constant that no 1 % change can show is listed as exempt with
its reason. The matrix is written as Markdown (default verify/COVERAGE.md).

Exit status 0 when every constant is covered or exempt; 1 when one is not, or (with
--check) when the committed matrix is not the one the tree gives.
"""

import argparse
import glob
import multiprocessing
import os
import sys
import tomllib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "model"))

import tables as T  # noqa: E402
from f32 import f32  # noqa: E402
from torvex import run_case  # noqa: E402

CLASSES = "ABCDEFG"

# Bounds that no case can show, whichever side they are moved to.
EXEMPT_BOUNDS = {
    "sector bound 360 (N)": "a \"to\" direction never exceeds 360, and one past the last "
                            "bound is N anyway (the bound itself: `sector-from-180`)",
    "distance-class bound 10 (class 7)": "the distance entry accepts at most 10 miles, and a "
                                         "distance past the last bound is class 7 anyway (the "
                                         "bound itself: `field-air-bounds`)",
}


class Constant:
    """One entry of the model's tables: where it lives and how it is moved."""

    def __init__(self, name, box, key, bound=False):
        self.name, self.box, self.key, self.bound = name, box, key, bound

    def get(self):
        return getattr(self.box, self.key) if self.box is T else self.box[self.key]

    def put(self, v):
        if self.box is T:
            setattr(self.box, self.key, v)
        else:
            self.box[self.key] = v

    def moves(self):
        """(label, moved value) of each 1 % change of this constant."""
        v = self.get()
        if self.bound:
            return [("-1 %", v - abs(v) * 0.01), ("+1 %", v + abs(v) * 0.01)]
        return [("+1 %", v * 1.01)]


def constants():
    out = []
    for name, table in (("ground", T.GROUND), ("elevated", T.ELEVATED)):
        for r, row in enumerate(table):
            for i, _ in enumerate(row):
                out.append(Constant(f"{name} dispersion {CLASSES[r]} {T.DISTANCES[i]}", row, i))
    for r, row in enumerate(T.FIELD):
        for d, _ in enumerate(row):
            out.append(Constant(f"back-calculation {CLASSES[r]} distance class {d}", row, d))
    for d, b in enumerate(T.FIELD_DIST_BOUNDS):
        out.append(Constant(f"distance-class bound {b:g} (class {d})", T.FIELD_DIST_BOUNDS, d,
                            bound=True))
    for k in T.K_BY_CHOICE:
        out.append(Constant(f"K, time after shutdown choice {k}", T.K_BY_CHOICE, k))
    for n in T.NOBLE + T.IODINE:
        out.append(Constant(f"nuclide factor {n}", T.NUCLIDE_FACTOR, n))
    fan_names = ["Rx 1", "Rx 2", "Turbine 1", "Turbine 2", "Auxiliary 1", "Auxiliary 2",
                 "Radwaste 1", "Radwaste 2", "Decon 1", "Decon 2"]
    for i, n in enumerate(fan_names):
        out.append(Constant(f"fan flow {n}", T.FANS, i))
    for (plant, key), values in T.ACCIDENTS.items():
        for i, field in enumerate(T.ACCIDENT_FIELDS):
            out.append(Constant(f"design basis {'BWR' if plant == 'B' else 'PWR'} {key} {field}",
                                values, i))
    for (plant, key), values in T.BASIS_CONCENTRATIONS.items():
        for i, n in enumerate(T.NOBLE + T.IODINE):
            out.append(Constant(f"design basis {'BWR' if plant == 'B' else 'PWR'} {key} default "
                                f"concentration {n}", values, i))
    for entry in T.SECTORS:
        out.append(Constant(f"sector bound {entry[0]:g} ({entry[1]})", entry, 0, bound=True))
    for label, table in (("dT 100-10", T.CLASS_DT100), ("dT 50-10", T.CLASS_DT50),
                         ("sigma", T.CLASS_SIGMA)):
        for entry in table:
            out.append(Constant(f"stability bound {label} {entry[0]:g} ({entry[1]})", entry, 0,
                                bound=True))
    for i, _ in enumerate(T.SIGMA):
        out.append(Constant(f"off-centerline sigma {T.DISTANCES[i]}", T.SIGMA, i))
    for i, _ in enumerate(T.OFFSETS_M):
        out.append(Constant(f"off-centerline offset {(i + 1) * 0.25:g} mi", T.OFFSETS_M, i))
    for i, _ in enumerate(T.FLOW_CUBIC):
        out.append(Constant(f"flow calibration cubic coefficient {i + 1}", T.FLOW_CUBIC, i))
    for i, _ in enumerate(T.FLOW_QUARTIC):
        out.append(Constant(f"flow calibration quartic coefficient {i + 1}", T.FLOW_QUARTIC, i))
    for name in T.SCALARS:
        out.append(Constant(name, T, name, bound=name in T.SCALAR_BOUNDS))
    return out


def load_cases():
    cases = []
    for path in sorted(glob.glob(os.path.join(HERE, "cases", "*.toml"))):
        with open(path, "rb") as fh:
            case = tomllib.load(fh)
        cases.append((case.get("name") or os.path.splitext(os.path.basename(path))[0], case))
    return cases


def shown(case, name):
    r = run_case(case, name)
    return r.get("shown", r.get("refused"))


def matrix(cases, consts=None, base=None):
    if base is None:
        base = {name: shown(case, name) for name, case in cases}
    rows = []
    for k in constants() if consts is None else consts:
        original = k.get()
        for side, moved in k.moves():
            found = None
            k.put(f32(moved) if isinstance(original, float) else moved)
            try:
                for name, case in cases:
                    if shown(case, name) != base[name]:
                        found = name
                        break
            finally:
                k.put(original)
            if found:
                rows.append((k.name, original, side, found, ""))
            elif original == 0:
                rows.append((k.name, original, side, None, "a zero: 1 % of it is 0"))
            elif k.name in EXEMPT_BOUNDS:
                rows.append((k.name, original, side, None, EXEMPT_BOUNDS[k.name]))
            else:
                rows.append((k.name, original, side, None, None))
    return rows


# The cases and their unchanged strings, for the forked workers of parallel_matrix.
SHARED = {}


def rows_of_span(span):
    """The matrix rows of constants()[first:last], in a process of its own (forked: the
    tables it moves are its own)."""
    first, last = span
    return matrix(SHARED["cases"], constants()[first:last], SHARED["base"])


def parallel_matrix(cases, workers):
    """The whole matrix, its constants shared out in order among WORKERS processes."""
    if workers <= 1:
        return matrix(cases)
    SHARED["cases"] = cases
    SHARED["base"] = {name: shown(case, name) for name, case in cases}
    count = len(constants())
    # Several spans a worker, so that one slow span does not keep the others waiting.
    step = max(1, -(-count // (workers * 4)))
    spans = [(first, min(first + step, count)) for first in range(0, count, step)]
    with multiprocessing.get_context("fork").Pool(workers) as pool:
        return [row for rows in pool.map(rows_of_span, spans) for row in rows]


def write(rows, n_cases, path):
    covered = sum(1 for r in rows if r[3])
    exempt = sum(1 for r in rows if not r[3] and r[4])
    missing = [r for r in rows if not r[3] and not r[4]]
    out = ["# Coverage matrix: every constant of the model against the reference cases", "",
           "Generated by `python3 verify/coverage.py` from `verify/model/tables.py` and "
           "`verify/cases/*.toml`: each constant alone is changed by 1 % (a bound is moved "
           "down and up, each side on its own) and every case is run through the model "
           "again; the isolating case is the first, in file order, whose shown strings "
           "change. CI fails when a constant has none and is not exempt.", "",
           f"- Cases: {n_cases}",
           f"- Constants (each side of a bound counted): {len(rows)}; covered: {covered}; "
           f"exempt: {exempt}; uncovered: {len(missing)}", "",
           "| constant | value | change | isolating case |", "|---|---|---|---|"]
    for name, value, side, case, reason in rows:
        where = f"`{case}`" if case else (f"exempt: {reason}" if reason else "**NONE**")
        out.append(f"| {name} | {value:.7g} | {side} | {where} |")
    with open(path, "w", encoding="utf-8") as fh:
        fh.write("\n".join(out) + "\n")
    return covered, exempt, missing


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--matrix", default=os.path.join(HERE, "COVERAGE.md"))
    ap.add_argument("--check", action="store_true",
                    help="fail when the committed matrix is not the one this tree gives")
    args = ap.parse_args(argv)
    cases = load_cases()
    rows = parallel_matrix(cases, len(os.sched_getaffinity(0)))
    target = args.matrix
    if args.check:
        target = args.matrix + ".new"
    covered, exempt, missing = write(rows, len(cases), target)
    status = 0
    for name, _v, side, _c, _r in missing:
        sys.stderr.write(f"coverage: no case shows {name} {side}\n")
        status = 1
    if args.check:
        with open(target, encoding="utf-8") as a, open(args.matrix, encoding="utf-8") as b:
            same = a.read() == b.read()
        os.remove(target)
        if not same:
            sys.stderr.write("coverage: verify/COVERAGE.md is not the matrix of this tree; "
                             "write it again with python3 verify/coverage.py and commit it\n")
            status = 1
    print(f"coverage: {len(rows)} constants, {covered} covered, {exempt} exempt, "
          f"{len(missing)} uncovered ({len(cases)} cases)")
    return status


if __name__ == "__main__":
    sys.exit(main())
