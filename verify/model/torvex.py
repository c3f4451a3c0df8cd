"""Independent model of Personal TORVEX's dose arithmetic and of the road a case takes.

The model follows the system's definitions: the common block with its flags, the
program hand-overs (TX_METEO, TX_PROJ, TX_BASIS, TX_FIELD, TX_OFFAX, TX_TRACK), the
entry decision and the dispatcher, and all dose arithmetic in single precision, each
product, quotient, sum and difference rounded to float32 in the written order.

run_case(case_dict) returns {"case": name, "shown": {...}, "printer": BYTES or None} or
{"case": name, "refused": {"field": ..., "range": ...}}; the printer bytes are the
stream of the printed forms and screen copies, None when no printer was declared.
"""

import datetime
import math
from decimal import Decimal

import f32 as F
from f32 import c, mul, div, add, sub, pow_, f32, Fault
from basicfmt import (plain, using_exp, using_fixed, hours_text, parse_typed, val, cint,
                      concentration_text)
import tables as T
import forms
from printer import Printer, Screen


class Refused(Exception):
    def __init__(self, field, rng):
        super().__init__(f"{field}: {rng}")
        self.field = field
        self.range = rng


class _Stop(Exception):
    """The run ended (stop screen or calculation fault)."""


# ----------------------------------------------------------------------------------
# answers: a TOML table that records which fields the road asked

class Answers:
    def __init__(self, table, path):
        self.t = table if isinstance(table, dict) else {}
        self.path = path
        self.used = set()
        self.children = []
        self.subs = {}

    def has(self, key):
        return key in self.t

    def raw(self, key):
        self.used.add(key)
        return self.t.get(key)

    def name(self, key):
        return f"{self.path}.{key}" if self.path else key

    def sub(self, key, needed=True, rng="a table"):
        self.used.add(key)
        if key in self.subs:
            return self.subs[key]
        v = self.t.get(key)
        if v is None:
            if needed:
                raise Refused(self.name(key), rng)
            return None
        if not isinstance(v, dict):
            raise Refused(self.name(key), rng)
        a = Answers(v, self.name(key))
        self.children.append(a)
        self.subs[key] = a
        return a

    # typed number with a range check; check(v) -> bool
    def number(self, key, rng, check=lambda v: True, needed=True, default=None):
        self.used.add(key)
        if key not in self.t:
            if not needed:
                return default
            raise Refused(self.name(key), rng)
        v = self.t[key]
        if isinstance(v, bool):
            raise Refused(self.name(key), rng)
        if isinstance(v, str):
            x = parse_typed(v)
        elif isinstance(v, int):
            x = parse_typed(str(v))
        elif isinstance(v, float):
            x = parse_typed(repr(v)) if math.isfinite(v) else None
        else:
            x = None
        if x is None or not check(x):
            raise Refused(self.name(key), rng)
        return x

    def key(self, key, allowed, rng, needed=True, default=None):
        """A one-key menu answer; allowed: list of accepted characters."""
        self.used.add(key)
        if key not in self.t:
            if not needed:
                return default
            raise Refused(self.name(key), rng)
        v = self.t[key]
        if isinstance(v, bool):
            raise Refused(self.name(key), rng)
        if isinstance(v, int):
            v = str(v)
        if not isinstance(v, str) or v not in allowed:
            raise Refused(self.name(key), rng)
        return v

    def yesno(self, key, needed=True, default=None):
        self.used.add(key)
        if key not in self.t:
            if not needed:
                return default
            raise Refused(self.name(key), "true or false")
        v = self.t[key]
        if not isinstance(v, bool):
            raise Refused(self.name(key), "true or false")
        return v

    def text(self, key, rng, needed=True, default=None):
        self.used.add(key)
        if key not in self.t:
            if not needed:
                return default
            raise Refused(self.name(key), rng)
        v = self.t[key]
        if not isinstance(v, str):
            raise Refused(self.name(key), rng)
        return v

    def unused(self):
        """First field (in file order) that the road did not ask, as a dotted path."""
        for k in self.t:
            if k not in self.used:
                return self.name(k)
        for ch in self.children:
            u = ch.unused()
            if u:
                return u
        return None


# ----------------------------------------------------------------------------------
# platform rules for the start-up date and time

def check_date(text):
    """The start-up screen's check, then the clock's: returns 'MM-DD-YYYY' or None."""
    s = text
    if len(s) < 6:
        return None
    below_a = lambda ch: ord(ch) < 65
    if not (below_a(s[-2]) and s[5] in "/-" and below_a(s[3]) and s[2] in "/-"
            and below_a(s[0])):
        return None
    parts, cur = [], ""
    for ch in s:
        if ch in "/-":
            parts.append(cur)
            cur = ""
        else:
            cur += ch
    parts.append(cur)
    if len(parts) != 3 or not all(p.isdigit() for p in parts):
        return None
    m, d, y = (int(p) for p in parts)
    if len(parts[2]) == 2:
        y = 1900 + y if y >= 78 else 2000 + y
    elif len(parts[2]) == 4:
        if not 1980 <= y <= 2099:
            return None
    else:
        return None
    try:
        datetime.date(y, m, d)
    except ValueError:
        return None
    return f"{m:02d}-{d:02d}-{y:04d}"


def check_time(text):
    parts = text.strip().split(":")
    if not 1 <= len(parts) <= 3 or not all(p.strip().isdigit() for p in parts):
        return None
    nums = [int(p) for p in parts] + [0] * (3 - len(parts))
    h, m, s = nums
    if not (0 <= h <= 23 and 0 <= m <= 59 and 0 <= s <= 59):
        return None
    return h, m, s


# ----------------------------------------------------------------------------------

def _rng(lo, hi):
    return lambda v: c(lo) <= v <= c(hi)


