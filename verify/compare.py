#!/usr/bin/env python3
"""Compare the shown strings of the system and of the independent model, case by case.

    python3 verify/compare.py SYSTEM.json MODEL.json --report verify/REPORT.md [--cases DIR...]

Both inputs are JSON Lines files of {"case": NAME, "shown": {KEY: STRING}} or
{"case": NAME, "refused": {"field": F, "range": R}} objects (a JSON array of such
objects is read too). Every string is compared exactly; a key present on one side only
is a difference. Refused cases are also checked against the [expect] table of their
case file. With --printer SYSTEM_DIR MODEL_DIR the printer streams (NAME.prn) are
compared byte for byte as well: a stream on one side only, or the first line that
differs, is a difference. Exit status 0 when everything agrees, 1 on any difference,
2 on bad input.
"""

import argparse
import glob
import json
import os
import sys
import tomllib

HERE = os.path.dirname(os.path.abspath(__file__))


def read_results(path):
    with open(path, encoding="utf-8") as fh:
        text = fh.read()
    objs = []
    s = text.strip()
    if s.startswith("["):
        objs = json.loads(s)
    else:
        for n, line in enumerate(text.splitlines(), 1):
            if line.strip():
                try:
                    objs.append(json.loads(line))
                except json.JSONDecodeError as e:
                    raise SystemExit(f"{path}:{n}: not JSON ({e})")
    out = {}
    order = []
    for o in objs:
        if not isinstance(o, dict) or "case" not in o or not ("shown" in o or "refused" in o):
            raise SystemExit(f"{path}: an entry without case and shown/refused: {str(o)[:80]}")
        if o["case"] in out:
            raise SystemExit(f"{path}: case {o['case']} appears twice")
        out[o["case"]] = o
        order.append(o["case"])
    return out, order


def read_cases(dirs):
    info = {}
    for d in dirs:
        for p in sorted(glob.glob(os.path.join(d, "*.toml"))):
            try:
                with open(p, "rb") as fh:
                    c = tomllib.load(fh)
            except (tomllib.TOMLDecodeError, UnicodeDecodeError):
                continue
            name = c.get("name") or os.path.splitext(os.path.basename(p))[0]
            info[name] = c
    return info


def digest(o):
    """A short text of a result for the report's table."""
    if o is None:
        return "(missing)"
    if "refused" in o:
        r = o["refused"]
        return f"refused `{r.get('field')}` ({r.get('range')})"
    s = o["shown"]
    parts = []
    steps = sorted({int(k.split(".")[1]) for k in s if k.startswith("proj.")})
    if steps:
        p = steps[-1]
        wb = s.get(f"proj.{p}.wb_rate.1mi")
        th = s.get(f"proj.{p}.thyroid_rate.1mi")
        hw = s.get(f"proj.{p}.hours_wb.1mi")
        parts.append(f"step {p}: WB 1 mi `{wb}`, TH 1 mi `{th}`, hrs `{hw}`")
    fsteps = sorted({int(k.split(".")[1]) for k in s if k.startswith("field.")})
    if fsteps and f"field.{fsteps[-1]}.source_strength" in s:
        parts.append(f"Q `{s[f'field.{fsteps[-1]}.source_strength']}`")
    tsteps = sorted({int(k.split(".")[1]) for k in s if k.startswith("track.")})
    if tsteps:
        p = tsteps[-1]
        n = max(int(k.rsplit(".", 1)[1]) for k in s if k.startswith(f"track.{p}.plume_columns."))
        parts.append(f"plume `{s.get(f'track.{p}.plume_columns.0')}` .. `{s.get(f'track.{p}.plume_columns.{n}')}`")
    if any(k.startswith("offax.") for k in s):
        parts.append("grids " + str(sum(1 for k in s if k.startswith("offax."))))
    if "error.message" in s:
        parts.append(f"ended: {s['error.program']}")
    if not parts:
        met = [k for k in s if k.startswith("met.")]
        parts.append(f"{len(met)} meteorology strings")
    return f"{len(s)} strings; " + "; ".join(parts)


def compare_one(m, y):
    """List of (key, model, system) differences."""
    diffs = []
    if m is None or y is None:
        return [("(case)", "present" if m else "missing", "present" if y else "missing")]
    if ("refused" in m) != ("refused" in y):
        return [("(outcome)", "refused" if "refused" in m else "ran",
                 "refused" if "refused" in y else "ran")]
    if "refused" in m:
        for k in ("field", "range"):
            if m["refused"].get(k) != y["refused"].get(k):
                diffs.append((f"refused.{k}", m["refused"].get(k), y["refused"].get(k)))
        return diffs
    ms, ys = m["shown"], y["shown"]
    for k in sorted(set(ms) | set(ys), key=sort_key):
        a, b = ms.get(k), ys.get(k)
        if a != b:
            diffs.append((k, a, b))
    return diffs


def read_streams(folder):
    out = {}
    for p in sorted(glob.glob(os.path.join(folder, "*.prn"))):
        with open(p, "rb") as fh:
            out[os.path.splitext(os.path.basename(p))[0]] = fh.read()
    return out


def compare_streams(m, y):
    """Differences of two printer streams: a stream on one side only, or the first line
    (ended by CR LF) that differs, and the lengths."""
    if m == y:
        return []
    if m is None or y is None:
        return [("printer", "present" if m is not None else "absent",
                 "present" if y is not None else "absent")]
    ml, yl = m.split(b"\r\n"), y.split(b"\r\n")
    for n, (a, b) in enumerate(zip(ml, yl), 1):
        if a != b:
            return [(f"printer line {n}", repr(a)[2:-1], repr(b)[2:-1])]
    return [("printer bytes", str(len(m)), str(len(y)))]


