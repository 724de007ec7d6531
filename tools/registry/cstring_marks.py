"""The C-string calls of the firmware say what their text is. A token text
holds two-byte characters whose second byte may be 0 (Xmin is 7F 00), so
`strlen`, `strcpy`, `strcmp` and their kin (`stpcpy`, `strchrnul`,
`strcasestr`...), `memchr(p, 0, n)`, `rawmemchr(p, 0)` and
`memccpy(d, p, 0, n)` cut it:
token texts go through the string library (screen/calcstring). A call kept
holds some other text, and the line of its name says which in a `//`
comment: `ascii`, `utf-8`, `path` or `bytes`. A line continued by a
backslash (a macro body) cannot hold a `//` comment, so there a `/* */`
comment says it.

The calls are read as the compiler sees them: `std::x`, `::x` and
`__builtin_x` too, through an alias of `std` (`namespace s = std;`, an
alias of that alias), through a namespace that declares the name
(`namespace n { using ::strlen; }`), split
over lines, in macro bodies; not inside a comment or a literal, not a
member (`obj.strlen(`), a function of another scope, a declaration or a
using-declaration of the name. A name taken as a value (`(strlen)(t)`,
`= std::strlen`, `&strlen`) is such a call where it is taken; a macro that
stands for a name (`#define LEN std::strlen`) is a name of its own, in
every source. The 0 that `memchr` and `std::find` look for is any
spelling of it: `'\0'`, `0b0`, `char{}`, `int(0)`, a cast, or a constant
set to 0 (an enumerator too, qualified or not) in the source or a header it
includes. cstring_forms.py reads the
spellings that cut without naming a C-string function: `%s` formats,
`std::string`s made from C strings, `char_traits<char>::length` (through
an alias of the type too)."""
import os
import re

from cscan import split_args, strip_code
import cstring_forms
from message_flow import includes

NAMES = ("strlen", "strnlen", "strcpy", "strncpy", "strcat", "strncat", "strchr", "strrchr", "strcmp", "strncmp",
         "strstr", "strpbrk", "strspn", "strcspn", "strcasecmp", "strncasecmp", "strcoll", "strxfrm", "strdup",
         "strndup", "strtok", "strtok_r", "stpcpy", "stpncpy", "strchrnul", "strcasestr", "strsep")
# The byte-searching calls that find the terminator when given 0: (name,
# arguments, the byte's argument).
ZERO_SEARCHES = {"memchr": (3, 1), "rawmemchr": (2, 1), "memccpy": (4, 2), "find": (3, 2)}
EXTENSIONS = (".c", ".cpp", ".h", ".hpp", ".inc", ".def")
MARK = re.compile(r"\b(ascii|utf-8|path|bytes)\b")

_WORD = re.compile(r"[\w$]*")
# What before a name makes it no use: a macro defined, undefined or tested.
_NOT_A_USE = re.compile(r"(?:#\s*define|#\s*undef|#\s*ifn?def)\s*$|\bdefined\s*\(?\s*$")
_ALIAS = re.compile(r"^[ \t]*#[ \t]*define[ \t]+([A-Za-z_]\w*)[ \t]+\(?[ \t]*&?[ \t]*(?:(?:::|std[ \t]*::)[ \t]*)?"
                    r"(?:__builtin_)?(%s)[ \t]*\)?[ \t]*$" % "|".join(NAMES), re.M)
_NAMESPACE_ALIAS = re.compile(r"\bnamespace\s+([A-Za-z_]\w*)\s*=\s*(?:::\s*)?([A-Za-z_]\w*)\s*;")
# A namespace that takes a C-string function in by a using-declaration.
_IMPORT = re.compile(r"\bnamespace\s+([A-Za-z_]\w*)\s*\{[^{}]*?\busing\s+(?:(?:::|std\s*::)\s*)?(%s)\s*;"
                     % "|".join(NAMES))
# An enumeration's body: its enumerators, the first without a value is 0.
_ENUM = re.compile(r"\benum\s+(?:(?:class|struct)\s+)?(?:([A-Za-z_]\w*)\s*)?(?::\s*[\w\s:]+?)?\{([^{}]*)\}")
_CONSTANT = re.compile(r"(?:\b(?:constexpr|const)\b[\w\s:]*?\b([A-Za-z_]\w*)\s*(?:=\s*([^;,{}]+?)|\{([^;{}]*)\})\s*[;,]"
                       r"|^[ \t]*#[ \t]*define[ \t]+([A-Za-z_]\w*)[ \t]+([^\n]+?)[ \t]*$)", re.M)
