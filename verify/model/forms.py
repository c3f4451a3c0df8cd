"""The printed forms and the screens that are copied to the printer, from the system's
form and screen definitions: the meteorological form, the Emergency Director form, the
off-centerline grids, the plume display's hardcopies, and the manual-mix and field
result screens that a print-screen copies."""

from basicfmt import plain, using_exp, using_fixed
from printer import Line

BLACK, BLUE, GREEN, MAGENTA = 0, 1, 2, 5
DISTANCE_LABELS = ["   .3 MILE \u2502", "   1 MILE  \u2502", "   2 MILES \u2502", "   5 MILES \u2502",
                   "   10 MILES\u2502"]


def L():
    return Line()


def meteorological_form(p, date, time, cb, level_method):
    """The meteorological information form; level_method says which method each level's
    class came from (its values shown, the other method's "N/A")."""
    p.empty()
    p.line(L().tab(60).text("Date: ").colour(BLUE).text(date))
    p.empty()
    p.line(L().tab(60).colour(BLACK).text("Time: ").colour(BLUE).text(time))
    p.empty(4)
    p.line(L().tab(15).double_width().colour(GREEN).text("     EMERGENCY DIRECTOR"))
    p.empty(2)
    p.line(L().tab(15).double_width().text("METEOROLOGICAL INFORMATION"))
    p.line(L().tab(15).double_width().colour(BLACK).text("-" * 26))
    p.empty(3)
    p.line(L().tab(8).colour(BLUE).text("GROUND RELEASE DATA").tab(45).colour(MAGENTA)
           .text("ELEVATED RELEASE DATA"))
    p.line(L().tab(8).colour(BLACK).text("-" * 19).tab(45).text("-" * 21))
    p.empty(2)
    p.line(L().tab(3).text("Wind direction (").degree().text(") is: ").tab(35).colour(BLUE)
           .text(plain(cb.dir10)).tab(43).colour(BLACK).text("Wind direction (").degree()
           .text(") is: ").tab(75).colour(MAGENTA).text(plain(cb.dir100)))
    p.empty(2)
    p.line(L().tab(3).colour(BLACK).text("The affected sector is: ").tab(34).colour(BLUE)
           .text(cb.gsector).tab(41).colour(BLACK).text("The affected sector is:").tab(71)
           .colour(MAGENTA).text(cb.esector))
    p.empty(2)
    p.line(L().tab(3).colour(BLACK).text("Wind speed in mph is: ").tab(33).colour(BLUE)
           .text(plain(cb.spd10)).tab(41).colour(BLACK).text("Wind speed in mph is:").tab(70)
           .colour(MAGENTA).text(plain(cb.spd100)))
    p.empty(2)
    g, e = level_method["ground"], level_method["elevated"]
    line = L().tab(3).colour(BLACK).text("Delta T at 50M-10M is: ")
    line = (line.tab(33).colour(BLUE).text(plain(cb.dt50)) if g == "dt"
            else line.tab(34).colour(BLUE).text("N/A"))
    line.tab(41).colour(BLACK).text("Delta T at 100M-10M is: ")
    p.line(line.tab(70).colour(MAGENTA).text(plain(cb.dt100)) if e == "dt"
           else line.tab(71).colour(MAGENTA).text("N/A"))
    p.empty(2)
    line = L().tab(3).colour(BLACK).text("Standard Deviation at 10M: ")
    line = (line.tab(33).colour(BLUE).text(plain(cb.sd10)) if g == "sigma"
            else line.tab(34).colour(BLUE).text("N/A"))
    if e == "sigma":
        p.line(line.tab(41).colour(BLACK).text("Standard Deviation at 100M:").tab(70)
               .colour(MAGENTA).text(plain(cb.sd100)))
    else:
        p.line(line.tab(41).colour(BLACK).text("Standard Deviation at 100M: ").tab(71)
               .colour(MAGENTA).text("N/A"))
    p.empty(2)
    p.line(L().tab(3).colour(BLACK).text("Wind conditions are: ").tab(40)
           .text("Wind conditions are:  "))
    p.empty()
    p.line(L().tab(18).colour(BLUE).text(cb.gclass).tab(56).colour(MAGENTA).text(cb.eclass))
    p.empty(2)
    p.line(L().colour(BLACK).text("-" * 77))
    p.form_feed()


