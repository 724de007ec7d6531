"""The registries of numbers the code names: one TSV file a number space.
A row is `number` or `first-last`, NAME (`-` for a reserved range), the
owner modules (folders under firmware/, comma-separated; `-` for a reserved
range) and what the number is for, separated by tabs. Lines starting with
`#` are comments; `# complete` marks a space whose calls take names alone.
Read by reggen.py (the headers) and regcheck.py (the ctest)."""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))


class Space:
    """A number space: its registry file, the prefix of its names, the C++
    type of its constants and the generated header's name."""

    def __init__(self, key, tsv, prefix, ctype, header):
        self.key, self.tsv, self.prefix, self.ctype, self.header = key, tsv, prefix, ctype, header


SPACES = [
    Space("messages", "messages.tsv", "MSG_", "int32_t", "message_ids.h"),
    Space("geometry", "geometry_messages.tsv", "GEO_MSG_", "int32_t", "geometry_message_ids.h"),
    Space("tabulon", "tabulon_messages.tsv", "TAB_MSG_", "int32_t", "tabulon_message_ids.h"),
    Space("labels", "labels.tsv", "LABEL_", "int16_t", "label_ids.h"),
    Space("codes", "codes.tsv", "KEY_", "uint32_t", "key_codes.h"),
    Space("errors", "errors.tsv", "ERR_", "uint16_t", "error_codes.h"),
    Space("setup", "setup_bytes.tsv", "SETUP_", "SetupByte", "setup_byte_ids.h"),
]


class Row:
    def __init__(self, path, line, first, last, name, owners, use):
        self.path, self.line, self.first, self.last = path, line, first, last
        self.name, self.owners, self.use = name, owners, use

    @property
    def reserved(self):
        return self.name == "-"

    def where(self):
        return "%s:%d" % (self.path, self.line)


class RegistryError(Exception):
    pass


def read(path):
    """(rows, complete) of one registry file; a malformed row raises."""
    rows, complete = [], False
    with open(path, encoding="utf-8") as f:
        for number, text in enumerate(f, 1):
            text = text.rstrip("\n")
            if text.strip() == "# complete":
                complete = True
            if not text.strip() or text.startswith("#"):
                continue
            cells = text.split("\t")
            m = re.fullmatch(r"(\d+)(?:-(\d+))?", cells[0])
            if len(cells) != 4 or not m or not all(c.strip() for c in cells):
                raise RegistryError("%s:%d: want number or first-last, NAME, owners, use" % (path, number))
            first = int(m.group(1))
            last = int(m.group(2)) if m.group(2) else first
            if last < first:
                raise RegistryError("%s:%d: range ends before it starts" % (path, number))
            owners = [] if cells[2] == "-" else cells[2].split(",")
            rows.append(Row(path, number, first, last, cells[1], owners, cells[3]))
    return rows, complete


def read_all(folder=HERE):
    """{space key: (space, rows, complete)} of every registry in `folder`."""
    return {s.key: (s,) + read(os.path.join(folder, s.tsv)) for s in SPACES}
