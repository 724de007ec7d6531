"""The spellings that take a C string's end where its first 0 byte stands,
as `strlen` does, without naming `strlen` (cstring_marks.py reads them):

- a `printf`-family format with a `%s` conversion;
- a `std::string` or `std::string_view` made from one argument
  (`std::string s(t)`, `s{t}`, `s = t`, `std::string(t)`), or a variable
  of those types assigned one (`s = t`, `s += t`), when the argument is
  no string the source shows. A regex cannot know an argument's type, so
  what counts as a string is what the text says: a string literal or a
  character array set to one, a sum with such a literal or a string in
  it, `std::string(...)`, `std::string_view(...)`, `std::to_string(...)`,
  `.substr(...)`, `.str()`, `.string()`, a name that the source or a
  header it includes declares of those types, a call of a function that
  a source or the platform's headers declare returning one, and
  `a ? b : c` of such; `.c_str()` and `.data()` are C strings again. Two
  arguments (a pointer and a length, a count and a character, two
  iterators) take no end, nor does a character appended (a character
  literal or cast, an element `p[i]`, a name declared `char`). A variable
  is the one its last declaration before the assignment in the source
  names, else a header's, and so is a name given as the argument (another
  function's `std::string text` parameter makes no `const char* text` a
  string); a member of another object (`o.s = t`) is not read;
- `std::char_traits<char>::length(t)`, also through a name given the type
  (`using Tr = std::char_traits<char>;`, a `typedef`) in any source.

A false call of these is marked like any other: the rule stays decidable
from the text alone."""
import re

from cscan import split_args, strip_code
from message_flow import expression_at

_STRING = r"(?:std\s*::\s*)?(?:string_view|string)\b"
_QUALIFIED = r"std\s*::\s*(?:string_view|string)\b"
# A format's conversion of a C string: `%s`, `%-12.*s` (not `%ls`).
_PERCENT_S = re.compile(r"%[-+ #0']*(?:\*|\d+)?(?:\.(?:\*|\d+))?s")
# The printf family: the format's argument.
FORMATS = {"printf": 0, "fprintf": 1, "dprintf": 1, "sprintf": 1, "snprintf": 2, "vprintf": 0, "vfprintf": 1,
           "vsprintf": 1, "vsnprintf": 2}
_TRAITS_TYPE = r"(?:std\s*::\s*)?char_traits\s*<\s*char\s*>"
_TRAITS = re.compile(r"(?<![\w$])%s\s*::\s*length\s*\(" % _TRAITS_TYPE)
_TRAITS_ALIAS = re.compile(r"\busing\s+([A-Za-z_]\w*)\s*=\s*(?:::\s*)?%s\s*;|\btypedef\s+(?:::\s*)?%s\s*([A-Za-z_]\w*)\s*;"
                           % (_TRAITS_TYPE, _TRAITS_TYPE))
_STRING_FUNCTION = re.compile(r"%s\s*(?:const\s*)?&?\s+(?:[A-Za-z_]\w*\s*::\s*)*([A-Za-z_]\w*)\s*\(" % _QUALIFIED)
_STRING_NAME = re.compile(r"%s\s*(?:const\s*)?&{0,2}\s*(?:const\s+)?([A-Za-z_]\w*)\s*(?=[;,)=({\[])" % _QUALIFIED)
_STRING_CONTAINER = re.compile(
    r"std\s*::\s*(?:vector|array|deque|list)\s*<\s*%s[^;{]*?>\s*&?\s*([A-Za-z_]\w*)\s*[;,)=({]" % _QUALIFIED)
# A function's parameter, where a string's name would take an argument.
_PARAMETER = re.compile(r"^(?:const\s+)?[\w:<>]+(?:\s*[*&]+\s*|\s+)[A-Za-z_]\w*(?:\s*=.*)?$"
                        r"|^(?:const\s+)?[\w:<>]+\s*[*&]+$", re.S)
# Calls whose result is a string: the string's own, the library's.
_STRING_CALLS = {"substr", "str", "string", "u8string", "generic_string", "to_string", "format", "move", "string_view"}
# A character array or pointer set to a literal: ASCII the source shows.
_LITERAL_NAME = re.compile(
    r"char\s*(?:const\s*)?(?:\*\s*(?:const\s*)?)?([A-Za-z_]\w*)\s*(?:\[\s*\w*\s*\])?\s*=\s*\"")
# A declaration of a name: its type and whether a pointer.
_DECLARED = (r"(?<![\w.>])((?:std\s*::\s*)?[A-Za-z_]\w*(?:\s*<[^;{}()]*?>)?)\s*(?:const\s*)?([*&]*)\s*(?:const\s*)?"
             r"(?<![\w$])%s\s*(?=[;,=({)\[])")
