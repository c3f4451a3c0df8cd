#!/usr/bin/env python3
"""Checks record files (JSON Lines) against record/record.schema.json.

Usage: check_record.py SCHEMA RECORD...   Says the file and line of every entry that is
not UTF-8, not JSON or does not match the schema, and goes on with the next line; exit 1
when there was any, 2 when a file has no entry at all. The files are only read.
Entries of every format the schema names are checked (format 1 before the projection's
"release" was kept); the count of each format read is said with the file's result.
An entry with a "digest" (format 2) must carry the one that follows from the run's entry
before it in the file (an edited, removed or added entry breaks the chain there); an entry
numbered 1 starts its run's chain afresh (a replay appended to the same file). The digests
are tamper evidence, not a signature: anyone can compute them again.

Beyond the schema, each entry's facts must hold together: the operator's date a real
calendar day and the machine time a real instant; every typed number's value the number its
typed text reads as; every result number's shown string its value as the screen formats it
(by the result's kind and the number's name); and each value of the Emergency Director form
as printed, the result's value in the form's pattern. The numbers are formatted by the
verification model's number output (verify/model/basicfmt.py), which the verification table
holds against the system's screens.
"""
import datetime
import hashlib
import json
import os
import re
import sys

import jsonschema

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "verify",
                                "model"))
from basicfmt import parse_typed, plain, using_exp, using_fixed  # noqa: E402
from f32 import f32  # noqa: E402


DIGEST = re.compile(r',"digest":"([0-9a-f]{64})"\}$')


def broken_chain(text, entry, chains):
    """Why the entry's digest does not follow from its run's entry before it, or None.

    `chains` holds the last digest of each run read so far."""
    if not isinstance(entry, dict) or "digest" not in entry:
        return None
    run, _, number = str(entry.get("id", "")).rpartition("-")
    line = text.rstrip("\n")
    found = DIGEST.search(line)
    if not found:
        return "digest: not the entry's last member"
    previous = "" if number == "1" else chains.get(run, "")
    chains[run] = found.group(1)
    body = line[: found.start()] + "}"
    if hashlib.sha256((previous + body).encode("utf-8")).hexdigest() != found.group(1):
        return ("digest: does not follow from the run's entry before it (this entry was "
                "edited, or one before it removed or added)")
    return None


def hours_text(hours):
    """Hours to a guide as the result screen shows them: "> 99" beyond 99 or below 0."""
    return using_fixed(hours, 2, 2) if 0 <= hours <= 99 else "> 99"


def clock_text(hours):
    """Hours of the day as HH:MM."""
    whole = int(hours)
    return f"{whole:02d}:{round((hours - whole) * 60):02d}"


# The shown string of a result number from its value: by result kind, the first pattern
# that matches the number's name. None: the screen shows what was typed (nothing to check).
SHOWN = {
    "projection": [(r"^(wb|thyroid)_(rate|dose)\.", lambda v: using_exp(v, 1)),
                   (r"^hours_", hours_text),
                   (r"", plain)],
    "off-centerline-whole-body": [(r"", lambda v: using_exp(v, 1))],
    "off-centerline-child-thyroid": [(r"", lambda v: using_exp(v, 1))],
    "field-air-sample": [(r"^(net_counts|efficiency|exposure_time|distance)$", plain),
                         (r"", lambda v: using_exp(v, 2))],
    "field-area-survey": [(r"^(duration|distance)$", plain), (r"", lambda v: using_exp(v, 2))],
    "plume-display": [(r"^start_h$", None), (r"^now_h$", clock_text),
                      (r"^duration$", lambda v: using_fixed(v, 2, 1)),
                      (r"^plume_", lambda v: str(int(v))), (r"", plain)],
}


def formatted(kind, name, value):
    for pattern, shown in SHOWN.get(kind, []):
        if re.search(pattern, name):
            return shown(value) if shown else None
    return None


def disagreement(entry):
    """Where the entry's facts do not hold together, or None (the entry matches the schema)."""
    try:
        datetime.datetime.strptime(entry["operator_clock"]["date"], "%m-%d-%Y")
    except ValueError:
        return f"operator_clock/date: {entry['operator_clock']['date']!r} is no calendar day"
    try:
        datetime.datetime.strptime(entry["machine_time_utc"], "%Y-%m-%dT%H:%M:%S.%fZ")
    except ValueError:
        return f"machine_time_utc: {entry['machine_time_utc']!r} is no instant"
    for n, answer in enumerate(entry["answers"]):
        if "value" in answer:
            typed = parse_typed(answer["typed"])
            if typed is None or f32(typed) != f32(answer["value"]):
                return (f"answers/{n}: {answer['name']} typed {answer['typed']!r} is not the "
                        f"value {answer['value']!r}")
    result = entry["result"]
    for name, number in result["numbers"].items():
        if number["value"] is None:
            continue
        # The record writes the shortest text that reads back as the same float.
        want = formatted(result["kind"], name, f32(number["value"]))
        if want is not None and want != number["shown"]:
            return (f"result/numbers/{name}: shown {number['shown']!r}, but its value "
                    f"{number['value']!r} shows as {want!r}")
    for n, form in enumerate(entry["forms"]):
        if form["kind"] != "emergency-director":
            continue
        for name, printed in form.get("shown", {}).items():
            number = result["numbers"].get(name)
            if number is None:
                return f"forms/{n}/shown/{name}: no such number in the result"
            if number["value"] is None:
                continue
            want = using_exp(f32(number["value"]), 1)
            if want != printed:
                return (f"forms/{n}/shown/{name}: printed {printed!r}, but the value "
                        f"{number['value']!r} prints as {want!r}")
    return None


def said(error):
    """A schema error in words: a missing answer by its name, not the whole list."""
    where = "/".join(str(p) for p in error.path)
    if error.validator == "contains":
        name = error.schema["contains"].get("properties", {}).get("name", {}).get("const")
        if name:
            return f"{where}: no answer {name}"
    if error.validator == "minItems" and error.instance == []:
        return f"{where}: none"
    return f"{where}: {error.message}"


def problem(validator, raw, chains):
    """Why the line is no valid entry, or None."""
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        return f"not UTF-8 text (byte {e.start + 1})"
    try:
        entry = json.loads(text)
    except json.JSONDecodeError as e:
        cut = "" if raw.endswith(b"\n") else ", cut short at the end of the file"
        return f"not JSON{cut}: {e}"
    errors = sorted(validator.iter_errors(entry), key=lambda e: list(e.path))
    if errors:
        return said(errors[0])
    return disagreement(entry) or broken_chain(text, entry, chains)


def main(argv):
    with open(argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    validator = jsonschema.Draft202012Validator(schema)
    status = 0
    for path in argv[2:]:
        entries = 0
        bad = 0
        formats = {}
        chains = {}
        with open(path, "rb") as f:
            for number, raw in enumerate(f, 1):
                if not raw.strip():
                    continue
                why = problem(validator, raw, chains)
                if why is None:
                    entries += 1
                    fmt = json.loads(raw)["format"]
                    formats[fmt] = formats.get(fmt, 0) + 1
                else:
                    bad += 1
                    print(f"{path}:{number}: {why}")
        if bad:
            status = max(status, 1)
        if entries == 0 and bad == 0:
            print(f"{path}: no entry")
            status = 2
        elif bad == 0:
            counts = ", ".join(f"{n} of format {f}" for f, n in sorted(formats.items()))
            print(f"{path}: {entries} entries valid ({counts})")
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
