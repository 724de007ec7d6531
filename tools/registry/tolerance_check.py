#!/usr/bin/env python3
"""Every tolerance of the calculations lives in the number library: a
result compared with zero, or with another result, goes through
num_near_zero or num_close (firmware/number/tolerance/num_tolerance.h),
which measure it against the size of the operands it came from. A fixed
constant picked by one routine is right at one scale and wrong at another:
1E-10 calls a difference of values of 1E-6 zero and keeps two values of 1E6
apart that differ in their last digit.

A literal tolerance outside firmware/number/ is refused unless its line
says why the constant is fixed: `// fixed: <why>` (a file format, a shown
result, a threshold the behaviour itself defines), at the line's end or as
a comment line of its own just above it. A literal tolerance is a
number from 1E-19 to 1E-5 in magnitude written with at most three
significant digits (1E-10, 1.5E-13, 0.000001, 5e-15f, 0x1p-40): in the
code, in a string the code reads as a number ("1E-12"), or as the twelve
bytes of a working-form or stored record ({{0x01, 0x00, ..., 0x90, 0x09}}),
or a power of ten made by a call with the exponent (calc_pow10(-10),
num_scale10(&one, -12, &r): a call whose name says pow10, scale10 or tiny
given an exponent from -19 to -5).
A tolerance by another spelling is refused the same way: a number's decimal
exponent compared with a constant (sn_exp(f) < -9, num_exponent(&x) >= 10,
num_work_exponent(..), bcd_exp_word(..), or the difference of two such
exponents against a constant: "below 1E-9" written as "exponent under -9"),
a library power with a literal negative exponent (pow(10.0, -9),
std::ldexp(1.0, -40), scalbn, exp2) and the binary epsilon
(std::numeric_limits<double>::epsilon(), DBL_EPSILON). The exponent
is read however it is spelled around: kept in a variable and compared
later in the function (`int e = sn_exp(f); ... if (e < -9)`), compared with
a named constant (kFloor, FLOOR, a const of the tree), offset by a constant
and compared with 0 (`sn_exp(f) + 9 < 0`), inside abs (`std::abs(sn_exp(a) -
sn_exp(b)) > 8`), taken through std::min, std::max, clamp, a cast or a
branch of ?: (`std::min(sn_exp(a), sn_exp(b)) < -9`, `ok ? sn_exp(w) :
99`), switched on (`switch (sn_exp(f)) { case -9: ..}`), against a hex
exponent word (`bcd_exp_word(&w) < 0x0991`), kept in a member (`s->e =
sn_exp(f)` and `s.e < -9` where the header declaring the member is
included; a constructor's `e_(sn_exp(f))` or a member function's `e_ =
sn_exp(f)` and `e_ < -9` in the class's own source) or returned through an
out-parameter (`void lead(const SnVal& f, int* e) { *e = sn_exp(f); }`,
a reference's `e = ..` too, and `lead(f, &e); if (e < -9)`). Every
exponent bound is read, whatever its sign: an overflow bound or a shown
range is fixed too, and its line says so. A fault names
its line and the function holding it.
Longer numbers are coefficients and digits of constants, not tolerances;
comments are not read.

usage: tolerance_check.py ROOT"""
import functools
import os
import re
import sys
from decimal import Decimal, InvalidOperation

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cscan import firmware_sources, split_args  # noqa: E402
from wrappers import definitions  # noqa: E402

RULE = "num_near_zero/num_close (firmware/number/tolerance/num_tolerance.h)"
EXTENSIONS = (".c", ".cpp", ".h", ".hpp", ".inc", ".def")
# Where the rule lives: its own constants are the rule.
OWNER = "firmware/number/"
SMALLEST, LARGEST = -19, -5     # decimal exponents of the leading digit
MOST_DIGITS = 3                 # a tolerance is a round number
MARK = re.compile(r"//\s*fixed:\s*\S.{2,}")
MARK_ABOVE = re.compile(r"^\s*//\s*fixed:\s*\S.{2,}")

