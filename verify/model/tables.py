"""Constant data of Personal TORVEX, as single-precision values (the system's definitions)."""

from f32 import c

DISTANCES = ["0.3mi", "1mi", "2mi", "5mi", "10mi"]

LABELS = {
    "A": " A/EXTREMELY UNSTABLE",
    "B": "B/MODERATELY UNSTABLE",
    "C": "  C/SLIGHTLY UNSTABLE",
    "D": "            D/NEUTRAL",
    "E": "    E/SLIGHTLY STABLE",
    "F": "  F/MODERATELY STABLE",
    "G": "   G/EXTREMELY STABLE",
}
LABEL_C_50M = "   C/SLIGHTY UNSTABLE"  # ground class C from the 50 m temperature difference

# dispersion tables: row = class A..G, column = 0.3, 1, 2, 5, 10 miles
GROUND = [[c(v) for v in row] for row in [
    [1.1E-5, 1.2E-6, 6.0E-7, 2.9E-7, 1.7E-7],
    [4.7E-5, 5.5E-6, 1.4E-6, 3.8E-7, 2.1E-7],
    [1.0E-4, 2.1E-5, 5.5E-6, 1.1E-6, 3.2E-7],
    [3.4E-4, 7.0E-5, 2.2E-5, 6.0E-6, 2.0E-6],
    [6.5E-4, 1.3E-4, 4.6E-5, 1.4E-5, 4.7E-6],
    [1.0E-3, 3.0E-4, 1.0E-4, 3.0E-5, 1.1E-5],
    [2.5E-3, 7.5E-4, 2.5E-4, 7.5E-5, 2.8E-5],
]]
ELEVATED = [[c(v) for v in row] for row in [
    [6.54E-6, 1.19E-6, 5.99E-7, 2.9E-7, 1.7E-7],
    [4.58E-6, 4.83E-6, 1.39E-6, 3.79E-7, 2.09E-7],
    [5.87E-7, 9.65E-6, 4.58E-6, 1.05E-6, 3.14E-7],
    [9.10E-12, 2.71E-6, 6.09E-6, 3.73E-6, 1.63E-6],
    [0.0, 2.78E-7, 3.71E-6, 4.84E-6, 2.50E-6],
    [0.0, 1.09E-12, 5.62E-8, 7.09E-7, 1.27E-6],
    [0.0, 0.0, 2.34E-13, 2.25E-9, 6.97E-8],
]]

# field back-calculation table, given by distance class (rows 0..7) with the classes
# A..G across; FIELD[class][distance class] after the transposition below
_FIELD_BY_DIST = [
    [7.0E-6, 3.1E-5, 6.8E-5, 1.6E-4, 2.8E-4, 4.7E-4, 1.2E-3],
    [1.2E-6, 5.5E-6, 2.1E-5, 7.0E-5, 1.3E-4, 3.0E-4, 7.5E-4],
    [8.5E-7, 2.9E-6, 1.1E-5, 4.0E-5, 8.0E-5, 1.8E-4, 4.5E-4],
    [5.7E-7, 1.3E-6, 4.8E-5, 2.0E-5, 4.2E-5, 8.6E-5, 2.2E-4],
    [4.2E-7, 7.4E-7, 2.6E-6, 1.1E-5, 2.6E-5, 5.5E-5, 1.5E-4],
    [3.3E-7, 4.7E-7, 1.6E-6, 7.3E-6, 7.5E-5, 3.7E-5, 9.3E-5],
    [2.5E-7, 3.3E-7, 9.0E-7, 4.8E-6, 1.0E-5, 2.4E-5, 6.0E-5],
    [2.0E-7, 2.4E-7, 4.2E-7, 2.8E-6, 6.2E-6, 1.5E-5, 3.8E-5],
]
FIELD = [[c(_FIELD_BY_DIST[d][k]) for d in range(8)] for k in range(7)]
FIELD_DIST_BOUNDS = [c(v) for v in (0.5, 1, 1.5, 2.5, 3.5, 4.5, 5.7, 10)]  # d <= bound