class Common:
    """The common block, with the items the dose road uses."""

    def __init__(self):
        self.colour = ""
        self.noprinter = ""
        self.pass_flag = ""
        self.back_from_help = ""
        self.recalc = ""
        self.dir100 = 0.0
        self.dir10 = 0.0
        self.to100 = 0.0
        self.to10 = 0.0
        self.spd100 = 0.0
        self.spd10 = 0.0
        self.ms100 = 0.0
        self.ms10 = 0.0
        self.dt100 = 0.0
        self.dt50 = 0.0
        self.sd100 = 0.0
        self.sd10 = 0.0
        self.gclass = ""
        self.eclass = ""
        self.gsector = ""
        self.esector = ""
        self.doses = [0.0] * 10
        self.duration = 0.0
        self.wb_rates = [0.0] * 5
        self.flow = 0.0
        self.th_st = 0.0
        self.wb_st = 0.0
        self.wb_factor = 0.0
        self.th_factor = 0.0
        self.dba = ""
        self.air_flag = ""
        self.area_flag = ""
        self.field_type = ""
        self.ground_method = ""
        self.elev_mix = ""
        self.accident = ""
        self.monitor = ""
        self.ground_mix = ""
        self.sample_loc = ""
        self.field_flag = ""
        self.op_method = ""
        # kept source term
        self.Q = 0.0
        self.K = 0.0
        self.N = 0.0
        self.I = 0.0
        self.iodine = 0.0
        self.ground_rate = 0.0
        self.field_Q = 0.0
        self.field_K = 0.0