_COMMENTS = re.compile(r"""//[^\n]*|/\*.*?\*/|("(?:\\.|[^"\\\n])*"|(?<![\w])'(?:\\.|[^'\\\n])*')""", re.S)
# A decimal number: digits, a point, an exponent; separators and suffixes
# as C++ writes them. Hex floats apart.
_DECIMAL = re.compile(r"(?<![\w.'])(\d[\d']*\.?[\d']*|\.\d[\d']*)([eE][-+]?\d+)?[fFlL]?(?![\w.])")
_HEX_FLOAT = re.compile(r"(?<![\w.])0[xX]([0-9A-Fa-f']*)\.?([0-9A-Fa-f']*)[pP]([-+]?\d+)[fFlL]?(?![\w.])")
# A maker of a power of ten and its exponent argument.
_POWER_CALL = re.compile(r"\b(\w*(?:pow10|scale10|tiny)\w*)\s*\(")
_EXPONENT = re.compile(r"\s*(?:static_cast<\w+>\s*\(\s*)?-\s*(\d+)\s*\)?\s*")
_BYTE = r"\s*(0[xX][0-9A-Fa-f]{1,2}|\d{1,3})\s*"
_RECORD = re.compile(r"\{\s*\{" + ",".join([_BYTE] * 12) + r"\}\s*\}|(?<!\{)\{" + ",".join([_BYTE] * 12) + r"\}")


@functools.lru_cache(maxsize=None)
def blank_comments(text):
    """The text with its comments blanked (line breaks kept); literals stay."""
    def blank(m):
        return m.group(0) if m.group(1) else re.sub(r"[^\n]", " ", m.group(0))
    return _COMMENTS.sub(blank, text)


def is_tolerance(value):
    """Whether a Decimal is a round number of 1E-19 .. 1E-5 in magnitude."""
    if value == 0:
        return False
    value = abs(value).normalize()
    digits = len(value.as_tuple().digits)
    lead = value.adjusted()
    return SMALLEST <= lead <= LARGEST and digits <= MOST_DIGITS


def _decimal(mantissa, exponent):
    try:
        return Decimal(mantissa.replace("'", "") + (exponent or ""))
    except InvalidOperation:
        return None


def _hex_float(whole, fraction, power):
    whole, fraction = whole.replace("'", ""), fraction.replace("'", "")
    if not whole and not fraction:
        return None
    digits = int((whole or "0") + fraction, 16)
    value = Decimal(digits) * Decimal(2) ** (int(power) - 4 * len(fraction))
    # A binary fraction has long decimals: round to the digits it stands for.
    return Decimal(format(value, ".3g")) if value else None


def record_value(numbers):
    """The value of 12 record bytes (digits with the tag nibble 0, the
    exponent word BCD(e + 1000) low byte first, 0x5000 more when negative),
    or None when they are no finite record."""
    if numbers[0] >> 4 != 0 or any(n > 255 for n in numbers):
        return None
    nibbles = []
    for n in numbers[:10]:
        nibbles += [n >> 4, n & 15]
    digits = nibbles[1:]
    if any(d > 9 for d in digits) or not any(digits):
        return None
    word = numbers[10] | numbers[11] << 8
    negative = word >= 0x5000 and word < 0xA000
    text = "%04x" % (word - 0x5000 if negative else word)
    if not text.isdigit():
        return None
    exponent = int(text) - 1000
    mantissa = Decimal("%d.%s" % (digits[0], "".join(map(str, digits[1:]))))
    return (-mantissa if negative else mantissa).scaleb(exponent)


