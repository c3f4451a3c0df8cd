#!/usr/bin/env python3
"""Write the reference case files verify/cases/*.toml and verify/cases/refused/*.toml.

The cases are plain hand-readable TOML (see verify/CASE_FORMAT.md); this script only
keeps them consistent. Run it from anywhere: python3 verify/make_cases.py
"""

import copy
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CASES = os.path.join(HERE, "cases")
REFUSED = os.path.join(CASES, "refused")


def tv(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, int):
        return str(v)
    if isinstance(v, float):
        r = repr(v)
        return r if ("e" in r or "." in r or "inf" in r) else r + ".0"
    if isinstance(v, str):
        return json.dumps(v, ensure_ascii=False)
    if isinstance(v, list):
        return "[" + ", ".join(tv(x) for x in v) + "]"
    raise TypeError(v)


def scalars(d, out):
    for k, v in d.items():
        if not isinstance(v, dict) and not (isinstance(v, list) and v and isinstance(v[0], dict)):
            out.append(f"{k} = {tv(v)}")


def emit(case):
    out = ["format = 1", f"name = {tv(case['name'])}", f"summary = {tv(case['summary'])}", ""]
    out.append("[start]")
    scalars(case["start"], out)
    for st in case["step"]:
        out += ["", "[[step]]"]
        scalars(st, out)
        for sec in ("met", "source", "duration", "offcenterline", "plume"):
            if sec not in st:
                continue
            out.append(f"[step.{sec}]")
            scalars(st[sec], out)
            if sec == "met":
                for cr in st["met"].get("correction", []):
                    out.append("[[step.met.correction]]")
                    scalars(cr, out)
            if sec == "source" and "mix" in st["source"]:
                out.append("[step.source.mix]")
                scalars(st["source"]["mix"], out)
    if "expect" in case:
        out += ["", "[expect]"]
        scalars(case["expect"], out)
    return "\n".join(out) + "\n"


START = {"date": "06-15-1990", "time": "15:00", "monitor": "monochrome", "printer": False}
START_C = {"date": "12/25/90", "time": "9:15", "monitor": "colour", "printer": True}


def met_title(e, g=None, d100=270, d10=270, s100=10, s10=5):
    m = {"wind_direction_100m": d100, "wind_direction_10m": d10, "wind_speed_100m": s100,
         "wind_speed_10m": s10, "stability_method": 1, "elevated_title": e}
    if g is None or g == e:
        m["ground_same"] = True
    else:
        m["ground_same"] = False
        m["ground_title"] = g
    return m


def met_dt(dt100, dt50, d100=225, d10=200, s100=8, s10=4):
    return {"wind_direction_100m": d100, "wind_direction_10m": d10, "wind_speed_100m": s100,
            "wind_speed_10m": s10, "stability_method": 2, "delta_t_100m": dt100,
            "delta_t_50m": dt50}


def met_sd(sd100, sd10, d100=45, d10=30, s100=12, s10=6):
    return {"wind_direction_100m": d100, "wind_direction_10m": d10, "wind_speed_100m": s100,
            "wind_speed_10m": s10, "stability_method": 3, "sigma_100m": sd100,
            "sigma_10m": sd10}


MIX = {"kr85": 5.77e-3, "kr85m": 6.92e-3, "kr87": 1.13e-2, "kr88": 1.6e-2, "xe133": 2.95e-2,
       "xe133m": 6.88e-4, "xe135": 2.86e-2, "xe135m": 4.55e-4, "i131": 6.88e-4,
       "i132": 1.01e-3, "i133": 1.21e-3, "i134": 9.21e-4, "i135": 1.2e-3}
MIX_NO_I = {k: v for k, v in MIX.items() if not k.startswith("i")}
T_NOBLE = ["kr85", "kr85m", "kr87", "kr88", "xe133", "xe133m", "xe135", "xe135m"]
T_IODINE = ["i131", "i132", "i133", "i134", "i135"]

ALL = []


def case(name, summary, steps, start=START, expect=None, refused=False):
    c = {"name": name, "summary": summary, "start": copy.deepcopy(start),
         "step": copy.deepcopy(steps)}
    if expect:
        c["expect"] = expect
    ALL.append((c, refused))
    return c


def mon(loc=1, counts=1000, flow=100000, cf=150, sd="1", fans=None):
    s = {"method": "elevated", "stack_location": loc, "monitor_value": counts}
    if fans is None:
        s["stack_flowrate"] = flow
    else:
        s["fans"] = fans
    s["conversion_factor"] = cf
    s["shutdown_choice"] = sd
    return s


def db(plant, acc):
    return {"method": "design-basis", "plant": plant, "accident": acc}


