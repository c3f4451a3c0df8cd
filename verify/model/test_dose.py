"""Hand-computed doses against the model (the system's own worked numbers)."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from f32 import f32, c, mul, div, add, sub, pow_  # noqa: E402
from basicfmt import using_exp  # noqa: E402
from torvex import run_case  # noqa: E402

START = {"date": "06-15-1990", "time": "15:00", "monitor": "monochrome", "printer": False}
MET_D10 = {"wind_direction_100m": 270, "wind_direction_10m": 270, "wind_speed_100m": 10,
           "wind_speed_10m": 10, "stability_method": 1, "elevated_title": "D",
           "ground_same": True}


def case(source, **step):
    s = {"met": dict(MET_D10), "source": source}
    s.update(step)
    return {"start": dict(START), "step": [s]}


class WorkedExample(unittest.TestCase):
    def test_hand(self):
        # x = 100 (thousand cfm): F = -17 + 9.47 + 15 - 6 + 0.95 = 2.42
        x = c(100)
        F = add(mul(c(-0.17), x), c(9.47))
        F = add(F, mul(c(0.0015), mul(x, x)))
        F = sub(F, mul(c(6E-6), mul(mul(x, x), x)))
        F = add(F, mul(c(9.5E-9), mul(mul(mul(x, x), x), x)))
        self.assertAlmostEqual(F, 2.42, places=5)
        Q = div(mul(mul(c(150), c(1E-6)), c(1000)), F)  # about 0.0620 Ci/s
        self.assertAlmostEqual(Q, 0.0619835, places=6)
        D = div(c(2.71E-6), mul(c(10), c(0.447)))       # about 6.063E-7
        wb = mul(mul(D, Q), c(530000))                  # about 1.99E-2 mrem/h
        self.assertEqual(using_exp(wb), " 1.99E-02")
        self.assertEqual(using_exp(mul(wb, c(400))), " 7.97E+00")
        self.assertEqual(using_exp(mul(wb, c(2))), " 3.98E-02")
        self.assertEqual(using_exp(mul(mul(wb, c(400)), c(2))), " 1.59E+01")

    def test_model(self):
        src = {"method": "elevated", "stack_location": 1, "monitor_value": 1000,
               "stack_flowrate": 100000, "conversion_factor": 150, "shutdown_choice": "1"}
        r = run_case(case(src), "we")["shown"]
        self.assertEqual(r["proj.1.wb_rate.1mi"], " 1.99E-02")
        self.assertEqual(r["proj.1.thyroid_rate.1mi"], " 7.97E+00")
        self.assertEqual(r["proj.1.wb_dose.1mi"], " 3.98E-02")
        self.assertEqual(r["proj.1.thyroid_dose.1mi"], " 1.59E+01")
        self.assertEqual(r["proj.1.hours_wb.1mi"], "> 99")
        self.assertEqual(r["proj.1.wb_rate.0.3mi"], " 6.69E-08")


class Others(unittest.TestCase):
    def test_steamline_source_terms(self):
        self.assertAlmostEqual(mul(c(3.069496E-5), c(23500000)), 721.33, places=2)
        self.assertAlmostEqual(mul(c(2.09891E-3), c(23500000)), 49324.4, places=1)
        self.assertAlmostEqual(mul(c(2.003913E-2), c(132000)), 2645.17, places=2)
        self.assertAlmostEqual(mul(c(1.374143), c(132000)), 181386.9, places=1)

    def test_field_air_sample(self):
        src = {"method": "field", "monitoring_method": 1, "net_counts": 1000,
               "efficiency": 25, "shutdown_choice": "1", "distance": 1,
               "exposure_time": 2, "release_type": 2}
        r = run_case(case(src), "f")["shown"]
        self.assertEqual(r["field.1.air_concentration"], " 30.00E-10")
        self.assertEqual(r["field.1.wb_rate"], " 50.10E-04")
        self.assertEqual(r["field.1.wb_dose"], " 10.02E-06")
        self.assertEqual(r["field.1.thyroid_rate"], " 20.04E-01")
        self.assertEqual(r["proj.1.thyroid_rate.1mi"], " 0.00E+00")
        self.assertEqual(r["proj.1.flow"], "N/A")

    def test_offcenterline(self):
        k = div(c(1609), c(2200))
        f = pow_(c(2.7183), mul(c(-0.5), mul(k, k)))
        self.assertAlmostEqual(mul(f, c(100)), 76.5, places=1)
        k = div(c(4827), c(2200))
        f = pow_(c(2.7183), mul(c(-0.5), mul(k, k)))
        self.assertAlmostEqual(mul(f, c(100)), 9.0, places=1)

    def test_pass(self):
        conc = div(pow_(c(10), mul(div(c(0), c(179)), c(7))), c(259))
        self.assertAlmostEqual(conc, 3.861e-3, places=6)
        conc = div(pow_(c(10), mul(div(c(179), c(179)), c(7))), c(259))
        self.assertAlmostEqual(conc, 38610.04, places=1)

    def test_wind_150_refused(self):
        cs = case({"method": "design-basis", "plant": "B", "accident": 1})
        cs["step"][0]["met"]["wind_speed_100m"] = 150
        r = run_case(cs, "w")
        self.assertEqual(r["refused"], {"field": "step.1.met.wind_speed_100m",
                                        "range": "0 to 100"})

    def test_zero_wind_fault(self):
        cs = case({"method": "design-basis", "plant": "B", "accident": 1})
        cs["step"][0]["met"]["wind_speed_100m"] = 0
        r = run_case(cs, "z")["shown"]
        self.assertEqual(r["error.message"], "A VALUE ENTERED HAS CAUSED AN INVALID CALCULATION.")
        self.assertNotIn("proj.1.wb_rate.1mi", r)

    def test_pwr_loca_is_a_ground_release(self):
        r = run_case(case({"method": "design-basis", "plant": "P", "accident": 3}), "l")["shown"]
        self.assertEqual(r["proj.1.title"],
                         "    OFFSITE DOSE PROJECTION FOR GROUND RELEASE USING DESIGN BASIS")
        self.assertEqual(r["proj.1.flow"], " 1250 ")

    def test_grid_values_below_the_smallest_single_are_zero(self):
        # 2.5 miles off at 1 mile: factor about 5E-34, times a dose of about 6E-9
        cs = case({"method": "design-basis", "plant": "B", "accident": 1},
                  offcenterline={"whole_body": True})
        cs["step"][0]["met"].update(elevated_title="F", wind_speed_100m=2)
        r = run_case(cs, "g")["shown"]
        self.assertEqual(r["offax.1.wb.row2.col2"], " 0.00E+00")
        self.assertNotEqual(r["offax.1.wb.row2.col3"], " 0.00E+00")

    def test_overflow_ends_like_a_division_by_zero(self):
        src = {"method": "elevated", "stack_location": 1, "monitor_value": 1000,
               "stack_flowrate": 3e38, "conversion_factor": 150, "shutdown_choice": "1"}
        r = run_case(case(src), "o")["shown"]
        self.assertEqual(r["error.program"], "TX_PROJ")
        self.assertEqual(r["error.message"], "A VALUE ENTERED HAS CAUSED AN INVALID CALCULATION.")

    def test_calm_ground_wind_ends_the_back_calculation(self):
        src = {"method": "field", "monitoring_method": 2, "distance": 2, "dose_rate": 500,
               "shutdown_choice": "2", "release_type": 1}
        cs = case(src)
        cs["step"][0]["met"]["wind_speed_10m"] = 0
        r = run_case(cs, "c")["shown"]
        self.assertEqual(r["error.program"], "TX_FIELD")
        self.assertNotIn("field.1.source_strength", r)


class Corrections(unittest.TestCase):
    """Each level shows the method its class came from; the other level is unchanged."""

    def test_each_correction_against_each_method(self):
        methods = {
            1: {"stability_method": 1, "elevated_title": "D", "ground_same": True},
            2: {"stability_method": 2, "delta_t_100m": -2.0, "delta_t_50m": -0.5},
            3: {"stability_method": 3, "sigma_100m": 10, "sigma_10m": 15},
        }
        # correction item -> (level key suffix, method it brings, value, class shown)
        items = {1: ("100m", "delta_t", -4.0, " A/EXTREMELY UNSTABLE"),
                 2: ("50m", "delta_t", 3.0, "   G/EXTREMELY STABLE"),
                 7: ("100m", "sigma", 25, " A/EXTREMELY UNSTABLE"),
                 8: ("10m", "sigma", 1, "   G/EXTREMELY STABLE")}
        level_keys = {"100m": ("delta_t_100m", "sigma_100m", "elevated_class"),
                      "ground": ("delta_t_50m", "sigma_10m", "ground_class")}
        for m, met in methods.items():
            for item, (lvl, brings, value, label) in items.items():
                with self.subTest(method=m, item=item):
                    cs = case({"method": "design-basis", "plant": "B", "accident": 1})
                    base = {k: v for k, v in MET_D10.items()
                            if k not in ("stability_method", "elevated_title", "ground_same")}
                    cs["step"][0]["met"] = dict(base, **met,
                                                correction=[{"item": item, "value": value}])
                    plain_run = case({"method": "design-basis", "plant": "B", "accident": 1})
                    plain_run["step"][0]["met"] = dict(base, **met)
                    r = run_case(cs, "c")["shown"]
                    before = run_case(plain_run, "p")["shown"]
                    side = "100m" if lvl == "100m" else "ground"
                    other = "ground" if side == "100m" else "100m"
                    dt_key, sd_key, cls_key = level_keys[side]
                    shown, hidden = (dt_key, sd_key) if brings == "delta_t" else (sd_key, dt_key)
                    self.assertNotEqual(r[f"met.1.{shown}"], "N/A")
                    self.assertEqual(r[f"met.1.{hidden}"], "N/A")
                    self.assertEqual(r[f"met.1.{cls_key}"], label)
                    for k in level_keys[other]:
                        self.assertEqual(r[f"met.1.{k}"], before[f"met.1.{k}"])


class PlumeDisplay(unittest.TestCase):
    def plume(self, start, clock, source=None):
        src = source or {"method": "ground", "total_air_concentration": 1e-6,
                         "release_flow_rate": 1000}
        cs = case(src, plume={"start_time": start, "clock": clock})
        cs["step"][0]["met"]["wind_speed_10m"] = 4
        return run_case(cs, "t")["shown"]

    def test_start_across_midnight(self):
        # elapsed 1 hour either way: 32 dots from column 2
        self.assertEqual(self.plume("00:30", "23:30")["track.1.plume_columns.0"], "2-33")
        self.assertEqual(self.plume("23:00", "00:00")["track.1.plume_columns.0"], "2-33")
        # exactly 12 hours is the same day: long over, nothing on the row
        self.assertEqual(self.plume("03:00", "15:00")["track.1.plume_columns.0"], "none")

    def test_display_follows_the_projected_height(self):
        air = {"method": "elevated", "stack_location": 3, "stack_air_concentration": 1e-3,
               "stack_flowrate": 100000}
        r = self.plume("14:00", "15:00", air)
        self.assertEqual(r["proj.1.title"], "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE")
        self.assertEqual(r["track.1.title"], "ELEVATED RELEASE PLUME LOCATION DISPLAY")
        self.assertEqual(r["track.1.wind_speed"], " 10 ")


if __name__ == "__main__":
    unittest.main()