def literals(text):
    """(line, spelling, value) of every literal tolerance in a source."""
    code = blank_comments(text)
    found = []
    for m in _DECIMAL.finditer(code):
        if not (m.group(2) or "." in m.group(1)):
            continue  # an integer
        value = _decimal(m.group(1), m.group(2))
        if value is not None and is_tolerance(value):
            found.append((m.start(), m.group(0), value))
    for m in _HEX_FLOAT.finditer(code):
        value = _hex_float(*m.groups())
        if value is not None and is_tolerance(value):
            found.append((m.start(), m.group(0), value))
    for m in _RECORD.finditer(code):
        numbers = [int(g, 0) for g in m.groups() if g is not None]
        value = record_value(numbers)
        if value is not None and is_tolerance(value):
            found.append((m.start(), "record %s" % format(value.normalize(), "E"), value))
    for m in _POWER_CALL.finditer(code):
        got = split_args(code, m.end() - 1)
        for _, arg in got[0] if got else []:
            e = _EXPONENT.fullmatch(arg)
            if e and -SMALLEST >= int(e.group(1)) >= -LARGEST:
                found.append((m.start(), "%s(..%s..)" % (m.group(1), arg.strip()), Decimal(1).scaleb(-int(e.group(1)))))
    return [(code.count("\n", 0, at) + 1, spelling, value) for at, spelling, value in sorted(found)]


# A call that reads a number's decimal exponent (sn_exp, num_exponent,
# num_work_exponent, bcd_exp_word, ...): its comparison with a constant is a
# tolerance by another spelling ("below 1E-9" is "exponent under -9").
_EXPONENT_CALL = re.compile(r"\b((?:[A-Za-z_]\w*_)?exp(?:onent)?(?:_\w+)?)\s*\(")
# A declaration or definition of such a name: its return type and parameters.
_DECLARATION = re.compile(r"^[ \t]*(?:(?:inline|static|constexpr|extern)\s+)*([A-Za-z_][\w:<>]*(?:\s*[*&])?)\s+"
                          r"((?:[A-Za-z_]\w*_)?exp(?:onent)?(?:_\w+)?)\s*\(([^()]*)\)\s*[;{]", re.M)
_INTEGER = re.compile(r"(?:u?int(?:8|16|32|64)?(?:_t)?|short|long|unsigned)")
# The constant an exponent is compared with, after the call or before it: a
# number (decimal or a hex word) or a named constant, the exponent offset by
# one first or not (`sn_exp(f) + 9 < 0`).
_CONSTANT = r"(?:\(?\s*-?\s*(?:0[xX][0-9A-Fa-f']+|\d[\d']*|(?:[A-Za-z_]\w*\s*::\s*)*(?P<name>[A-Za-z_]\w*)))"
_OFFSET = r"(?:\s*[-+]\s*" + _CONSTANT.replace("?P<name>", "?P<offname>") + r")?"
_COMPARE_AFTER = re.compile(_OFFSET + r"\s*(<=|>=|<|>|==|!=)\s*" + _CONSTANT + r"(?![\w.(\[])")
_COMPARE_BEFORE = re.compile(r"(?<![\w.])" + _CONSTANT + r"\s*(<=|>=|<|>|==|!=)\s*" +
                             _OFFSET.replace("?P<offname>", "?P<offname2>") + r"\s*$")
# An exponent kept in a variable: its name.
_KEPT = re.compile(r"(?:\b(?:const|constexpr|auto|int|long|short|int\d+_t|uint\d+_t|unsigned)\s+)*"
                   r"\b([A-Za-z_]\w*)\s*(?:=|\{)\s*$")
# A call an exponent stays an exponent through: its size, the smaller or
# larger of two, a cast.
_KEEPER = re.compile(r"((?:\bstd\s*::\s*)?\b(?:abs|labs|llabs|min|max|clamp)\s*(?:<[^<>()]*>\s*)?|"
                     r"\b(?:static_cast|int32_t|int16_t|int)\s*(?:<[^<>()]*>\s*)?)$")