DIRECTOR_TITLES = {  # (height, kind) -> (tab, title)
    ("elevated", "field"): (5, "FOR ELEVATED RELEASE USING FIELD DATA"),
    ("elevated", "basis"): (3, "FOR ELEVATED RELEASE USING DESIGN BASIS"),
    ("elevated", "plain"): (23, "FOR AN ELEVATED RELEASE"),
    ("ground", "field"): (6, "FOR GROUND RELEASE USING FIELD DATA"),
    ("ground", "basis"): (4, "FOR GROUND RELEASE USING DESIGN BASIS"),
    ("ground", "plain"): (25, "FOR A GROUND RELEASE"),
}


def director_form(p, date, time, height, kind, table, foot):
    """The Emergency Director form. table: five rows of six numbers (rates, doses and
    the printed hours); foot: from, to, duration, flow text, sector, class, speed."""
    frm, to, duration, flow, sector, cls, speed = foot
    p.empty(2)
    p.line(L().tab(60).text("Date:  ").colour(BLUE).text(date))
    p.empty()
    p.line(L().tab(60).colour(BLACK).text("Time:  ").colour(BLUE).text(time))
    p.empty(4)
    p.line(L().tab(17).double_width().colour(GREEN).text("     EMERGENCY DIRECTOR"))
    p.empty(2)
    p.line(L().tab(16).double_width().text("DOSE CALCULATION INFORMATION"))
    p.empty()
    col, title = DIRECTOR_TITLES[(height, kind)]
    p.line(L().tab(col).double_width().text(title))
    p.line(L().tab(3).double_width().colour(BLACK).text("-" * 39))
    p.empty(2)
    p.line(L().tab(1).colour(BLACK).text("   Downwind\u2502").tab(16).colour(BLUE)
           .text("Whole Body  Whole Body  Hrs To").tab(49).colour(BLACK).text("\u2502").tab(52)
           .colour(BLUE).text("Child Thy  Child Thy  Hrs To"))
    p.line(L().tab(1).colour(BLACK).text("   Distance\u2502").tab(16).colour(BLUE)
           .text("Dose Rates  Dose-mRem     PAG").tab(49).colour(BLACK).text("\u2502").tab(52)
           .colour(BLUE).text("Dose Rate  Dose-mRem    PAG"))
    p.line(L().tab(1).colour(BLACK).text("  \u251c" + "\u2500" * 8 + "\u253c" + "\u2500" * 34
                                           + "\u253c" + "\u2500" * 31 + "\u2524"))
    for label, values in zip(DISTANCE_LABELS, table):
        line = L().tab(1).colour(BLACK).text(label).tab(16).colour(BLUE)
        for v in values:
            line.text(using_exp(v) + "  ")
        p.line(line)
    p.line(L().tab(1).colour(BLACK).text("  \u251c" + "\u2500" * 8 + "\u2534" + "\u2500" * 34
                                           + "\u2534" + "\u2500" * 31 + "\u2524"))
    p.empty()
    p.line(L().tab(5).colour(BLACK).text("Wind Direction (From):").tab(28).colour(BLUE)
           .text(plain(frm)).tab(40).colour(BLACK).text("Release Duration (hrs):").tab(64)
           .colour(BLUE).text(plain(duration)))
    p.empty()
    line = L().tab(5).colour(BLACK).text("Wind Direction (To):").tab(28).colour(BLUE)
    line.text(plain(to)).tab(40).colour(BLACK)
    if height == "elevated":
        line.text("Stack Flow Rate (cfm):").tab(64)
    else:
        line.text("Release Flow Rate (cfm):").tab(65)
    p.line(line.colour(BLUE).text(flow))
    p.empty()
    p.line(L().tab(5).colour(BLACK).text("Affected Sector:").tab(29).colour(BLUE).text(sector)
           .tab(40).colour(BLACK).text("Stability Class:").tab(57).colour(BLUE).text(cls))
    p.empty()
    p.line(L().tab(5).colour(BLACK).text("Wind Speed (mph):").tab(28).colour(BLUE)
           .text(plain(speed)))
    p.empty()
    p.line(L().tab(3).double_width().colour(BLACK).text("-" * 39))
    p.form_feed()