# An appended character: a literal, a cast, an element.
_CHARACTER = re.compile(r"'|(?:static_cast\s*<\s*char\s*>|char)\s*\(|nullptr$|[\w.>-]+\s*\[[^\]]*\]$")
_KEYWORDS = {"return", "case", "else", "do", "throw", "co_return", "new", "delete", "not", "and", "or", "operator"}


def format_cuts(text, args):
    """Whether a printf-family call's format argument (offset, text) shows a
    `%s` conversion in its literals, read in `text` as written."""
    offset, arg = args
    raw = text[offset:offset + len(arg)]
    literals = "".join(re.findall(r'"((?:\\.|[^"\\\n])*)"', raw)).replace("%%", "")
    return _PERCENT_S.search(literals) is not None


class Strings:
    """What the sources declare of strings: the names of string variables
    (each source's own and its included headers'), of containers of them,
    and of the functions returning one (all sources')."""

    def __init__(self, stripped, included, headers=None):
        """`headers` {path: text} beyond the checked sources that declare
        functions (the platform's)."""
        strings = {p: src for p, src in stripped.items() if "string" in src}
        self.own = {p: set(_STRING_NAME.findall(src)) for p, src in strings.items()}
        self.containers = {p: set(_STRING_CONTAINER.findall(src)) for p, src in strings.items()}
        self.literals = {p: set(_LITERAL_NAME.findall(src)) for p, src in stripped.items() if "char" in src}
        self.functions = set()
        for src in list(strings.values()) + [strip_code(t) for t in (headers or {}).values()]:
            self.functions.update(_STRING_FUNCTION.findall(src))
        self.included = included
        self.traits = None  # the names given char_traits<char>: a call of their length cuts
        aliases = {a or b for src in stripped.values() if "char_traits" in src for a, b in _TRAITS_ALIAS.findall(src)}
        if aliases:
            self.traits = re.compile(r"(?<![\w$:])(%s)\s*::\s*length\s*\(" % "|".join(sorted(aliases)))
        self.using = {p for p, src in strings.items()
                      if re.search(r"using\s+(?:namespace\s+std|std\s*::\s*string)\b", src)}

    def names(self, path):
        names, containers, literals = set(), set(), set()
        for p in self.included(path):
            names |= self.own.get(p, set())
            containers |= self.containers.get(p, set())
            literals |= self.literals.get(p, set())
        return names, containers, literals

    def is_string(self, expr, names, containers, path=None, src=None, at=None):
        """Whether an expression is a string the source shows (see above);
        given the stripped source and the expression's offset in it, a bare
        name is the one its last declaration before names."""
        e = expr.strip()
        while e.startswith("(") and e.endswith(")") and split_args(e, 0) and split_args(e, 0)[1] == len(e):
            e = e[1:-1].strip()
        if not e or e == "{}" or re.fullmatch(r'(?:(?:u8|u|U|L|R)?"[^"]*"\s*)+(?:s|sv)?', e):
            return True
        if re.search(r"\.\s*(?:c_str|data)\s*\(\s*\)\s*$", e):
            return False
        pieces = _top_level(e, "?")
        if len(pieces) > 1:
            branches = _top_level(e[len(pieces[0]) + 1:], ":")
            return len(branches) == 2 and all(self.is_string(b, names, containers, path, src, at) for b in branches)
        terms = _top_level(e, "+")
        if len(terms) > 1:
            return any(self.is_string(t, names, containers, path, src, at) for t in terms) or any(
                re.fullmatch(r'\s*"[^"]*"\s*', t) for t in terms)
        if re.match(r"%s\s*[({]" % _STRING, e):
            return True
        call = re.fullmatch(r"(?:[\w\s:.>-]*?(?:\.|->|::)\s*)?([A-Za-z_]\w*)\s*(?:<[^()]*>\s*)?\((?:.|\n)*\)", e)
        if call and split_args(e, e.index("(", call.end(1))) and \
                split_args(e, e.index("(", call.end(1)))[1] == len(e):
            return call.group(1) in self.functions or call.group(1) in _STRING_CALLS or call.group(1) in (
                "at", "front", "back") and re.match(r"([A-Za-z_]\w*)", e).group(1) in containers
        last = re.fullmatch(r"(?:\*?this\s*->\s*|[\w\[\]\s.>()-]*?(?:\.|->)\s*)?([A-Za-z_]\w*)\s*(\[(?:.|\n)*\])?", e)
        if last:
            if last.group(2):
                return last.group(1) in containers
            if src is not None and re.fullmatch(r"[A-Za-z_]\w*", e) and _declared_other(src, e, at):
                return False
            return last.group(1) in names
        return False

    def sites(self, path, src, text):
        """(offset, spelled) of each construction or assignment of a string
        from an argument that is no string the source shows."""
        found = []
        names, containers, literals = self.names(path)
        traits = self.traits.finditer(src) if self.traits else ()
        for m in traits:
            found.append((m.start(), m.group(1) + "::length"))
        if not names and "string" not in src and "char_traits" not in src:
            return found
        known = names | literals
        made = _STRING if path in self.using else _QUALIFIED
        made_here = re.compile(r"(?<![\w$:.>])(%s)\s*(?:const\s*)?(&{0,2})\s*([A-Za-z_]\w*)?\s*([({=])" % made)
        for m in made_here.finditer(src) if "string" in src else ():
            before = src[max(0, m.start() - 40):m.start()].rstrip()
            if re.search(r"(?:\boperator|<|,|\bnamespace|\busing|::)$", before) and not m.group(3):
                continue  # a template's argument, an operator, a type named
            if m.group(2) and m.group(4) != "=":
                continue
            if m.group(4) == "=":
                if not m.group(3) or src[m.end():m.end() + 1] == "=":
                    continue
                at = m.end()
                _, arg = expression_at(src, at)
            else:
                got = split_args(src, m.end() - 1)
                if not got or len(got[0]) != 1:
                    continue
                at, arg = got[0][0]
                if m.group(3) and _PARAMETER.match(arg.strip()):
                    continue  # a function declared: its parameter
                if m.group(3) and not arg.strip():
                    continue
            if not self.is_string(text[at:at + len(arg)], known, containers, src=src, at=at):
                found.append((m.start(), re.sub(r"\s+", "", m.group(1)) + (" " + m.group(3) if m.group(3) else "")))
        assigned = re.compile(r"(?<![\w$*.>])(%s)\s*(\+?=)(?!=)" % "|".join(sorted(names, key=len, reverse=True)))
        for m in assigned.finditer(src) if names else ():
            before = src[max(0, m.start() - 40):m.start()].rstrip()
            if re.search(r"(?:[\w>]|[\w>]\s*[*&]+)$", before) and not re.search(r"\b(?:%s)$" % "|".join(_KEYWORDS),
                                                                                before):
                continue  # declared here: its construction is read above
            if m.group(1) not in names or not self.declared_string(src, m.group(1), m.start(), made):
                continue
            end = m.end() + len(expression_at(src, m.end())[1])
            value = text[m.end():end].strip()
            if _CHARACTER.match(value) or re.search(r"[=!<>]=|&&|\|\|", src[m.end():end]):
                continue  # a character appended, a truth
            if re.fullmatch(r"[A-Za-z_]\w*", value):
                of = _declared(src, value, m.start())
                if of and re.fullmatch(r"(?:unsigned\s+)?char|char8_t|u?int8_t", of[0]) and not of[1] and \
                        src[src.index(value, of[2]) + len(value):].lstrip()[:1] != "[":
                    continue  # a character
            if not self.is_string(value, known, containers, src=src, at=m.start()):
                found.append((m.start(), "%s %s" % (m.group(1), m.group(2))))
        for m in _TRAITS.finditer(src) if "char_traits" in src else ():
            found.append((m.start(), "char_traits<char>::length"))
        return found

    def declared_string(self, src, name, at, made):
        """Whether `name` at `at` is a string: its last declaration before,
        in the source, says so; none there, a header's does (the caller knows)."""
        last = _declared(src, name, at)
        return last is None or re.fullmatch(made, last[0]) is not None and "*" not in last[1]


