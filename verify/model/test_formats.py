"""Number formats and typed entry, against the system's own examples."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from f32 import f32, c, mul, div, Fault  # noqa: E402
from basicfmt import plain, using_exp, using_fixed, hours_text, parse_typed, val, cint  # noqa: E402
from tables import HOURS_SHOWN_MAX as HOURS  # noqa: E402


class Plain(unittest.TestCase):
    def test_examples(self):
        for v, s in [(0.5, " .5 "), (-3.61, "-3.61 "), (44.7, " 44.7 "), (0, " 0 "),
                     (132000, " 132000 "), (2.35e7, " 2.35E+07 "), (0.001, " .001 "),
                     (0.00001, " .00001 "), (0.0000001, " .0000001 "), (1.5e-7, " 1.5E-07 "),
                     (1e-8, " 1E-08 "), (2.5e-10, " 2.5E-10 "), (12345678, " 1.234568E+07 ")]:
            self.assertEqual(plain(f32(v)), s, v)

    def test_float32_values(self):
        self.assertEqual(plain(mul(c(100), c(0.447))), " 44.7 ")
        self.assertEqual(plain(f32(1234567)), " 1234567 ")
        self.assertEqual(plain(f32(9999999.5)), " 1E+07 ")
        self.assertEqual(plain(f32(-0.25)), "-.25 ")


class Using(unittest.TestCase):
    def test_exp1(self):
        self.assertEqual(using_exp(f32(0.0199)), " 1.99E-02")
        self.assertEqual(using_exp(0.0), " 0.00E+00")
        self.assertEqual(using_exp(f32(-0.5)), "-5.00E-01")
        self.assertEqual(using_exp(f32(9.996)), " 1.00E+01")  # round-up raises the exponent
        self.assertEqual(using_exp(f32(100)), " 1.00E+02")
        self.assertEqual(using_exp(f32(1.5e-45)), " 1.40E-45")

    def test_exp2(self):
        self.assertEqual(using_exp(f32(0.0001235), 2), " 12.35E-05")
        self.assertEqual(using_exp(f32(3.0e-9), 2), " 30.00E-10")
        self.assertEqual(using_exp(f32(99.996), 2), " 10.00E+01")
        self.assertEqual(using_exp(f32(-2.004), 2), "-20.04E-01")

    def test_half_away_after_seven_digits(self):
        self.assertEqual(using_fixed(f32(2.675), 2, 2), " 2.68")  # 2.674999952 -> 2.675000
        self.assertEqual(using_fixed(f32(0.125), 1, 2), "0.13")
        self.assertEqual(using_exp(f32(1.125)), " 1.13E+00")

    def test_fixed(self):
        self.assertEqual(using_fixed(f32(0.02), 2, 2), " 0.02")
        self.assertEqual(using_fixed(f32(50), 2, 2), "50.00")
        self.assertEqual(using_fixed(f32(100), 2, 2), "%100.00")
        self.assertEqual(using_fixed(100, 2, 0), "%100")
        self.assertEqual(using_fixed(5, 2, 0), " 5")
        self.assertEqual(using_fixed(f32(2), 2, 1), " 2.0")
        self.assertEqual(using_fixed(f32(0.003), 2, 1), " 0.0")

    def test_hours(self):
        self.assertEqual(hours_text(f32(99), f32(1000 / 99), HOURS), "99.00")
        self.assertEqual(hours_text(f32(99.01), 1.0, HOURS), "> 99")
        self.assertEqual(hours_text(f32(100), f32(10), HOURS), "> 99")
        self.assertEqual(hours_text(None, 0.0, HOURS), "> 99")
        self.assertEqual(hours_text(div(c(1000), c(20)), c(20), HOURS), "50.00")
        # a negative rate (negative typed flow) never reaches the guide
        self.assertEqual(hours_text(div(c(1000), c(-0.0002)), c(-0.0002), HOURS), "> 99")


class Typed(unittest.TestCase):
    def test_numbers(self):
        for t, v in [("1 000", 1000), ("+5", 5), ("-3.61", -3.61), (".5", 0.5),
                     ("5E-10", 5e-10), (".0000000005", 5e-10), ("1D3", 1000), ("&H10", 16),
                     ("", 0), ("  7  ", 7)]:
            self.assertEqual(parse_typed(t), f32(v), t)

    def test_not_numbers(self):
        for t in ["abc", "12abc", "1,000", "1E39", "-", ".", "1E", "2D+", "1.2.3"]:
            self.assertIsNone(parse_typed(t), t)

    def test_val_cint(self):
        self.assertEqual(val("12:30"), 12)
        self.assertEqual(val(""), 0)
        self.assertEqual(val(":5"), 0)
        self.assertEqual(val("05"), 5)
        self.assertEqual(val("1E"), 1)
        self.assertEqual(cint(2.5), 3)
        self.assertEqual(cint(-2.5), -3)
        self.assertEqual(cint(31.49), 31)


class Float32(unittest.TestCase):
    def test_rounding(self):
        self.assertNotEqual(f32(-3.61), -3.61)
        self.assertTrue(f32(-3.61) > -3.61)  # as floats -3.61 lies above the double
        self.assertTrue(f32(2.1) < 2.1)

    def test_fault(self):
        with self.assertRaises(Fault):
            div(c(1), 0.0)


if __name__ == "__main__":
    unittest.main()