# A named constant: kName or NAME, or a name the tree defines as a literal.
_NAMED = re.compile(r"k[A-Z]\w*|[A-Z][A-Z0-9_]+")
# A constant defined at file scope (its line unindented, as the tree writes
# namespace scope; a function's locals are indented) by a literal integer.
_DEFINED_CONSTANT = re.compile(r"^(?:(?:static|inline|constexpr|const)\b[^;=(){}\n]*?\b([A-Za-z_]\w*)\s*(?:=|\{)\s*"
                               r"-?\s*(?:0[xX][0-9A-Fa-f]+|\d+)\s*[;,}]|#[ \t]*define[ \t]+([A-Za-z_]\w*)"
                               r"[ \t]+\(?-?\s*(?:0[xX][0-9A-Fa-f]+|\d+)\)?[ \t]*$)", re.M)
# A second exponent taken from the first (`sn_exp(x) - sn_exp(h) > 8`).
_DIFFERENCE = re.compile(r"\s*[-+]\s*((?:[A-Za-z_]\w*_)?exp(?:onent)?(?:_\w+)?)\s*\(")
# A power of a library call with a literal negative exponent, and the
# binary epsilon: fixed sizes as much as 1E-12 is.
_LIBRARY_POWER = re.compile(r"\b(?:std\s*::\s*)?(pow[fl]?|ldexp[fl]?|scalbn[fl]?|exp2[fl]?)\s*\(")
_EPSILON = re.compile(r"numeric_limits\s*<[^<>]*>\s*::\s*epsilon\b|\b(?:DBL|FLT|LDBL)_EPSILON\b")


def exponentials(tree):
    """Names spelled like exponent readers that the tree declares otherwise:
    an exponent reader returns an integer and takes one number it only reads
    (int num_exponent(const BcdReal*), exp_of_word(uint32_t)); e^x
    (num_work_exp(BcdWork*)), setters and pointers into a record are not.
    A name the tree does not declare is taken by its spelling."""
    shapes = {}
    for text in tree.values():
        for m in _DECLARATION.finditer(blank_comments(text)):
            params = [p.strip() for p in m.group(3).split(",") if p.strip()]
            read_only = len(params) == 1 and (params[0].startswith("const ") or not re.search(r"[*&]", params[0]))
            reader = bool(_INTEGER.fullmatch(m.group(1))) and read_only
            shapes[m.group(2)] = shapes.get(m.group(2), False) or reader
    return frozenset(name for name, reader in shapes.items() if not reader)


def _past(code, opening):
    """The offset just past the bracket that closes the one at `opening`."""
    got = split_args(code, opening)
    return got[1] if got else len(code)


def disguised(text, others=frozenset(), constants=frozenset(), keep=None, path=None):
    """(line, spelling) of every exponent compared with a constant and every
    power call with a literal negative exponent or epsilon in a source;
    `others` are names of that spelling that read no exponent, `constants`
    names the tree defines as literal numbers, `keep` the members and
    out-parameters the tree keeps exponents in (Kept), `path` the source's."""
    code = blank_comments(text)
    return [(code.count("\n", 0, at) + 1, spelling) for at, spelling in disguised_at(code, others, constants, keep,
                                                                                       path)]


def defined_constants(tree):
    """The names the tree defines as literal integers at file scope
    (constexpr, const, #define)."""
    return {a or b for text in tree.values() for a, b in _DEFINED_CONSTANT.findall(blank_comments(text))}


def _constant(m, constants, *groups):
    """Whether each named part of a comparison match is a constant (a
    number has no name)."""
    return all(not m.group(g) or _NAMED.fullmatch(m.group(g)) or m.group(g) in constants for g in groups)


def _compared(code, start, end, constants):
    """The comparison with a constant of the expression code[start:end]
    (after it or before it), or None."""
    after = _COMPARE_AFTER.match(code, end)
    if after and _constant(after, constants, "name", "offname"):
        return after.group(0)
    before = _COMPARE_BEFORE.search(code, max(0, start - 60), start)
    if before and _constant(before, constants, "name", "offname2"):
        return before.group(0)
    return None


