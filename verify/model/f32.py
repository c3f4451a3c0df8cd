"""Single-precision (IEEE 754 binary32) arithmetic for the independent model.

Every operation takes float32 values (Python floats that are exactly representable in
binary32) and returns the result rounded once to binary32, round to nearest even, with
gradual underflow. A product, quotient, sum or difference of two binary32 values formed
in double precision and then rounded to binary32 is the correctly rounded binary32
result, so the model's arithmetic is that of a float32 machine.

Division by zero raises Fault(11); a non-finite result raises Fault(6). When
`suppress_faults` is set (the model's first, answer-checking pass) a fault gives 0.0
instead, so that the road can be walked to its end without numbers.
"""

import math
import struct

FLT_MAX = struct.unpack("<f", b"\xff\xff\x7f\x7f")[0]
_OVER = 2.0 ** 128 - 2.0 ** 103  # at or above this magnitude rounding gives infinity


class Fault(Exception):
    """A run-time calculation fault of the system (11 division by zero, 6 overflow)."""

    def __init__(self, code, what=""):
        super().__init__(f"fault {code}: {what}")
        self.code = code
        self.what = what


suppress_faults = False


def f32(x):
    """Round a Python number (double) to the nearest binary32 value."""
    x = float(x)
    if math.isnan(x) or math.isinf(x):
        return x
    try:
        return struct.unpack("<f", struct.pack("<f", x))[0]
    except OverflowError:
        if abs(x) < _OVER:
            return math.copysign(FLT_MAX, x)
        return math.copysign(math.inf, x)


def _finite(r, what):
    if math.isinf(r) or math.isnan(r):
        if suppress_faults:
            return 0.0
        raise Fault(6, what)
    return r


def mul(a, b):
    return _finite(f32(a * b), "overflow in a product")


def div(a, b):
    if b == 0.0:
        if suppress_faults:
            return 0.0
        raise Fault(11, "division by zero")
    return _finite(f32(a / b), "overflow in a quotient")


def add(a, b):
    return _finite(f32(a + b), "overflow in a sum")


def sub(a, b):
    return _finite(f32(a - b), "overflow in a difference")


def pow_(a, b):
    """a raised to the real power b, rounded to binary32 (0 below the smallest value)."""
    try:
        r = math.pow(a, b)
    except OverflowError:
        r = math.inf
    except ValueError:
        r = math.nan
    return _finite(f32(r), "overflow in a power")


SMALLEST_NORMAL = 2.0 ** -126


def normal_or_zero(x):
    """The off-centerline grid's rule: a value below the smallest (normal) single-precision
    value is 0, as on a machine without gradual underflow."""
    return 0.0 if abs(x) < SMALLEST_NORMAL else x


def c(x):
    """A single-precision constant written in the program, e.g. c(0.447)."""
    return f32(x)


def mul_chain(*xs):
    """x0 * x1 * x2 ... formed left to right, each product rounded."""
    r = xs[0]
    for x in xs[1:]:
        r = mul(r, x)
    return r
