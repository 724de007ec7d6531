"""The C-string calls of the firmware say what their text is. A token text
holds two-byte characters whose second byte may be 0 (Xmin is 7F 00), so
`strlen`, `strcpy`, `strcmp` and their kin, and `memchr(p, 0, n)`, cut it:
token texts go through the string library (screen/calcstring). A call kept
holds some other text, and the line of its name says which in a `//`
comment: `ascii`, `utf-8`, `path` or `bytes`. A line continued by a
backslash (a macro body) cannot hold a `//` comment, so there a `/* */`
comment says it.

The calls are read as the compiler sees them: `std::x`, `::x` and
`__builtin_x` too, split over lines, in macro bodies; not inside a comment
or a literal, not a member (`obj.strlen(`), a function of another scope or a
declaration of the name."""
import re

from cscan import split_args, strip_code

NAMES = ("strlen", "strnlen", "strcpy", "strncpy", "strcat", "strncat", "strchr", "strrchr", "strcmp", "strncmp")
EXTENSIONS = (".c", ".cpp", ".h", ".hpp", ".inc")
MARK = re.compile(r"\b(ascii|utf-8|path|bytes)\b")

_CALL = re.compile(r"(?<![\w$])(?:__builtin_)?(%s|memchr)\s*\(" % "|".join(NAMES))
_COMMENT = re.compile(r"""//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|(?<![\w])'(?:\\.|[^'\\\n])*'""", re.S)
# What may stand before a call's name as an expression; any other word there
# is a type, and the name is declared.
_KEYWORDS = {"return", "case", "else", "do", "throw", "co_return", "co_yield", "sizeof", "new", "delete", "not",
             "and", "or", "xor", "bitand", "bitor", "compl", "noexcept"}
_TYPES = {"char", "void", "int", "size_t", "std::size_t", "wchar_t", "auto", "const", "unsigned", "long", "short",
          "signed", "uint8_t", "int8_t"}
# memchr's second argument that finds the terminator: 0 in any spelling.
_ZERO = re.compile(r"""0+[uUlL]*|0[xX]0+[uUlL]*|'\\0+'|'\\[xX]0+'""")
_CAST = re.compile(r"^(?:static_cast\s*<[^<>]*>|\(\s*(?:unsigned\s+)?\w+\s*\))\s*")


def is_zero(text):
    """Whether an argument is 0 or '\\0', cast or in parentheses or not."""
    text = text.strip()
    while True:
        if text.startswith("(") and text.endswith(")") and split_args(text, 0) and split_args(text, 0)[1] == len(text):
            text = text[1:-1].strip()
            continue
        cast = _CAST.match(text)
        if cast and cast.end() < len(text):
            text = text[cast.end():].strip()
            continue
        return _ZERO.fullmatch(text) is not None


def _spelled(src, start):
    """The qualifier written before the name at `start` ('std::', '::', ''),
    or None when the name is no call of the C library's: a member, a name
    of another scope, or the name being declared."""
    before = src[max(0, start - 200):start].rstrip()
    if before.endswith((".", "->")):
        return None
    if before.endswith("::"):
        scope = re.search(r"(\w*)\s*$", before[:-2]).group(1)
        if scope == "std":
            return "std::"
        return "::" if not scope else None
    word = re.search(r"((?:[A-Za-z_]\w*\s*::\s*)*[A-Za-z_]\w*)\s*([*&]*)\s*$", before)
    if word and word.group(1) == "define" and re.search(r"#\s*$", before[:word.start()]):
        return None  # a macro of the name
    if not word or word.group(1) in _KEYWORDS or re.search(r"#\s*define\s*$", before[:word.start()]):
        return ""  # an expression, or the body of a macro
    if word.group(2) and word.group(1) not in _TYPES:
        return ""  # a product: `n * strlen(s)`
    return None


def _marks(text):
    """{line: comment text} of the comments that start on each line: `//`
    ones, and `/* */` ones on a line a backslash continues."""
    marks = {}
    for m in _COMMENT.finditer(text):
        comment = m.group(0)
        if comment.startswith("//"):
            line = text.count("\n", 0, m.start()) + 1
            marks[line] = marks.get(line, "") + comment
        elif comment.startswith("/*"):
            end = text.find("\n", m.end())
            if text[m.end():len(text) if end < 0 else end].rstrip().endswith("\\"):
                line = text.count("\n", 0, m.start()) + 1
                marks[line] = marks.get(line, "") + comment
    return marks


def unmarked(path, text, src=None):
    """(line, spelled name) of each call in a source without its mark; `src`
    the source stripped of comments and literals, when at hand."""
    src = strip_code(text) if src is None else src
    marks = None
    for m in _CALL.finditer(src):
        name = m.group(1)
        if name == "memchr":
            got = split_args(src, m.end() - 1)
            if not got or len(got[0]) < 2:
                continue
            offset, arg = got[0][1]
            if not is_zero(text[offset:offset + len(arg)]):  # the literal's inside is blanked in src
                continue
        spelled = _spelled(src, m.start())
        if spelled is None:
            continue
        line = src.count("\n", 0, m.start()) + 1
        marks = _marks(text) if marks is None else marks
        if not MARK.search(marks.get(line, "")):
            yield line, spelled + m.group(0)[:m.group(0).index(name) + len(name)]


def check(texts, stripped=None):
    """(where, fault) of the unmarked C-string calls of `texts` {path: text};
    `stripped` {path: stripped text} of those already stripped."""
    stripped = stripped or {}
    for path in sorted(texts):
        if not path.endswith(EXTENSIONS):
            continue
        for line, name in unmarked(path, texts[path], stripped.get(path)):
            yield ("%s:%d" % (path, line),
                   "%s call unmarked: a // comment on its line says ascii, utf-8, path or bytes "
                   "(a token text takes the string library)" % name)
