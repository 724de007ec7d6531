"""The error codes' part of the registry check (tools/registry/errors.tsv).
regcheck.py refuses a bare code or a local constant passed straight to the
error box's calls; this module follows the code further and holds the
sources to one name a code:

- a bare code or a local constant (a number defined in the source that
  passes it; a negative one is the storage's, another space) reaching an
  error position of a function or named lambda that hands its parameter
  on to one of ERROR_CALLS, through any number of such wrappers
  (wrappers.call_sites);
- an error-named local constant: a name with an error word (Err, Error,
  ERR, ERROR as a part of it) defined as a number, when
  * it starts kErr or kError, whatever its number, or
  * its number is an error code;
  unless the name says it is something else (OTHER_THING: a tag, a flag,
  a mask, a byte, a bit, a mark, a class, a token, a switch to show, a
  count or a width), or it is an enumerator of a result enum whose other
  members are no errors (a module's own status codes), or of one of the
  separate spaces in OWN_SPACES;
- a record of the error box's table (ErrorMessageEntry) or of the test
  mode's name table whose code is a bare number;
- a code the box itself handles (BOX_CODES) without a row."""
import re

from cscan import split_args

from wrappers import call_sites

# The error box's entries and the argument that takes a code.
ERROR_CALLS = {"err_report": (0,), "err_show_box": (0,), "err_show_notice": (0,), "err_lookup_lines": (0,)}
# Codes without a record in the box's table that the box handles itself:
# the Can't Solve box, the two notices and the examination-mode notice.
BOX_CODES = (27, 47, 53, 95)
ERROR_WORD = re.compile(r"Err(?:or)?s?(?![a-z])|ERR(?:OR)?(?![A-Za-z])")
ALWAYS = re.compile(r"kErr(?:or)?(?:[A-Z0-9_]\w*)?")
OTHER_THING = re.compile(r"Tag|Flag|Mask|Byte|Bit|Mark|Class|Token|Show|Count|Width")
# Typed enums with codes of their own (Geometry's archive reports its own).
OWN_SPACES = {"CPFileError"}
# Tables whose records start with an error code: the box's, the test mode's.
CODE_TABLES = re.compile(r"\b(?:ErrorMessageEntry|ErrorName)\s+(\w+)\s*(?:\[[^\]]*\]\s*)+=\s*\{")
CODE_TABLE_FILES = {"firmware/testmode/error_names.def"}
# A constant defined as a number (negative too: a kErr name is refused whatever its number).
DEFINE = re.compile(r"(?:#define\s+|\b)([A-Za-z_]\w*)(?:\s*=\s*|\s+)(-?\d+)\b(?!\s*[.\w])")


def enclosing_enum(src, offset):
    """(name, member names) of the enum whose body holds `offset`, or None."""
    start = src.rfind("{", 0, offset)
    if start < 0 or "}" in src[start:offset]:
        return None
    head = re.search(r"\benum\s+(?:class\s+|struct\s+)?(\w*)[^;{}()]*$", src[max(0, start - 300):start])
    if not head:
        return None
    end = src.find("}", offset)
    members = re.findall(r"(?:^|,)\s*([A-Za-z_]\w*)", src[start + 1:end])
    return head.group(1), members


def named_like_error(name):
    return ERROR_WORD.search(name) is not None


def local_fault(src, offset, name, value, codes):
    """Why the constant `name` = `value` defined at `offset` is refused, or None."""
    if not named_like_error(name) or OTHER_THING.search(name):
        return None
    enum = enclosing_enum(src, offset)
    if enum and (enum[0] in OWN_SPACES or not all(named_like_error(m) for m in enum[1])):
        return None
    if value in codes:
        return "error-named local constant %s = %d where %s names it" % (name, value, codes[value])
    if ALWAYS.fullmatch(name):
        return "error-named local constant %s = %d; errors.tsv names the codes" % (name, value)
    return None


def wrapper_sites(sources, sites=None):
    """(path, offset, function, argument text) of every argument that reaches
    an error position through a wrapper or lambda (the entries themselves are
    regcheck's), each call resolved as its source sees the name."""
    for path, found in (sites or call_sites(sources, ERROR_CALLS)).items():
        for name, args, _, indexes in found:
            if name in ERROR_CALLS:
                continue
            for index in indexes:
                if index < len(args):
                    offset, text = args[index]
                    yield path, offset + len(text) - len(text.lstrip()), name, text.strip()


def table_sites(path, src):
    """(offset, first field) of the records of the code tables in `src`."""
    spans = []
    if path in CODE_TABLE_FILES:
        spans.append((0, len(src)))
    for m in CODE_TABLES.finditer(src):
        got = split_args(src, m.end() - 1)
        spans.append((m.end(), got[1] if got else len(src)))
    for begin, end in spans:
        for r in re.finditer(r"\{\s*([^,{}]+?)\s*,", src[begin:end]):
            yield begin + r.start(1), r.group(1)


def check(checker, space, rows, line_of, is_constant, sites=None):
    """Adds the faults of the error codes to `checker` (a regcheck.Checker)."""
    codes = {r.first: r.name for r in rows if not r.reserved}
    for code in BOX_CODES:
        if code not in codes:
            checker.fault(space.tsv, "code %d the error box handles has no row" % code)
    sources = checker.sources
    constants = {p: [(m.start(1), m.group(1), int(m.group(2))) for m in DEFINE.finditer(s) if is_constant(s, m.start())]
                 for p, s in sources.items()}
    for path, src in sources.items():
        for offset, name, value in constants[path]:
            why = local_fault(src, offset, name, value, codes)
            if why:
                checker.fault("%s:%d" % (path, line_of(src, offset)), why)
        for offset, text in table_sites(path, src):
            if re.fullmatch(r"\d+", text):
                n = int(text)
                checker.fault("%s:%d" % (path, line_of(src, offset)), "code table record %s %s" %
                              (text, "is %s" % codes[n] if n in codes else "has no row in %s" % space.tsv))
    # Negative numbers are the storage's codes, another space.
    locals_of = {p: {name: value for _, name, value in defined if value >= 0} for p, defined in constants.items()}
    for path, offset, name, text in wrapper_sites(sources, sites):
        where = "%s:%d" % (path, line_of(sources[path], offset))
        for branch in re.split(r"[?:]", text)[1:] if "?" in text else [text]:
            branch = re.sub(r"^\s*static_cast<\w+>\(\s*|\)\s*$", "", branch).strip()
            if re.fullmatch(r"\d+", branch):
                n = int(branch)
                checker.fault(where, "%s argument %s %s" %
                              (name, branch, "is %s" % codes[n] if n in codes else "has no row in %s" % space.tsv))
            elif branch in locals_of[path]:
                checker.fault(where, "%s argument %s is a local constant (= %d); errors.tsv names the codes" %
                              (name, branch, locals_of[path][branch]))
