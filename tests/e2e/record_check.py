#!/usr/bin/env python3
"""Checks of the record a road leaves behind.

  record_check.py screen SCREEN RECORD N NAME=TYPED...
      Entry N (1 the first) of RECORD is a projection whose 30 shown results are the
      strings of the result table on SCREEN (a tmux capture of the result screen), whose
      readings under the table are the screen's, and whose answers are the NAME=TYPED
      given, in that order.
  record_check.py same RECORD REPLAYED
      The two record files hold the same entries, their machine time and digests aside;
      each replayed entry names the run's build as its original build.

Says what differs and ends with status 1; status 0 when all agrees.
"""
import json
import sys

DISTANCES = ["0.3mi", "1mi", "2mi", "5mi", "10mi"]
# Each column of the result table: the number's name, its column and width on the screen.
COLUMNS = [("wb_rate", 14), ("wb_dose", 26), ("hours_wb", 38), ("thyroid_rate", 47),
           ("thyroid_dose", 59), ("hours_thyroid", 71)]
# The readings under the table: the shown number or text, and its label on the screen.
READINGS = [("wind_from", "Wind Direction (From):"), ("wind_to", "Wind Direction (To):"),
            ("duration", "Release Duration (hrs):"), ("wind_speed", "Wind Speed (mph):"),
            ("flow", "Stack Flow Rate (cfm):"), ("sector", "Affected Sector:"),
            ("class", "Stability Class:")]


def entries(path):
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def check_screen(screen_path, record_path, number, answers):
    with open(screen_path, encoding="utf-8") as f:
        rows = [line.rstrip("\n").ljust(80) for line in f]
    entry = entries(record_path)[number - 1]
    faults = []
    if entry["result"]["kind"] != "projection":
        faults.append("entry %d is a %s" % (number, entry["result"]["kind"]))
    shown = entry["result"]["numbers"]
    for d, distance in enumerate(DISTANCES):
        row = rows[7 + 2 * d]
        for name, col in COLUMNS:
            key = name + "." + distance
            in_record = shown.get(key, {}).get("shown", "")
            on_screen = row[col - 1:col - 1 + len(in_record)]
            if not in_record or on_screen != in_record:
                faults.append("%s: screen %r, record %r" % (key, on_screen, in_record))
    screen = "\n".join(rows)
    for name, label in READINGS:
        value = shown[name]["shown"] if name in shown else entry["result"]["texts"].get(name, "")
        after = screen.split(label, 1)[1] if label in screen else ""
        on_screen = after.lstrip(" ").split("  ", 1)[0].split("\n", 1)[0]
        if not value.strip() or on_screen != value.strip():
            faults.append("%s: screen %r, record %r" % (label, on_screen, value))
    given = ["%s=%s" % (a["name"], a["typed"]) for a in entry["answers"]]
    if given != answers:
        faults.append("answers: %s, the road typed %s" % (" ".join(given), " ".join(answers)))
    return faults


def check_same(record_path, replayed_path):
    first, second = entries(record_path), entries(replayed_path)
    faults = []
    if len(first) != len(second):
        faults.append("%d entries, %d replayed" % (len(first), len(second)))
    for a, b in zip(first, second):
        original = b.pop("original_build", None)
        if original != {"version": a.get("version"), "commit": a.get("commit")}:
            faults.append("entry %s names %r as its original build" % (a.get("id"), original))
        for name in ("machine_time_utc", "digest"):
            a.pop(name, None)
            b.pop(name, None)
        if a != b:
            keys = [k for k in a if a.get(k) != b.get(k)]
            faults.append("entry %s differs in %s" % (a.get("id"), ", ".join(keys)))
    return faults


def main(argv):
    if len(argv) >= 5 and argv[1] == "screen":
        faults = check_screen(argv[2], argv[3], int(argv[4]), argv[5:])
    elif len(argv) == 4 and argv[1] == "same":
        faults = check_same(argv[2], argv[3])
    else:
        sys.stderr.write(__doc__)
        return 2
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
