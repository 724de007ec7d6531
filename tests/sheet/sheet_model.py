#!/usr/bin/env python3
"""An independent model of a sheet item of "@SSHEET".

It keeps a sheet as plain dictionaries (the values of each column, the
extras of each row) and lays the item's bytes out from scratch after every
operation, so it shares no code with the firmware's in-place updates. It
writes random operation scripts with the item expected after each step:

    sheet_model.py SEED COUNT OUT

OUT gets one line a step, `OP ARGS... | RESULT | ITEM-HEX`, and a line `new`
before each script (a fresh main memory). Operations:

    store COL ROW VALUE-HEX     -> sheet_store_cell
    delete COL FIRST COUNT      -> sheet_delete_cells (result 0)
    extra COL ROW KIND TEXT-HEX -> sheet_store_cell_extra
    delextra COL ROW KIND       -> sheet_delete_cell_extra
    mark COL ROW                -> sheet_set_error_mark
    attr COL ROW VALUE          -> sheet_set_cell_attr
    fetch COL ROW               -> sheet_fetch_cell (result `1 HEX` or 0)
    string COL ROW / text COL ROW -> sheet_cell_string / sheet_cell_text
                                   (result the text in hex, or `none`)
"""
import random
import struct
import sys

COLUMNS, ROWS = 26, 999