QUARTER = "   \u00bc\u2502    "
PRINT_LABELS = ([" 3.0\u2502    "] + [QUARTER] * 3 + [" 2.0\u2502    "] + [QUARTER] * 3
                + [" 1.0\u2502    "] + [QUARTER] * 3)


def offcenterline_form(p, date, time, kind, rows):
    """The printed off-centerline grid; rows: the 25 rows of five values, top to bottom
    (the centerline the 13th)."""
    p.empty()
    p.line(L().tab(60).text("Date: " + date))
    p.empty()
    p.line(L().tab(60).text("Time: " + time))
    p.empty(2)
    wb = kind == "wb"
    p.line(L().tab(16).double_width().text("       OFF-CENTERLINE" if wb
                                          else "         OFF-CENTERLINE"))
    p.empty()
    p.line(L().tab(16).double_width().text("WHOLE BODY INTEGRATED DOSES" if wb
                                          else "CHILD THYROID INTEGRATED DOSES"))
    p.line(L().tab(16).double_width().text("-" * (27 if wb else 30)))
    p.empty(2)
    p.line(L().text("    0      .3          1           2           5          10      (miles)"))
    p.line(L().text("    \u251c" + "\u2500" * 7 + "\u2534" + "\u2500" * 10 + "\u2534"
                    + "\u2500" * 11 + "\u2534" + "\u2500" * 11 + "\u2534" + "\u2500" * 11
                    + "\u2534" + "\u2500" * 12 + "\u2524"))
    labels = PRINT_LABELS + ["CL \u2500\u2524    "] + PRINT_LABELS[::-1]
    for r, (label, values) in enumerate(zip(labels, rows)):
        line = L()
        if r == 13:
            line.reset()
        line.text(label)
        if r == 12:
            line.colour(BLUE)
        for v in values:
            line.text(using_exp(v) + "  ")
        p.line(line)
    p.line(L().text("    \u251c" + "\u2500" * 67 + "\u2524"))
    p.empty()
    p.line(L().text("      `CL' indicates plume centerline."))
    p.line(L().text("      `\u00bc' indicates quarter mile intervals."))
    p.line(L().text("       All readings are in mr/hr."))
    p.form_feed()


# ---------------------------------------------------------------- screens copied

MIX_LABELS = [  # (row, column, label); the entry stands at column 14 or 55 of the row
    (9, 6, "Kr 85"), (10, 6, "Kr 85m"), (11, 6, "Kr 87"), (12, 6, "Kr 88"), (13, 6, "Xe 133"),
    (14, 6, "Xe 133m"), (15, 6, "Xe 135"), (16, 6, "Xe 135m"),
    (9, 47, "I  131"), (10, 47, "I  132"), (11, 47, "I  133"), (12, 47, "I  134"),
    (13, 47, "I  135"),
]


def mix_screen(s, date, time, typed):
    """The manual isotopic mix screen with the thirteen entries as typed."""
    s.clear()
    header(s, 1, 1, date, time)
    s.write(3, 28, "MANUAL INPUT OF ISOTOPIC MIX")
    s.write(4, 28, "-" * 28)
    s.write(7, 1, "          NOBLE GAS NUCLIDES")
    s.write(8, 1, "          ------------------")
    s.write(7, 50, " RADIOIODINE NUCLIDES")
    s.write(8, 50, " --------------------")
    for row, col, name in MIX_LABELS:
        width = 22 if col == 6 else 21
        s.write(row, col, name.ljust(width) + "uCi/cc")
    s.write(20, 1, " " + "-" * 78)
    for (row, col, _), text in zip(MIX_LABELS, typed):
        s.write(row, col + 8, "  " + text)


