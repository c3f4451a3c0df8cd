#!/usr/bin/env python3
"""Run case files through the independent model and write the shown strings.

    python3 verify/model/run.py CASE.toml... --json OUT [--printer DIR]

OUT is a JSON Lines file: one object per case, in the order given:
{"case": NAME, "shown": {KEY: STRING}} or {"case": NAME, "refused": {"field", "range"}}.
With --printer, the printer stream of each case run with a printer goes to DIR/NAME.prn.
One line per case is also written to standard output.
"""

import argparse
import json
import os
import sys
import tomllib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from torvex import run_case  # noqa: E402


def load(path):
    with open(path, "rb") as fh:
        data = fh.read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as e:
        raise SystemExit(f"{path}: not UTF-8 ({e})")
    try:
        case = tomllib.loads(text)
    except tomllib.TOMLDecodeError as e:
        raise SystemExit(f"{path}: {e}")
    name = case.get("name") or os.path.splitext(os.path.basename(path))[0]
    return case, name


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("cases", nargs="+", help="case files (.toml)")
    ap.add_argument("--json", dest="out", required=True, help="JSON Lines output file")
    ap.add_argument("--printer", help="folder for the printer stream of each case (NAME.prn)")
    args = ap.parse_args(argv)
    results = []
    for path in args.cases:
        case, name = load(path)
        r = run_case(case, name)
        stream = r.pop("printer", None)
        if args.printer and stream is not None:
            with open(os.path.join(args.printer, name + ".prn"), "wb") as fh:
                fh.write(stream)
        results.append(r)
        if "refused" in r:
            print(f"{name}: refused {r['refused']['field']} ({r['refused']['range']})")
        else:
            extra = ""
            if "error.message" in r["shown"]:
                extra = " ended: " + r["shown"]["error.message"]
            print(f"{name}: {len(r['shown'])} shown strings{extra}")
    with open(args.out, "w", encoding="utf-8") as fh:
        for r in results:
            fh.write(json.dumps(r, ensure_ascii=False, sort_keys=True) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
