#!/usr/bin/env python3
"""Writes the Geometry code's number constants as working-form records.

usage: geo_constants.py OUT.inc        (writes the table; the output is committed:
                                        firmware/geometry/numerics/number/geo_constants.inc)
       geo_constants.py --check FILE   (exits 1 when FILE differs from what it writes)

A record is 12 bytes: byte 0 holds the tag nibble 0 and D1, bytes 1-7 D2..D15,
bytes 8-9 four guard digits D16..D19 (the digits after the fifteenth, cut, not
rounded), bytes 10-11 the exponent word BCD(e + 1000), plus 0x5000 when
negative, low byte first. Zero is twelve zero bytes.
"""
import os
import sys
from decimal import Decimal, getcontext

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from bcd_constants import pi50  # noqa: E402  (the kernel's pi, 50 digits)

getcontext().prec = 50


def record(value):
    """The 12 record bytes of a Decimal: 15 digits and 4 guard digits, cut."""
    if value == 0:
        return [0] * 12
    negative = value < 0
    sign, digits, exp = abs(value).as_tuple()
    digits = list(digits)
    e = len(digits) + exp - 1  # decimal exponent of the first digit
    digits = (digits + [0] * 19)[:19]
    nibbles = [0] + digits  # tag nibble, D1..D19
    out = []
    for i in range(0, 20, 2):
        out.append(nibbles[i] << 4 | nibbles[i + 1])
    biased = e + 1000
    word = int(str(biased).rjust(4, "0"), 16)
    if negative:
        word += 0x5000
    out += [word & 0xFF, word >> 8]
    return out


PI = pi50()

# Name, value, what the Geometry code uses it for, and for a tolerance why
# it is a fixed constant (the record's line says so: tolerances of the
# calculations go through the number library's rule).
CONSTANTS = [
    ("kGeoZeroTolerance", Decimal("1E-10"), "below it a number counts as zero",
     "the plane's zero: shown values and equation texts read it"),
    ("kGeoSqrtFloor", Decimal("1E-15"), "below it the square root is 0",
     "the plane's square root, that of the plane's zero"),
    ("kGeoPi", PI, "pi, for the degree conversion"),
    ("kGeoHalfPi", PI / 2, "half pi, the arctangent of an infinity"),
    ("kGeo180", Decimal(180), "degrees in a half turn"),
    ("kGeoOne", Decimal(1), "one: floor, ceiling, reciprocal"),
    ("kGeoMinusOne", Decimal(-1), "minus one: the elimination factors"),
    ("kGeoHalf", Decimal("0.5"), "one half: midpoints, the quadratic formula"),
    ("kGeoPivotFloor", Decimal("1E-30"), "below it a 3 x 3 pivot counts as zero"),
    ("kGeoFour", Decimal(4), "four: the discriminant"),
    ("kGeoFirstLimitStep", Decimal("1E-4"), "the first step of a numerical limit"),
    ("kGeoLimitTolerance", Decimal("1E-5"), "a limit's agreement",
     "a limit settles when its shown value does"),
    ("kGeoGoldenShort", Decimal("0.38197"), "the golden section's shorter part (five digits)"),
    ("kGeoGoldenLong", Decimal("0.61803"), "the golden section's longer part (five digits)"),
    ("kGeoScanFraction", Decimal("0.025"), "the default step of a scan: forty steps"),
    ("kGeoRootWalkFraction", Decimal("0.02"), "the root walk's start step"),
    ("kGeoMinWalkFraction", Decimal("0.01"), "the extremum walk's start step; the smallest walk step"),
    ("kGeoRootSmooth", Decimal("0.01"), "the root walk's smooth threshold"),
    ("kGeoRootRough", Decimal("0.1"), "the root walk's rough threshold"),
    ("kGeoMinSmooth", Decimal("0.001"), "the extremum walk's smooth threshold"),
    ("kGeoMinRough", Decimal("0.01"), "the extremum walk's rough threshold"),
    ("kGeoFive", Decimal(5), "the largest walk step, in start steps"),
    ("kGeoTwo", Decimal(2), "doubling"),
    ("kGeoTwenty", Decimal(20), "the domain search's probes"),
    ("kGeoTenth", Decimal("0.1"), "the least extent of a world rectangle"),
    ("kGeoQuarter", Decimal("0.25"), "a quarter: where labels lean"),
    ("kGeoThreeQuarters", Decimal("0.75"), "three quarters: where labels lean"),
    ("kGeoParallelLimit", Decimal("1E-6"), "below it two lines count as parallel",
     "which figures cross and which stay parallel"),
    ("kGeoTwoPi", 2 * PI, "a whole turn: arcs, circles as polygons, angles made positive"),
    ("kGeoTen", Decimal(10), "ten: the tick step's base, a slope jump that breaks a curve"),
    ("kGeoThreeTenths", Decimal("0.3"), "a trace's break searches, in trace tolerances"),
    ("kGeoTwoAndHalf", Decimal("2.5"), "a trace's coarsest bend, in pixels"),
    ("kGeoTwentieth", Decimal("0.05"), "a trace's tolerance in pixels; the extent walk's start step"),
    ("kGeoTwoHundredth", Decimal("0.005"), "a drawing trace's start step, in parameter ranges"),
    ("kGeoFiftieth", Decimal("0.02"), "a hit test's start step; a marker snap's tolerance"),
    ("kGeoPadFactor", Decimal("1.3"), "a fitted window's margin"),
    ("kGeoFitMargin", Decimal("1E-4"), "half the least width of a fitted window"),
    ("kGeoFitLimit", Decimal("1E5"), "the largest fitted window end"),
    ("kGeoFinderFraction", Decimal("1E-6"), "a graph search's tolerance, in parameter ranges",
     "a share of the range searched, which scales with it"),
    ("kGeoFifth", Decimal("0.2"), "a function graph's hit-test start step"),
    ("kGeoThree", Decimal(3), "a tick's length in pixels"),
    ("kGeoViewLeft", Decimal("-7.64"), "the Geometry screen's default window: left"),
    ("kGeoViewRight", Decimal("7.68"), "the default window: right"),
    ("kGeoViewBottom", Decimal("-3.8"), "the default window: bottom"),
    ("kGeoViewTop", Decimal("3.84"), "the default window: top"),
    ("kGeoLineTextFloor", Decimal("1E-4"), "below it a coefficient of a tangent's text is 0"),
]


def render():
    lines = [
        "// Generated by tools/geometry/geo_constants.py; do not edit.",
        "// The Geometry code's number constants: 15 digits, four guard digits,",
        "// exponent word (BcdWork layout).",
    ]
    for name, value, why, *fixed in CONSTANTS:
        body = ", ".join("0x%02X" % b for b in record(value))
        lines.append("// %s" % why)
        mark = "  // fixed: %s" % fixed[0] if fixed else ""
        lines.append("constexpr BcdWork %s = {{%s}};%s" % (name, body, mark))
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) == 3 and argv[1] == "--check":
        with open(argv[2]) as f:
            current = f.read()
        if current != render():
            sys.stderr.write("%s is not current: run tools/geometry/geo_constants.py %s\n" % (argv[2], argv[2]))
            return 1
        return 0
    if len(argv) == 2:
        with open(argv[1], "w") as f:
            f.write(render())
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
