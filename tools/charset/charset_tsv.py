"""Reader of tools/charset/charset.tsv, the map of calculator character codes
to Unicode. Shared by the build-time table writer (charset_gen.py) and the
font generator (tools/fontgen).

Row format: code (0xXX or 0xXXXX), the Unicode text as U+XXXX code points
separated by blanks, and free evidence text. Lines starting with # are
comments. A malformed or duplicate code stops the reader with the line number.
"""
import re

LEAD_BYTES = (0x7F, 0xE5, 0xE6, 0xE7, 0xF7, 0xF9)
_CODE = re.compile(r"^0x([0-9A-Fa-f]{2}|[0-9A-Fa-f]{4})$")
_CP = re.compile(r"^U\+([0-9A-Fa-f]{4,6})$")


class CharsetError(Exception):
    pass


def read_charset(path):
    """Returns {code: text} in file order; raises CharsetError naming the line."""
    rows = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            where = "%s:%d" % (path, number)
            if len(fields) < 3:
                raise CharsetError("%s: expected code, Unicode and evidence separated by tabs" % where)
            m = _CODE.match(fields[0])
            if not m:
                raise CharsetError("%s: malformed code %r" % (where, fields[0]))
            code = int(m.group(1), 16)
            if code > 0xFF and (code >> 8) not in LEAD_BYTES:
                raise CharsetError("%s: 0x%04X has no lead byte" % (where, code))
            if code == 0 or code in LEAD_BYTES:
                raise CharsetError("%s: code 0x%02X cannot stand alone" % (where, code))
            if code in rows:
                raise CharsetError("%s: duplicate code 0x%X" % (where, code))
            cps = fields[1].split()
            text = ""
            for cp in cps:
                mm = _CP.match(cp)
                if not mm or int(mm.group(1), 16) > 0x10FFFF or int(mm.group(1), 16) == 0:
                    raise CharsetError("%s: malformed code point %r" % (where, cp))
                text += chr(int(mm.group(1), 16))
            if not text or len(text) > 3:
                raise CharsetError("%s: 0x%X needs one to three code points" % (where, code))
            if not fields[2].strip():
                raise CharsetError("%s: no evidence for 0x%X" % (where, code))
            rows[code] = text
    return rows
