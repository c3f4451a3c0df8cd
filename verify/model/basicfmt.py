"""Number output and input the way the system's BASIC-era run-time shows and reads them.

Rules implemented (the system's own number rules):

- plain(v): PRINT of a single-precision value. Round to 7 significant digits, drop
  trailing zeros; exponent form when the decimal exponent is 7 or more or when fixed
  notation would need more than 7 digits after the point; no "0" before the point; a
  leading blank (or "-") and a trailing blank; exponent form d[.ddd]E+dd.
- using_exp(v, lead): PRINT USING "##.##^^^^" (lead=1) or "###.##^^^^" (lead=2): first
  rounded to 7 significant digits, then half away from zero to lead+2 significant
  digits; a sign place (blank or "-"), `lead` digits, point, two decimals, E+dd.
- using_fixed(v, width_digits, decimals): "##.##", "##.#", "##": at least one digit
  before the point, right-aligned in the pattern's width, "%" + the number when too wide.
- parse_typed(text): INPUT of a number: blanks skipped anywhere, "+5", "-3.61", ".5",
  "5E-10", "1D3", "&H10", empty = 0; anything else is not a number (None).
- val(text): VAL, the longest number at the front of a text (0 when none).
- cint(x): rounding half away from zero.
- concentration_text(v): a default concentration of the design-basis screens, a
  mantissa with two decimals and a signed three-digit exponent ("5.77E-003").
"""

from decimal import Decimal, ROUND_HALF_UP, localcontext

from f32 import f32, FLT_MAX


def _round_sig(v, digits):
    """Exact decimal value of v rounded half away from zero to `digits` significant digits.

    Returns (sign, digit string of length `digits`, exponent E) with v ~ d.ddd x 10^E,
    or None for zero.
    """
    if v == 0:
        return None
    d = Decimal(v)  # exact binary value
    sign = "-" if d < 0 else ""
    d = abs(d)
    e = d.adjusted()
    with localcontext() as ctx:
        ctx.prec = 60
        q = d.scaleb(-e).quantize(Decimal(1).scaleb(-(digits - 1)), rounding=ROUND_HALF_UP)
    if q >= 10:
        q = (q / 10).quantize(Decimal(1).scaleb(-(digits - 1)), rounding=ROUND_HALF_UP)
        e += 1
    s = format(q, "f").replace(".", "")
    s = (s + "0" * digits)[:digits]
    return sign, s, e


def _seven(v):
    """v rounded to 7 significant digits, as an exact Decimal."""
    r = _round_sig(v, 7)
    if r is None:
        return Decimal(0)
    sign, s, e = r
    d = Decimal(int(s)).scaleb(e - 6)
    return -d if sign else d


def plain(v):
    r = _round_sig(v, 7)
    if r is None:
        return " 0 "
    sign, s, e = r
    s = s.rstrip("0") or "0"
    lead = sign if sign else " "
    after = len(s) - 1 - e  # digits after the point in fixed notation
    if e >= 7 or after > 7:
        m = s[0] + ("." + s[1:] if len(s) > 1 else "")
        es = "-" if e < 0 else "+"
        return f"{lead}{m}E{es}{abs(e):02d} "
    if e < 0:
        body = "." + "0" * (-e - 1) + s
    else:
        ip = s[: e + 1].ljust(e + 1, "0")
        fp = s[e + 1:]
        body = ip + ("." + fp if fp else "")
    return f"{lead}{body} "


def using_exp(v, lead=1):
    """PRINT USING with `lead` digits before the point, two decimals and ^^^^."""
    ndig = lead + 2
    d = _seven(v)
    width = 1 + lead + 1 + 2 + 4
    if d == 0:
        return ("0." + "00" + "E+00").rjust(width)
    sign = "-" if d < 0 else " "
    d = abs(d)
    e = d.adjusted() - (lead - 1)  # exponent so that `lead` digits stand before the point
    with localcontext() as ctx:
        ctx.prec = 60
        m = d.scaleb(-e).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)
        if m >= Decimal(10) ** lead:
            m = (m / 10).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)
            e += 1
    ms = format(m, "f")
    es = "-" if e < 0 else "+"
    del ndig
    return f"{sign}{ms}E{es}{abs(e):02d}"


