"""A model of the number library's trailing-digit tidy, which every answer
of the calculation line and the statistics' averages of two pass: the value
rounded to 15 digits (half up), then digits 12-15 of 9991-9999 carry into
digit 11 and digits 12-14 all 0 clear digit 15 (2026.00000000005 is
2026)."""
from decimal import ROUND_HALF_UP, Context, Decimal
from fractions import Fraction


def tidied(q):
    """q (a Fraction whose decimal form ends) as the tidy leaves it."""
    d = Context(prec=15, rounding=ROUND_HALF_UP).plus(Decimal(q.numerator) / Decimal(q.denominator))
    if d == 0:
        return Fraction(0)
    sign, digits, exp = d.as_tuple()
    pad = 15 - len(digits)  # the mantissa as 15 digits
    whole, exp = int("".join(map(str, digits))) * 10**pad, exp - pad
    group = whole % 10000
    if 9991 <= group <= 9999:
        whole += 10000 - group
    elif group < 10:
        whole -= group
    return Fraction(-whole if sign else whole) * Fraction(10) ** exp