_OPEN = re.compile(r"\s*\(")
_COMMENT = re.compile(r"""//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|(?<![\w])'(?:\\.|[^'\\\n])*'""", re.S)
# What may stand before a call's name as an expression; any other word there
# is a type, and the name is declared.
_KEYWORDS = {"return", "case", "else", "do", "throw", "co_return", "co_yield", "sizeof", "new", "delete", "not",
             "and", "or", "xor", "bitand", "bitor", "compl", "noexcept"}
_TYPES = {"char", "void", "int", "size_t", "std::size_t", "wchar_t", "auto", "const", "unsigned", "long", "short",
          "signed", "uint8_t", "int8_t"}
# memchr's second argument that finds the terminator: 0 in any spelling.
_ZERO = re.compile(r"""0+[uUlL]*|0[xX]0+[uUlL]*|0[bB]0+[uUlL]*|'\\0+'|'\\[xX]0+'""")
_QUALIFIED_NAME = re.compile(r"(?:[A-Za-z_]\w*\s*::\s*)+([A-Za-z_]\w*)")
_CAST = re.compile(r"^(?:static_cast\s*<[^<>]*>|\(\s*(?:unsigned\s+)?\w+\s*\))\s*")
_FUNCTIONAL = re.compile(r"^(?:std\s*::\s*)?(?:unsigned\s+)?(char|char8_t|int|unsigned|size_t|uint8_t|int8_t|byte|long)"
                         r"\s*([({])(.*)[)}]$", re.S)


def is_zero(text, zeros=()):
    """Whether an argument is 0 or '\\0', cast or in parentheses or not, a
    value-initialised `char{}`, or one of the constants `zeros`."""
    text = text.strip()
    while True:
        functional = _FUNCTIONAL.match(text)
        if functional and split_args(text, functional.start(2)) and \
                split_args(text, functional.start(2))[1] == len(text):
            text = functional.group(3).strip()
            if not text:
                return True
            continue
        if text in zeros:
            return True
        qualified = _QUALIFIED_NAME.fullmatch(text)
        if qualified and qualified.group(1) in zeros:
            return True  # a member of a class, namespace or enumeration
        if text.startswith("(") and text.endswith(")") and split_args(text, 0) and split_args(text, 0)[1] == len(text):
            text = text[1:-1].strip()
            continue
        cast = _CAST.match(text)
        if cast and cast.end() < len(text):
            text = text[cast.end():].strip()
            continue
        return _ZERO.fullmatch(text) is not None


def _spelled(src, start, stds=("std",)):
    """The qualifier written before the name at `start` ('std::', '::', ''),
    or None when the name is no call of the C library's: a member, a name
    of another scope, or the name being declared; `stds` the names of std."""
    before = src[max(0, start - 200):start].rstrip()
    if before.endswith((".", "->")):
        return None
    if before.endswith("::"):
        scope = re.search(r"(\w*)\s*$", before[:-2])
        if re.search(r"\busing\s*(?:::\s*)?$", before[:scope.start()]):
            return None  # a using-declaration: its calls are read
        if scope.group(1) in stds:
            return scope.group(1) + "::"
        return "::" if not scope.group(1) else None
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