# mixture dose factor K by time-after-shutdown choice "1".."7"
K_BY_CHOICE = {str(i + 1): c(v) for i, v in enumerate(
    [530000, 500000, 430000, 370000, 310000, 230000, 120000])}

NOBLE = ["kr85", "kr85m", "kr87", "kr88", "xe133", "xe133m", "xe135", "xe135m"]
IODINE = ["i131", "i132", "i133", "i134", "i135"]
NUCLIDE_FACTOR = {k: c(v) for k, v in {
    "kr85": 1720, "kr85m": 125000, "kr87": 634000, "kr88": 1320000,
    "xe133": 31800, "xe133m": 26800, "xe135": 194000, "xe135m": 334000,
    "i131": 1.84E9, "i132": 2.21E7, "i133": 4.38E8, "i134": 5.76E6, "i135": 9.0E7,
}.items()}

FANS = [c(v) for v in (70500, 70500, 69000, 69000, 2600, 2600, 22500, 22500, 38000, 38000)]

# design-basis accidents, one row each as the accident table gives them: (plant, key) ->
# [duration h, flow cfm, whole-body factor, thyroid factor]; accidents that share values
# (the control rod drops, the refuelings, the BWR 4 and PWR 3 LOCA, the steamline breaks'
# flow and factors) are rows of their own
ACCIDENTS = {
    ("B", "1"): [2.0, 132000, 2.003913E-2, 1.374143],
    ("B", "2"): [2.0, 132000, 1.627379E-4, 1.034181E-2],
    ("B", "3"): [2.0, 132000, 8.445266E-6, 5.57314E-4],
    ("B", "4"): [2.0, 1250, 8.903854E-4, 6.111534E-2],
    ("B", "5"): [0.003, 23500000, 3.069496E-5, 2.09891E-3],
    ("P", "1"): [2.0, 132000, 2.003913E-2, 1.374143],
    ("P", "2"): [2.0, 132000, 1.627379E-4, 1.034181E-2],
    ("P", "3"): [2.0, 1250, 8.903854E-4, 6.111534E-2],
    ("P", "4"): [2.0, 23500000, 3.069496E-5, 2.09891E-3],
}
ACCIDENT_FIELDS = ["duration", "flow", "whole-body factor", "thyroid factor"]

# affected sectors by the "to" direction: (upper bound, name), each lower bound the
# previous upper bound excluded; N also holds 0 to 11
SECTORS = [[c(hi), name] for hi, name in [
    (11, "N"), (34, "NNE"), (56, "NE"), (79, "ENE"), (101, "E"), (124, "ESE"),
    (146, "SE"), (169, "SSE"), (191, "S"), (214, "SSW"), (237, "SW"), (259, "WSW"),
    (281, "W"), (304, "WNW"), (326, "NW"), (349, "NNW"), (360, "N"),
]]

# stability class bounds: the first class whose bound the value does not pass
CLASS_DT100 = [[c(b), k] for b, k in [(-3.61, "A"), (-3.24, "B"), (-2.86, "C"),
                                      (-0.96, "D"), (2.84, "E"), (7.58, "F")]]  # v <= bound
CLASS_DT50 = [[c(b), k] for b, k in [(-1.22, "A"), (-1.10, "B"), (-0.97, "C"),
                                     (-0.33, "D"), (0.95, "E"), (2.55, "F")]]  # v <= bound
CLASS_SIGMA = [[c(b), k] for b, k in [(22.5, "A"), (17.5, "B"), (12.5, "C"), (7.5, "D"),
                                      (3.8, "E"), (2.1, "F")]]  # v >= bound

