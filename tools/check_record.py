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
"""
import hashlib
import json
import re
import sys

import jsonschema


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
        where = "/".join(str(p) for p in errors[0].path)
        return f"{where}: {errors[0].message}"
    return broken_chain(text, entry, chains)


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