def using_fixed(v, positions, decimals):
    """PRINT USING "##.##" (positions=2, decimals=2), "##.#" (2, 1) or "##" (2, 0)."""
    d = _seven(v)
    with localcontext() as ctx:
        ctx.prec = 60
        q = d.quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    neg = q < 0
    q = abs(q)
    s = format(q, "f")
    if s.startswith("."):
        s = "0" + s
    if neg and q != 0:
        s = "-" + s
    width = positions + (1 + decimals if decimals else 0)
    if len(s) > width:
        return "%" + s
    return s.rjust(width)


def concentration_text(v):
    """A positive concentration, rounded half away from zero to three significant digits,
    as d.ddE-ddd."""
    _sign, s, e = _round_sig(v, 3)
    return f"{s[0]}.{s[1:]}E{'-' if e < 0 else '+'}{abs(e):03d}"


def hours_text(h, rate, limit):
    """The hours-to-guide column: "> 99" for a rate that is 0 or negative (a guide that is
    never reached) or for hours above the limit (99), else "##.##"."""
    if rate <= 0 or h > limit:
        return "> 99"
    return using_fixed(h, 2, 2)


def _scan_number(t, whole):
    """Scan a number at the front of t (blanks already removed).

    Returns (value as double, characters used) or None. whole: the text must be used up.
    """
    i = 0
    n = len(t)
    up = t.upper()
    if up.startswith("&H") or up.startswith("&O") or (up.startswith("&") and len(up) > 1 and up[1].isdigit()):
        base, j = (16, 2) if up.startswith("&H") else ((8, 2) if up.startswith("&O") else (8, 1))
        digs = "0123456789ABCDEF"[:base]
        k = j
        while k < n and up[k] in digs:
            k += 1
        if k == j:
            return None
        v = int(up[j:k], base)
        if v >= 0x8000 and base in (8, 16) and v <= 0xFFFF:
            v -= 0x10000  # a 16-bit whole number
        return float(v), k
    sign = 1.0
    if i < n and t[i] in "+-":
        sign = -1.0 if t[i] == "-" else 1.0
        i += 1
    start = i
    while i < n and t[i].isdigit():
        i += 1
    if i < n and t[i] == ".":
        i += 1
        while i < n and t[i].isdigit():
            i += 1
    mant = t[start:i]
    if mant in ("", "."):
        return None
    expo = ""
    if i < n and up[i] in "ED":
        j = i + 1
        es = ""
        if j < n and t[j] in "+-":
            es = t[j]
            j += 1
        k = j
        while k < n and t[k].isdigit():
            k += 1
        if k > j:
            expo = es + t[j:k]
            i = k
        # an exponent letter without digits ("1E", "2D+") leaves the text unused, so a
        # typed "1E" is not a number and is asked again; VAL reads its "1"
    if whole and i != n:
        return None
    text = mant + ("e" + expo if expo else "")
    if text.startswith("."):
        text = "0" + text
    if text.endswith("."):
        text += "0"
    text = text.replace(".e", ".0e")
    return sign * float(text), i


def parse_typed(text):
    """Typed entry of a number: the float32 value, or None when the screen asks again."""
    t = "".join(ch for ch in text if ch not in " \t")
    if t == "":
        return 0.0
    r = _scan_number(t, True)
    if r is None:
        return None
    v = r[0]
    if abs(v) > FLT_MAX:
        return None
    v32 = f32(v)
    if v32 in (float("inf"), float("-inf")):
        return None
    return v32


def val(text):
    """VAL: the longest number at the front of the text (blanks skipped), else 0."""
    t = "".join(ch for ch in text if ch not in " \t")
    best = 0.0
    # try the longest prefix that scans as a number
    for end in range(len(t), 0, -1):
        r = _scan_number(t[:end], True)
        if r is not None:
            best = r[0]
            break
    return f32(best)


def cint(x):
    """Whole-number conversion: round half away from zero."""
    d = Decimal(x).quantize(Decimal(1), rounding=ROUND_HALF_UP)
    return int(d)