# scalar constants of the dose arithmetic
DIRECTION_REVERSAL = c(180)      # "to" = "from" +/- 180 degrees
MPH_TO_MS = c(0.447)
CFM_UCI_TO_CI_S = c(4.72E-4)     # cfm x uCi/cc -> Ci/s
K_SAMPLE = c(316000)             # K of the stack air sample, PASS and ground concentration
PASS_SCALE = c(179)
PASS_DECADES = c(7)
PASS_BASE = c(10)
PASS_DIVISOR = c(259)
FLOW_BREAK_KCFM = c(60)          # the cubic below (inclusive), the quartic above
FLOW_CUBIC = [c(v) for v in (-2.326, 38.27, 0.0541, 0.00042)]
FLOW_QUARTIC = [c(v) for v in (-0.17, 9.47, 0.0015, 6E-6, 9.5E-9)]
FLOW_UNIT_CFM = c(1000)
CF_SCALE = c(1E-6)
THYROID_RATIO = c(400)           # child-thyroid rate per whole-body rate
PAG_WB_MREM = c(1000)
PAG_THYROID_MREM = c(5000)
HOURS_SHOWN_MAX = c(99)          # hours above this show "> 99"
FORM_HOURS_ZERO_RATE = c(100)    # the form's hours where the rate is 0
DEFAULT_DURATION_H = c(2)
FIELD_COUNTS_TO_UCI = c(7.5E-11)
FIELD_UCI_TO_MR_H = c(1.67E6)
FIELD_THYROID_RATIO = c(400)
MR_PER_REM = c(1000)
OFFAX_BASE = c(2.7183)
OFFAX_EXPONENT_SCALE = c(-0.5)
PLUME_DOTS_PER_HOUR_MPH = c(8)   # eighths of a mile per mile
PLUME_DAY_WINDOW_H = c(12)       # a start further than this from the clock is another day

# off-centerline
SIGMA = [c(v) for v in (105, 325, 600, 1250, 2200)]
OFFSETS_M = [c(v) for v in (402.25, 804.5, 1207, 1609, 2011, 2414, 2816, 3218, 3620,
                             4023, 4425, 4827)]
# screen rows 1..13: offset index into OFFSETS_M (None = centerline)
SCREEN_ROWS = [11, 9, 7, 5, 3, 1, None, 1, 3, 5, 7, 9, 11]
PRINT_ROWS = list(range(11, -1, -1)) + [None] + list(range(0, 12))

# plume display: touch-down column by elevated class label
TOUCHDOWN = {LABELS["A"]: 2, LABELS["B"]: 2, LABELS["C"]: 3, LABELS["D"]: 3,
             LABELS["E"]: 4, LABELS["F"]: 5, LABELS["G"]: 7}

# the scalar constants above by name, for the coverage matrix; the bounds among them are
# moved to both sides
SCALARS = ["DIRECTION_REVERSAL", "MPH_TO_MS", "CFM_UCI_TO_CI_S", "K_SAMPLE", "PASS_SCALE",
           "PASS_DECADES", "PASS_BASE", "PASS_DIVISOR", "FLOW_BREAK_KCFM", "FLOW_UNIT_CFM",
           "CF_SCALE", "THYROID_RATIO", "PAG_WB_MREM", "PAG_THYROID_MREM", "HOURS_SHOWN_MAX",
           "FORM_HOURS_ZERO_RATE", "DEFAULT_DURATION_H", "FIELD_COUNTS_TO_UCI",
           "FIELD_UCI_TO_MR_H", "FIELD_THYROID_RATIO", "MR_PER_REM", "OFFAX_BASE",
           "OFFAX_EXPONENT_SCALE", "PLUME_DOTS_PER_HOUR_MPH", "PLUME_DAY_WINDOW_H"]
SCALAR_BOUNDS = {"DIRECTION_REVERSAL", "FLOW_BREAK_KCFM", "HOURS_SHOWN_MAX",
                 "PLUME_DAY_WINDOW_H"}