def sort_key(k):
    return [(0, int(p)) if p.isdigit() else (1, p) for p in k.replace("row", "row.").replace("col", "col.").split(".")]


def md(s):
    return str(s).replace("|", "\\|").replace("\n", " ")


def show(v):
    return "(absent)" if v is None else "`" + json.dumps(v, ensure_ascii=False)[1:-1] + "`"


def main(argv=None):
    ap = argparse.ArgumentParser(description="compare system and model shown strings")
    ap.add_argument("system")
    ap.add_argument("model")
    ap.add_argument("--report", help="write the verification report (Markdown) here")
    ap.add_argument("--cases", nargs="*", default=None,
                    help="case folders for the inputs in brief and the expected refusals")
    ap.add_argument("--system-label", default="system")
    ap.add_argument("--stamp", action="append", default=[],
                    help="a line of what the report was made with (commit, date, compiler)")
    ap.add_argument("--printer", nargs=2, metavar=("SYSTEM_DIR", "MODEL_DIR"),
                    help="compare the printer streams NAME.prn of the two folders")
    args = ap.parse_args(argv)
    sysr, sys_order = read_results(args.system)
    mod, mod_order = read_results(args.model)
    dirs = args.cases if args.cases is not None else [os.path.join(HERE, "cases"),
                                                      os.path.join(HERE, "cases", "refused")]
    cases = read_cases(dirs)
    names = list(mod_order) + [n for n in sys_order if n not in mod]
    sys_prn, mod_prn = ({}, {}) if not args.printer else (read_streams(args.printer[0]),
                                                          read_streams(args.printer[1]))
    rows = []
    all_diffs = {}
    for n in names:
        m, y = mod.get(n), sysr.get(n)
        diffs = compare_one(m, y) + compare_streams(mod_prn.get(n), sys_prn.get(n))
        exp = cases.get(n, {}).get("expect")
        if exp:
            for o, who in ((m, "model"), (y, args.system_label)):
                r = (o or {}).get("refused") or {}
                if r.get("field") != exp.get("refused_field") or r.get("range") != exp.get("refused_range"):
                    diffs.append((f"expect ({who})",
                                  f"{exp.get('refused_field')} ({exp.get('refused_range')})",
                                  f"{r.get('field')} ({r.get('range')})"))
        all_diffs[n] = diffs
        dm, dy = digest(m), digest(y)
        if n in mod_prn:
            dm += f"; printer {len(mod_prn[n])} bytes"
        if n in sys_prn:
            dy += f"; printer {len(sys_prn[n])} bytes"
        rows.append((n, cases.get(n, {}).get("summary", ""), dm, dy, not diffs))
    n_ok = sum(1 for r in rows if r[4])
    n_strings = sum(len((mod.get(n) or {}).get("shown", {})) for n in names)
    ok = n_ok == len(rows)
    n_streams = len(set(mod_prn) | set(sys_prn))
    n_bytes = sum(len(v) for v in mod_prn.values())
    for n in names:
        for k, a, b in all_diffs[n][:20]:
            print(f"DIFF {n}: {k}: model {a!r} {args.system_label} {b!r}")
    print(f"{n_ok} of {len(rows)} cases agree ({n_strings} shown strings of the model compared, "
          f"{n_streams} printer streams, {n_bytes} bytes)")
    if args.report:
        out = ["# Verification report: Personal TORVEX against the independent model", "",
               "Each reference case (`verify/cases/`, `verify/cases/refused/`) was run through "
               "the system and through the independent float32 model (`verify/model/`). Every "
               "string the screens and forms show (keys of `verify/CASE_FORMAT.md`) is compared "
               "exactly; the printer stream of every case run with a printer (`txcase CASE "
               "--printer FILE`: the meteorological, Emergency Director and off-centerline "
               "forms, the plume display's hardcopies, the manual-mix and field screen "
               "copies) is compared byte for byte with the stream the model prints.", "",
               f"- System results: `{os.path.basename(args.system)}`",
               f"- Model results: `{os.path.basename(args.model)}`",
               f"- Cases: {len(rows)}; agreeing: {n_ok}; shown strings compared: {n_strings}; "
               f"printer streams compared: {n_streams} ({n_bytes} bytes)",
               f"- Verdict: **{'ALL AGREE' if ok else 'DIFFERENCES FOUND'}**", "",
               "Every difference found between the model and the system, and the definition "
               "it was settled by, is in `verify/DISCREPANCIES.md`; the coverage of every "
               "constant of the model by the cases is `verify/COVERAGE.md`.", ""]
        if args.stamp:
            out += ["<!-- stamp -->", *args.stamp, "<!-- /stamp -->", ""]
        out += ["| case | inputs in brief | model | system | agree |", "|---|---|---|---|---|"]
        for n, summ, dm, dy, agree in rows:
            out.append(f"| {md(n)} | {md(summ)} | {md(dm)} | {md(dy)} | {'yes' if agree else '**NO**'} |")
        bad = [n for n in names if all_diffs[n]]
        if bad:
            out += ["", "## Differences", ""]
            for n in bad:
                out += [f"### {n}", "", "| key | model | system |", "|---|---|---|"]
                for k, a, b in all_diffs[n][:200]:
                    out.append(f"| {md(k)} | {md(show(a))} | {md(show(b))} |")
                if len(all_diffs[n]) > 200:
                    out.append(f"| ... | {len(all_diffs[n]) - 200} more | |")
                out.append("")
        with open(args.report, "w", encoding="utf-8") as fh:
            fh.write("\n".join(out) + "\n")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
