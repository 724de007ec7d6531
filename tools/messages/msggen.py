#!/usr/bin/env python3
"""Writes the C++ arrays of the message tables from tools/messages/*.tsv.
Run at build time by firmware/screen/font_data.cmake; the output is not
committed. A text over 84 bytes, a character the charset map does not know,
or a malformed row stops the build, naming the line.

usage: msggen.py out.cpp
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from msgtext import Charset, MsgError, c_bytes, read_table  # noqa: E402

# (array name, tsv file, code page, last number); the C++ side names the same arrays.
LANGUAGES = [
    ("kMsgTextsEnglish", "english.tsv", 0, 3149),
    ("kMsgTextsSpanish", "spanish.tsv", 0, 3149),
    ("kMsgTextsGerman", "german.tsv", 0, 3149),
    ("kMsgTextsFrench", "french.tsv", 0, 3149),
    ("kMsgTextsPortuguese", "portuguese.tsv", 0, 3149),
    ("kMsgTextsChinese", "chinese.tsv", 936, 3149),
    ("kMsgTextsItalian", "italian.tsv", 0, 3149),
    ("kMsgTextsRussian", "russian.tsv", 0, 2258),
]
TABULON = [
    ("kTabulonEnglish", "english", 0), ("kTabulonSpanish", "spanish", 0), ("kTabulonGerman", "german", 0),
    ("kTabulonFrench", "french", 0), ("kTabulonPortuguese", "portuguese", 0), ("kTabulonChinese", "chinese", 936),
    ("kTabulonItalian", "italian", 0), ("kTabulonJapanese", "japanese", 932), ("kTabulonRussian", "russian", 0),
]
TABULON_LAST = 649


def array(name, rows, last):
    out = ["extern const char* const %s[%d];" % (name, last + 1),
           "const char* const %s[%d] = {" % (name, last + 1)]
    line = []
    for n in range(last + 1):
        line.append(c_bytes(rows[n]) if n in rows else "0")
        if n in rows or len(line) >= 32:
            out.append("    " + ", ".join(line) + ",")
            line = []
    if line:
        out.append("    " + ", ".join(line) + ",")
    out.append("};")
    return out


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    try:
        cs = Charset()
        out = ["// Generated from tools/messages/*.tsv by tools/messages/msggen.py; do not edit.", ""]
        for name, tsv, cp, last in LANGUAGES:
            out += array(name, read_table(os.path.join(HERE, tsv), cp, last, cs), last)
        for name, lang, cp in TABULON:
            path = os.path.join(HERE, "tabulon", lang + ".tsv")
            out += array(name, read_table(path, cp, TABULON_LAST, cs), TABULON_LAST)
    except (MsgError, OSError) as e:
        sys.stderr.write("msggen: %s\n" % e)
        return 1
    text = "\n".join(out) + "\n"
    target = sys.argv[1]
    if not os.path.exists(target) or open(target).read() != text:
        with open(target + ".tmp", "w") as f:
            f.write(text)
        os.replace(target + ".tmp", target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