# design-basis accident screens: the default isotopic concentrations (uCi/cc) of each
# concentration set, in the screen order of NOBLE then IODINE; display text only
BASIS_SET_CONCENTRATIONS = {
    "CRD": [5.77E-3, 6.92E-3, 1.13E-2, 1.60E-2, 2.95E-2, 6.88E-4, 2.86E-2, 4.55E-4,
            6.88E-4, 1.01E-3, 1.21E-3, 9.21E-4, 1.20E-3],
    "REF": [4.34E-5, 5.20E-5, 8.48E-5, 1.20E-4, 2.22E-4, 5.18E-6, 2.15E-4, 3.42E-6,
            5.18E-6, 7.60E-6, 9.10E-6, 6.93E-6, 9.02E-6],
    "LOCA-E": [2.34E-6, 2.80E-6, 4.57E-6, 6.48E-6, 1.20E-5, 2.79E-7, 1.16E-5, 1.85E-7,
               2.79E-7, 4.10E-7, 4.91E-7, 3.74E-7, 4.86E-7],
    "LOCA-G": [2.57E-4, 3.08E-4, 5.02E-4, 7.11E-4, 1.31E-3, 3.06E-5, 1.27E-3, 2.03E-5,
               3.06E-5, 4.50E-5, 5.38E-5, 4.10E-5, 5.34E-5],
    "SLB": [8.84E-6, 1.06E-5, 1.73E-5, 2.45E-5, 4.52E-5, 1.05E-6, 4.39E-5, 6.97E-7,
            1.05E-6, 1.55E-6, 1.85E-6, 1.41E-6, 1.84E-6],
}
NUCLIDE_NAMES = ["Kr 85", "Kr 85m", "Kr 87", "Kr 88", "Xe 133", "Xe 133m", "Xe 135",
                 "Xe 135m", "I  131", "I  132", "I  133", "I  134", "I  135"]
# where the value starts in a nuclide line (characters from the line's start), by
# concentration set
BASIS_NOBLE_OFFSET = {"CRD": 9, "REF": 9, "LOCA-E": 10, "LOCA-G": 9, "SLB": 9}
BASIS_IODINE_OFFSET = {"CRD": 8, "REF": 9, "LOCA-E": 10, "LOCA-G": 9, "SLB": 9}

# the values heading by its leading blanks
_HEAD_7 = "       ISOTOPIC DEFAULT VALUES"
_HEAD_6 = "      ISOTOPIC DEFAULT VALUES"
_HEAD_5 = "     ISOTOPIC DEFAULT VALUES"
_NOBLE_MIXED = "         Noble Gas Nuclides"
_NOBLE_UPPER = "          NOBLE GAS NUCLIDES"
_IODINE_CRD = "       Radioiodine Nuclides"
_IODINE_MIXED = "Radioiodine Nuclides"
_IODINE_UPPER = "RADIOIODINE NUCLIDES"

# each accident screen: concentration set, title (row 3), values heading (row 4),
# noble-gas and iodine headings (row 7)
BASIS_SCREENS = {
    ("B", "1"): ("CRD", " CONTROL ROD DROP (ELEVATED RELEASE)", _HEAD_7, _NOBLE_MIXED,
                 _IODINE_CRD),
    ("B", "2"): ("REF", "REFUELING ACCIDENT (ELEVATED RELEASE)", _HEAD_7, _NOBLE_MIXED,
                 _IODINE_MIXED),
    ("B", "3"): ("LOCA-E", "LOCA IN DRYWELL (ELEVATED RELEASE)", _HEAD_6, _NOBLE_MIXED,
                 _IODINE_MIXED),
    ("B", "4"): ("LOCA-G", "LOCA IN DRYWELL (GROUND RELEASE)", _HEAD_5, _NOBLE_UPPER,
                 _IODINE_UPPER),
    ("B", "5"): ("SLB", "STEAMLINE BREAK (GROUND RELEASE)", _HEAD_5, _NOBLE_UPPER,
                 _IODINE_UPPER),
    ("P", "1"): ("CRD", " CONTROL ROD DROP", _HEAD_7, _NOBLE_MIXED, _IODINE_CRD),
    ("P", "2"): ("REF", "REFUELING ACCIDENT", _HEAD_7, _NOBLE_MIXED, _IODINE_MIXED),
    ("P", "3"): ("LOCA-G", "     LOSS OF COOLANT ACCIDENT", _HEAD_5, _NOBLE_UPPER,
                 _IODINE_UPPER),
    ("P", "4"): ("SLB", "  STEAMLINE BREAK", _HEAD_5, _NOBLE_UPPER, _IODINE_UPPER),
}
# the concentrations each accident screen shows: a list of its own per accident, also
# where two screens show the same set, so that the coverage matrix moves one screen's
BASIS_CONCENTRATIONS = {acc: list(BASIS_SET_CONCENTRATIONS[screen[0]])
                        for acc, screen in BASIS_SCREENS.items()}