def _scope_end(code, at):
    """The end of the function holding offset AT (the file's end outside one)."""
    holding = [d for d in definitions(code, every=True) if d.start < at < d.end]
    return min(d.end for d in holding) if holding else len(code)


def _open_before(code, at):
    """The offset of the bracket '(' that holds offset AT, within its
    statement, or None."""
    depth = 0
    for i in range(at - 1, max(-1, at - 400), -1):
        c = code[i]
        if c in ")]":
            depth += 1
        elif c in "([":
            if depth == 0:
                return i if c == "(" else None
            depth -= 1
        elif c in ";{}":
            return None
    return None


def _choice_around(code, start, end):
    """(start, end) of the choice `c ? a : b` whose branch code[start:end]
    is, or None."""
    depth, begin, question = 0, None, None
    for i in range(start - 1, max(-1, start - 300), -1):
        c = code[i]
        if c in ")]":
            depth += 1
        elif c in "([" and depth:
            depth -= 1
        elif depth == 0 and c == "?" and question is None:
            question = i
        elif depth == 0 and (c in "([,;{}" or (c == "=" and code[i - 1] not in "=<>!" and code[i + 1] != "=")):
            begin = i + 1
            break
    if question is None or begin is None:
        return None
    depth = 0
    for i in range(end, min(len(code), end + 300)):
        c = code[i]
        if c in "([":
            depth += 1
        elif c in ")]" and depth:
            depth -= 1
        elif depth == 0 and c in ")],;}":
            return begin + len(code[begin:question]) - len(code[begin:question].lstrip()), i
    return None


def _widen_once(code, start, end):
    """The call code[start:end] is an argument of that keeps its size (abs,
    min, max, clamp, a cast), or the choice it is a branch of: (start, end,
    its name), or None."""
    opening = _open_before(code, start)
    keeper = opening is not None and _KEEPER.search(code, max(0, opening - 60), opening)
    if keeper:
        return keeper.start(), _past(code, opening), re.sub(r"\s+", "", keeper.group(1))
    choice = _choice_around(code, start, end)
    return choice and (choice[0], choice[1], "?:")


def widen(code, start, end):
    """The expression an exponent code[start:end] stays an exponent in:
    through every call that keeps its size."""
    while True:
        wider = _widen_once(code, start, end)
        if not wider:
            return start, end
        start, end, _ = wider


def _switched(code, start, end):
    """The first case label of the switch whose condition is
    code[start:end], or None."""
    opening = _open_before(code, start)
    if opening is None or not re.search(r"\bswitch\s*$", code[max(0, opening - 20):opening]) or \
            code[opening + 1:start].strip():
        return None
    closing = re.match(r"\s*\)\s*\{", code[end:])
    if not closing:
        return None
    body = end + closing.end() - 1
    label = _CASE.search(code, body, _block_end(code, body))
    return "switched on, case %s" % " ".join(label.group(1).split()) if label else None


_CASE = re.compile(r"\bcase\s+([^:;{}]+?)\s*:(?!:)")


def _block_end(code, opening):
    """The offset past the brace that closes the one at OPENING."""
    depth = 0
    for i in range(opening, len(code)):
        depth += (code[i] == "{") - (code[i] == "}")
        if depth == 0:
            return i + 1
    return len(code)


def _judged(code, start, end, constants):
    """How the exponent code[start:end] is bounded by a constant: compared
    or switched on, itself or after the calls that keep its size (abs, min,
    max, a cast); None when it is not."""
    through = []
    while True:
        how = _compared(code, start, end, constants) or _switched(code, start, end)
        if how:
            return " ".join(how.split()) + "".join(" through %s" % t for t in through if not t.endswith("abs"))
        wider = _widen_once(code, start, end)
        if not wider:
            return None
        start, end, name = wider
        through.append(name)


