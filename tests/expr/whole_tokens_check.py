#!/usr/bin/env python3
"""Token texts holding Xmin (7F 00), If (F7 00) and lone lead bytes, from
outside, against a byte model of how a text is read and a decimal model of
its value (X 1, Xmin -6.3, Xmax 6.3, A1 3). One seeded generator makes the
texts of every consumer:

- sums of numbers, X, Xmin and Xmax of 1-255 bytes, whole or ending in a lead
  byte with no second byte: `expr --hex`, `--prepare`, `--entry line` give
  the model's sum, `mathio prepare` keeps the model's bytes, `mathio
  classes` ends;
- every two-byte token after "1+", before "+1" and last in 252-254 bytes,
  with and without a lone lead byte after it: each consumer answers both
  texts alike, and the three consumers agree;
- SolveN( of a X + b with Xmin or Xmax on either side: the model's root;
- strings of Xmin, If, Xmax and letters as literals (`expr`, `--entry line`)
  and in Str: StrLen, StrJoin, StrLeft, StrRight, StrMid and Exp;
- sheet conditions holding Xmin or Xmax, and list names ending in a lead byte;
- programs of sums and of If blocks, strings and comments holding Xmin, If
  and the tokens whose second byte is 00 or D8 (no code with FF has a name
  in program text), Xmin first and last, some
  ending in a lone lead byte: `prog tok2text` and `text2tok`, and `export`
  and `import` through a file of the storage memory, give the model's
  tokens, a capacity that ends inside Xmin keeps none of it, and the sum
  lines read back run to their values;
- StrUpr, StrLwr, StrInv, StrShift, StrRotate, StrSrc and StrCmp on
  characters whose second byte is 00, D8, FF or a letter's (no change of
  case touches it, no search finds it), and Exp>Str( of function memories
  holding Xmin.

The byte model: a text ends at its terminator as given; a lead byte whose
second byte would be that terminator is no token and is dropped; 7F 00 and
F7 00 inside a text are Xmin and If.

usage: whole_tokens_check.py ORVANTIS-PROBE [PART...] (sums, mathio, tokens,
solven, strings, sheet, programs, strfuncs; all when none)"""
import os
import random
import subprocess
import sys
import tempfile
from decimal import Decimal

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import sample  # noqa: E402

PROBE = sys.argv[1]
WORK = tempfile.mkdtemp(prefix="orv_whole_tokens_")
ENV = dict(os.environ, ORVANTIS_DOCUMENTS=WORK)
LEADS = (0x7F, 0xE5, 0xE6, 0xE7, 0xF7, 0xF9)
XMIN, XMAX, IF = b"\x7f\x00", b"\x7f\x01", b"\xf7\x00"
PLUS, TIMES, EQUAL, QUOTE, COMMA, CLOSE = b"\x89", b"\xa9", b"=", b'"', b",", b")"
THEN, ELSE, IFEND = b"\xf7\x01", b"\xf7\x02", b"\xf7\x03"
STRLEN, STRCMP, STRJOIN, STRLEFT, STRRIGHT, STRMID, EXP, STR, SOLVEN = (
    b"\xf9\x31", b"\xf9\x32", b"\xf9\x30", b"\xf9\x34", b"\xf9\x35", b"\xf9\x36", b"\xf9\x38", b"\xf9\x3f",
    b"\x7f\x30")
rng = random.Random(205)
failures = []


def check(what, got, want):
    if got != want:
        failures.append("%s: %r, expected %r" % (what, got, want))


def run(*args, stdin=None, timeout=120):
    try:
        r = subprocess.run([PROBE] + list(args), capture_output=True, text=True, timeout=timeout, env=ENV,
                           input=stdin)
    except subprocess.TimeoutExpired:
        failures.append("%s: no end within %d s" % (" ".join(args[:3]), timeout))
        return []
    if r.returncode not in (0, 2):
        failures.append("%s: exit %d %s" % (" ".join(args[:3]), r.returncode, r.stderr[-300:]))
    return r.stdout.splitlines()