def header(s, row, col, date, time):
    s.write(row, col, "Date:")
    s.write(row, col + 7, date)
    s.write(row, 65, "Time:")
    s.write(row, 72, time)


def write_all(s, items):
    """A screen table: (row, column, text) in the order written."""
    for row, col, text in items:
        s.write(row, col, text)


def field_rows(s, rows):
    for row, label, value, unit in rows:
        s.write(row, 16, label)
        if value is not None:
            s.write(row, 50, value)
            s.write(row, 62, unit)


def field_air_screen(s, date, time, v):
    s.clear()
    header(s, 1, 1, date, time)
    s.write(3, 23, "FIELD MONITORING AIR SAMPLE DATA")
    s.write(4, 23, "-" * 32)
    field_rows(s, [
        (5, "Air sample reading in net counts:", plain(v["n"]), " cpm"),
        (6, "The scaler efficiency was:", plain(v["e"]), " %"),
        (7, "Projected exposure time:", plain(v["t"]), " hours"),
        (8, "Distance from plant: ", plain(v["d"]), " miles"),
        (9, "Air concentration at distance:   ", using_exp(v["cair"], 2) + "  ", " uCi/cc"),
        (11, "Whole Body dose rate:        ", using_exp(v["w"], 2) + "  ", " mR/hr"),
        (12, "Child Thyroid dose rate:     ", using_exp(v["h"], 2) + "  ", " mR/hr"),
        (14, "Whole Body integrated dose:      ", using_exp(v["wbint"], 2) + "  ", " Rem"),
        (15, "Child Thyroid integrated dose:   ", using_exp(v["thint"], 2) + "  ", " Rem"),
        (17, "Back-calculated Source Strength:", using_exp(v["q"], 2) + "  ", " Ci/sec"),
        (18, "-" * 54, None, None),
    ])
    write_all(s, [(19, 18, "What type of release is it?"), (20, 20, "   1.  Elevated"),
                  (21, 20, "   2.  Ground"), (22, 16, "-" * 54), (20, 50, "  INPUT TYPE ")])
    # the wait line, then blanks over it before the copy
    s.blank(23, 23, 35)


def field_survey_screen(s, date, time, v):
    s.clear()
    header(s, 2, 2, date, time)
    s.write(4, 21, "FIELD MONITORING GENERAL AREA SURVEY DATA")
    s.write(5, 21, "-" * 41)
    field_rows(s, [
        (7, "Projected release duration:", plain(v["duration"]), " hours"),
        (9, "Distance from plant:", plain(v["d"]), " miles"),
        (11, "Dose rate at distance:", using_exp(v["r"], 2) + "  ", " mR/hr"),
        (13, "Back-calculated Source Strength:", using_exp(v["q"], 2) + "  ", " Ci/sec"),
        (15, "-" * 54, None, None),
    ])
    write_all(s, [(16, 28, "What type of release is it?"), (17, 30, "   1.  Elevated"),
                  (18, 30, "   2.  Ground"), (20, 16, "-" * 54), (21, 29, "  INPUT TYPE ")])
    s.blank(22, 20, 39)