class Tree:
    """What a source's calls depend on beyond its own text: the macros that
    stand for a name, the aliases of std, the constants set to 0 and the
    strings declared (cstring_forms.py), each source's with its includes'."""

    def __init__(self, texts, stripped, headers=None):
        self.texts = texts
        self.by_name = {}
        for path in stripped:
            self.by_name.setdefault(os.path.basename(path), []).append(path)
        self.aliases, self.stds, self.zeros, self._included = {}, {"std"}, {}, {}
        self.bodies = set()  # the names a macro stands for: read at its uses
        self.stripped = stripped
        self.imports = {}  # name: the namespaces that declare it by `using`
        namespace_aliases = []
        for path, src in stripped.items():
            if "define" in src:
                for m in _ALIAS.finditer(src):
                    self.aliases[m.group(1)] = (path, m.start(1))
                    self.bodies.add((path, m.start(2)))
            if "namespace" in src:
                namespace_aliases += _NAMESPACE_ALIAS.findall(src)
                for scope, name in _IMPORT.findall(src):
                    self.imports.setdefault(name, {"std"}).add(scope)
        grown = True
        while grown:  # an alias of an alias of std names std too
            grown = False
            for alias, of in namespace_aliases:
                if of in self.stds and alias not in self.stds:
                    self.stds.add(alias)
                    grown = True
        self.strings = cstring_forms.Strings(stripped, self.included, headers)
        self.names = set(NAMES + tuple(self.aliases) + tuple(ZERO_SEARCHES) + tuple(cstring_forms.FORMATS))
        self.seed = re.compile("|".join(["str", "stp", "memchr", "memccpy", "find", "printf"] +
                                        [re.escape(a) for a in self.aliases]))

    def names_in(self, src):
        """(start, name's start, name) of each word of `src` that is a name
        read or a `__builtin_` one: found by a cheap seed, then the word."""
        last = -1
        for m in self.seed.finditer(src):
            start = m.start()
            while start and (src[start - 1].isalnum() or src[start - 1] in "_$"):
                start -= 1
            if start <= last:
                continue
            end = _WORD.match(src, m.start()).end()
            last = start
            word = src[start:end]
            at = start + 10 if word.startswith("__builtin_") else start
            if src[at:end] in self.names:
                yield start, at, src[at:end]

    def included(self, path):
        """The source and the headers it includes, by their file name, all the way down."""
        if path not in self._included:
            self._included[path] = seen = {path}
            for name in includes(self.texts.get(path, "")):
                for header in self.by_name.get(os.path.basename(name), []):
                    if header not in seen:
                        seen.add(header)
                        seen |= self.included(header)
        return self._included[path]

    def zeros_of(self, path):
        """The constants set to 0 in a source and the headers it includes."""
        zeros = set()
        for p in self.included(path):
            if p not in self.zeros:
                self.zeros[p] = set()
                for m in _CONSTANT.finditer(self.stripped[p]):
                    at = next(g for g in (2, 3, 5) if m.group(g) is not None)
                    value = self.texts[p][m.start(at):m.end(at)].strip()  # literals blanked in the stripped
                    if is_zero(value) or not value and at == 3:  # `{}` sets 0 too
                        self.zeros[p].add(m.group(1) or m.group(4))
                for m in _ENUM.finditer(self.stripped[p]) if "enum" in self.stripped[p] else ():
                    at = m.start(2)
                    for i, piece in enumerate(m.group(2).split(",")):
                        name, _, value = piece.partition("=")
                        value = self.texts[p][at + len(name) + 1:at + len(piece)]  # literals blanked in the stripped
                        if name.strip() and (is_zero(value) if _ else i == 0):
                            self.zeros[p].add(name.strip())
                        at += len(piece) + 1
            zeros |= self.zeros[p]
        return zeros


def unmarked(path, text, src=None, tree=None):
    """(line, spelled name) of each call in a source without its mark; `src`
    the source stripped of comments and literals, when at hand; `tree` what
    the other sources declare (this source alone when None)."""
    src = strip_code(text) if src is None else src
    tree = tree or Tree({path: text}, {path: src})
    zeros = None
    marks = None
    sites = []
    for start, at, name in tree.names_in(src):
        after = _OPEN.match(src, at + len(name))
        if name in tree.aliases:
            if tree.aliases[name] == (path, at) or not after and \
                    re.search(r"#\s*define\s*$", src[max(0, start - 60):start]):
                continue
        elif name in ZERO_SEARCHES or name in cstring_forms.FORMATS:
            got = after and split_args(src, after.end() - 1)
            if not got:
                continue
            args = got[0]
            if name in cstring_forms.FORMATS:
                if len(args) <= cstring_forms.FORMATS[name] or \
                        not cstring_forms.format_cuts(text, args[cstring_forms.FORMATS[name]]):
                    continue
            else:
                count, which = ZERO_SEARCHES[name]
                if len(args) != count:
                    continue
                offset, arg = args[which]
                zeros = tree.zeros_of(path) if zeros is None else zeros
                if not is_zero(text[offset:offset + len(arg)], zeros):  # the literal's inside is blanked in src
                    continue
        elif not after and ((path, at) in tree.bodies or _NOT_A_USE.search(src[max(0, start - 60):start])):
            continue
        spelled = _spelled(src, start, tree.stds | tree.imports.get(name, set()))
        if spelled is None or name == "find" and spelled[:-2] not in tree.stds:
            continue
        sites.append((start, spelled + src[start:at + len(name)]))
    sites += tree.strings.sites(path, src, text)
    for start, spelled in sorted(sites):
        line = src.count("\n", 0, start) + 1
        marks = _marks(text) if marks is None else marks
        if not MARK.search(marks.get(line, "")):
            yield line, spelled


def check(texts, stripped=None, headers=None):
    """(where, fault) of the unmarked C-string calls of `texts` {path: text};
    `stripped` {path: stripped text} of those already stripped; `headers`
    {path: text} of the platform's, for the functions they declare."""
    stripped = stripped or {}
    stripped = {p: stripped[p] if p in stripped else strip_code(texts[p]) for p in texts if p.endswith(EXTENSIONS)}
    tree = Tree(texts, stripped, headers)
    for path in sorted(stripped):
        for line, name in unmarked(path, texts[path], stripped[path], tree):
            yield ("%s:%d" % (path, line),
                   "%s call unmarked: a // comment on its line says ascii, utf-8, path or bytes "
                   "(a token text takes the string library)" % name)
