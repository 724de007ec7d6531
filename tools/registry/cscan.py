"""Reading C++ sources for the registry check: the firmware's files,
comments and the insides of string and character literals blanked (line
breaks kept, so offsets give line numbers), and the calls of named
functions with their arguments."""
import glob
import os
import re


_LEXEMES = re.compile(r"""//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|(?<![\w])'(?:\\.|[^'\\\n])*'""", re.S)


def firmware_sources(root, endings):
    """{path under `root` ("firmware/..."): text as written} of the files of
    root/firmware whose names end in `endings`."""
    out = {}
    for path in sorted(glob.glob(os.path.join(root, "firmware", "**", "*"), recursive=True)):
        if path.endswith(endings) and os.path.isfile(path):
            with open(path, encoding="utf-8", errors="replace") as f:
                out[os.path.relpath(path, root).replace(os.sep, "/")] = f.read()
    return out


def _blank(m):
    text = m.group(0)
    if text[0] in "\"'":
        return text[0] + " " * (len(text) - 2) + text[-1]
    return re.sub(r"[^\n]", " ", text)


def strip_code(text):
    """The text with comments and literal contents replaced by spaces."""
    return _LEXEMES.sub(_blank, text)


def split_args(text, start):
    """The top-level arguments of the call whose '(' is at `start`, and the
    offset after its ')'; None when the parenthesis never closes."""
    depth, args, begin = 0, [], start + 1
    for i in range(start, len(text)):
        c = text[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append((begin, text[begin:i]))
                return args, i + 1
        elif c == "," and depth == 1:
            args.append((begin, text[begin:i]))
            begin = i + 1
    return None


def calls(text, names):
    """(name, [(offset, argument text)], line) of each call of `names`."""
    pattern = re.compile(r"\b(%s)\s*\(" % "|".join(sorted(names, key=len, reverse=True)))
    for m in pattern.finditer(text):
        before = text[max(0, m.start() - 40):m.start()].rstrip()
        if re.search(r"\b(int|void|char|int32_t|bool|uint32_t|const)\s*\**$", before):
            continue  # a declaration or definition, not a call
        got = split_args(text, m.end() - 1)
        if got:
            yield m.group(1), got[0], text.count("\n", 0, m.start()) + 1