class PlumeDisplay:
    """The plume location display on the screen, and its hardcopies."""

    def __init__(self, s, p, ground, speed, sector, start_text, duration, clock_text):
        self.s, self.p, self.ground = s, p, ground
        self.plume_row = 9 if ground else 6
        self.title = ("GROUND LEVEL RELEASE PLUME LOCATION DISPLAY" if ground
                      else "ELEVATED RELEASE PLUME LOCATION DISPLAY")
        self.title_col = 10 if ground else 13
        self.speed, self.sector = speed, sector
        self.start_text, self.duration, self.clock_text = start_text, duration, clock_text

    def draw(self, plume, hour, minute):
        s = self.s
        s.clear()
        self.write_title()
        self.write_wind_box()
        if not self.ground:
            s.write(6, 1, "\u2554")
            s.write(7, 1, "\u2551")
            s.write(8, 1, "\u255a\u2557")
            s.write(9, 1, "\u2588\u255d")
        else:
            s.write(9, 1, "\u2554")
        s.write(10, 1, "\u2588")
        s.write(11, 1, "\u2588")
        s.write(11, 2, "\u2500\u2500" + "\u252c\u2500\u2500\u2500" * 19 + "\u2524")
        s.write(12, 1, "\u2502" + "  \u2502" + "   \u2502" * 19)
        s.write(13, 1, "0 .5   1  1.5  2  2.5  3  3.5  4  4.5  5  5.5  6  6.5  7  7.5  8"
                       "  8.5  9  9.5 10")
        self.write_plume(plume)
        s.write(14, 30, "(Miles)")
        s.write(15, 2, "\u250c" + "\u2500" * 73 + "\u2510")
        for r in (16, 17):
            s.write(r, 2, "\u2502")
            s.write(r, 76, "\u2502")
        s.write(18, 2, "\u2514" + "\u2500" * 73 + "\u2518")
        s.write(16, 5, "Time Release Started:       " + self.start_text)
        s.write(16, 50, "Current Time:")
        s.write(16, 65, self.clock_text)
        s.write(17, 5, "Expected Release Duration: " + using_fixed(self.duration, 2, 1) + " ")
        s.write(17, 38, " hour(s)")
        s.write(17, 50, "Display Time:")
        self.write_display_time(hour, minute)

    def write_title(self):
        self.s.write(1, self.title_col, self.title)
        self.s.write(2, self.title_col, "\u2550" * len(self.title))

    def blank_title(self):
        self.s.blank(1, self.title_col, len(self.title))
        self.s.blank(2, self.title_col, len(self.title))

    def write_wind_box(self):
        s = self.s
        s.write(2, 55, "\u250c" + "\u2500" * 24 + "\u2510")
        for r in (3, 4):
            s.write(r, 55, "\u2502")
            s.write(r, 80, "\u2502")
        s.write(5, 55, "\u2514" + "\u2500" * 24 + "\u2518")
        s.write(3, 57, "Wind Speed:    " + plain(self.speed) + "mph")
        s.write(4, 57, "Wind Direction: " + self.sector)

    def write_plume(self, plume):
        if plume:
            back, dots = plume
            self.s.write(self.plume_row, back, "\u2219" * dots)

    def write_display_time(self, hour, minute):
        self.s.write(17, 65, using_fixed(hour, 2, 0))
        self.s.write(17, 67, ":")
        self.s.write(17, 68, using_fixed(minute, 2, 0))

    def first_hardcopy(self):
        p = self.p
        p.empty()
        p.line(L().tab(20 if self.ground else 19).double_width().colour(GREEN)
               .text("GROUND RELEASE" if self.ground else "ELEVATED RELEASE"))
        p.empty(2)
        p.line(L().tab(20).double_width().text("PLUME LOCATION"))
        p.line(L().tab(3).double_width().colour(BLACK).text("-" * 39))
        self.blank_title()
        p.screen(self.s)
        self.write_title()

    def prompts(self, touchdown_col):
        s = self.s
        if not self.ground:
            s.write(19, 13, "`T' Indicates the point where the plume touches ground.")
            if touchdown_col:
                s.write(11, touchdown_col, "T")
        s.write(20, 7, "     (Each . of the plume represents 1/8th of a mile in length.)")
        s.write(21, 7, "***  Press Function Key `F2' To Project Plume's Future Location.  ***")
        s.write(22, 7, " (Otherwise the display will automatically advance every 5 seconds.)")
        s.write(23, 17, "***  Press The Space Bar Twice To Exit.  ***")

    def step(self, plume, hour, minute):
        self.write_display_time(hour, minute)
        self.s.write(16, 65, self.clock_text)
        self.s.blank(self.plume_row, 2, 78)
        self.write_plume(plume)

    def final_hardcopy(self):
        s, p = self.s, self.p
        self.blank_title()
        for r in range(2, 6):
            s.blank(r, 55, 26)
        for r in (21, 22, 23):
            s.blank(r, 1, 80)
        p.screen(s)
        p.line(L().tab(3).double_width().text("-" * 39))
        p.form_feed()
        p.line()
