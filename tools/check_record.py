#!/usr/bin/env python3
"""Checks record files (JSON Lines) against record/record.schema.json.

Usage: check_record.py SCHEMA RECORD...   Exit 1 naming the file and line of the first
entry that is not valid JSON or does not match the schema; 2 when a file has no entry.
"""
import json
import sys

import jsonschema


def main(argv):
    schema = json.load(open(argv[1], encoding="utf-8"))
    validator = jsonschema.Draft202012Validator(schema)
    for path in argv[2:]:
        entries = 0
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                try:
                    entry = json.loads(line)
                except json.JSONDecodeError as e:
                    print(f"{path}:{number}: not JSON: {e}")
                    return 1
                errors = sorted(validator.iter_errors(entry), key=lambda e: list(e.path))
                if errors:
                    where = "/".join(str(p) for p in errors[0].path)
                    print(f"{path}:{number}: {where}: {errors[0].message}")
                    return 1
                entries += 1
        if entries == 0:
            print(f"{path}: no entry")
            return 2
        print(f"{path}: {entries} entries valid")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