@functools.lru_cache(maxsize=None)
def _exponents(code, others):
    """(call match, start, end) of each call reading a number's exponent
    (a difference of two taken whole)."""
    out = []
    for m in _EXPONENT_CALL.finditer(code):
        if m.group(1) in others or m.group(1) in ("exp", "expf", "expl", "exp2", "exp2f", "exp2l"):
            continue  # the exponential, not a number's exponent
        start, end = m.start(), _past(code, m.end() - 1)
        second = _DIFFERENCE.match(code, end)
        if second:
            end = _past(code, second.end() - 1)
        out.append((m, start, end))
    return out


def _kept_uses(code, name, begin, end):
    """(start, end) of the uses of a kept exponent in code[begin:end]: the
    name read bare (not called, not assigned, not through an object)."""
    uses = re.compile(r"(?<![\w.>])\b%s\b(?!\s*[(]|\s*=[^=])" % re.escape(name))
    return [(u.start(), u.end()) for u in uses.finditer(code, begin, end)]


# Where an exponent is kept beyond the expression reading it: a member
# (OBJECT.name =, OBJECT->name =, .name = of a designated initializer, a
# constructor's name(..) or name{..}), and an out-parameter of the
# function reading it (*name =, or a reference's name =).
_MEMBER_SET = re.compile(r"(?:\.|->)\s*([A-Za-z_]\w*)\s*=\s*$")
_MEMBER_INIT = re.compile(r"\)\s*(?:noexcept\s*)?:(?!:)(?:[^;{}()]|\([^()]*\)|\{[^{}]*\})*?"
                          r"[:,]\s*([A-Za-z_]\w*)\s*[({]\s*$")
# The object a member is read through (a, a.b[i], f()) before its . or ->.
_OBJECT = re.compile(r"(?:(?:[A-Za-z_]\w*(?:\[[^\]]*\])?|\))\s*(?:\.|->)\s*)*"
                     r"(?:[A-Za-z_]\w*(?:\[[^\]]*\])?|\))\s*$")
_BARE_SET = re.compile(r"(?<![\w.>:*])([A-Za-z_]\w*)\s*=\s*$")
_OUT_SET = re.compile(r"(?:\*\s*\(?\s*([A-Za-z_]\w*)\s*\)?|(?<![\w.>:*])([A-Za-z_]\w*)(?:\s*\[\s*0\s*\])?)\s*=\s*$")


def _declares(text, name):
    """Whether TEXT declares NAME (a type or a qualifier before it, or one
    of a list: `int n_, e_;`)."""
    return bool(re.search(r"(?:[\w>*&]\s+|,\s*)%s\s*(?:[;=,{)\[]|$)" % re.escape(name), text))


class Kept:
    """Where the tree keeps an exponent beyond the expression reading it:
    members {name: (the sources reading it bare: its class's own, where a
    constructor or member function sets it; the sources reading it through
    an object: where it is set, the headers it includes declaring the
    member, the sources including those)}, out parameters {function:
    {argument index}}."""

    def __init__(self, members=None, outs=None):
        self.members, self.outs = members or {}, outs or {}

    @functools.lru_cache(maxsize=None)
    def dotted(self):
        """The members read through an object: OBJECT.name, OBJECT->name."""
        names = "|".join(re.escape(n) for n in sorted(self.members, key=len, reverse=True))
        return re.compile(r"(?:\.|->)\s*(%s)\b(?!\s*\()" % names)


_INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)


def _member_readers(tree, setters):
    """{name: (bare readers, readers through an object)} of the members
    SETTERS ({name: {path: set bare}}) name."""
    includes = {path: set(_INCLUDE.findall(text)) for path, text in tree.items()}
    out = {}
    for name, paths in setters.items():
        bare, through = {p for p, b in paths.items() if b}, set(paths)
        for path in paths:
            homes = {h for h in includes.get(path, ()) if h in tree and _declares(blank_comments(tree[h]), name)}
            through |= homes | {p for p, heads in includes.items() if heads & homes}
        out[name] = (frozenset(bare), frozenset(through))
    return out