def _declared(src, name, before):
    """(type, pointer marks, offset) of the last declaration of `name` before the
    offset `before`, or None."""
    last = None
    for m in re.finditer(_DECLARED % re.escape(name), src[:before]):
        if m.group(1) not in _KEYWORDS:
            last = m
    return last and (last.group(1), last.group(2), last.start())


def _declared_other(src, name, before):
    """Whether the last declaration of `name` before the offset `before`
    makes it no string: neither of a string type (`auto` may be one) nor a
    character array or pointer set to a literal."""
    last = _declared(src, name, before)
    if last is None or last[0] == "auto":
        return False
    string = re.fullmatch(_STRING, last[0]) is not None and "*" not in last[1]
    return not string and not _LITERAL_NAME.match(src, last[2])


def _top_level(text, sep):
    """The pieces of `text` split at `sep` outside brackets and literals;
    `+` not of `++` or `+=`, `:` not of `::`."""
    pieces, depth, begin, quote, escaped = [], 0, 0, None, False
    for i, c in enumerate(text):
        if quote:
            if escaped:
                escaped = False
            elif c == "\\":
                escaped = True
            elif c == quote:
                quote = None
            continue
        if c in "\"'":
            quote = c
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == sep and depth == 0 and not (c in "+:" and (text[i + 1:i + 2] in (c, "=") or text[i - 1:i] == c)):
            pieces.append(text[begin:i])
            begin = i + 1
    pieces.append(text[begin:])
    return pieces