def build():
    W = met_title("D")
    # --- elevated methods ------------------------------------------------------------
    case("worked-example",
         "Stack monitor ch. A 1000 c/s, 100000 cfm, CF 150, 0 h (K 530000), class D, 10 mph at 100 m, 2 h",
         [{"met": met_title("D", d10=265), "source": mon()}])
    case("elev-chB-fans-all-on", "Channel B 5000 c/s, all ten fans on (405200 cfm), CF 400, 12.5 h, dT class, 1 h 30 min",
         [{"met": met_dt(-1.5, 0.5), "source": mon(2, 5000, cf=400, sd="7", fans=[True] * 10),
           "duration": {"hours": 1, "minutes": 30}}])
    case("elev-chA-fans-none", "Channel A 1E6 c/s (bound), every fan off (0 cfm, F = 38.27), CF 150, 3.5 h",
         [{"met": met_title("B"), "source": mon(1, 1000000, sd="4", fans=[False] * 10)}])
    case("elev-chA-fans-mixed", "Channel A 2500 c/s, fans Rx 1, Turbine 2, Decon 1 on (177500 cfm), CF 120, 1.5 h, class F",
         [{"met": met_title("F", s100=3), "source": mon(1, 2500, cf=120, sd="2",
                                                         fans=[True, False, False, True, False, False, False, False, True, False])}])
    case("elev-flow-60000-cubic", "Channel A 1000 c/s, 60000 cfm (x = 60: cubic, F about 2.75), CF 150, 2.5 h",
         [{"met": W, "source": mon(1, 1000, 60000, sd="3")}])
    case("elev-flow-60001-quartic", "Channel B 1000 c/s, 60001 cfm (quartic, F about 3.50), CF 150, 2.5 h",
         [{"met": W, "source": mon(2, 1000, 60001, sd="3")}])
    case("elev-negative-cf", "Channel A 800 c/s, 150000 cfm, CF -150 (no lower bound): negative rates, 4.5 h",
         [{"met": met_title("C", s100=15), "source": mon(1, 800, 150000, -150, "5")}])
    case("elev-chA-shutdown-6", "Channel A 300 c/s, 90000 cfm, CF 149.5, 6.5 h, class E, duration 10 h (bound)",
         [{"met": met_title("E", s100=4), "source": mon(1, 300, 90000, 149.5, "6"),
           "duration": {"hours": 10, "minutes": 0}}])
    case("elev-air-sample", "Stack air sample 1E-3 uCi/cc, 100000 cfm, K 316000, sigma class, 0 h 90 min",
         [{"met": met_sd(10, 15), "source": {"method": "elevated", "stack_location": 3,
                                             "stack_air_concentration": 1e-3, "stack_flowrate": 100000},
           "duration": {"hours": 0, "minutes": 90}}])
    case("elev-air-sample-1e6", "Stack air sample 1E6 uCi/cc (bound), fans all on, class A",
         [{"met": met_title("A", s100=20), "source": {"method": "elevated", "stack_location": 3,
                                                     "stack_air_concentration": 1000000,
                                                     "fans": [True] * 10}}])
    case("elev-manual-mix", "Stack manual isotopic mix (control-rod-drop concentrations), 132000 cfm, class D",
         [{"met": W, "source": {"method": "elevated", "stack_location": 3, "mix": MIX,
                                "stack_flowrate": 132000}}])
    case("elev-manual-mix-no-iodine", "Stack manual mix without radioiodines: thyroid 0, hours > 99",
         [{"met": met_title("F", s100=2), "source": {"method": "elevated", "stack_location": 3,
                                                     "mix": MIX_NO_I, "stack_flowrate": 50000}}])
    case("elev-manual-xe133", "Stack manual mix Xe 133 = 1E-3 only (N = 31.8), 100000 cfm",
         [{"met": W, "source": {"method": "elevated", "stack_location": 3,
                                "mix": {"xe133": 1e-3}, "stack_flowrate": 100000}}])
    case("elev-pass-0", "PASS reading 0 (1/259 uCi/cc), 100000 cfm, K 316000",
         [{"met": W, "source": {"method": "elevated", "stack_location": 4, "pass_value": 0,
                                "stack_flowrate": 100000}}])
    case("elev-pass-179", "PASS reading 179 (1E7/259 uCi/cc), 1000 cfm, class G at 1 mph",
         [{"met": met_title("G", s100=1), "source": {"method": "elevated", "stack_location": 4,
                                                     "pass_value": 179, "stack_flowrate": 1000}}])
    case("elev-pass-255", "PASS reading 255 (bound), 100000 cfm, class C",
         [{"met": met_title("C"), "source": {"method": "elevated", "stack_location": 4,
                                             "pass_value": 255, "stack_flowrate": 100000}}])
    case("elev-pass-typed-text", "PASS reading typed as \" 1 2 7 \" (blanks skipped = 127), fans Rx 1 and 2",
         [{"met": met_title("B", s100=6), "source": {"method": "elevated", "stack_location": 4,
                                                     "pass_value": " 1 2 7 ",
                                                     "fans": [True, True] + [False] * 8}}])
    # --- ground methods --------------------------------------------------------------
    case("ground-conc", "Ground total concentration 5E-10 uCi/cc, 2000 cfm, K 316000, class D, 5 mph",
         [{"met": W, "source": {"method": "ground", "total_air_concentration": 5e-10,
                                "release_flow_rate": 2000}}])
    case("ground-conc-2e-20", "Ground concentration 2E-20 (just above the bound), 1E6 cfm",
         [{"met": met_title("E", "F", s10=2), "source": {"method": "ground",
                                                        "total_air_concentration": 2e-20,
                                                        "release_flow_rate": 1000000}}])
    case("ground-conc-typed", "Ground concentration typed \".0000000005\", 20000 cfm, class G, 1 mph, 45 min",
         [{"met": met_title("G", s10=1), "source": {"method": "ground",
                                                     "total_air_concentration": ".0000000005",
                                                     "release_flow_rate": 20000},
           "duration": {"hours": 0, "minutes": 45}}])
    case("ground-conc-high", "Ground concentration 1E-4, 5000 cfm, class F at 1 mph: hours to PAG shown",
         [{"met": met_title("F", s10=1), "source": {"method": "ground",
                                                     "total_air_concentration": 1e-4,
                                                     "release_flow_rate": 5000}}])
    case("ground-negative-flow", "Ground concentration 1E-3, flow -1000 cfm: negative rates and hours",
         [{"met": W, "source": {"method": "ground", "total_air_concentration": 1e-3,
                                "release_flow_rate": -1000}}])
    case("ground-manual-mix", "Ground manual mix (LOCA ground concentrations), 1250 cfm, class E",
         [{"met": met_title("E", s10=3), "source": {"method": "ground", "mix": {
             "kr85": 2.57e-4, "kr85m": 3.08e-4, "kr87": 5.02e-4, "kr88": 7.11e-4,
             "xe133": 1.31e-3, "xe133m": 3.06e-5, "xe135": 1.27e-3, "xe135m": 2.03e-5,
             "i131": 3.06e-5, "i132": 4.5e-5, "i133": 5.38e-5, "i134": 4.1e-5, "i135": 5.34e-5},
             "release_flow_rate": 1250}}])
    case("ground-manual-i131", "Ground manual mix I 131 = 1E-6 only (I = 1840), 10000 cfm",
         [{"met": W, "source": {"method": "ground", "mix": {"i131": 1e-6},
                                "release_flow_rate": 10000}}])
    # --- design basis: every accident of both plants ---------------------------------
    acc_b = {1: "control rod drop", 2: "refueling", 3: "LOCA drywell elevated",
             4: "LOCA drywell ground", 5: "steamline break (0.003 h)"}
    acc_p = {1: "control rod drop", 2: "refueling", 3: "LOCA (ground values, projected as a ground release)",
             4: "steamline break (2 h, ground)"}
    mets = [met_title("D"), met_dt(-3.0, -1.0), met_sd(5, 20), met_title("F", "G", s100=3, s10=2),
            met_title("A", "B", s100=25, s10=12)]
    for a, t in acc_b.items():
        case(f"basis-bwr-{a}", f"Design basis BWR {a}: {t}",
             [{"met": mets[a - 1], "source": db("B", a)}])
    for a, t in acc_p.items():
        case(f"basis-pwr-{a}", f"Design basis PWR {a}: {t}",
             [{"met": mets[a], "source": db("P", a)}])
    # --- field monitoring ------------------------------------------------------------
    air = {"method": "field", "monitoring_method": 1, "net_counts": 1000, "efficiency": 25,
           "shutdown_choice": "1", "distance": 1, "exposure_time": 2, "release_type": 2}
    case("field-air-ground", "Field air sample 1000 cpm, 25 %, 0 h, 1 mile, 2 h, ground release",
         [{"met": W, "source": air}])
    a2 = dict(air, release_type=1, distance=0.5, shutdown_choice="3", net_counts=25000,
              exposure_time=1.5)
    case("field-air-elevated", "Field air sample 25000 cpm, 25 %, 2.5 h, 0.5 mile (class 0), 1.5 h, elevated",
         [{"met": met_dt(-2.0, -0.5), "source": a2}])
    a3 = dict(air, net_counts=1e20, efficiency=50, distance=10, shutdown_choice="7",
              exposure_time=3, release_type=1)
    case("field-air-bounds", "Field air sample 1E20 cpm (bound), 50 % (bound), 10 miles (bound), 12.5 h",
         [{"met": met_title("B"), "source": a3}])
    surv = {"method": "field", "monitoring_method": 2, "distance": 2, "dose_rate": 500,
            "shutdown_choice": "2", "duration": 1.5, "release_type": 2}
    case("field-survey-ground", "Field area survey 2 miles, 500 mrem/h, 1.5 h after shutdown, duration 1.5 h, ground",
         [{"met": W, "source": surv}])
    s2 = {k: v for k, v in surv.items() if k != "duration"}
    s2.update(release_type=1, distance=5.7, dose_rate=1.01, shutdown_choice="5")
    case("field-survey-elevated", "Field area survey 5.7 miles (class 6), 1.01 mrem/h, duration not known (2 h), elevated",
         [{"met": met_sd(8, 3), "source": s2}])
    s3 = dict(surv, distance=5.8, dose_rate=2000, duration=10, shutdown_choice="6")
    case("field-survey-5.8mi", "Field area survey 5.8 miles (class 7), 2000 mrem/h, duration 10 h (bound)",
         [{"met": met_title("E"), "source": s3}])
    for d, k in ((0.505, 1), (1.05, 2), (2.5, 3), (3.5, 4), (4.5, 5)):
        case(f"field-survey-dist-{d}", f"Field area survey at {d} miles (distance class {k}), 100 mrem/h",
             [{"met": met_title("C"), "source": dict(surv, distance=d, dose_rate=100)}])
    case("field-via-ground", "Ground dialogue N, N, then field team data Y: area survey 1 mile, 300 mrem/h, elevated",
         [{"met": W, "source": {"method": "field", "via": "ground", "monitoring_method": 2,
                                "distance": 1, "dose_rate": 300, "shutdown_choice": "1",
                                "release_type": 1}}])
    # --- recalculations --------------------------------------------------------------
    case("recalc-all-four",
         "Monitor ch. A; recalc 2 new meteorology; recalc 3 PWR CRD; recalc 4 ground conc; recalc 1 field air sample",
         [{"met": W, "source": mon()},
          {"recalc": 2, "met": met_title("F", s100=4, d100=10)},
          {"recalc": 3, "source": db("P", 1)},
          {"recalc": 4, "source": {"method": "ground", "total_air_concentration": 1e-6,
                                   "release_flow_rate": 3000},
           "duration": {"hours": 3, "minutes": 15}},
          {"recalc": 1, "met": met_sd(25, 2.09, d100=100, d10=95), "source": air}])
    case("recalc-field-same-source", "Field area survey (elevated), then recalc 2 with new meteorology: TX_FIELD recomputes",
         [{"met": W, "source": dict(surv, release_type=1)},
          {"recalc": 2, "met": met_title("B", s100=20, d100=180)}])
    case("recalc-mix-same-source", "Stack manual mix, then recalc 2 (new class and wind) with the kept sums",
         [{"met": W, "source": {"method": "elevated", "stack_location": 3, "mix": MIX,
                                "stack_flowrate": 132000}},
          {"recalc": 2, "met": met_dt(5.0, 2.0, s100=3)}])
    case("recalc-basis-same-source", "BWR steamline break, then recalc 2: the 0.003 h duration stands",
         [{"met": W, "source": db("B", 5)},
          {"recalc": 2, "met": met_title("F", "F", s10=2)}])
    case("recalc-ground-mix-then-monitor", "Ground manual mix, recalc 2, then recalc 4 channel B with fans",
         [{"met": W, "source": {"method": "ground", "mix": {"xe133": 1e-3, "i131": 1e-6},
                                "release_flow_rate": 2000}},
          {"recalc": 2, "met": met_title("G", s10=1)},
          {"recalc": 4, "source": mon(2, 700, cf=155, sd="2", fans=[True, True, True, True] + [False] * 6)}])
    # --- stability class bounds and sectors ------------------------------------------
    for dt, lab in ((-3.61, "A"), (-3.60, "B"), (-3.24, "B"), (-2.9, "C"), (-2.86, "C"),
                    (-0.96, "D"), (2.84, "E"), (7.58, "F"), (7.59, "G"), (-6, "A"), (10, "G")):
        case(f"class-dt100-{dt}", f"dT 100-10 = {dt} gives elevated class {lab}",
             [{"met": met_dt(dt, 0.0), "source": db("B", 1)}])
    for dt, lab in ((-1.22, "A"), (-1.1, "B"), (-0.97, "C (SLIGHTY label)"), (-0.33, "D"),
                    (0.95, "E"), (2.55, "F"), (2.56, "G"), (-4, "A"), (5, "G")):
        case(f"class-dt50-{dt}", f"dT 50-10 = {dt} gives ground class {lab}",
             [{"met": met_dt(0.0, dt), "source": db("B", 4)}])
    for sd, lab in ((22.5, "A"), (17.5, "B"), (12.5, "C"), (7.5, "D"), (3.8, "E"), (2.1, "F"),
                    (2.09, "G"), (32, "A"), (0, "G")):
        case(f"class-sigma-{sd}", f"sigma = {sd} gives class {lab} at both levels",
             [{"met": met_sd(sd, sd), "source": db("P", 4)}])
    for frm, to in ((191, "11 -> N"), (191.5, "11.5 -> NNE"), (169, "349 -> NNW"),
                    (169.5, "349.5 -> N"), (180, "360 -> N"), (0, "180 -> S"), (360, "180 -> S"),
                    (90, "270 -> W"), (270, "90 -> E")):
        case(f"sector-from-{frm}", f"Wind from {frm} at both levels: to {to}",
             [{"met": met_title("D", d100=frm, d10=frm), "source": db("B", 2)}])
    case("wind-100mph", "Wind speeds 100 mph (bound, 44.7 m/s) at both levels, ground concentration",
         [{"met": met_title("D", s100=100, s10=100), "source": {
             "method": "ground", "total_air_concentration": 1e-3, "release_flow_rate": 10000}}])
    case("wind-0-other-level", "10 m wind 0 mph with an elevated release: accepted, no fault",
         [{"met": met_title("D", s10=0), "source": mon()}])
    case("wind-typed-texts", "Typed texts: direction \"+90\", speed \"1D1\" (10), speed \"&H5\" (5)",
         [{"met": met_title("D", d100="+90", s100="1D1", s10="&H5"), "source": mon()}])
    corr = met_title("D")
    corr["correction"] = [{"item": 3, "value": 20}, {"item": 5, "value": 45},
                          {"item": 1, "value": -4.0}, {"item": 6, "value": 315}]
    case("met-corrections", "Summary corrections: speed 100 m 20, direction 100 m 45, dT100 -4 (class A, shown for 100 m), direction 10 m 315",
         [{"met": corr, "source": mon()}])
    corr_title = met_title("D")
    corr_title["correction"] = [{"item": 7, "value": 20}, {"item": 2, "value": -1.0}]
    case("met-corr-title", "Title D, then sigma 100 m 20 (B) and dT 50 m -1 (C): each level shows its new method",
         [{"met": corr_title, "source": db("B", 1)}])
    corr_dt = met_dt(-2.0, -0.5)
    corr_dt["correction"] = [{"item": 7, "value": 5}, {"item": 8, "value": 25},
                             {"item": 1, "value": -3.0}]
    case("met-corr-dt", "dT method, sigma 100 m 5, sigma 10 m 25, dT 100 m -3 again; recalc 2 by title: all N/A",
         [{"met": corr_dt, "source": db("B", 4)},
          {"recalc": 2, "met": met_title("E")}])
    corr_sd = met_sd(10, 15)
    corr_sd["correction"] = [{"item": 1, "value": 2.0}, {"item": 2, "value": 0.5}]
    case("met-corr-sigma", "Sigma method, then dT 100 m 2 (E) and dT 50 m 0.5 (E): both levels show dT",
         [{"met": corr_sd, "source": db("P", 1)}])
    # --- recalculations after field results -----------------------------------------
    case("recalc-field-air-same-source", "Field air sample (ground), then recalc 2: TX_FIELD recomputes, no field screen",
         [{"met": W, "source": air},
          {"recalc": 2, "met": met_title("E", s10=2)}])
    case("recalc-1-after-field", "Field area survey (elevated), then recalc 1 with a field air sample: asked again",
         [{"met": W, "source": dict(surv, release_type=1)},
          {"recalc": 1, "met": met_title("C"), "source": a2}])
    case("recalc-4-field-after-field", "Field air sample (ground), then recalc 4 field area survey (elevated)",
         [{"met": W, "source": air},
          {"recalc": 4, "source": dict(surv, release_type=1)}])
    case("recalc-3-after-field", "Field air sample (elevated), then recalc 3 BWR LOCA ground",
         [{"met": W, "source": a2},
          {"recalc": 3, "source": db("B", 4)}])
    case("recalc-field-then-ground-mix-plume",
         "Field air sample (elevated), then recalc 4 ground manual mix: ground-level plume display",
         [{"met": W, "source": a2, "plume": {"start_time": "14:00"}},
          {"recalc": 4, "source": {"method": "ground", "mix": {"xe133": 1e-3, "i131": 1e-6},
                                   "release_flow_rate": 2000},
           "plume": {"start_time": "14:00", "time_steps": 2}}])
    case("recalc-ground-conc-same-source", "Ground concentration, then recalc 2 (class F at 1 mph) with the kept rate",
         [{"met": W, "source": {"method": "ground", "total_air_concentration": 1e-4,
                                "release_flow_rate": 5000}},
          {"recalc": 2, "met": met_title("F", s10=1)}])
    case("recalc-pass-same-source", "PASS 179, then recalc 2 with a sigma class",
         [{"met": W, "source": {"method": "elevated", "stack_location": 4, "pass_value": 179,
                                "stack_flowrate": 1000}},
          {"recalc": 2, "met": met_sd(14, 4)}])
    # --- range bounds not met elsewhere ---------------------------------------------
    case("elev-chA-zero-counts", "Channel A 0 counts/s (bound): zero rates, hours > 99",
         [{"met": W, "source": mon(1, 0)}])
    case("field-survey-dist-0", "Field area survey at 0 miles (bound, distance class 0), 1.5 mrem/h",
         [{"met": W, "source": dict(surv, distance=0, dose_rate=1.5)}])
    case("field-survey-dist-1.5", "Field area survey at 1.5 miles (upper bound of class 2)",
         [{"met": met_title("F"), "source": dict(surv, distance=1.5)}])
    case("field-air-efficiency-tiny", "Field air sample at 1E-10 % efficiency (just above 0)",
         [{"met": W, "source": dict(air, efficiency=1e-10)}])
    # --- off-centerline grids of a ground release ----------------------------------
    case("offax-ground-mix-printer", "Ground manual mix, both grids with the printer on (thyroid from the iodines)",
         [{"met": met_title("E", s10=3), "source": {"method": "ground",
                                                   "mix": {"kr88": 1e-3, "i131": 2e-6, "i133": 1e-6},
                                                   "release_flow_rate": 1500},
           "duration": {"hours": 4},
           "offcenterline": {"whole_body": True, "child_thyroid": True}}], start=START_C)
    # --- number output and typed number forms --------------------------------------
    case("plain-number-output",
         "Plain numbers: speeds 12.34567 and 0.0001234, directions 359.9999 and 0.5, flow 12345678, duration 0",
         [{"met": met_title("D", d100=359.9999, d10=0.5, s100=12.34567, s10=0.0001234),
           "source": mon(1, 1000, 12345678, 0.001, "4"),
           "duration": {"hours": 0, "minutes": 0}}])
    case("typed-number-forms",
         "Typed forms: direction \"&O17\" (15) and \"2.7E2\", speeds \"1E1\" and \"4D0\", dT \"-.5\" and \"+.25\"",
         [{"met": met_dt("-.5", "+.25", d100="&O17", d10="2.7E2", s100="1E1", s10="4D0"),
           "source": db("B", 3)}])
    case("duration-hours-and-minutes", "Duration 1.5 hours and -30 minutes (1 hour), ground concentration",
         [{"met": W, "source": {"method": "ground", "total_air_concentration": 5e-10,
                                "release_flow_rate": 2000},
           "duration": {"hours": 1.5, "minutes": -30}}])
    case("field-air-counts-1e-20", "Field air sample 1E-20 cpm (lower bound), 50 %, 10 miles",
         [{"met": W, "source": dict(air, net_counts=1e-20, efficiency=50, distance=10)}])
    case("ground-manual-mix-huge", "Ground manual mix Kr 88 = 1E25 uCi/cc (no range): huge rates, hours 0.00",
         [{"met": W, "source": {"method": "ground", "mix": {"kr88": 1e25, "i133": 1e20},
                                "release_flow_rate": 1000}}])
    case("recalc-3-method-omitted", "Monitor ch. A, then recalc 3 without a method (design basis, BWR 2)",
         [{"met": W, "source": mon()},
          {"recalc": 3, "source": {"plant": "B", "accident": 2}}])
    case("offax-after-recalc", "Ground concentration, then recalc 2 (class B) with both grids of the new doses",
         [{"met": W, "source": {"method": "ground", "total_air_concentration": 1e-6,
                                "release_flow_rate": 4000}},
          {"recalc": 2, "met": met_title("B", s10=7),
           "offcenterline": {"whole_body": True, "child_thyroid": True}}])
    # --- calculation faults ----------------------------------------------------------
    case("fault-overflow-proj", "Stack flow 3E38 cfm: the flow polynomial overflows, TX_PROJ ends",
         [{"met": W, "source": mon(1, 1000, 3e38)}])
    case("fault-overflow-field", "Field air sample 1E20 cpm at 1E-30 %: the air concentration overflows, TX_FIELD ends",
         [{"met": W, "source": dict(air, net_counts=1e20, efficiency=1e-30)}])
    case("fault-zero-wind-field", "Field area survey (ground) with a 0 mph 10 m wind: invalid calculation in TX_FIELD",
         [{"met": met_title("D", s10=0), "source": surv}])
    case("fault-zero-wind-ground", "Ground release with a 0 mph 10 m wind: invalid calculation in TX_PROJ",
         [{"met": met_title("D", s10=0), "source": {"method": "ground",
                                                   "total_air_concentration": 1e-3,
                                                   "release_flow_rate": 1000}}])
    case("fault-zero-efficiency", "Field air sample with 0 % efficiency: invalid calculation in TX_FIELD",
         [{"met": W, "source": dict(air, efficiency=0)}])
    # --- off-centerline grids --------------------------------------------------------
    case("offax-worked-example", "Worked example, both off-centerline grids, printer on (printed grids too)",
         [{"met": met_title("D", d10=265), "source": mon(),
           "offcenterline": {"whole_body": True, "child_thyroid": True}}], start=START_C)
    case("offax-basis-crd", "BWR control rod drop class F 2 mph, whole-body grid only",
         [{"met": met_title("F", s100=2), "source": db("B", 1),
           "offcenterline": {"whole_body": True, "child_thyroid": False}}])
    case("offax-field-thyroid-zero", "Field area survey, child-thyroid grid (all zero)",
         [{"met": W, "source": surv, "offcenterline": {"child_thyroid": True}}])
    case("offax-none", "Off-centerline asked but both grids answered N, then the plume display",
         [{"met": W, "source": db("B", 4), "offcenterline": {},
           "plume": {"start_time": "14:00", "time_steps": 2}}])
    # --- plume display ---------------------------------------------------------------
    case("plume-ground-4mph", "Ground release, 4 mph, start 14:00, clock 15:00, 2 h: 24 time steps",
         [{"met": met_title("D", s10=4), "source": {"method": "ground",
                                                   "total_air_concentration": 1e-6,
                                                   "release_flow_rate": 1000},
           "plume": {"start_time": "14:00", "time_steps": 24, "clock": "15:00"}}])
    case("plume-elevated-monitor", "Elevated (monitor) display with the T mark for class E, 12 mph, start 14:30",
         [{"met": met_title("E", s100=12), "source": mon(),
           "plume": {"start_time": "14:30", "time_steps": 6}}])
    case("plume-air-sample-elevated-display",
         "Stack air sample projects elevated: the elevated display (100 m wind 10 mph, class G mark at 7)",
         [{"met": met_title("G", s10=3), "source": {"method": "elevated", "stack_location": 3,
                                                   "stack_air_concentration": 1e-3,
                                                   "stack_flowrate": 100000},
           "plume": {"start_time": "15:00", "time_steps": 3}}])
    case("plume-future-start", "Start 16:00 with clock 15:00 (future), 6 mph, 1 h release, 15 steps",
         [{"met": met_title("C", s10=6), "source": {"method": "ground",
                                                   "total_air_concentration": 1e-6,
                                                   "release_flow_rate": 1000},
           "duration": {"hours": 1},
           "plume": {"start_time": "16:00", "time_steps": 15, "clock": "15:00"}}])
    case("plume-odd-texts", "Start text \"14:5\" (minutes from \":5\" = 0), clock 23:58, hour passes 24",
         [{"met": met_title("A", s100=30), "source": db("P", 2),
           "plume": {"start_time": "14:5", "time_steps": 3, "clock": "23:58"}}])
    case("plume-930", "Start text \"930\" (93 hours 30 min), BWR steamline break ground display",
         [{"met": met_title("D", s10=8), "source": db("B", 5),
           "plume": {"start_time": "930", "time_steps": 1}}])
    case("plume-calm-wind", "Ground release with a 1E-20 mph 10 m wind: no dots on the display",
         [{"met": met_title("D", s10="1E-20"), "source": {"method": "ground",
                                                         "total_air_concentration": 2e-20,
                                                         "release_flow_rate": 1},
           "plume": {"start_time": "14:00", "time_steps": 1}}])
    case("plume-start-next-day", "Start \"00:30\" with the clock at 23:30: the next day, one hour ahead",
         [{"met": met_title("D", s10=4), "source": {"method": "ground",
                                                   "total_air_concentration": 1e-6,
                                                   "release_flow_rate": 1000},
           "plume": {"start_time": "00:30", "time_steps": 14, "clock": "23:30"}}])
    case("plume-start-day-before", "Start \"23:00\" with the clock at 01:00: the day before, 2 hours ago",
         [{"met": met_title("D", s10=4), "source": {"method": "ground",
                                                   "total_air_concentration": 1e-6,
                                                   "release_flow_rate": 1000},
           "duration": {"hours": 3},
           "plume": {"start_time": "23:00", "time_steps": 13, "clock": "01:00"}}])
    case("plume-start-12h-before", "Start \"03:00\" with the clock at 15:00: exactly 12 hours is the same day",
         [{"met": met_title("D", s10=4), "source": {"method": "ground",
                                                   "total_air_concentration": 1e-6,
                                                   "release_flow_rate": 1000},
           "plume": {"start_time": "03:00", "time_steps": 1, "clock": "15:00"}}])
    case("plume-touchdown-classes",
         "Elevated display after each class A to G (monitor, then recalc 2): the T at 2, 2, 3, 3, 4, 5, 7",
         [{"met": met_title("A", s100=5), "source": mon(), "plume": {"start_time": "14:50"}}]
         + [{"recalc": 2, "met": met_title(k, s100=5), "plume": {"start_time": "14:50"}}
            for k in "BCDEFG"])
    case("plume-field-negative-exposure",
         "Field air sample with exposure time -2 h (no range check): negative doses, no dots",
         [{"met": W, "source": dict(air, exposure_time=-2),
           "plume": {"start_time": "14:00", "time_steps": 2}}])
    case("plume-start-one-digit", "Start text \"9\" (hour 9, minutes from the same \"9\"), clock 09:30",
         [{"met": met_title("D", s10=4), "source": {"method": "ground",
                                                   "total_air_concentration": 1e-6,
                                                   "release_flow_rate": 1000},
           "plume": {"start_time": "9", "time_steps": 2, "clock": "09:30"}}])
    case("plume-start-empty", "Empty start text (0:00), clock 01:00: an hour into the release",
         [{"met": met_title("D", s10=4), "source": {"method": "ground",
                                                   "total_air_concentration": 1e-6,
                                                   "release_flow_rate": 1000},
           "plume": {"start_time": "", "time_steps": 1, "clock": "01:00"}}])
    case("plume-field-elevated", "Field air sample elevated: elevated display, class B mark at column 2",
         [{"met": met_title("B", s100=9), "source": a2,
           "offcenterline": {"whole_body": True},
           "plume": {"start_time": "13:07", "time_steps": 4, "clock": "14:20"}}])
    case("plume-clip-79", "Release 14:00 for 1 h, clock 15:00, 59.5 mph at 10 m: clipped to 79, one dot at 79, then none",
         [{"met": met_title("D", s10=59.5), "source": {"method": "ground",
                                                      "total_air_concentration": 1e-6,
                                                      "release_flow_rate": 1000},
           "duration": {"hours": 1},
           "plume": {"start_time": "14:00", "time_steps": 3, "clock": "15:00"}}])
    case("plume-long-after", "Release 12:00 for 30 min, clock 15:00, 20 mph: the back passes 79, nothing drawn",
         [{"met": met_title("D", s10=20), "source": {"method": "ground",
                                                    "total_air_concentration": 1e-6,
                                                    "release_flow_rate": 1000},
           "duration": {"minutes": 30},
           "plume": {"start_time": "12:00", "time_steps": 2, "clock": "15:00"}}])
    # --- printer on: Emergency Director form keys ---------------------------------------
    case("printer-basis-pwr-3", "Printer on: PWR LOCA (ground release, flow 1250), form hours printed above 99",
         [{"met": met_title("C", s100=4), "source": db("P", 3)}], start=START_C)
    case("printer-negative-flow", "Printer on: ground concentration with flow -1000 cfm: negative rates on the form, their hours 1.00E+02 (never reached)",
         [{"met": W, "source": {"method": "ground", "total_air_concentration": 1e-3,
                                "release_flow_rate": -1000}}], start=START_C)
    case("printer-field-survey", "Printer on: field area survey, ground; form hours 1.00E+02 for the zero thyroid rate",
         [{"met": W, "source": surv}], start=START_C)
    # --- printed forms, byte for byte: every form and screen copy --------------------
    START_M = dict(START, printer=True)
    case("printer-plume-ground", "Printer on: ground release, plume display 24 steps: first hardcopy, final hardcopy clipped at 79",
         [{"met": met_title("D", s10=4), "source": {"method": "ground",
                                                   "total_air_concentration": 1e-6,
                                                   "release_flow_rate": 1000},
           "plume": {"start_time": "14:00", "time_steps": 24, "clock": "15:00"}}], start=START_C)
    case("printer-field-air-elevated-plume",
         "Printer on: field air sample (screen copy), elevated field form, whole-body grid, elevated plume hardcopies with the T",
         [{"met": met_title("B", s100=9), "source": a2,
           "offcenterline": {"whole_body": True},
           "plume": {"start_time": "13:07", "time_steps": 4, "clock": "14:20"}}], start=START_C)
    case("printer-mix-typed-texts",
         "Printer on, monochrome: stack manual mix typed as \"1 000\", 1E-4, 25, -0.5 and empty (screen copy), elevated form",
         [{"met": W, "source": {"method": "elevated", "stack_location": 3,
                                "mix": {"kr85": 1e-4, "kr87": 25, "xe133": "1 000",
                                        "xe135m": -0.5, "i131": 1.5e-5, "i133": "2E-3"},
                                "stack_flowrate": 132000}}], start=START_M)
    corr_pr = met_dt(-2.0, -0.5)
    corr_pr["correction"] = [{"item": 8, "value": 25}]
    case("printer-met-forms",
         "Printer on: dT method with sigma 10 m corrected (per-level N/A), BWR 1; recalc 2 sigma, recalc 2 title; recalc 3 BWR 4",
         [{"met": corr_pr, "source": db("B", 1)},
          {"recalc": 2, "met": met_sd(14, 4)},
          {"recalc": 2, "met": met_title("E", "F", d100=0.5, d10=359.5)},
          {"recalc": 3, "source": db("B", 4)}], start=START_C)
    case("printer-field-survey-elevated", "Printer on: area survey (screen copy), elevated field form, child-thyroid grid",
         [{"met": met_sd(8, 3), "source": s2, "offcenterline": {"child_thyroid": True}}],
         start=START_M)
    case("printer-ground-mix-plume-recalc",
         "Printer on: ground manual mix (screen copy), ground form, plume at clock 16:10, then recalc 2: the forms at the new clock",
         [{"met": met_title("C", s10=6), "source": {"method": "ground",
                                                   "mix": {"xe133": 1e-3, "i131": 1e-6},
                                                   "release_flow_rate": 2000},
           "plume": {"start_time": "15:30", "time_steps": 2, "clock": "16:10"}},
          {"recalc": 2, "met": met_title("D", s10=3)}], start=START_M)
    # --- every constant on its own (the coverage matrix, verify/coverage.py) -----------
    def series(met, choice, sources, **first):
        """A first step with meteorology, then one recalculation a source."""
        steps = [dict(first, met=met, source=sources[0])]
        return steps + [{"recalc": choice, "source": s} for s in sources[1:]]

    # each back-calculation cell: a class's eight distance classes, one area survey a step,
    # each distance just above the previous class's bound (so that each bound moved up
    # shows too)
    dists = [0.5, 0.502, 1.004, 1.506, 2.51, 3.514, 4.518, 5.72]
    for k in "ABCDEFG":
        case(f"field-cells-class-{k}",
             f"Area survey, ground class {k}, at distance classes 0 to 7 ({', '.join(map(str, dists))} mi): every back-calculation cell of {k}",
             series(met_title(k), 4, [dict(surv, distance=d) for d in dists]))
    # each nuclide factor alone
    case("mix-each-noble-gas", "Stack manual mix of one noble gas at a time (1E-3 uCi/cc), Kr 85 to Xe 135m, 100000 cfm",
         series(W, 4, [{"method": "elevated", "stack_location": 3, "mix": {n: 1e-3},
                        "stack_flowrate": 100000} for n in T_NOBLE]))
    case("mix-each-iodine", "Ground manual mix of one radioiodine at a time (1E-6 uCi/cc), I 131 to I 135, 2000 cfm",
         series(W, 4, [{"method": "ground", "mix": {n: 1e-6}, "release_flow_rate": 2000}
                       for n in T_IODINE]))

    # each compass sector bound from both sides: the 100 m wind goes to the bound itself,
    # the 10 m wind just past it
    def from_dir(to):
        return round(to + 180, 3) if to < 180 else round(to - 180, 3)
    bounds = [11, 34, 56, 79, 101, 124, 146, 169, 191, 214, 237, 259, 281, 304, 326, 349]
    mets = [met_title("D", d100=from_dir(b), d10=from_dir(round(b * 1.004, 3))) for b in bounds]
    case("sector-bounds", "Each sector bound: the 100 m wind to the bound (11, 34, ... 349), the 10 m wind to 0.4 % past it",
         [{"met": mets[0], "source": db("B", 2)}] + [{"recalc": 2, "met": m} for m in mets[1:]])
    # each stability-class bound from the side the bound cases do not show: just above a
    # temperature-difference bound, just below a standard-deviation bound
    dt100 = [-3.227, -2.849, -0.956, 2.851, 2.851]
    dt50 = [-1.215, -1.0956, -0.966, -0.3287, 0.9538]
    sig = [22.41, 17.43, 12.45, 7.47, 3.785]
    mets = [met_dt(a, b) for a, b in zip(dt100, dt50)] + [met_sd(v, v) for v in sig]
    case("class-bounds-other-side", "dT 100-10 just above -3.24, -2.86, -0.96, 2.84; dT 50-10 just above each bound; sigma just below each bound",
         [{"met": mets[0], "source": db("B", 1)}] + [{"recalc": 2, "met": m} for m in mets[1:]])
    # the 99-hour rule on both sides: hours of exactly 99 (shown), then just above (> 99)
    case("hours-99-exactly", "Channel A 507167.4375 c/s: whole-body hours at 1 mile exactly 99 (99.00); then 507167.40625 c/s: 99.0000076 (> 99)",
         series(W, 4, [mon(1, 507167.4375), mon(1, 507167.40625)]))
    # the plume's day window from above: 12 h 5 min before the clock is the next day
    case("plume-start-12h05-before", "Start \"02:55\" with the clock at 15:00: more than 12 hours before, so the next day",
         [{"met": met_title("D", s10=4), "source": {"method": "ground",
                                                   "total_air_concentration": 1e-6,
                                                   "release_flow_rate": 1000},
           "plume": {"start_time": "02:55", "time_steps": 1, "clock": "15:00"}}])
    # --- refused cases ---------------------------------------------------------------
    def ref(name, summary, steps, field, rng, start=START):
        case(name, summary, steps, start=start,
             expect={"refused_field": field, "refused_range": rng}, refused=True)

    ref("wind-150mph", "A 150 mph wind at 100 m", [{"met": met_title("D", s100=150), "source": mon()}],
        "step.1.met.wind_speed_100m", "0 to 100")
    ref("wind-10m-100.5", "10 m wind 100.5 mph", [{"met": met_title("D", s10=100.5), "source": mon()}],
        "step.1.met.wind_speed_10m", "0 to 100")
    ref("direction-361", "Direction 361 at 100 m", [{"met": met_title("D", d100=361), "source": mon()}],
        "step.1.met.wind_direction_100m", "0 to 360")
    ref("direction-minus-1", "Direction -1 at 10 m", [{"met": met_title("D", d10=-1), "source": mon()}],
        "step.1.met.wind_direction_10m", "0 to 360")
    ref("dt100-10.1", "dT 100-10 of 10.1", [{"met": met_dt(10.1, 0), "source": mon()}],
        "step.1.met.delta_t_100m", "-6 to 10")
    ref("dt50-minus-4.5", "dT 50-10 of -4.5", [{"met": met_dt(0, -4.5), "source": mon()}],
        "step.1.met.delta_t_50m", "-4 to 5")
    ref("sigma-32.5", "sigma 100 m of 32.5", [{"met": met_sd(32.5, 3), "source": mon()}],
        "step.1.met.sigma_100m", "0 to 32")
    ref("title-lower-case", "Title selection \"b\" (lower case)", [{"met": met_title("b"), "source": mon()}],
        "step.1.met.elevated_title", "A to G")
    ref("counts-1000001", "Monitor 1000001 counts/s", [{"met": W, "source": mon(counts=1000001)}],
        "step.1.source.monitor_value", "0 to 1E6")
    ref("pass-256", "PASS reading 256", [{"met": W, "source": {"method": "elevated", "stack_location": 4,
                                                              "pass_value": 256, "stack_flowrate": 1}}],
        "step.1.source.pass_value", "0 to 255")
    ref("cf-400.1", "Conversion factor 400.1", [{"met": W, "source": mon(cf=400.1)}],
        "step.1.source.conversion_factor", "at most 400")
    ref("shutdown-01", "Time after shutdown typed \"01\"", [{"met": W, "source": mon(sd="01")}],
        "step.1.source.shutdown_choice", "\"1\" to \"7\"")
    ref("shutdown-8", "Time after shutdown 8", [{"met": W, "source": mon(sd="8")}],
        "step.1.source.shutdown_choice", "\"1\" to \"7\"")
    ref("ground-conc-1e-20", "Ground concentration 1E-20", [{"met": W, "source": {
        "method": "ground", "total_air_concentration": 1e-20, "release_flow_rate": 1}}],
        "step.1.source.total_air_concentration", "greater than 1E-20")
    ref("duration-10h01", "Duration 10 h 1 min", [{"met": W, "source": mon(),
                                                   "duration": {"hours": 10, "minutes": 1}}],
        "step.1.duration", "0 to 10")
    ref("pwr-accident-5", "PWR accident 5", [{"met": W, "source": db("P", 5)}],
        "step.1.source.accident", "1 to 4")
    ref("net-counts-0", "Field net counts 0", [{"met": W, "source": dict(air, net_counts=0)}],
        "step.1.source.net_counts", "1E-20 to 1E20")
    ref("efficiency-50.1", "Field efficiency 50.1", [{"met": W, "source": dict(air, efficiency=50.1)}],
        "step.1.source.efficiency", "0 to 50")
    ref("dose-rate-1", "Area survey dose rate 1", [{"met": W, "source": dict(surv, dose_rate=1)}],
        "step.1.source.dose_rate", "greater than 1")
    ref("field-distance-10.5", "Area survey distance 10.5", [{"met": W, "source": dict(surv, distance=10.5)}],
        "step.1.source.distance", "0 to 10")
    ref("recalc-5", "Recalculation choice 5", [{"met": W, "source": mon()}, {"recalc": 5}],
        "step.2.recalc", "1 to 4")
    ref("date-1-1-90", "Start-up date 1/1/90 (separators not at 3 and 6)",
        [{"met": W, "source": mon()}], "start.date", "mo/da/yr",
        start=dict(START, date="1/1/90"))
    ref("recalc2-with-source", "Recalc 2 with a source table (not asked)",
        [{"met": W, "source": mon()}, {"recalc": 2, "met": W, "source": mon()}],
        "step.2.source", "not asked")
    ref("wind-speed-text", "Wind speed typed \"12abc\"", [{"met": met_title("D", s100="12abc"), "source": mon()}],
        "step.1.met.wind_speed_100m", "0 to 100")
    ref("wind-speed-two-points", "Wind speed typed \"1.2.3\"",
        [{"met": met_title("D", s10="1.2.3"), "source": mon()}],
        "step.1.met.wind_speed_10m", "0 to 100")
    ref("wind-speed-bare-exponent", "Wind speed typed \"1E\" (an exponent letter without digits)",
        [{"met": met_title("D", s10="1E"), "source": mon()}],
        "step.1.met.wind_speed_10m", "0 to 100")
    ref("duration-negative", "Duration 0 hours and -1 minute",
        [{"met": W, "source": mon(), "duration": {"hours": 0, "minutes": -1}}],
        "step.1.duration", "0 to 10")
    ref("missing-conversion-factor", "Channel A without a conversion factor",
        [{"met": W, "source": {k: v for k, v in mon().items() if k != "conversion_factor"}}],
        "step.1.source.conversion_factor", "at most 400")


def mutation_cases():
    """Cases that catch a mutant of verify/mutants.toml no other case caught."""
    case("plume-fills-78", "Release 14:00 for 2 h, clock 15:00, 9.5 mph at 10 m: 76 dots from "
         "column 2, the plume just fits the scale",
         [{"met": met_title("D", s10=9.5), "source": {"method": "ground",
                                                     "total_air_concentration": 1e-6,
                                                     "release_flow_rate": 1000},
           "duration": {"hours": 2},
           "plume": {"start_time": "14:00", "time_steps": 1, "clock": "15:00"}}])


def main():
    build()
    mutation_cases()
    os.makedirs(REFUSED, exist_ok=True)
    for c, refused in ALL:
        d = REFUSED if refused else CASES
        with open(os.path.join(d, c["name"] + ".toml"), "w", encoding="utf-8") as fh:
            fh.write(emit(c))
    print(f"{sum(1 for _, r in ALL if not r)} cases, {sum(1 for _, r in ALL if r)} refused cases")


if __name__ == "__main__":
    main()
