"""The coverage matrix finds the case that shows a constant, and says when none does."""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))

import coverage  # noqa: E402
import tables as T  # noqa: E402


class Matrix(unittest.TestCase):
    def setUp(self):
        wanted = {"worked-example", "mix-each-noble-gas", "sector-bounds"}
        self.cases = [(n, c) for n, c in coverage.load_cases() if n in wanted]

    def test_isolating_case_and_restored_value(self):
        kr85 = coverage.Constant("nuclide factor kr85", T.NUCLIDE_FACTOR, "kr85")
        before = kr85.get()
        rows = coverage.matrix(self.cases, [kr85])
        self.assertEqual(rows, [("nuclide factor kr85", before, "+1 %", "mix-each-noble-gas", "")])
        self.assertEqual(kr85.get(), before)

    def test_bound_moved_to_both_sides(self):
        ne = coverage.Constant("sector bound 34 (NNE)", T.SECTORS[1], 0, bound=True)
        rows = coverage.matrix(self.cases, [ne])
        self.assertEqual([(r[2], r[3]) for r in rows],
                         [("-1 %", "sector-bounds"), ("+1 %", "sector-bounds")])

    def test_uncovered_and_zero(self):
        # the worked example alone never shows the xe135m factor; a zero is exempt
        few = [(n, c) for n, c in self.cases if n == "worked-example"]
        xe = coverage.Constant("nuclide factor xe135m", T.NUCLIDE_FACTOR, "xe135m")
        zero = coverage.Constant("elevated dispersion G 0.3mi", T.ELEVATED[6], 0)
        rows = coverage.matrix(few, [xe, zero])
        self.assertEqual((rows[0][3], rows[0][4]), (None, None))
        self.assertEqual((rows[1][3], rows[1][4]), (None, "a zero: 1 % of it is 0"))


if __name__ == "__main__":
    unittest.main()