def values(lines):
    """The value of each `expr` line: "R 3E0", "E 2", "L 1 1E0" ..."""
    return [l.split(" ", 1)[1].split(" end=")[0] for l in lines if not l.startswith(("notice", "error-box"))]


def expr(texts, *options):
    """Each text (bytes) through `expr --hex` with the options, in one call."""
    out = values(run("expr", "--plain", "--let", "X=1", *options, "--hex", "-",
                     stdin="".join(t.hex().upper() + "\n" for t in texts)))
    check("answers of expr %s" % " ".join(options), len(out), len(texts))
    return out


# ---- the byte model ----------------------------------------------------------------
def model_text(text):
    """The bytes every consumer reads of a text given with its length."""
    out, i = bytearray(), 0
    while i < len(text) and text[i]:
        if text[i] in LEADS:
            if i + 1 >= len(text):
                break  # its second byte would be the terminator
            out += text[i:i + 2]
            i += 2
        else:
            out.append(text[i])
            i += 1
    return bytes(out)


def characters(text):
    out, i = [], 0
    while i < len(text):
        w = 2 if text[i] in LEADS else 1
        out.append(text[i:i + w])
        i += w
    return out


def number(value):
    """An `expr` value as a Decimal, or None for anything else."""
    parts = value.split(" ")
    return Decimal(parts[1]) if parts[0] == "R" and len(parts) == 2 else None


def near(got, want, tolerance=Decimal("1E-12")):
    return got is not None and abs(got - want) <= tolerance * (1 + abs(want))


# ---- the generator -----------------------------------------------------------------
TERMS = ((b"X", Decimal(1)), (XMIN, Decimal("-6.3")), (XMAX, Decimal("6.3")))


def term():
    if rng.random() < 0.4:
        return TERMS[rng.randrange(3)]
    digits = "%d" % rng.randrange(1, 1000)
    return digits.encode(), Decimal(digits)


def sum_text(length):
    """A sum of terms of at most `length` bytes (at least one term) and its value."""
    text, value = b"", Decimal(0)
    while True:
        t, v = term()
        joined = text + (PLUS if text else b"") + t
        if len(joined) > length:
            if text:
                return text, value
            continue
        text, value = joined, value + v


def with_lone_lead(text):
    return text + bytes([rng.choice(LEADS)])


def string_text(length):
    """Xmin, If, Xmax and letters, at most `length` bytes."""
    out = b""
    while True:
        c = rng.choice((XMIN, IF, XMAX, bytes([rng.randrange(0x41, 0x5B)])))
        if len(out) + len(c) > length:
            return out
        out += c


def literal(text):
    return QUOTE + text + QUOTE


# ---- 1. sums: the evaluator, the 2-D conversion and the command line agree with the model
def sum_cases():
    """Sums of 1-255 bytes, half of them ending in a lone lead byte."""
    sums = []
    for length in list(range(1, 20)) + [rng.randrange(20, 250) for _ in range(30)] + list(range(250, 256)):
        lone = rng.random() < 0.5 and length > 1
        text, value = sum_text(length - 1 if lone else length)
        sums.append((with_lone_lead(text) if lone else text, value))
    return sums


def part_sums():
    sums = sum_cases()
    texts = [t for t, _ in sums]
    for options in ((), ("--prepare",), ("--entry", "line")):
        for (text, value), got in zip(sums, expr(texts, *options)):
            if not near(number(got), value):
                failures.append("expr %s %s: %s, expected %s" % (" ".join(options), text.hex(), got, value))