class Model:
    def __init__(self, case, name):
        self.case = case
        self.name = name
        self.shown = {}
        self.cb = Common()
        self.printer = False
        self.clock = (0, 0)
        # the method each level's class came from ("title", "dt" or "sigma"): the
        # summary shows that method's value for the level and "N/A" for the other
        self.level_method = {"ground": "title", "elevated": "title"}
        self.marker = ""
        self.faulted = False
        # what the printer received, and the text screen a print-screen copies
        self.prn = Printer()
        self.screen = Screen()
        self.date = ""
        self.time_hhmm = ""

    # -------------------------------------------------------------- helpers
    def show(self, key, value):
        self.shown[key] = value

    def fault(self, prog):
        """A calculation fault in TX_PROJ or TX_FIELD: a division by zero and a result
        beyond single precision both end the program with the invalid-calculation
        screen (an overflow would otherwise come back after every key)."""
        self.show("error.program", prog)
        self.show("error.message", "A VALUE ENTERED HAS CAUSED AN INVALID CALCULATION.")
        self.faulted = True
        raise _Stop()

    # -------------------------------------------------------------- the road
    def run(self):
        top = Answers(self.case, "")
        for k in ("format", "name", "summary", "expect"):
            top.used.add(k)
        fmt = self.case.get("format", 1)
        if fmt != 1 or isinstance(fmt, bool):
            raise Refused("format", "1")
        start = top.sub("start", rng="a table")
        self.tx_start(start)
        steps = self.case.get("step")
        top.used.add("step")
        if not isinstance(steps, list) or not steps or not all(isinstance(s, dict) for s in steps):
            raise Refused("step", "one or more [[step]] tables")
        self.steps = [Answers(s, f"step.{i + 1}") for i, s in enumerate(steps)]
        top.children.extend(self.steps)
        try:
            self.road()
        except _Stop:
            pass
        u = top.unused()
        if u and not self.faulted:
            raise Refused(u, "not asked")
        return self.shown

    def tx_start(self, a):
        d = a.text("date", "mo/da/yr")
        if check_date(d) is None:
            raise Refused(a.name("date"), "mo/da/yr")
        trng = "h:m:s, hours 0-23, minutes and seconds 0-59"
        t = a.text("time", trng)
        tt = check_time(t)
        if tt is None:
            raise Refused(a.name("time"), trng)
        self.clock = (tt[0], tt[1])
        self.date = check_date(d)
        self.time_hhmm = f"{tt[0]:02d}:{tt[1]:02d}"
        self.screen.keys = ["HELP"] + [""] * 9
        mon = a.text("monitor", "monochrome or colour")
        if mon not in ("monochrome", "colour", "color"):
            raise Refused(a.name("monitor"), "monochrome or colour")
        self.cb.colour = "GOOD" if mon != "monochrome" else ""
        self.printer = a.yesno("printer")
        self.cb.noprinter = "" if self.printer else "OK"
        self.cb.pass_flag = "1"
        self.cb.back_from_help = "N"

    def road(self):  # noqa: C901
        self.p = 1
        self.step = self.steps[0]
        if self.step.has("recalc"):
            self.step.used.discard("recalc")  # reported as not asked
        prog = "METEO"
        self.came_from = "START"
        while prog:
            nxt = getattr(self, "tx_" + prog.lower())()
            self.came_from = prog
            prog = nxt

    # ---------------------------------------------------------------- closing R / S
    def recalc_or_stop(self):
        """The "Press `R' to recalculate, `S' to stop." question."""
        if self.p < len(self.steps):
            self.cb.pass_flag = "2"
            self.p += 1
            self.step = self.steps[self.p - 1]
            return "METEO"
        raise _Stop()

    # ---------------------------------------------------------------- TX_METEO
    def tx_meteo(self):
        cb = self.cb
        if cb.pass_flag == "1":
            self.meteo_entry()
            return "PROJ"
        a = self.step
        ch = a.key("recalc", ["1", "2", "3", "4"], "1 to 4")
        if ch == "1":
            cb.recalc = "1"
            self.marker = "99"
            cb.field_flag = "NO"
            self.meteo_entry()
        elif ch == "2":
            cb.recalc = "2"
            self.marker = "99"
            self.meteo_entry()
        elif ch == "3":
            cb.recalc = "3"
            cb.field_flag = "NO"
        else:
            cb.recalc = "4"
            cb.field_flag = "NO"
            cb.field_type = "3"
        cb.back_from_help = "N"
        return "PROJ"

    def set_dir(self, level, v):
        cb = self.cb
        to = add(v, T.DIRECTION_REVERSAL) if v <= T.DIRECTION_REVERSAL else sub(v, T.DIRECTION_REVERSAL)
        if level == 100:
            cb.dir100, cb.to100 = v, to
        else:
            cb.dir10, cb.to10 = v, to
        cb.gsector = self.sector(cb.to10)
        cb.esector = self.sector(cb.to100)

    @staticmethod
    def sector(d):
        for hi, name in T.SECTORS:
            if d <= hi:
                return name
        return "N"

    def set_speed(self, level, v):
        cb = self.cb
        if level == 100:
            cb.spd100, cb.ms100 = v, mul(v, T.MPH_TO_MS)
        else:
            cb.spd10, cb.ms10 = v, mul(v, T.MPH_TO_MS)

    @staticmethod
    def class_dt100(v):
        for bound, k in T.CLASS_DT100:
            if v <= bound:
                return T.LABELS[k]
        return T.LABELS["G"]

    @staticmethod
    def class_dt50(v):
        for bound, k in T.CLASS_DT50:
            if v <= bound:
                return T.LABEL_C_50M if k == "C" else T.LABELS[k]
        return T.LABELS["G"]

    @staticmethod
    def class_sigma(v):
        for bound, k in T.CLASS_SIGMA:
            if v >= bound:
                return T.LABELS[k]
        return T.LABELS["G"]

    def meteo_entry(self):
        cb = self.cb
        m = self.step.sub("met", rng="a table")
        r360 = _rng(0, 360)
        r100 = _rng(0, 100)
        self.set_dir(100, m.number("wind_direction_100m", "0 to 360", r360))
        self.set_dir(10, m.number("wind_direction_10m", "0 to 360", r360))
        self.set_speed(100, m.number("wind_speed_100m", "0 to 100", r100))
        self.set_speed(10, m.number("wind_speed_10m", "0 to 100", r100))
        meth = m.key("stability_method", ["1", "2", "3"], "1 to 3")
        chosen = {"1": "title", "2": "dt", "3": "sigma"}[meth]
        self.level_method = {"ground": chosen, "elevated": chosen}
        letters = list("ABCDEFG")
        if meth == "1":
            e = m.key("elevated_title", letters, "A to G")
            cb.eclass = T.LABELS[e]
            if m.yesno("ground_same"):
                cb.gclass = cb.eclass
            else:
                g = m.key("ground_title", letters, "A to G")
                cb.gclass = T.LABELS[g]
        elif meth == "2":
            cb.dt100 = m.number("delta_t_100m", "-6 to 10", _rng(-6, 10))
            cb.eclass = self.class_dt100(cb.dt100)
            cb.dt50 = m.number("delta_t_50m", "-4 to 5", _rng(-4, 5))
            cb.gclass = self.class_dt50(cb.dt50)
        else:
            cb.sd100 = m.number("sigma_100m", "0 to 32", _rng(0, 32))
            cb.eclass = self.class_sigma(cb.sd100)
            cb.sd10 = m.number("sigma_10m", "0 to 32", _rng(0, 32))
            cb.gclass = self.class_sigma(cb.sd10)
        # corrections from the summary
        corr = m.raw("correction")
        if corr is not None:
            if not isinstance(corr, list) or not all(isinstance(x, dict) for x in corr):
                raise Refused(m.name("correction"), "[[step.met.correction]] tables")
            for i, ct in enumerate(corr):
                ca = Answers(ct, f"{m.name('correction')}.{i + 1}")
                m.children.append(ca)
                self.marker = "100"
                item = ca.key("item", [str(k) for k in range(1, 9)], "1 to 8")
                rule = {
                    "1": ("-6 to 10", _rng(-6, 10)), "2": ("-4 to 5", _rng(-4, 5)),
                    "3": ("0 to 100", r100), "4": ("0 to 100", r100),
                    "5": ("0 to 360", r360), "6": ("0 to 360", r360),
                    "7": ("0 to 32", _rng(0, 32)), "8": ("0 to 32", _rng(0, 32)),
                }[item]
                v = ca.number("value", rule[0], rule[1])
                if item == "1":
                    cb.dt100 = v
                    cb.eclass = self.class_dt100(v)
                    self.level_method["elevated"] = "dt"
                elif item == "2":
                    cb.dt50 = v
                    cb.gclass = self.class_dt50(v)
                    self.level_method["ground"] = "dt"
                elif item == "3":
                    self.set_speed(100, v)
                elif item == "4":
                    self.set_speed(10, v)
                elif item == "5":
                    self.set_dir(100, v)
                elif item == "6":
                    self.set_dir(10, v)
                elif item == "7":
                    cb.sd100 = v
                    cb.eclass = self.class_sigma(v)
                    self.level_method["elevated"] = "sigma"
                else:
                    cb.sd10 = v
                    cb.gclass = self.class_sigma(v)
                    self.level_method["ground"] = "sigma"
        # the summary as answered "Y"
        P = f"met.{self.p}"
        self.show(f"{P}.wind_direction_10m", plain(cb.dir10))
        self.show(f"{P}.wind_direction_100m", plain(cb.dir100))
        self.show(f"{P}.wind_speed_10m", plain(cb.spd10))
        self.show(f"{P}.wind_speed_100m", plain(cb.spd100))
        g, e = self.level_method["ground"], self.level_method["elevated"]
        self.show(f"{P}.delta_t_50m", plain(cb.dt50) if g == "dt" else "N/A")
        self.show(f"{P}.delta_t_100m", plain(cb.dt100) if e == "dt" else "N/A")
        self.show(f"{P}.sigma_10m", plain(cb.sd10) if g == "sigma" else "N/A")
        self.show(f"{P}.sigma_100m", plain(cb.sd100) if e == "sigma" else "N/A")
        self.show(f"{P}.ground_class", cb.gclass)
        self.show(f"{P}.elevated_class", cb.eclass)
        self.show(f"{P}.ground_sector", cb.gsector)
        self.show(f"{P}.elevated_sector", cb.esector)
        if self.printer:
            forms.meteorological_form(self.prn, self.date, self.time_hhmm, cb,
                                      self.level_method)
        cb.back_from_help = "N"

    # ---------------------------------------------------------------- TX_PROJ
    def src(self):
        return self.step.sub("source", rng="a table")

    def tx_proj(self):
        cb = self.cb
        if cb.dba == "Y":
            cb.dba = "N"
            cb.iodine = c(1.0)
            cb.ground_method = "NO"
            cb.air_flag = "2"
            cb.area_flag = "1"
            cb.op_method = "NO"
            cb.elev_mix = "GIRL"
            cb.monitor = "IN"
            return self.duration_then_dispatch()
        if cb.field_flag == "YES" and cb.recalc == "2" and self.came_from == "METEO":
            return "FIELD"
        if cb.field_flag == "YES" and cb.field_type == "1":
            return self.results("elevated")
        if cb.field_flag == "YES" and cb.field_type == "2":
            return self.results("ground")
        if cb.recalc == "1":
            return self.db_question()
        if cb.recalc == "2":
            return self.dispatch()
        if cb.recalc == "3":
            cb.dba = "Y"
            self.src_answers = self.src()
            m = self.src_answers.text("method", "design-basis", needed=False,
                                      default="design-basis")
            if m != "design-basis":
                raise Refused(self.src_answers.name("method"), "design-basis")
            return "BASIS"
        if cb.recalc == "4":
            self.src_answers = self.src()
            m = self.src_answers.text("method", "elevated, ground or field")
            if m not in ("elevated", "ground", "field"):
                raise Refused(self.src_answers.name("method"), "elevated, ground or field")
            return self.method_menu(m)
        if cb.pass_flag == "1":
            return self.db_question()
        raise RuntimeError("road not covered by the model (entry row 9, later pass)")

    def db_question(self):
        cb = self.cb
        cb.monitor = "IN"
        cb.elev_mix = "GIRL"
        cb.ground_method = "NO"
        cb.air_flag = "2"
        cb.area_flag = "1"
        self.src_answers = a = self.src()
        m = a.text("method", "design-basis, elevated, ground or field")
        if m not in ("design-basis", "elevated", "ground", "field"):
            raise Refused(a.name("method"), "design-basis, elevated, ground or field")
        if m == "design-basis":
            cb.dba = "Y"
            return "BASIS"
        cb.dba = "N"
        cb.op_method = "YES"
        return self.method_menu(m)

    def method_menu(self, m):
        cb = self.cb
        a = self.src_answers
        cb.op_method = "YES"
        cb.iodine = c(1.0)
        cb.elev_mix = "GIRL"
        cb.ground_mix = "GIRL"
        cb.accident = "0"
        cb.monitor = "IN"
        cb.air_flag = "2"
        cb.area_flag = "1"
        via = "menu"
        if m == "field":
            via = a.text("via", "menu or ground", needed=False, default="menu")
            if via not in ("menu", "ground"):
                raise Refused(a.name("via"), "menu or ground")
        if m == "elevated":
            cb.ground_method = "NO"
            cb.monitor = "OUT"
            cb.accident = "0"
            cb.field_flag = "NO"
            cb.air_flag = "2"
            cb.area_flag = "1"
            cb.field_type = "0"
            try:
                self.elevated_dialogue(a)
            except Fault:
                self.fault("TX_PROJ")
            return self.duration_then_dispatch()
        # every method choice starts from field release type "0", so that an earlier
        # field result neither steers the plume display nor makes TX_FIELD skip its
        # questions
        if m == "ground" or via == "ground":
            cb.ground_method = "YES"
            cb.monitor = "IN"
            cb.field_flag = "NO"
            cb.air_flag = "2"
            cb.area_flag = "1"
            cb.field_type = "0"
            if via == "ground":
                # concentration "N", sample "N", field monitoring "Y"
                cb.field_flag = "YES"
                return "FIELD"
            try:
                self.ground_dialogue(a)
            except Fault:
                self.fault("TX_PROJ")
            return self.duration_then_dispatch()
        cb.field_flag = "YES"
        cb.monitor = "IN"
        cb.ground_method = "NO"
        cb.accident = "0"
        cb.field_type = "0"
        return "FIELD"

    def read_mix(self, a):
        mx = a.sub("mix", rng="a table")
        conc = {}
        for k in T.NOBLE + T.IODINE:
            conc[k] = mx.number(k, "any number", needed=False, default=0.0)
        for k in mx.t:
            if k not in conc:
                raise Refused(mx.name(k), "not asked")
        cb = self.cb
        noble_total = 0.0
        for k in T.NOBLE:
            noble_total = add(noble_total, conc[k])
        iod = 0.0
        for k in T.IODINE:
            iod = add(iod, conc[k])
        N = 0.0
        for k in T.NOBLE:
            N = add(N, mul(conc[k], T.NUCLIDE_FACTOR[k]))
        I = 0.0
        for k in T.IODINE:
            I = add(I, mul(conc[k], T.NUCLIDE_FACTOR[k]))
        total = 0.0
        for k in T.NOBLE + T.IODINE:
            total = add(total, conc[k])
        if self.printer:
            forms.mix_screen(self.screen, self.date, self.time_hhmm,
                             [typed_text(mx.t.get(k, "")) for k in T.NOBLE + T.IODINE])
            self.prn.screen(self.screen)
            self.prn.form_feed()
        cb.iodine = iod
        cb.N = N
        cb.I = I
        cb.wb_factor = N
        cb.th_factor = I
        return total

    def shutdown(self, a):
        self_rng = '"1" to "7"'
        a.used.add("shutdown_choice")
        if "shutdown_choice" not in a.t:
            raise Refused(a.name("shutdown_choice"), self_rng)
        v = a.t["shutdown_choice"]
        if isinstance(v, int) and not isinstance(v, bool):
            v = str(v)
        if not isinstance(v, str) or v not in T.K_BY_CHOICE:
            raise Refused(a.name("shutdown_choice"), self_rng)
        return T.K_BY_CHOICE[v]

    def elevated_dialogue(self, a):
        cb = self.cb
        loc = a.key("stack_location", ["1", "2", "3", "4"], "1 to 4")
        cb.sample_loc = loc
        counts = conc = 0.0
        if loc in ("1", "2"):
            counts = a.number("monitor_value", "0 to 1E6", _rng(0, 1e6))
        elif loc == "3":
            cb.monitor = "IN"
            if a.has("stack_air_concentration") or not a.has("mix"):
                conc = a.number("stack_air_concentration", "0 to 1E6", _rng(0, 1e6))
            else:
                cb.elev_mix = "MAN"
                self.read_mix(a)
        else:
            cb.monitor = "IN"
            v = a.number("pass_value", "0 to 255", _rng(0, 255))
            t = div(v, T.PASS_SCALE)
            t = mul(t, T.PASS_DECADES)
            conc = div(pow_(T.PASS_BASE, t), T.PASS_DIVISOR)
        # flow-rate step
        if a.has("stack_flowrate") or not a.has("fans"):
            cb.flow = a.number("stack_flowrate", "any number")
        else:
            fans = a.raw("fans")
            if (not isinstance(fans, list) or len(fans) != 10
                    or not all(isinstance(x, bool) for x in fans)):
                raise Refused(a.name("fans"), "ten true or false")
            flow = 0.0
            for on, cfm in zip(fans, T.FANS):
                if on:
                    flow = add(flow, cfm)
            cb.flow = flow
        if loc == "3" and cb.elev_mix == "MAN":
            return
        if loc in ("3", "4"):
            cb.Q = mul(mul(conc, cb.flow), T.CFM_UCI_TO_CI_S)
            cb.K = T.K_SAMPLE
            return
        cf = a.number("conversion_factor", "at most 400", lambda v: v <= c(400))
        x = div(cb.flow, T.FLOW_UNIT_CFM)
        if x <= T.FLOW_BREAK_KCFM:
            a1, a0, a2, a3 = T.FLOW_CUBIC
            Fc = add(mul(a1, x), a0)
            Fc = add(Fc, mul(a2, pow_(x, c(2))))
            Fc = sub(Fc, mul(a3, pow_(x, c(3))))
        else:
            b1, b0, b2, b3, b4 = T.FLOW_QUARTIC
            Fc = add(mul(b1, x), b0)
            Fc = add(Fc, mul(b2, pow_(x, c(2))))
            Fc = sub(Fc, mul(b3, pow_(x, c(3))))
            Fc = add(Fc, mul(b4, pow_(x, c(4))))
        cb.Q = div(mul(mul(cf, T.CF_SCALE), counts), Fc)
        cb.K = self.shutdown(a)

    def ground_dialogue(self, a):
        cb = self.cb
        if a.has("total_air_concentration") or not a.has("mix"):
            conc = a.number("total_air_concentration", "greater than 1E-20",
                            lambda v: v > c(1E-20))
        else:
            conc = self.read_mix(a)
            cb.ground_mix = "MAN"
        cb.flow = a.number("release_flow_rate", "any number")
        cb.ground_rate = mul(mul(cb.flow, conc), T.CFM_UCI_TO_CI_S)
        if cb.ground_mix == "MAN":
            cb.ground_method = "NO"
        else:
            cb.wb_factor = cb.ground_rate
            cb.K = T.K_SAMPLE

    def duration_then_dispatch(self):
        cb = self.cb
        if cb.op_method != "NO":
            d = self.step.sub("duration", needed=False)
            known = d is not None and d.yesno("known", needed=False, default=True)
            if known:
                h = d.number("hours", "any number", needed=False, default=0.0)
                mnt = d.number("minutes", "any number", needed=False, default=0.0)
                dur = add(h, div(mnt, c(60)))
                if not (c(0) <= dur <= c(10)):
                    raise Refused(f"step.{self.p}.duration", "0 to 10")
                cb.duration = dur
            else:
                cb.duration = T.DEFAULT_DURATION_H
        return self.dispatch()

    def dfac(self, height, i):
        cb = self.cb
        if height == "elevated":
            row = "ABCDEFG".index(cb.eclass.strip()[0])
            return div(T.ELEVATED[row][i], cb.ms100)
        row = "ABCDEFG".index(cb.gclass.strip()[0])
        return div(T.GROUND[row][i], cb.ms10)

    def dispatch(self):
        cb = self.cb
        self.th_computed = None
        try:
            if cb.ground_method == "YES":
                h = "ground"
                wb = [mul(mul(self.dfac(h, i), cb.wb_factor), cb.K) for i in range(5)]
            elif cb.elev_mix == "MAN":
                h = "elevated"
                wb = [mul(mul(mul(self.dfac(h, i), cb.N), T.CFM_UCI_TO_CI_S), cb.flow) for i in range(5)]
                self.th_computed = [mul(mul(mul(self.dfac(h, i), cb.I), T.CFM_UCI_TO_CI_S), cb.flow)
                                    for i in range(5)]
            elif cb.accident in ("4", "5"):
                h = "ground"
                wb = [mul(self.dfac(h, i), cb.wb_st) for i in range(5)]
                self.th_computed = [mul(self.dfac(h, i), cb.th_st) for i in range(5)]
            elif cb.monitor == "OUT":
                h = "elevated"
                wb = [mul(mul(self.dfac(h, i), cb.Q), cb.K) for i in range(5)]
            elif cb.accident in ("1", "2", "3"):
                h = "elevated"
                wb = [mul(self.dfac(h, i), cb.wb_st) for i in range(5)]
                self.th_computed = [mul(self.dfac(h, i), cb.th_st) for i in range(5)]
            elif cb.ground_mix == "MAN":
                h = "ground"
                wb = [mul(mul(mul(self.dfac(h, i), cb.N), T.CFM_UCI_TO_CI_S), cb.flow) for i in range(5)]
                self.th_computed = [mul(mul(mul(self.dfac(h, i), cb.I), T.CFM_UCI_TO_CI_S), cb.flow)
                                    for i in range(5)]
            elif cb.sample_loc in ("3", "4"):
                h = "elevated"
                wb = [mul(mul(self.dfac(h, i), cb.Q), cb.K) for i in range(5)]
            else:
                if cb.field_flag == "YES":
                    return "FIELD"
                return self.results("elevated")
        except Fault:
            self.fault("TX_PROJ")
        cb.wb_rates = wb
        return self.results(h)

    def results(self, height):
        cb = self.cb
        P = f"proj.{self.p}"
        field = cb.air_flag == "1" or cb.area_flag == "2"
        if field:
            kind = "field"
        elif cb.op_method == "NO":
            kind = "basis"
        else:
            kind = "plain"
        titles = {
            ("elevated", "field"): "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE USING FIELD DATA",
            ("elevated", "basis"): "    OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE USING DESIGN BASIS",
            ("elevated", "plain"): "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE",
            ("ground", "field"): "OFFSITE DOSE PROJECTION FOR GROUND RELEASE USING FIELD DATA",
            ("ground", "basis"): "    OFFSITE DOSE PROJECTION FOR GROUND RELEASE USING DESIGN BASIS",
            ("ground", "plain"): "OFFSITE DOSE PROJECTION FOR GROUND RELEASE",
        }
        self.show(f"{P}.title", titles[(height, kind)])
        self.projected_height = height
        wb = list(cb.wb_rates)
        try:
            if field:
                th = [0.0] * 5
            elif (cb.op_method == "NO" or cb.elev_mix == "MAN" or cb.ground_mix == "MAN") \
                    and getattr(self, "th_computed", None) is not None:
                th = list(self.th_computed)
            else:
                th = [mul(w, T.THYROID_RATIO) for w in wb]
            if cb.iodine == 0:
                th = [0.0] * 5
            wbd = [mul(w, cb.duration) for w in wb]
            thd = [mul(t, cb.duration) for t in th]
            # a rate of 0 or below never reaches the guide: no hours ("> 99" on the
            # screen, those of a zero rate on the form)
            hw = [div(T.PAG_WB_MREM, w) if w > 0 else None for w in wb]
            ht = [div(T.PAG_THYROID_MREM, t) if t > 0 else None for t in th]
        except Fault:
            self.fault("TX_PROJ")
        for i in range(5):
            cb.doses[2 * i] = wbd[i]
            cb.doses[2 * i + 1] = thd[i]
        for i, D in enumerate(T.DISTANCES):
            self.show(f"{P}.wb_rate.{D}", using_exp(wb[i]))
            self.show(f"{P}.thyroid_rate.{D}", using_exp(th[i]))
            self.show(f"{P}.wb_dose.{D}", using_exp(wbd[i]))
            self.show(f"{P}.thyroid_dose.{D}", using_exp(thd[i]))
            self.show(f"{P}.hours_wb.{D}", hours_text(hw[i], wb[i], T.HOURS_SHOWN_MAX) if hw[i] is not None else "> 99")
            self.show(f"{P}.hours_thyroid.{D}",
                      hours_text(ht[i], th[i], T.HOURS_SHOWN_MAX) if ht[i] is not None else "> 99")
            if self.printer:
                self.show(f"{P}.form.wb_rate.{D}", using_exp(wb[i]))
                self.show(f"{P}.form.wb_dose.{D}", using_exp(wbd[i]))
                self.show(f"{P}.form.hours_wb.{D}", using_exp(hw[i] if hw[i] is not None else T.FORM_HOURS_ZERO_RATE))
                self.show(f"{P}.form.thyroid_rate.{D}", using_exp(th[i]))
                self.show(f"{P}.form.thyroid_dose.{D}", using_exp(thd[i]))
                self.show(f"{P}.form.hours_thyroid.{D}",
                          using_exp(ht[i] if ht[i] is not None else T.FORM_HOURS_ZERO_RATE))
        if height == "elevated":
            frm, to, spd, sec, cls = cb.dir100, cb.to100, cb.spd100, cb.esector, cb.eclass
        else:
            frm, to, spd, sec, cls = cb.dir10, cb.to10, cb.spd10, cb.gsector, cb.gclass
        self.show(f"{P}.wind_from", plain(frm))
        self.show(f"{P}.wind_to", plain(to))
        self.show(f"{P}.duration", plain(cb.duration))
        self.show(f"{P}.flow", "N/A" if field else plain(cb.flow))
        self.show(f"{P}.sector", sec)
        self.show(f"{P}.class", cls)
        self.show(f"{P}.wind_speed", plain(spd))
        if self.printer:
            table = [(wb[i], wbd[i], T.FORM_HOURS_ZERO_RATE if hw[i] is None else hw[i],
                      th[i], thd[i], T.FORM_HOURS_ZERO_RATE if ht[i] is None else ht[i])
                     for i in range(5)]
            foot = (frm, to, cb.duration, "N/A" if field else plain(cb.flow), sec, cls, spd)
            forms.director_form(self.prn, self.date, self.time_hhmm, height, kind, table, foot)
        return self.closing()

    def closing(self):
        s = self.step
        off = s.sub("offcenterline", needed=False)
        if off is not None:
            self.cb.back_from_help = "N"
            return "OFFAX"
        if s.sub("plume", needed=False) is not None:
            self.cb.back_from_help = "N"
            return "TRACK"
        return self.recalc_or_stop()

    # ---------------------------------------------------------------- TX_BASIS
    def tx_basis(self):
        cb = self.cb
        a = self.src_answers
        plant = a.key("plant", ["P", "B"], "P or B")
        keys = ["1", "2", "3", "4", "5"] if plant == "B" else ["1", "2", "3", "4"]
        acc = a.key("accident", keys, "1 to 5" if plant == "B" else "1 to 4")
        # the PWR loss-of-coolant accident carries the ground-release values of the BWR
        # LOCA in drywell, and is projected as the ground release it describes
        cb.accident = "4" if (plant, acc) == ("P", "3") else acc
        self.basis_screen(plant, acc)
        dur, flow, wbf, thf = T.ACCIDENTS[(plant, acc)]
        cb.duration = c(dur)
        cb.flow = c(flow)
        cb.wb_factor = c(wbf)
        cb.th_factor = c(thf)
        cb.wb_st = mul(cb.wb_factor, cb.flow)
        cb.th_st = mul(cb.th_factor, cb.flow)
        return "PROJ"

    def basis_screen(self, plant, acc):
        """The accident screen's texts: title, headings and one line a nuclide, the value
        at the set's offset from the line's start."""
        P = f"basis.{self.p}"
        cset, title, heading, noble, iodine = T.BASIS_SCREENS[(plant, acc)]
        self.show(f"{P}.title", title)
        self.show(f"{P}.values_heading", heading)
        self.show(f"{P}.noble_heading", noble)
        self.show(f"{P}.iodine_heading", iodine)
        conc = T.BASIS_CONCENTRATIONS[(plant, acc)]
        for i, key in enumerate(T.NOBLE + T.IODINE):
            offset = (T.BASIS_NOBLE_OFFSET if i < len(T.NOBLE) else T.BASIS_IODINE_OFFSET)[cset]
            line = T.NUCLIDE_NAMES[i].ljust(offset) + concentration_text(conc[i]) + " uCi/cc"
            self.show(f"{P}.{key}", line)

    # ---------------------------------------------------------------- TX_FIELD
    def tx_field(self):
        cb = self.cb
        if cb.field_type in ("1", "2"):
            return self.field_rates("elevated" if cb.field_type == "1" else "ground")
        a = self.src_answers
        P = f"field.{self.p}"
        cb.air_flag = "2"
        cb.area_flag = "1"
        meth = a.key("monitoring_method", ["1", "2"], "1 to 2")
        gu = cb.ms10

        def back_calculated(reading):
            # a calm ground wind gives no source strength: it ends TX_FIELD like a
            # division by zero, as a calm wind does in the dose rates that follow
            if gu == 0:
                if F.suppress_faults:
                    return 0.0
                raise Fault(11, "zero ground wind speed")
            return div(mul(reading, gu), mul(T.FIELD[grow][dc], K))
        grow = "ABCDEFG".index(cb.gclass.strip()[0])
        try:
            if meth == "1":
                n = a.number("net_counts", "1E-20 to 1E20", _rng(1e-20, 1e20))
                e = a.number("efficiency", "0 to 50", _rng(0, 50))
                cair = div(mul(n, T.FIELD_COUNTS_TO_UCI), e)
                cb.air_flag = "1"
                K = self.shutdown(a)
                d = a.number("distance", "0 to 10", _rng(0, 10))
                dc = self.dist_class(d)
                t = a.number("exposure_time", "any number")
                w = mul(cair, T.FIELD_UCI_TO_MR_H)
                wbint = div(mul(w, t), T.MR_PER_REM)
                cb.duration = t
                hh = mul(w, T.FIELD_THYROID_RATIO)
                thint = div(mul(hh, t), T.MR_PER_REM)
                Q = back_calculated(w)
                self.show(f"{P}.title", "FIELD MONITORING AIR SAMPLE DATA")
                self.show(f"{P}.net_counts", plain(n))
                self.show(f"{P}.efficiency", plain(e))
                self.show(f"{P}.exposure_time", plain(cb.duration))
                self.show(f"{P}.distance", plain(d))
                self.show(f"{P}.air_concentration", using_exp(cair, 2))
                self.show(f"{P}.wb_rate", using_exp(w, 2))
                self.show(f"{P}.thyroid_rate", using_exp(hh, 2))
                self.show(f"{P}.wb_dose", using_exp(wbint, 2))
                self.show(f"{P}.thyroid_dose", using_exp(thint, 2))
                self.show(f"{P}.source_strength", using_exp(Q, 2))
                copy = (forms.field_air_screen, {"n": n, "e": e, "t": t, "d": d, "cair": cair,
                                                 "w": w, "h": hh, "wbint": wbint,
                                                 "thint": thint, "q": Q})
            else:
                d = a.number("distance", "0 to 10", _rng(0, 10))
                dc = self.dist_class(d)
                r = a.number("dose_rate", "greater than 1", lambda v: v > c(1))
                cb.area_flag = "2"
                K = self.shutdown(a)
                Q = back_calculated(r)
                cb.duration = a.number("duration", "0 to 10", _rng(0, 10), needed=False,
                                       default=T.DEFAULT_DURATION_H)
                self.show(f"{P}.title", "FIELD MONITORING GENERAL AREA SURVEY DATA")
                self.show(f"{P}.duration", plain(cb.duration))
                self.show(f"{P}.distance", plain(d))
                self.show(f"{P}.dose_rate", using_exp(r, 2))
                self.show(f"{P}.source_strength", using_exp(Q, 2))
                copy = (forms.field_survey_screen, {"duration": cb.duration, "d": d, "r": r,
                                                    "q": Q})
        except Fault:
            self.fault("TX_FIELD")
        rt = a.key("release_type", ["1", "2"], "1 to 2")
        if self.printer:
            copy[0](self.screen, self.date, self.time_hhmm, copy[1])
            self.prn.screen(self.screen)
            self.prn.form_feed()
        cb.field_type = rt
        cb.field_Q = Q
        cb.field_K = K
        return self.field_rates("elevated" if rt == "1" else "ground")

    @staticmethod
    def dist_class(d):
        for i, b in enumerate(T.FIELD_DIST_BOUNDS):
            if d <= b:
                return i
        return 7

    def field_rates(self, height):
        cb = self.cb
        try:
            rates = []
            for i in range(5):
                if height == "elevated":
                    row = "ABCDEFG".index(cb.eclass.strip()[0])
                    x = div(T.ELEVATED[row][i], cb.ms100)
                else:
                    row = "ABCDEFG".index(cb.gclass.strip()[0])
                    x = div(T.GROUND[row][i], cb.ms10)
                rates.append(mul(mul(x, cb.field_Q), cb.field_K))
        except Fault:
            self.fault("TX_FIELD")
        cb.wb_rates = rates
        return "PROJ"

    # ---------------------------------------------------------------- TX_OFFAX
    def tx_offax(self):
        cb = self.cb
        a = self.step.sub("offcenterline")
        P = f"offax.{self.p}"
        for kind, key, off in (("wb", "whole_body", 0), ("thyroid", "child_thyroid", 1)):
            if not a.yesno(key, needed=False, default=False):
                continue
            dose = [cb.doses[2 * i + off] for i in range(5)]
            grid = {}
            for j, om in enumerate(T.OFFSETS_M):
                for i in range(5):
                    k = div(om, T.SIGMA[i])
                    k2 = mul(k, k)
                    e = mul(T.OFFAX_EXPONENT_SCALE, k2)
                    fac = F.normal_or_zero(pow_(T.OFFAX_BASE, e))
                    grid[(j, i)] = F.normal_or_zero(mul(fac, dose[i]))
            val_at = lambda j, i: dose[i] if j is None else grid[(j, i)]
            for r, j in enumerate(T.SCREEN_ROWS, 1):
                for i in range(5):
                    self.show(f"{P}.{kind}.row{r}.col{i + 1}", using_exp(val_at(j, i)))
            if self.printer:
                for r, j in enumerate(T.PRINT_ROWS, 1):
                    for i in range(5):
                        self.show(f"{P}.{kind}.print.row{r}.col{i + 1}", using_exp(val_at(j, i)))
                forms.offcenterline_form(self.prn, self.date, self.time_hhmm, kind,
                                         [[val_at(j, i) for i in range(5)] for j in T.PRINT_ROWS])
        if self.step.sub("plume", needed=False) is not None:
            cb.back_from_help = "N"
            return "TRACK"
        cb.back_from_help = "N"
        return self.recalc_or_stop()

    # ---------------------------------------------------------------- TX_TRACK
    def tx_track(self):
        cb = self.cb
        a = self.step.sub("plume")
        P = f"track.{self.p}"
        text = a.text("start_time", "any text")
        steps = a.raw("time_steps")
        if steps is None:
            steps = 0
        if isinstance(steps, bool) or not isinstance(steps, int) or not 0 <= steps <= 500:
            raise Refused(a.name("time_steps"), "0 to 500")
        clk = a.text("clock", "hh:mm", needed=False)
        if clk is None:
            ch, cm = self.clock
        else:
            t = check_time(clk)
            if t is None or clk.count(":") != 1:
                raise Refused(a.name("clock"), "hh:mm")
            ch, cm = t[0], t[1]
        start_hour = cint(val(text[:2]))
        minutes = val(text[-2:]) if len(text) >= 2 else val(text)
        start = add(f32(start_hour), div(minutes, c(60)))
        # a start more than 12 hours after the clock was the day before; one more than
        # 12 hours before the clock is the next day (a release expected after midnight)
        now_clock = add(f32(ch), div(f32(cm), c(60)))
        if sub(start, now_clock) > T.PLUME_DAY_WINDOW_H:
            start = sub(start, c(24))
        elif sub(now_clock, start) > T.PLUME_DAY_WINDOW_H:
            start = add(start, c(24))
        D = cb.duration
        # the display shows the height that TX_PROJ projected
        ground = self.projected_height == "ground"
        W = cb.spd10 if ground else cb.spd100
        self.show(f"{P}.title", "GROUND LEVEL RELEASE PLUME LOCATION DISPLAY" if ground
                  else "ELEVATED RELEASE PLUME LOCATION DISPLAY")
        self.show(f"{P}.wind_speed", plain(W))
        self.show(f"{P}.sector", cb.gsector if ground else cb.esector)
        self.show(f"{P}.start", text)
        self.show(f"{P}.duration", using_fixed(D, 2, 1))
        if not ground:
            col = T.TOUCHDOWN.get(cb.eclass)
            self.show(f"{P}.touchdown_column", str(col) if col else "none")
        ho = mo = 0

        def place(now):
            el = abs(sub(now, start))
            if el > D:
                el = D
            length = mul(mul(el, W), T.PLUME_DOTS_PER_HOUR_MPH)
            end = add(start, D)
            if now > end:
                back = math.floor(mul(mul(sub(now, end), W), T.PLUME_DOTS_PER_HOUR_MPH))
                if back < 2:
                    back = 2
            else:
                back = 2
            if add(length, f32(back)) <= c(78):
                dots = length
            elif back <= 79:
                dots = f32(80 - back)
            else:
                back = 79
                dots = 0.0
            n = cint(dots)
            return (back, n) if n > 0 else None

        def columns(plume):
            return "none" if plume is None else f"{plume[0]}-{plume[0] + plume[1] - 1}"

        self.screen.keys = ["HELP", "ADVANCE", "PRINT"] + [""] * 7
        self.time_hhmm = f"{ch:02d}:{cm:02d}"
        shown_at = forms.PlumeDisplay(self.screen, self.prn, ground, W,
                                      cb.gsector if ground else cb.esector, text, D,
                                      self.time_hhmm)
        plume = place(now_clock)
        shown_at.draw(plume, ch + ho, cm + mo)
        if self.printer:
            shown_at.first_hardcopy()
        shown_at.prompts(None if ground else T.TOUCHDOWN.get(cb.eclass))
        self.show(f"{P}.time.0", using_fixed(ch + ho, 2, 0) + ":" + using_fixed(cm + mo, 2, 0))
        self.show(f"{P}.plume_columns.0", columns(plume))
        for s in range(1, steps + 1):
            nmo = mo + 5
            if cm + nmo >= 60:
                ho += 1
                nmo -= 60
            mo = nmo
            self.show(f"{P}.time.{s}", using_fixed(ch + ho, 2, 0) + ":" + using_fixed(cm + mo, 2, 0))
            now = add(f32(ch + ho), div(f32(cm + mo), c(60)))
            plume = place(now)
            shown_at.step(plume, ch + ho, cm + mo)
            self.show(f"{P}.plume_columns.{s}", columns(plume))
        if self.printer:
            shown_at.final_hardcopy()
        return self.recalc_or_stop()


