"""What the checks of the value editors share: real-scale values whose
texts do not read back as themselves (digits 12 to 15 at the trailing-digit
tidy's edges, cents on large prices, the largest numbers), and the keys that
type a number."""
from decimal import Decimal

KEPT = ["864367.216589999", "266397800829999", "1391718876400.07", "-4664.79897839992", "19.99",
        "4999.99999999999", "-0.100000000000009", "100000000000001", "2.00000000000001E-5",
        "9.99999999999999E99", "-9.99999999999991E99", "123456.780000001"]

# The largest numbers, typed: the tidy would carry them to 1E100.
TYPED_LARGEST = ["9.99999999999999E99", "-9.99999999999991E99", "9.99999999999995E99"]


def typed_keys(text):
    """The key names that type `text` (digits, '.', 'E' and '-')."""
    names = {".": "DOT", "E": "EXP", "-": "NEG"}
    return " ".join(names.get(c, c) for c in text)


def shown_ends(text):
    """The first and last characters of the edit text of the value of a
    decimal text: the exponent form below 1E-2 and from 1E10 on, as shown,
    ends with the exponent's last digit."""
    x = Decimal(text)
    sign = "-" if x < 0 else ""
    if x and not Decimal("1E-2") <= abs(x) < Decimal("1E10"):
        return sign or str(abs(x).normalize().as_tuple().digits[0]), str(abs(x).adjusted())[-1]
    digits = text.lstrip("-")
    return sign or digits[0], digits[-1]
