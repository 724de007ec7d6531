#!/usr/bin/env python3
"""Every header the start-up list (firmware/boot/install_list.cpp) includes
declares a name the list uses: a function, variable, type, enumerator or
macro at the header's namespace level. A header that only comes along
with another, or that nothing in the list needs any more, fails. The check
also refuses a copy of the list with one unused header added, so that it
is known to see one.

usage: check_startup_includes.py SOURCE_DIR
"""
import os
import re
import sys

SOURCE_DIR = sys.argv[1] if len(sys.argv) > 1 else "."
sys.path.insert(0, os.path.join(SOURCE_DIR, "tools", "registry"))
import cscan  # noqa: E402

LIST = "firmware/boot/install_list.cpp"
# A header the list has no use for, added to the copy.
UNUSED_IN_COPY = "firmware/graph/screen/graph_screen.h"

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
DEFINE = re.compile(r"^[ \t]*#[ \t]*define[ \t]+(\w+)", re.M)
DIRECTIVE = re.compile(r"^[ \t]*#.*(?:\\\n.*)*", re.M)
TOKEN = re.compile(r"\w+|::|\S")
KEYWORDS = set("""alignas alignof auto bool char char8_t char16_t char32_t class const consteval constexpr
constinit decltype double enum explicit extern float friend inline int long namespace noexcept operator
return short signed sizeof static static_assert struct template typedef typename union unsigned using
virtual void volatile wchar_t""".split())
TYPE_KEYS = {"struct", "class", "union", "enum"}


def declared_names(code):
    """The names a header's code (comments and literals blanked) declares at
    namespace level: macros, functions, variables (function pointers too),
    types with a body, aliases, and the enumerators of its enums."""
    names = set(DEFINE.findall(code))
    tokens = TOKEN.findall(DIRECTIVE.sub(" ", code))
    blocks = []  # per open brace: "open" (namespace, extern "C"), "enum" or "body"
    parens = 0
    for i, t in enumerate(tokens):
        prev = tokens[i - 1] if i else ""
        after = tokens[i + 1] if i + 1 < len(tokens) else ""
        if t == "{":
            head = tokens[max(0, i - 6):i]
            if "namespace" in head[-2:] or prev == '"' and "extern" in head:
                blocks.append("open")
            elif "enum" in head[-6:] and "=" not in head and "(" not in head:
                blocks.append("enum")
            else:
                blocks.append("body")
        elif t == "}":
            if blocks:
                blocks.pop()
        elif t == "(":
            parens += 1
            if all(b == "open" for b in blocks) and parens == 1 and after == "*":
                # void (*name)(...): a function pointer.
                if i + 3 < len(tokens) and tokens[i + 3] == ")" and re.match(r"\w+$", tokens[i + 2]):
                    names.add(tokens[i + 2])
        elif t == ")":
            parens -= 1
        elif re.match(r"[A-Za-z_]\w*$", t) and t not in KEYWORDS and parens == 0:
            if blocks and blocks[-1] == "enum" and all(b != "body" for b in blocks) and prev in "{,":
                names.add(t)  # an enumerator
            elif all(b == "open" for b in blocks):
                forward = prev in TYPE_KEYS and after == ";"
                if not forward and prev != "::" and after in ("(", "=", ";", "[", "{", ":"):
                    names.add(t)
    return names


def used_names(code):
    return set(re.findall(r"[A-Za-z_]\w*", INCLUDE.sub(" ", code)))


def unused_includes(list_text):
    """The headers the list includes and uses nothing of, with their lines."""
    code = cscan.strip_code(list_text)
    used = used_names(code)
    found = []
    for m in INCLUDE.finditer(list_text):
        path = os.path.join(SOURCE_DIR, m.group(1))
        if not os.path.exists(path):
            continue  # a generated header or one of the system's
        with open(path, encoding="utf-8") as f:
            declared = declared_names(cscan.strip_code(f.read()))
        if not declared & used:
            found.append((list_text.count("\n", 0, m.start()) + 1, m.group(1)))
    return found


def main():
    with open(os.path.join(SOURCE_DIR, LIST), encoding="utf-8") as f:
        text = f.read()
    faults = unused_includes(text)
    for line, header in faults:
        print("%s:%d: %s declares nothing the start-up list uses" % (LIST, line, header))
    copy = text.replace("\n\nvoid kern_install_modules()",
                        '\n#include "%s"\n\nvoid kern_install_modules()' % UNUSED_IN_COPY, 1)
    if UNUSED_IN_COPY not in [h for _, h in unused_includes(copy)]:
        print("a copy of the start-up list that includes %s passes" % UNUSED_IN_COPY)
        faults.append(None)
    if faults:
        sys.exit(1)
    print("start-up list: every include declares a name it uses")


if __name__ == "__main__":
    main()