def part_mathio():
    """A call a text: the short ones, two of each lone lead byte, the longest."""
    sums = sum_cases()
    for text, _ in sums[:2] + [s for s in sums if s[0][-1] in LEADS][::8] + sums[-1:]:
        want = model_text(text)
        got = run("mathio", "prepare", "--hex", text.hex())
        check("mathio prepare %s" % text.hex(), got, ["%d %s" % (len(want), want.hex().upper())])
        got = run("mathio", "classes", "--hex", text.hex())
        check("mathio classes %s" % text.hex(), len(got[0].split(" ")) if got else 0, len(characters(want)))
    # A lead byte on the 255th byte of the 2-D buffer: the scan ends.
    got = run("mathio", "classes", "--hex", "31" + "8931" * 126 + "897F", timeout=20)
    check("mathio classes of 255 bytes", len(got[0].split(" ")) if got else 0, 254)

# ---- 2. every two-byte token, with and without a lone lead byte after it
def filler(length):
    """1+1+...+ of exactly `length` bytes (length >= 2)."""
    return (b"11" + PLUS if length % 2 else b"") + (b"1" + PLUS) * ((length - (3 if length % 2 else 0)) // 2)


# RanList#( and its kin answer anew each time; d/dx( and d²/dx²( with one
# argument take X's value in linear text but an empty box in 2-D form (an
# error there), whatever the lead bytes: they are left out of the agreement.
RANDOM = {0x7F87, 0x7F88, 0x7F89, 0x7F8A, 0x7F8B}
ONE_ARGUMENT_TEMPLATES = {0x7F26, 0x7F27}

def part_tokens():
    tokens = [bytes([lead, second]) for lead in LEADS for second in range(256) if lead << 8 | second not in RANDOM]
    places = (("after 1+", lambda t: b"1" + PLUS + t), ("before +1", lambda t: t + PLUS + b"1"),
              ("last in 252-254 bytes", lambda t: filler(252 + t[1] % 3 - 2) + t))
    cases = sample([(place, t, make(t)) for place, make in places for t in tokens])
    # Each text whole, then with a lone lead byte after it: one call a consumer.
    texts = [text for _, _, whole in cases for text in (whole, with_lone_lead(whole))]
    answers = [expr(texts, *options) for options in ((), ("--prepare",), ("--entry", "line"))]
    if any(len(a) != len(texts) for a in answers):
        return
    for i, (place, t, _) in enumerate(cases):
        for a, consumer in zip(answers, ("expr", "--prepare", "--entry line")):
            if a[2 * i] != a[2 * i + 1]:
                failures.append("%s %s, %s: %s whole, %s with a lone lead byte" % (place, t.hex(), consumer,
                                                                                    a[2 * i], a[2 * i + 1]))
        three = [a[2 * i] for a in answers]
        if t[0] << 8 | t[1] in ONE_ARGUMENT_TEMPLATES and place == "before +1":
            continue
        if not all(a.startswith("E ") for a in three) and len(set(three)) != 1:
            failures.append("%s %s: the consumers differ: %s" % (place, t.hex(), three))


# ---- 3. SolveN( with Xmin or Xmax on either side
FACTORS = ((XMIN, Decimal("-6.3")), (XMAX, Decimal("6.3")))

def part_solven():
    lines, roots = [], []
    for _ in range(40):
        a, av = rng.choice(FACTORS) if rng.random() < 0.5 else (b"%d" % rng.randrange(1, 10), None)
        av = av if av is not None else Decimal(a.decode())
        b, bv = rng.choice(FACTORS) if rng.random() < 0.7 else (b"%d" % rng.randrange(1, 100), None)
        bv = bv if bv is not None else Decimal(b.decode())
        ax = b"X" + TIMES + a if rng.random() < 0.5 else a + TIMES + b"X"
        form = rng.randrange(3)
        if form == 0:
            lines.append(SOLVEN + ax + PLUS + b + CLOSE)  # a X + b = 0
            roots.append(-bv / av)
        elif form == 1:
            lines.append(SOLVEN + ax + EQUAL + b + CLOSE)  # a X = b
            roots.append(bv / av)
        else:
            lines.append(SOLVEN + b + EQUAL + ax + CLOSE)  # b = a X
            roots.append(bv / av)
    for options in ((), ("--entry", "line")):
        for line, root, got in zip(lines, roots, expr(lines, *options)):
            parts = got.split(" ")
            ok = len(parts) == 3 and parts[:2] == ["L", "1"] and near(Decimal(parts[2]), root, Decimal("1E-9"))
            if not ok:
                failures.append("SolveN %s %s: %s, expected L 1 %s" % (options, line.hex(), got, root))

# ---- 4. strings as literals and in Str
def string_cases(s, t, source_s, source_t):
    """(line, expected value) pairs over the strings s and t given as the sources."""
    cs, n = characters(s), len(characters(s))
    k, m = rng.randrange(0, n + 2), rng.randrange(1, n + 2)
    c = rng.randrange(0, n + 1)
    joined = s + t
    cases = [(STRLEN + source_s + CLOSE, Decimal(n)),
             (STRLEN + STRJOIN + source_s + COMMA + source_t + CLOSE + CLOSE,
              "E 4" if len(joined) > 255 else Decimal(len(characters(joined))))]
    for function, count, want in ((STRLEFT, k, cs[:k]), (STRRIGHT, k, cs[n - k:] if k <= n else cs),
                                  (STRMID, None, cs[m - 1:m - 1 + c] if m <= n else [])):
        arguments = (b"%d" % m + COMMA + b"%d" % c) if count is None else b"%d" % count
        call = function + source_s + COMMA + arguments + CLOSE
        cases.append((STRLEN + call + CLOSE, Decimal(len(want))))
        cases.append((STRCMP + call + COMMA + literal(b"".join(want)) + CLOSE, Decimal(0)))
    return cases


def str_sources(strings, slot0):
    """Stores the strings as Str slot0.. in an image; their sources."""
    image = os.path.join(WORK, "str%d.img" % slot0)
    calls = ['var_str_store %d "%s"' % (slot0 + i, "".join("{%02X}" % b for b in s)) for i, s in enumerate(strings)]
    run("mem", "var_reset_all", *calls, "--image", image)
    return image, [STR + b"%d" % (slot0 + i) for i in range(len(strings))]


def same(got, want):
    return near(number(got), want) if isinstance(want, Decimal) else got == want



def part_strings():
    strings = [string_text(rng.choice((1, 2, 5, 40, 120, 200, 250))) for _ in range(14)]
    sums_as_strings = [sum_text(rng.randrange(3, 250)) for _ in range(6)]
    image, sources = str_sources(strings + [s for s, _ in sums_as_strings], 1)
    lit_lines, str_lines, wants = [], [], []
    for i, s in enumerate(strings):
        j = rng.randrange(len(strings))
        state = rng.getstate()
        for (line, want) in string_cases(s, strings[j], literal(s), literal(strings[j])):
            lit_lines.append(line)
            wants.append(want)
        rng.setstate(state)  # the same counts for the Str form
        str_lines += [line for line, _ in string_cases(s, strings[j], sources[i], sources[j])]
    for i, (s, value) in enumerate(sums_as_strings):
        lit_lines.append(EXP + literal(s) + CLOSE)
        str_lines.append(EXP + sources[len(strings) + i] + CLOSE)
        wants.append(value)


    for what, lines, options in (("literal", lit_lines, ()), ("literal line", lit_lines, ("--entry", "line")),
                                 ("Str", str_lines, ("--load", image))):
        for line, want, got in zip(lines, wants, expr(lines, *options)):
            if not same(got, want):
                failures.append("%s %s: %s, expected %s" % (what, line.hex(), got, want))

    # The strings of the issue: Str 1 = Xmin+1, Str 2 = X+1.
    image, _ = str_sources([XMIN + PLUS + b"1", b"X" + PLUS + b"1"], 1)
    got = expr([STRLEN + STR + b"1" + CLOSE, EXP + STR + b"1" + CLOSE,
                STRLEN + STRJOIN + STR + b"1" + COMMA + STR + b"2" + CLOSE + CLOSE,
                EXP + STRJOIN + STR + b"2" + COMMA + STR + b"1" + CLOSE + CLOSE,
                STRLEN + STRRIGHT + STR + b"1" + COMMA + b"2" + CLOSE + CLOSE], "--load", image)
    check("Str 1 = Xmin+1", got, ["R 3E0", "R -5.3E0", "R 6E0", "R -4.3E0", "R 2E0"])

# ---- 5. sheet conditions: A1 = 3
def cell(column, row):
    return "%02X%02X%02X%02X" % (column & 255, column >> 8, row & 255, row >> 8)


def sheet(*calls):
    docs = tempfile.mkdtemp(dir=WORK)
    out = run("scene", "popup", "var_reset_all", 'sheet_store_cell "SHEET" 1 1 R 3', 'sheet_edit_open "SHEET"',
              *calls, "--app", "@SSHEET", "--documents", docs, "--clock", "virtual", "--timeout", "120")
    return [l.split(" -> ", 1) for l in out if " -> " in l]



def part_sheet_and_lists():
    VALUES = (("Xmin", "-6.3"), ("Xmin+1", "-5.3"), ("A1+Xmin", "-3.3"), ("2Xmin", "-12.6"), ("A1*Xmin", "-18.9"),
              ("(Xmin)+A1", "-3.3"), ("Xmin+Xmax+1", "1"), ("Xmax", "6.3"), ("Xmax+1", "7.3"), ("A1+Xmax", "9.3"),
              ("2Xmax", "12.6"), ("A1*Xmax", "18.9"), ("(Xmax)+A1", "9.3"), ("Xmax+Xmin+1", "1"))
    calls = []
    for text, _ in VALUES:
        calls += ['sheet_value_accept "%s" %s 3 0' % (text, cell(1, 1)), 'sheet_eval_value "%s" %s 0' % (text, cell(1, 2))]
    CONDITIONS = ((6, "Xmin+10", "1 R 1E0"), (3, "Xmin+9.3", "1 R 1E0"), (6, "Xmin+9.2", "0 R 0"), (6, "Xmax", "1 R 1E0"),
                  (5, "Xmax", "0 R 0"), (5, "Xmin", "1 R 1E0"))
    calls += ['sheet_condition_test %d "%s" "" "A1" %s' % (relation, text, cell(1, 1)) for relation, text, _ in CONDITIONS]
    calls.append('sheet_condition_text 1 "A1" "Xmin+1" "0"')
    out = sheet(*calls)
    accepted = [r for name, r in out if name == "sheet_value_accept"]
    evaluated = [r.split(" value=")[0] for name, r in out if name == "sheet_eval_value"]
    check("sheet answers", (len(accepted), len(evaluated)), (len(VALUES), len(VALUES)))
    for (text, value), got_text, got_value in zip(VALUES, accepted, evaluated):
        shown = value.replace("-", "\x87").encode("latin-1").hex().upper()
        check("accept " + text, got_text, "0 text=" + shown)
        check("value " + text, got_value.split(" ")[0] == "1" and near(number(got_value.split(" ", 1)[1]), Decimal(value)),
              True)
    check("conditions", [r.split(" value=")[0] for name, r in out if name == "sheet_condition_test"],
          [want for _, _, want in CONDITIONS])
    check("condition text", [r for name, r in out if name == "sheet_condition_text"], ["text=7F0089311041311030"])

    # ---- 6. list names: a lead byte before the terminator is not stored
    calls = []
    for name in ("AB{E5}", "ABCDE{E7}", "{F9}", "ABCDEFG{E5}{41}", "NINECHARS", "AB{E5}{41}"):
        calls += ['var_list_write_header 1 "%s"' % name, "var_list_read_header 1"]
    got = [l.split(" -> ", 1)[1] for l in run("mem", "var_reset_all", *calls) if l.startswith("var_list_read_header")]
    check("list names", got, ['1 name="AB"', '1 name="ABCDE"', '1 name=""', '1 name="ABCDEFG"', '1 name="NINECHAR"',
                              '1 name="AB{E5}A"'])


# ---- 7. programs: text files written and read back, then run
def prog(*args, stdin=None):
    """`prog` answers, one a line (inputs on standard input when given)."""
    return run("prog", *args, stdin=stdin)


def program_pieces():
    """The named two-byte tokens whose second byte is 00, D8 or FF."""
    pieces = []
    for line in prog("names"):
        code, name = line.split(" ")
        if len(code) == 4 and code[2:] in ("00", "D8", "FF") and name != "-":
            pieces.append(bytes.fromhex(code))
    return pieces


def statement_line(pieces):
    """If, Then, Else, IfEnd around the pieces; in a string, a comment or
    bare, each piece after ':' so that names never run together."""
    body = b":".join(rng.choice(pieces) for _ in range(rng.randrange(1, 6)))
    form = rng.randrange(3)
    if form == 0:
        return IF + XMIN + b"<" + XMAX + b"\x0d" + THEN + body + b"\x0d" + ELSE + XMIN + b"\x0d" + IFEND
    if form == 1:
        return QUOTE + body + QUOTE if rng.random() < 0.5 else QUOTE + body
    return b"'" + body


def program_cases(pieces):
    """(program bytes, [(line index, value)] of its sum lines): sums and
    statement lines, Xmin first and last, some ending in a lone lead byte."""
    programs = []
    for k in range(8):
        lines, sums = [], []
        for i in range(rng.randrange(2, 9)):
            if rng.random() < 0.5:
                text, value = sum_text(rng.randrange(3, 60))
                sums.append((len(lines), value))
                lines.append(text)
            else:
                lines.append(statement_line(pieces))
        if k < 2:  # Xmin first and last (then a lone lead byte after it)
            lines[0:0] = [XMIN]
            sums = [(i + 1, v) for i, v in sums] + [(0, Decimal("-6.3")), (len(lines), Decimal("-6.3"))]
            lines.append(XMIN)
        text = b"\x0d".join(lines)
        sums = [(sum(len(program_lines(l)) for l in lines[:i]), v) for i, v in sums]  # If blocks hold line ends
        programs.append((with_lone_lead(text) if k % 3 == 1 else text, sums))
    return programs


def program_lines(tokens):
    """A program's lines: its characters split at the line ends (0D alone)."""
    lines = [b""]
    for c in characters(tokens):
        if c == b"\x0d":
            lines.append(b"")
        else:
            lines[-1] += c
    return lines


def part_programs():
    pieces = program_pieces()
    check("pieces 00, D8, FF", len(pieces) >= 10, True)
    programs = program_cases(pieces)
    wants = [model_text(p) for p, _ in programs]
    # In memory: tokens to text and back, all in one call each.
    texts = prog("tok2text", "-", stdin="".join(p.hex().upper() + "\n" for p, _ in programs))
    check("tok2text answers", len(texts), len(programs))
    backs = prog("text2tok", "--hex", "-", stdin="".join(t.split(" ")[1] + "\n" for t in texts if " " in t))
    for (program, _), want, text, back in zip(programs, wants, texts, backs):
        check("tok2text %s" % program.hex(), text.split(" ")[0], "0")
        check("text2tok of %s" % program.hex(), back, "0 mode=2 " + want.hex().upper())
    # Through a file of the storage memory, with each header, the first four
    # (Xmin first and last, with a lone lead byte after it); the lines run,
    # of those and of all as read back in memory.
    docs = tempfile.mkdtemp(dir=WORK)
    imported = []
    for i, (program, _) in enumerate(programs[:4]):
        header = i % 3
        path = "\\\\fls0\\P%d.txt" % i
        check("export %s" % program.hex(), prog("export", "--documents", docs, "--header", "%d" % header, path,
                                                 program.hex().upper()), ["0"])
        got = prog("import", "--documents", docs, path)
        check("import %s" % program.hex(), got, ["0 mode=%d %s" % (header, wants[i].hex().upper())])
        imported.append(bytes.fromhex(got[0].split(" ")[2]) if got and len(got[0].split(" ")) == 3 else b"")
    # A capacity that ends inside Xmin: the tokens before it kept whole.
    got = prog("import", "--documents", docs, "--cap", "1", "\\\\fls0\\P0.txt")
    check("import --cap 1 of a program starting with Xmin", got, ["5 mode=0"])
    lines, values = [], []
    read = [bytes.fromhex(b.split(" ")[2]) if len(b.split(" ")) == 3 else b"" for b in backs]
    for tokens, (_, sums) in list(zip(imported, programs)) + list(zip(read, programs)):
        split = program_lines(tokens)
        for index, value in sums:
            lines.append(split[index] if index < len(split) else b"")
            values.append(value)
    for line, value, got in zip(lines, values, expr(lines)):
        if not near(number(got), value):
            failures.append("program line %s: %s, expected %s" % (line.hex(), got, value))


# ---- 8. the string functions the other parts do not reach
STRUPR, STRLWR, STRINV, STRSHIFT, STRROTATE, STRSRC, EXPTOSTR = (
    b"\xf9\x39", b"\xf9\x3a", b"\xf9\x3b", b"\xf9\x3c", b"\xf9\x3d", b"\xf9\x33", b"\xf9\x37")
# Characters with a second byte 00, D8 or FF, or a letter's byte (which no
# change of case may touch and no search may find), and letters.
CHARACTERS = [XMIN, IF, XMAX, b"\x7f\xd8", b"\xf7\xd8", b"\xe5\xd8", b"\xe6\xd8", b"\xe7\xd8", b"\x7f\xff",
              b"\xf7\xff", b"\xe5\xff", b"\x7f\x61", b"\xe5\x61", b"\xf7\x41", b"\x7f\x41"]


def letters_text(count):
    return [rng.choice(CHARACTERS) if rng.random() < 0.5 else bytes([rng.choice(b"ABCabcxyz")])
            for _ in range(count)]


def compare(s, t):
    return Decimal((s > t) - (s < t))


def search(cs, t, start):
    """The 1-based position of t's bytes at a character of cs from `start`; 0 none."""
    for k in range(max(start, 1) - 1, len(cs)):
        if b"".join(cs[k:]).startswith(t):
            return k + 1
    return 0


def case(cs, upper):
    low, high = (b"abcdefghijklmnopqrstuvwxyz", b"ABCDEFGHIJKLMNOPQRSTUVWXYZ")
    table = bytes.maketrans(low, high) if upper else bytes.maketrans(high, low)
    return [c.translate(table) if len(c) == 1 else c for c in cs]


def function_cases(cs, source):
    """(line, expected value) of the string functions on the characters cs
    given as `source` (a literal or Str n)."""
    n = len(cs)
    k = rng.randrange(-n - 2, n + 3)
    shifted = [b" "] * min(-k, n) + cs[:max(n + k, 0)] if k < 0 else cs[k:] + [b" "] * min(k, n)
    r = k % n if n else 0
    results = [(STRUPR, b"", case(cs, True)), (STRLWR, b"", case(cs, False)), (STRINV, b"", cs[::-1]),
               (STRSHIFT, COMMA + b"%d" % k if k >= 0 else COMMA + b"\x87%d" % -k, shifted),
               (STRROTATE, COMMA + b"%d" % k if k >= 0 else COMMA + b"\x87%d" % -k, cs[r:] + cs[:r])]
    cases = []
    for function, arguments, want in results:
        call = function + source + arguments + CLOSE
        cases.append((STRCMP + call + COMMA + literal(b"".join(want)) + CLOSE, Decimal(0)))
        cases.append((STRLEN + call + CLOSE, Decimal(len(want))))
    for t in ([[rng.choice(cs)]] if cs else []) + [[b"a"], [b"A"], [XMIN, b"A"], [IF]]:
        start = rng.randrange(0, n + 2)
        needle = b"".join(t)
        cases.append((STRSRC + source + COMMA + literal(needle) + COMMA + b"%d" % start + CLOSE,
                      Decimal(search(cs, needle, start))))
    return cases


def part_string_functions():
    strings = [letters_text(rng.choice((1, 2, 3, 8, 20, 60))) for _ in range(16)]
    image, sources = str_sources([b"".join(cs) for cs in strings], 1)
    lit_lines, str_lines, wants = [], [], []
    for i, cs in enumerate(strings):
        state = rng.getstate()
        for line, want in function_cases(cs, literal(b"".join(cs))):
            lit_lines.append(line)
            wants.append(want)
        rng.setstate(state)  # the same counts for the Str form
        str_lines += [line for line, _ in function_cases(cs, sources[i])]
    # StrCmp itself: bytes compared, Xmin's 0 one of them, the shorter first.
    pairs = [(XMIN + b"A", XMIN + b"B"), (XMIN + b"B", XMIN + b"A"), (IF + b"A", IF), (XMIN, XMIN + XMIN),
             (XMIN + b"A", XMAX + b"A"), (b"\x7f\xd8", b"\x7f\xff"), (b"\xf7\xff" + b"A", b"\xf7\xff" + b"A")]
    for s, t in pairs:
        lit_lines.append(STRCMP + literal(s) + COMMA + literal(t) + CLOSE)
        str_lines.append(lit_lines[-1])
        wants.append(compare(s, t))
    for what, lines, options in (("literal", lit_lines, ()), ("literal line", lit_lines, ("--entry", "line")),
                                 ("Str", str_lines, ("--load", image))):
        for line, want, got in zip(lines, wants, expr(lines, *options)):
            if not same(got, want):
                failures.append("%s %s: %s, expected %s" % (what, line.hex(), got, want))
    # Exp>Str( of function memories holding Xmin: its text, and the Str it stores.
    memories = (("Xmin+1", XMIN + PLUS + b"1"), ("1+Xmin", b"1" + PLUS + XMIN), ("Xmin", XMIN),
                ("XminXmax", XMIN + XMAX))
    lines, wants = [], []
    for n, (_, stored) in enumerate(memories, 1):
        lines += [STRLEN + EXPTOSTR + bytes([0x13 + n]) + COMMA + STR + b"%d" % n + CLOSE + CLOSE,
                  STRLEN + STR + b"%d" % n + CLOSE, STRCMP + STR + b"%d" % n + COMMA + literal(stored) + CLOSE]
        wants += [Decimal(len(characters(stored))), Decimal(len(characters(stored))), Decimal(0)]
    options = [o for n, (text, _) in enumerate(memories, 1) for o in ("--fmem", "%d=%s" % (n, text))]
    for entry in ((), ("--entry", "line")):
        for line, want, got in zip(lines, wants, expr(lines, *entry, *options)):
            if not same(got, want):
                failures.append("Exp>Str %s %s: %s, expected %s" % (entry, line.hex(), got, want))


PARTS = {"sums": part_sums, "mathio": part_mathio, "tokens": part_tokens, "solven": part_solven,
         "strings": part_strings, "sheet": part_sheet_and_lists, "programs": part_programs,
         "strfuncs": part_string_functions}
for name in sys.argv[2:] or PARTS:
    rng.seed("205 " + name)  # each part draws the same cases alone or with the others
    PARTS[name]()

if failures:
    print("\n".join(failures[:60]))
    print("%d failures" % len(failures))
    sys.exit(1)
print("whole-token checks passed")