def typed_text(v):
    """What the case runner types for an answer: a text as written, a whole number in
    digits, a float as the shortest text that reads back as the same double, in fixed
    notation unless the exponent form is shorter (fixed on a tie), with an upper-case E
    and at least two exponent digits."""
    if isinstance(v, str):
        return v
    if isinstance(v, int):
        return str(v)
    digits, point = shortest_digits(v)
    sign = "-" if v < 0 else ""
    if point <= 0:
        fixed = "0." + "0" * -point + digits
    elif point >= len(digits):
        fixed = digits + "0" * (point - len(digits))
    else:
        fixed = digits[:point] + "." + digits[point:]
    e = point - 1
    expo = (digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
            + ("E-" if e < 0 else "E+") + f"{abs(e):02d}")
    return sign + (fixed if len(fixed) <= len(expo) else expo)


def shortest_digits(v):
    """The shortest digit string of abs(v) that reads back as v (Python's repr), and the
    place of the decimal point: abs(v) = 0.DIGITS x 10^point."""
    t = Decimal(repr(abs(v))).normalize().as_tuple()
    digits = "".join(map(str, t.digits))
    return digits, len(digits) + t.exponent


def run_case(case, name):
    """Run one case: the answers are checked first (faults ignored), then computed."""
    try:
        F.suppress_faults = True
        Model(case, name).run()
    except Refused as r:
        return {"case": name, "refused": {"field": r.field, "range": r.range}}
    finally:
        F.suppress_faults = False
    m = Model(case, name)
    try:
        m.run()
    except Refused as r:  # cannot happen after the first pass; kept for safety
        return {"case": name, "refused": {"field": r.field, "range": r.range}}
    return {"case": name, "shown": m.shown, "printer": bytes(m.prn.out) if m.printer else None}
