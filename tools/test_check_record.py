#!/usr/bin/env python3
"""Tests of the record checker and its schema (tools/check_record.py, record/record.schema.json).

    python3 tools/test_check_record.py TXCASE

The entries are the ones the system makes: every reference case of verify/cases run through
TXCASE --record. The checker must accept all of them, negative rates and doses among them,
and refuse each entry of the table below, made from one of them by one fault, for that fault.
"""
import copy
import glob
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SCHEMA = os.path.join(ROOT, "record", "record.schema.json")
CHECKER = os.path.join(HERE, "check_record.py")
TXCASE = None


def check(lines):
    """The checker's status and output for a record file of these lines."""
    with tempfile.NamedTemporaryFile("w", suffix=".jsonl", encoding="utf-8", delete=False) as f:
        f.write("".join(line + "\n" for line in lines))
    try:
        p = subprocess.run([sys.executable, CHECKER, SCHEMA, f.name], capture_output=True,
                           text=True)
        return p.returncode, p.stdout + p.stderr
    finally:
        os.remove(f.name)


def drop_answer(name):
    def fault(e):
        e["answers"] = [a for a in e["answers"] if a["name"] != name]
    return fault


def set_at(path, value):
    def fault(e):
        node = e
        for step in path[:-1]:
            node = node[step]
        node[path[-1]] = value
    return fault


def answer(name, **fields):
    def fault(e):
        for a in e["answers"]:
            if a["name"] == name:
                a.update(fields)
                return
        raise AssertionError(f"no answer {name}")
    return fault


def without_value(name):
    def fault(e):
        for a in e["answers"]:
            if a["name"] == name:
                del a["value"]
    return fault


def unknown_answer(e):
    e["answers"].append({"name": "source.wind_guess", "typed": "5", "value": 5.0})


def director_form_shown(e):
    form = next(f for f in e["forms"] if f["kind"] == "emergency-director")
    form["shown"]["wb_rate.1mi"] = " 9.99E+09"


# (what, the entry it is made from, the fault, what the checker must say)
STACK_MONITOR = lambda e: e.get("release", {}).get("source_method") == "stack-monitor-channel-a"
PRINTED = lambda e: any(f["kind"] == "emergency-director" and "shown" in f for f in e["forms"])
PROJECTION = lambda e: e["result"]["kind"] == "projection"
REFUSED = [
    ("no answers", PROJECTION, set_at(["answers"], []), "answers: "),
    ("the monitor reading removed", STACK_MONITOR, drop_answer("source.monitor_value"),
     "answers: no answer source.monitor_value"),
    ("a clock of 99:99:99", PROJECTION, set_at(["operator_clock", "time"], "99:99:99"),
     "operator_clock/time: '99:99:99' does not match"),
    ("a date of 13-45-1990", PROJECTION, set_at(["operator_clock", "date"], "13-45-1990"),
     "operator_clock/date: '13-45-1990' does not match"),
    ("a date of 02-30-1990", PROJECTION, set_at(["operator_clock", "date"], "02-30-1990"),
     "operator_clock/date: '02-30-1990' is no calendar day"),
    ("a shown string that disagrees with its value", PROJECTION,
     set_at(["result", "numbers", "wb_rate.1mi", "shown"], " 1.23E+04"),
     "result/numbers/wb_rate.1mi: shown ' 1.23E+04', but its value"),
    ("hours shown for a rate that never reaches the guide", PROJECTION,
     set_at(["result", "numbers", "hours_wb.1mi"], {"value": 100.0, "shown": "100.00"}),
     "result/numbers/hours_wb.1mi: shown '100.00'"),
    ("an unknown answer name", PROJECTION, unknown_answer, "source.wind_guess"),
    ("a commit of xyz", PROJECTION, set_at(["commit"], "xyz"), "commit: 'xyz' does not match"),
    ("a version that is no release number", PROJECTION, set_at(["version"], "new"),
     "version: 'new' does not match"),
    ("a typed number whose value is another", STACK_MONITOR,
     answer("source.monitor_value", value=12345.0), "source.monitor_value typed"),
    ("a number answer without its value", STACK_MONITOR, without_value("source.monitor_value"),
     "answers/"),
    ("a yes/no answer of another key", PROJECTION, answer("start.printer", typed="Q"),
     "answers/"),
    ("a key answer with a value", PROJECTION, answer("start.printer", value=1.0), "answers/"),
    ("a form value that is not the result's", PRINTED, director_form_shown,
     "forms/0/shown/wb_rate.1mi: printed ' 9.99E+09'"),
]


class StrictRecord(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cases = sorted(glob.glob(os.path.join(ROOT, "verify", "cases", "*.toml")))
        with tempfile.TemporaryDirectory() as work:
            record = os.path.join(work, "record.jsonl")
            subprocess.run([TXCASE, "--record", record] + cases, check=True,
                           stdout=subprocess.DEVNULL)
            with open(record, encoding="utf-8") as f:
                cls.lines = f.read().splitlines()
        cls.entries = [json.loads(line) for line in cls.lines]

    def test_every_entry_of_the_cases_is_accepted_negative_ones_too(self):
        status, said = check(self.lines)
        self.assertEqual(status, 0, said[:3000])
        self.assertIn(f"{len(self.lines)} entries valid", said)
        negative = [e for e in self.entries
                    if any(n["value"] is not None and n["value"] < 0
                           for n in e["result"]["numbers"].values())]
        self.assertTrue(negative, "no case makes a negative rate or dose")

    def test_each_fault_is_refused_for_what_it_is(self):
        for what, made_from, fault, said in REFUSED:
            with self.subTest(what):
                entry = copy.deepcopy(next(e for e in self.entries if made_from(e)))
                entry.pop("digest", None)  # the entry alone, its chain not in question
                good_status, good_said = check([json.dumps(entry)])
                self.assertEqual(good_status, 0, good_said)
                fault(entry)
                status, out = check([json.dumps(entry)])
                self.assertEqual(status, 1, out)
                self.assertIn(said, out)

    def test_every_answer_name_is_described(self):
        with open(SCHEMA, encoding="utf-8") as f:
            schema = json.load(f)
        described = set(schema["$defs"]["answer_names"]["properties"])
        pattern = schema["$defs"]["answer"]["properties"]["name"]["pattern"]
        for name in described:
            self.assertRegex(name, pattern)
        listed = set(re.findall(r"[a-z0-9_.]+", pattern.replace("\\.", ".")))
        self.assertEqual(listed, described)
        used = {a["name"] for e in self.entries for a in e["answers"]}
        self.assertLessEqual(used, described)


if __name__ == "__main__":
    TXCASE = sys.argv.pop(1)
    unittest.main()
