"""Every reference case runs in the model; every refused case gives its expected refusal."""

import glob
import os
import sys
import tomllib
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
CASES = os.path.join(os.path.dirname(HERE), "cases")

from torvex import run_case  # noqa: E402


def load(p):
    with open(p, "rb") as fh:
        c = tomllib.load(fh)
    return c, c.get("name") or os.path.splitext(os.path.basename(p))[0]


class Cases(unittest.TestCase):
    def test_reference_cases_run(self):
        paths = sorted(glob.glob(os.path.join(CASES, "*.toml")))
        self.assertGreater(len(paths), 50)
        for p in paths:
            c, n = load(p)
            with self.subTest(case=n):
                r = run_case(c, n)
                self.assertIn("shown", r, r.get("refused"))
                self.assertEqual(os.path.basename(p), n + ".toml")

    def test_refused_cases(self):
        paths = sorted(glob.glob(os.path.join(CASES, "refused", "*.toml")))
        self.assertGreater(len(paths), 10)
        for p in paths:
            c, n = load(p)
            with self.subTest(case=n):
                r = run_case(c, n)
                self.assertEqual(r.get("refused"), {"field": c["expect"]["refused_field"],
                                                    "range": c["expect"]["refused_range"]})


if __name__ == "__main__":
    unittest.main()
