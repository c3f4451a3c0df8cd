"""The design-basis accident screens: the default concentrations, their lines, and their
agreement with the stored factors of the accident table."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import tables as T  # noqa: E402
from basicfmt import concentration_text  # noqa: E402
from torvex import run_case  # noqa: E402


def basis_case(plant, accident):
    return {"start": {"date": "06-15-1990", "time": "15:00", "monitor": "monochrome",
                      "printer": False},
            "step": [{"met": {"wind_direction_100m": 270, "wind_direction_10m": 270,
                              "wind_speed_100m": 10, "wind_speed_10m": 5,
                              "stability_method": 1, "elevated_title": "D",
                              "ground_same": True},
                      "source": {"method": "design-basis", "plant": plant,
                                 "accident": accident}}]}


def weighted(acc, names, first):
    conc = T.BASIS_CONCENTRATIONS[acc]
    return sum(conc[first + i] * T.NUCLIDE_FACTOR[n] for i, n in enumerate(names))


class Concentrations(unittest.TestCase):
    def test_text(self):
        for v, s in [(5.77E-3, "5.77E-003"), (1.85E-7, "1.85E-007"), (1.2E-2, "1.20E-002"),
                     (9.996E-5, "1.00E-004"), (5.77E-3 * 1.01, "5.83E-003")]:
            self.assertEqual(concentration_text(v), s, v)

    def test_thyroid_factors_follow_the_iodines(self):
        # each thyroid factor is 7.114E-7 x the iodines' concentration x dose factor; the
        # displayed three digits leave a few tenths of a per cent
        for acc, values in T.ACCIDENTS.items():
            self.assertAlmostEqual(7.114E-7 * weighted(acc, T.IODINE, 8) / values[3], 1,
                                   delta=0.003, msg=acc)

    def test_whole_body_factors_follow_the_noble_gases(self):
        above = {"CRD": 0.0, "LOCA-G": 0.0, "SLB": 0.0, "REF": 0.082, "LOCA-E": 0.041}
        for acc, values in T.ACCIDENTS.items():
            cset = T.BASIS_SCREENS[acc][0]
            ratio = values[2] / (5.595E-7 * weighted(acc, T.NOBLE, 0))
            self.assertAlmostEqual(ratio - 1, above[cset], delta=0.003, msg=acc)

    def test_shared_sets_are_separate_entries(self):
        self.assertEqual(T.BASIS_CONCENTRATIONS[("B", "4")], T.BASIS_CONCENTRATIONS[("P", "3")])
        self.assertIsNot(T.BASIS_CONCENTRATIONS[("B", "4")], T.BASIS_CONCENTRATIONS[("P", "3")])


class Screens(unittest.TestCase):
    def shown(self, plant, accident):
        return run_case(basis_case(plant, accident), "basis")["shown"]

    def test_example_lines(self):
        crd = self.shown("B", 1)
        self.assertEqual(crd["basis.1.kr85"], "Kr 85    5.77E-003 uCi/cc")
        self.assertEqual(crd["basis.1.i131"], "I  131  6.88E-004 uCi/cc")
        self.assertEqual(self.shown("B", 3)["basis.1.xe135m"], "Xe 135m   1.85E-007 uCi/cc")

    def test_titles_and_headings(self):
        for plant, acc, title, iodine in [
                ("B", 1, " CONTROL ROD DROP (ELEVATED RELEASE)", "       Radioiodine Nuclides"),
                ("B", 2, "REFUELING ACCIDENT (ELEVATED RELEASE)", "Radioiodine Nuclides"),
                ("B", 5, "STEAMLINE BREAK (GROUND RELEASE)", "RADIOIODINE NUCLIDES"),
                ("P", 1, " CONTROL ROD DROP", "       Radioiodine Nuclides"),
                ("P", 3, "     LOSS OF COOLANT ACCIDENT", "RADIOIODINE NUCLIDES"),
                ("P", 4, "  STEAMLINE BREAK", "RADIOIODINE NUCLIDES")]:
            s = self.shown(plant, acc)
            self.assertEqual((s["basis.1.title"], s["basis.1.iodine_heading"]), (title, iodine))

    def test_every_screen_shows_thirteen_nuclides(self):
        for plant, acc in T.BASIS_SCREENS:
            s = self.shown(plant, int(acc))
            lines = [s[f"basis.1.{n}"] for n in T.NOBLE + T.IODINE]
            self.assertTrue(all(line.endswith(" uCi/cc") for line in lines), (plant, acc))


if __name__ == "__main__":
    unittest.main()