def kept(tree, others=frozenset()):
    """The members and out-parameters a {path: text} tree keeps exponents in."""
    setters, outs = {}, {}
    for path, text in tree.items():
        code = blank_comments(text)
        if not _EXPONENT_CALL.search(code):
            continue
        defs = definitions(code, every=True)
        for _, start, end in _exponents(code, frozenset(others)):
            start, end = widen(code, start, end)
            if not re.match(r"\s*[;,)}]", code[end:]):
                continue  # compared or computed with where it is read
            before = code[max(0, start - 300):start]
            member = _MEMBER_SET.search(before)
            if member:
                setters.setdefault(member.group(1), {}).setdefault(path, False)
                continue
            member = _MEMBER_INIT.search(before)
            if member:  # read bare by the class's member functions
                setters.setdefault(member.group(1), {})[path] = True
                continue
            holding = [d for d in defs if d.start < start < d.end]
            inner = max(holding, key=lambda d: d.start) if holding else None
            out = _OUT_SET.search(before[-80:])
            name = out and (out.group(1) or out.group(2))
            if inner and name and name in inner.params:
                outs.setdefault(inner.name, set()).add(inner.params.index(name))
                continue
            bare = _BARE_SET.search(before[-80:])
            if bare and inner and re.match(r"\s*;", code[end:]) and \
                    not _declares(code[inner.start:start], bare.group(1)) and \
                    not _declares(_params_text(code, inner), bare.group(1)) and \
                    not _KEPT_TYPED.search(before[-80:]):
                setters.setdefault(bare.group(1), {})[path] = True
    return Kept(_member_readers(tree, setters), outs)


_KEPT_TYPED = re.compile(r"\b(?:const|constexpr|auto|int|long|short|int\d+_t|uint\d+_t|unsigned|int_fast\d+_t)"
                         r"\s+[A-Za-z_]\w*\s*=\s*$")


def _params_text(code, d):
    """The parameter list of definition D."""
    closing = code.rfind(")", 0, d.start)
    opening = closing
    depth = 0
    for i in range(closing, -1, -1):
        depth += (code[i] == ")") - (code[i] == "(")
        if depth == 0:
            opening = i
            break
    return code[opening:closing + 1]


