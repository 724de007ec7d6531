"""Texts of the message and label tables: reading tools/messages/*.tsv and
turning a text into the bytes of its table's code page.

A TSV row is a number, a tab and the text in double quotes (the quotes keep
padding blanks). Inside the quotes, {XX} is one byte given in hex (use {7B}
for "{"); any other character is written as itself: in a code-page-0 table
it must have a row in tools/charset/charset.tsv, in a code-page table it
must exist in that code page. Lines starting with # are comments.
"""
import os
import re
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "charset"))
from charset_tsv import LEAD_BYTES, read_charset  # noqa: E402

MAX_TEXT = 84
CODECS = {936: "gb2312", 932: "shift_jis"}


class MsgError(Exception):
    pass


class Charset:
    def __init__(self, path=None):
        self.rows = read_charset(path or os.path.join(ROOT, "tools", "charset", "charset.tsv"))
        self.reverse = {}
        # Printable ASCII first, then the lowest code: "A" is 0x41, not the
        # Base-N digit 0x1A that also maps to A. Keys are in decomposed form,
        # so that a precomposed letter and a letter with a combining mark
        # find the same code.
        for code in sorted(self.rows, key=lambda c: (not 0x20 <= c <= 0x7E, c), reverse=True):
            self.reverse[unicodedata.normalize("NFD", self.rows[code])] = code
        self.longest = max(len(k) for k in self.reverse)

    def encode(self, text):
        """Bytes of a text by the longest matching charset rows, or raises
        MsgError naming the first character without a code."""
        text = unicodedata.normalize("NFD", text)
        out = bytearray()
        pos = 0
        while pos < len(text):
            for k in range(min(self.longest, len(text) - pos), 0, -1):
                code = self.reverse.get(text[pos:pos + k])
                if code is None and k == 1:
                    # A compatibility form such as the micro sign.
                    code = self.reverse.get(unicodedata.normalize("NFKD", text[pos]))
                if code is not None:
                    out += bytes([code]) if code < 0x100 else bytes([code >> 8, code & 0xFF])
                    pos += k
                    break
            else:
                ch = text[pos]
                raise MsgError("character %r (U+%04X) has no calculator code" % (ch, ord(ch)))
        return bytes(out)

    def check_calc_bytes(self, data):
        """The first code of a CalcString that has no charset row, or None."""
        i = 0
        while i < len(data):
            code = data[i]
            if code in LEAD_BYTES:
                if i + 1 >= len(data):
                    return code << 8
                code = code << 8 | data[i + 1]
                i += 2
            else:
                i += 1
            if code not in self.rows:
                return code
        return None


_ESC = re.compile(r"\{([0-9A-Fa-f]{2})\}")


def encode_text(text, code_page, charset):
    """Bytes of a TSV text in its table's code page; raises MsgError."""
    out = bytearray()
    pos = 0
    for m in list(_ESC.finditer(text)) + [None]:
        end = m.start() if m else len(text)
        if code_page == 0:
            out += charset.encode(text[pos:end])
        else:
            for ch in text[pos:end]:
                try:
                    out += ch.encode(CODECS[code_page])
                except UnicodeEncodeError:
                    raise MsgError("character %r is not in code page %d" % (ch, code_page))
        if m:
            out.append(int(m.group(1), 16))
            pos = m.end()
    if 0 in out:
        raise MsgError("a text cannot hold the byte 0")
    if len(out) > MAX_TEXT:
        raise MsgError("text of %d bytes; at most %d" % (len(out), MAX_TEXT))
    if code_page == 0:
        bad = charset.check_calc_bytes(bytes(out))
        if bad is not None:
            raise MsgError("calculator code 0x%X has no charset row" % bad)
    return bytes(out)


def tsv_lines(path):
    """(where, line) of each row of a TSV file: blank lines and # comments
    are left out; `where` is "path:line" for messages."""
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line.strip() and not line.startswith("#"):
                yield "%s:%d" % (path, number), line


def unquote(text):
    """The text inside double quotes, or None when it does not stand in them."""
    return text[1:-1] if len(text) >= 2 and text[0] == '"' and text[-1] == '"' else None


def text_codes(data, code_page):
    """The character codes of a text's bytes: calculator codes with their
    lead bytes in code page 0, double-byte codes from 0x81 on otherwise."""
    out, i = [], 0
    double = LEAD_BYTES if code_page == 0 else range(0x81, 0x100)
    while i < len(data):
        if data[i] in double and i + 1 < len(data):
            out.append(data[i] << 8 | data[i + 1])
            i += 2
        else:
            out.append(data[i])
            i += 1
    return out


def read_table(path, code_page, last, charset):
    """{number: bytes}; raises MsgError naming the line."""
    rows = {}
    for where, line in tsv_lines(path):
        parts = line.split("\t", 1)
        if len(parts) != 2 or not parts[0].isdigit():
            raise MsgError("%s: expected a number, a tab and the quoted text" % where)
        n = int(parts[0])
        text = unquote(parts[1])
        if text is None:
            raise MsgError("%s: the text must stand in double quotes" % where)
        if n > last:
            raise MsgError("%s: message %d is beyond the table's last number %d" % (where, n, last))
        if n in rows:
            raise MsgError("%s: message %d given twice" % (where, n))
        try:
            rows[n] = encode_text(text, code_page, charset)
        except MsgError as e:
            raise MsgError("%s: message %d: %s" % (where, n, e))
    return rows


def c_bytes(data):
    return '"' + "".join("\\x%02x" % b for b in data) + '"'


def write_if_changed(target, text):
    """Writes a generated file only when its text changed, so that the build
    does not compile it again for nothing; the old file stays until the new
    one is whole."""
    if not os.path.exists(target) or open(target).read() != text:
        with open(target + ".tmp", "w") as f:
            f.write(text)
        os.replace(target + ".tmp", target)