def block(text):
    return text + bytes((len(text) + 4) // 4 * 4 - len(text))


class Sheet:
    def __init__(self):
        self.values = {}  # column -> {row: 12 bytes}
        self.extras = {}  # column -> {row: [leading, string, flags, attr]}

    # layout -------------------------------------------------------------
    def column_record(self, c):
        rows = self.values.get(c)
        if not rows:
            return b""
        bitmap = bytearray(125)
        for r in rows:
            bitmap[(r - 1) // 8] |= 0x80 >> ((r - 1) % 8)
        return bytes(bitmap) + bytes(3) + b"".join(rows[r] for r in sorted(rows))

    def extras_record(self, c):
        rows = self.extras.get(c)
        if not rows:
            return b""
        data_rows = [r for r, e in rows.items() if e[0] is not None or e[1] is not None]
        if not data_rows:
            return b""
        top = max(data_rows)
        slots, data = bytearray(), bytearray()
        for r in range(1, top + 1):
            e = rows.get(r)
            if e is None:
                slots += b"\xff\xff\x00\x00"
                continue
            lead, string, flags, attr = e
            if lead is None and string is None:
                slots += struct.pack("<HBB", 0xFFFF, attr, flags)
                continue
            off = len(data)
            slots += struct.pack("<HBB", off & 0xFFFF, attr | (0x80 if off >> 16 else 0), flags)
            if lead is not None:
                data += block(lead)
            if string is not None:
                data += block(string)
        return struct.pack("<I", top) + bytes(slots) + bytes(data)

    def item(self):
        cols = [self.column_record(c) for c in range(1, COLUMNS + 1)]
        exts = [self.extras_record(c) for c in range(1, COLUMNS + 1)]
        n = max([c + 1 for c in range(COLUMNS) if cols[c]], default=0)
        h = max([c + 1 for c in range(COLUMNS) if exts[c]], default=0)
        head = struct.pack("<BBhhhII", 1, 0, n, 0, h, sum(len(x) for x in cols), 0)
        tables = b"".join(struct.pack("<I", len(x)) for x in cols[:n]) + b"".join(
            struct.pack("<I", len(x)) for x in exts[:h])
        return head + tables + b"".join(cols[:n]) + b"".join(exts[:h])

    def tidy(self, c):
        """Drops what the item no longer holds: rows above the last row with
        data and columns without values or data."""
        if c in self.values and not self.values[c]:
            del self.values[c]
        rows = self.extras.get(c)
        if rows is None:
            return
        data_rows = [r for r, e in rows.items() if e[0] is not None or e[1] is not None]
        if not data_rows:
            del self.extras[c]
            return
        top = max(data_rows)
        for r in [r for r in rows if r > top]:
            del rows[r]

    # operations ---------------------------------------------------------
    def store(self, c, r, v):
        if not (1 <= c <= COLUMNS and 1 <= r <= ROWS):
            return "21"
        v = bytearray(v)
        if not ((v[0] & 0xF0) == 0xF0 and v[1] != 0):
            v[0] &= 0x7F
        self.values.setdefault(c, {})[r] = bytes(v)
        return "0"

    def delete(self, c, first, count):
        if not 1 <= c <= COLUMNS or count < 1:
            return "0"
        first = max(first, 1)
        if first + count - 1 > ROWS:
            return "0"
        rows = self.values.get(c, {})
        for r in range(first, first + count):
            rows.pop(r, None)
        self.tidy(c)
        return "0"

    def extra(self, c, r, kind, text):
        if not (1 <= c <= COLUMNS and 1 <= r <= ROWS):
            return "24"
        rows = self.extras.setdefault(c, {})
        e = rows.setdefault(r, [None, None, 0, 0])
        if kind == 2:
            e[1] = text
        else:
            e[0] = text
        e[2] = (e[2] | kind) & ~0x80
        return "0"

    def delextra(self, c, r, kind):
        if not (1 <= c <= COLUMNS and 1 <= r <= ROWS):
            return "0"
        e = self.extras.get(c, {}).get(r)
        if e is None or not e[2] & kind or (e[0] is None and e[1] is None):
            return "1"
        if kind == 2:
            e[1] = None
            e[2] &= ~2
        else:
            e[0] = None
            e[2] &= ~(4 | 16 | 0x80)
            e[3] = 0
        self.tidy(c)
        return "1"

    def slot(self, c, r):
        return self.extras.get(c, {}).get(r)

    def mark(self, c, r):
        e = self.slot(c, r)
        if not (1 <= c <= COLUMNS and 1 <= r <= ROWS) or e is None or not e[2] & 4:
            return "0"
        e[2] |= 0x80
        return "1"

    def attr(self, c, r, v):
        e = self.slot(c, r)
        if not (1 <= c <= COLUMNS and 1 <= r <= ROWS) or e is None or not e[2]:
            return "0"
        e[3] = v & 0x7F
        return "1"

    def fetch(self, c, r):
        v = self.values.get(c, {}).get(r)
        return "1 " + v.hex() if v is not None else "0"

    def text_of(self, c, r, kind):
        e = self.slot(c, r)
        if e is None or not e[2] & kind:
            return "none"
        t = e[1] if kind == 2 else e[0]
        return t.hex() if t is not None else "none"


def random_text(rnd):
    n = rnd.choice([0, 1, 2, 3, 4, 5, 7, 8, 11, 20, 40, 120])
    return bytes(rnd.choice(b"ABCXYZ=+019$") for _ in range(n))


def position(rnd):
    c = rnd.choice([1, 1, 2, 2, 3, 4, 5, 9, 26]) if rnd.random() < 0.97 else rnd.choice([0, 27])
    r = rnd.choice([1, 2, 3, 5, 8, 9, 16, 17, 40]) if rnd.random() < 0.9 else rnd.choice([100, 998, 999, 1000, 0])
    return c, r


def script(rnd, out):
    sheet = Sheet()
    out.append("new")
    for _ in range(rnd.randint(5, 40)):
        c, r = position(rnd)
        op = rnd.choice(["store"] * 5 + ["delete"] * 2 + ["extra"] * 5 + ["delextra"] * 3 + ["mark", "attr"] +
                        ["fetch", "string", "text"])
        if op == "store":
            v = bytes(rnd.randrange(256) for _ in range(12))
            if rnd.random() < 0.2:
                v = bytes([0xF0, rnd.randint(1, 90)]) + bytes(10)
            line, res = "store %d %d %s" % (c, r, v.hex()), sheet.store(c, r, v)
        elif op == "delete":
            first, count = r + rnd.choice([-2, 0, 0, 1]), rnd.choice([-1, 0, 1, 1, 2, 5, 40, 999])
            line, res = "delete %d %d %d" % (c, first, count), sheet.delete(c, first, count)
        elif op == "extra":
            kind, text = rnd.choice([2, 2, 4, 4, 16]), random_text(rnd)
            line, res = "extra %d %d %d %s" % (c, r, kind, text.hex() or "-"), sheet.extra(c, r, kind, text)
        elif op == "delextra":
            kind = rnd.choice([2, 4, 16])
            line, res = "delextra %d %d %d" % (c, r, kind), sheet.delextra(c, r, kind)
        elif op == "mark":
            line, res = "mark %d %d" % (c, r), sheet.mark(c, r)
        elif op == "attr":
            v = rnd.randrange(256)
            line, res = "attr %d %d %d" % (c, r, v), sheet.attr(c, r, v)
        elif op == "fetch":
            line, res = "fetch %d %d" % (c, r), sheet.fetch(c, r)
        else:
            kind = 2 if op == "string" else 4
            line, res = "%s %d %d" % (op, c, r), sheet.text_of(c, r, kind)
        out.append("%s | %s | %s" % (line, res, sheet.item().hex()))


def main():
    seed, count, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    rnd = random.Random(seed)
    out = []
    for _ in range(count):
        script(rnd, out)
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