def disguised_at(code, others=frozenset(), constants=frozenset(), keep=None, path=None):
    """(offset, spelling) of the same in a source with comments blanked;
    KEEP: the tree's members and out-parameters holding exponents (Kept),
    PATH: the source's own path."""
    keep = keep or Kept()
    found = []
    for m, start, end in _exponents(code, frozenset(others)):
        compared = _judged(code, start, end, constants)
        if compared:
            found.append((m.start(), "%s(..) %s" % (m.group(1), compared)))
            continue
        start, end = widen(code, start, end)
        kept_in = _KEPT.search(code, max(0, start - 80), start)
        if kept_in and re.match(r"\s*\}?\s*;", code[end:]):
            name = kept_in.group(1)
            for at, until in _kept_uses(code, name, end, _scope_end(code, start)):
                compared = _judged(code, at, until, constants)
                if compared:
                    found.append((at, "%s(..) kept in %s, %s %s" % (m.group(1), name, name, compared)))
    if keep.members:
        for u in keep.dotted().finditer(code):
            if path not in keep.members[u.group(1)][1]:
                continue  # another struct's member of the name
            held = _OBJECT.search(code, max(0, u.start() - 80), u.start())
            start = held.start() if held else u.start()
            if re.match(r"\s*=[^=]", code[u.end():]):
                continue  # set, not read
            compared = _judged(code, start, u.end(), constants)
            if compared:
                found.append((start, "an exponent kept in member %s, %s %s" % (u.group(1), u.group(1), compared)))
        for name, (paths, _) in keep.members.items():
            if path not in paths:
                continue
            for at, until in _kept_uses(code, name, 0, len(code)):  # through an object: above
                compared = _judged(code, at, until, constants)
                if compared:
                    found.append((at, "an exponent kept in member %s, %s %s" % (name, name, compared)))
    if keep.outs:
        pattern = re.compile(r"(?<![\w.>:])(%s)\s*\(" % "|".join(re.escape(n) for n in sorted(keep.outs)))
        for m in pattern.finditer(code):
            if re.search(r"[\w>*&]\s+$", code[max(0, m.start() - 20):m.start()]) and \
                    not re.search(r"\b(?:return|else|case)\s+$", code[max(0, m.start() - 20):m.start()]):
                continue  # its declaration or definition
            got = split_args(code, m.end() - 1)
            if not got:
                continue
            args, after = got
            for index in sorted(keep.outs[m.group(1)]):
                if index >= len(args):
                    continue
                name = re.fullmatch(r"\s*&?\s*([A-Za-z_]\w*)\s*", args[index][1])
                if not name:
                    continue
                for at, until in _kept_uses(code, name.group(1), after, _scope_end(code, m.start())):
                    compared = _judged(code, at, until, constants)
                    if compared:
                        found.append((at, "an exponent returned through %s's out-parameter %s, %s %s"
                                      % (m.group(1), name.group(1), name.group(1), compared)))
    for m in _LIBRARY_POWER.finditer(code):
        got = split_args(code, m.end() - 1)
        args = [arg for _, arg in got[0]] if got else []
        power = args[-1] if len(args) == (1 if m.group(1).startswith("exp2") else 2) else ""
        if re.fullmatch(r"\s*\(?\s*-\s*\d+(?:\.\d*)?\s*\)?\s*", power):
            found.append((m.start(), "%s(.., %s)" % (m.group(1), power.strip())))
    for m in _EPSILON.finditer(code):
        found.append((m.start(), m.group(0)))
    return sorted(found)


def _marked(lines, line):
    return MARK.search(lines[line - 1]) or (line > 1 and MARK_ABOVE.match(lines[line - 2]))


def _function_at(code, line):
    """The name of the function holding LINE of a source, or "file scope"."""
    lines = code.split("\n")
    begin = len("\n".join(lines[:line - 1]))
    end = begin + len(lines[line - 1]) + 1
    holding = [d for d in definitions(code, every=True) if d.start < end and d.end > begin]
    return "in " + (min(holding, key=lambda d: d.start).name if holding else "file scope")


def faults(path, text, others=frozenset(), constants=frozenset(), keep=None):
    """("path:line", why) of each unmarked literal tolerance of a source,
    the why naming the function."""
    lines = text.split("\n")
    code = blank_comments(text)
    out = []
    for line, spelling, _ in literals(text):
        if not _marked(lines, line):
            out.append(("%s:%d" % (path, line),
                        "%s: literal tolerance %s without `// fixed: <why>`: zero and equality under a tolerance go "
                        "through %s" % (_function_at(code, line), spelling, RULE)))
    seen = set()
    for line, spelling in disguised(text, others, constants, keep, path):
        if line not in seen and not _marked(lines, line):
            seen.add(line)
            out.append(("%s:%d" % (path, line),
                        "%s: tolerance by exponent or power %s without `// fixed: <why>`: zero and equality under a "
                        "tolerance go through %s" % (_function_at(code, line), spelling, RULE)))
    return out


def check(tree):
    """Every fault of a {path: text} tree (the rule's own module aside)."""
    others, constants = exponentials(tree), defined_constants(tree)
    keep = kept({p: t for p, t in tree.items() if not p.startswith(OWNER)}, others)
    return [fault for path, text in sorted(tree.items()) if not path.startswith(OWNER)
            for fault in faults(path, text, others, constants, keep)]


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__ + "\n")
        return 2
    found = check(firmware_sources(sys.argv[1], EXTENSIONS))
    for where, text in found:
        print("%s: %s" % (where, text))
    print("tolerance check: %d fault(s)" % len(found))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
