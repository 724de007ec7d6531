#!/usr/bin/env python3
"""An independent model of the 64,048-byte main-memory image.

It reads the image into folders and items, applies one operation to that
description and lays the image out again from scratch, so that it shares no
shifting code with the firmware. Usage:

    mainmem_model.py SCRIPT OUTDIR [IMAGE]

SCRIPT holds one call a line (`NAME ARG ...`, "strings" with {XX} escapes,
numbers, `null`; `#` starts a comment). For step k the model writes
OUTDIR/step_k.bin (the image after the step) and one result line
`NAME -> RESULT` to OUTDIR/results.txt. Without IMAGE the area starts as
64,048 zero bytes.
"""
import os
import re
import struct
import sys

SIZE = 64048
ITEMS = 2608
FOLDERS = 147
ENTRY = 20
BLOCK = 32024
LEADS = {0x7F, 0xE5, 0xE6, 0xE7, 0xF7, 0xF9}
RENAME_NAME = b"\xf7\x00"


def pad(name):
    """The first 8 bytes of a calculator string, two-byte characters whole."""
    out = bytearray()
    i = 0
    limit = 8
    while i < len(name) and name[i] != 0:
        if name[i] in LEADS:
            if limit < 2:
                break
            out += name[i:i + 2].ljust(2, b"\0")
            i += 2
            limit -= 2
        else:
            if limit < 1:
                break
            out.append(name[i])
            i += 1
            limit -= 1
    return bytes(out).ljust(8, b"\0")


def empty(name):
    return name is None or len(name) == 0 or name[0] == 0


class Item:
    def __init__(self, name, data, type_, flags=0, b18=0, creator=0):
        self.name, self.data, self.type = name, bytes(data), type_
        self.flags, self.b18, self.creator = flags, b18, creator


class Image:
    def __init__(self, raw):
        self.raw = bytearray(raw)
        self.changed = False
        self.folders = {}
        for i in range(1, FOLDERS + 1):
            e = ITEMS - 16 * i
            t, count = struct.unpack_from("<IH", self.raw, e + 8)
            items = []
            for k in range(count):
                p = t + k * ENTRY
                name = bytes(self.raw[p:p + 8])
                off, size = struct.unpack_from("<II", self.raw, p + 8)
                t_, fl, b18, cr = self.raw[p + 16:p + 20]
                items.append(Item(name, self.raw[t + off:t + off + size], t_, fl, b18, cr))
            self.folders[i] = {"name": bytes(self.raw[e:e + 8]), "f14": self.raw[e + 14],
                               "f15": self.raw[e + 15], "items": items}

    def word(self, off):
        return struct.unpack_from("<I", self.raw, off)[0]

    def free(self):
        used = ITEMS + sum(sum(len(it.data) + ENTRY for it in f["items"]) for f in self.folders.values())
        return self.word(8) - used

    def layout(self):
        out = self.raw
        pos = ITEMS
        for i in range(FOLDERS, 0, -1):
            f = self.folders[i]
            e = ITEMS - 16 * i
            out[e:e + 8] = f["name"]
            struct.pack_into("<IHBB", out, e + 8, pos, len(f["items"]), f["f14"], f["f15"])
            items = f["items"]
            off = len(items) * ENTRY
            table = bytearray()
            data = bytearray()
            for it in items:
                table += it.name + struct.pack("<II", off, len(it.data)) + bytes([it.type, it.flags, it.b18, it.creator])
                data += it.data
                off += len(it.data)
            out[pos:pos + len(table) + len(data)] = table + data
            pos += len(table) + len(data)
        blocks = self.word(8)
        out[pos:blocks] = bytes(blocks - pos)
        struct.pack_into("<I", out, 0, pos)
        if self.changed:
            struct.pack_into("<IIII", out, 24, *([0xFFFFFFFF] * 4))
        return bytes(out)

    # lookups -----------------------------------------------------------
    def find_folder(self, name):
        p = pad(name)
        for i in range(1, FOLDERS + 1):
            if self.folders[i]["name"] == p:
                return i
        return None

    def lookup(self, folder, item):
        """(code, folder index, item list index or insertion index)."""
        if empty(item) or empty(folder):
            return 240, None, None
        f = self.find_folder(folder)
        if f is None:
            return 64, None, None
        p = pad(item)
        items = self.folders[f]["items"]
        for k, it in enumerate(items):
            if it.name == p:
                return 0, f, k
        k = sum(1 for it in items if it.name < p)
        return 48, f, k

    def find_item(self, folder, item):
        code, f, k = self.lookup(folder, item)
        if code:
            return code
        items = self.folders[f]["items"]
        it = items[k]
        table = ITEMS + sum(sum(len(x.data) + ENTRY for x in self.folders[i]["items"]) for i in range(f + 1, FOLDERS + 1))
        data = table + len(items) * ENTRY + sum(len(x.data) for x in items[:k])
        return "0 folder=%d index=%d data=%d size=%d type=%d flags=%d" % (f, k, data, len(it.data), it.type, it.flags)

    # items -------------------------------------------------------------
    @staticmethod
    def protected(it):
        if it.flags & 1:
            return 50
        if it.flags & 6:
            return 52
        return 0

    def write_item(self, folder, item, type_, size, src):
        if size == 0 or size % 4:
            return 16
        code, f, k = self.lookup(folder, item)
        data = bytes(src[:size]) if src is not None else bytes(size)
        if code == 0:
            it = self.folders[f]["items"][k]
            if self.protected(it):
                return self.protected(it)
            if it.type & 0x40:
                return 53
            if size > len(it.data) and size - len(it.data) > self.free():
                return 17
            it.data, it.type = data, type_
        else:
            if self.free() < size + ENTRY:
                return 80
            if code in (240, 64):
                return code
            self.folders[f]["items"].insert(k, Item(pad(item), data, type_, 0, 0, f))
        self.changed = True
        return 0

    def delete_item(self, folder, item):
        code, f, k = self.lookup(folder, item)
        if code:
            return code
        it = self.folders[f]["items"][k]
        if self.protected(it):
            return self.protected(it)
        del self.folders[f]["items"][k]
        self.changed = True
        return 0

    def insert_bytes(self, folder, item, offset, n, src):
        if n % 4:
            return 16
        if n == 0:
            return 0
        code, f, k = self.lookup(folder, item)
        if code:
            return code
        it = self.folders[f]["items"][k]
        if self.protected(it):
            return self.protected(it)
        if self.free() < n:
            return 17
        if offset > len(it.data):
            return 18
        add = bytes(src[:n]) if src is not None else bytes(n)
        it.data = it.data[:offset] + add + it.data[offset:]
        self.changed = True
        return 0

    def overwrite_bytes(self, folder, item, offset, n, src):
        code, f, k = self.lookup(folder, item)
        if code:
            return code
        it = self.folders[f]["items"][k]
        if self.protected(it):
            return self.protected(it)
        size = len(it.data)
        if n > size:
            return 19
        if offset >= size:
            return 21
        if offset + n > size:
            return 20
        new = bytes(src[:n]) if src is not None else bytes(n)
        it.data = it.data[:offset] + new + it.data[offset + n:]
        self.changed = True
        return 0

    def remove_bytes(self, folder, item, offset, n):
        if n % 4:
            return 22
        if n == 0:
            return 0
        code, f, k = self.lookup(folder, item)
        if code:
            return code
        it = self.folders[f]["items"][k]
        if self.protected(it):
            return self.protected(it)
        size = len(it.data)
        if offset == 0 and n == size:
            return self.delete_item(folder, item)
        if offset > size:
            return 24
        if offset + n > size:
            return 23
        it.data = it.data[:offset] + it.data[offset + n:]
        self.changed = True
        return 0

    def copy_item(self, sf, si, tf, ti):
        if empty(sf) or empty(si) or empty(tf) or empty(ti):
            return 240
        code, f, k = self.lookup(sf, si)
        if code:
            return code
        it = self.folders[f]["items"][k]
        if it.flags & 6:
            return 52
        return self.write_item(tf, ti, it.type, len(it.data), it.data)

    def move_item(self, sf, si, tf, ti):
        code, f, k = self.lookup(sf, si)
        if code:
            return code
        it = self.folders[f]["items"][k]
        if self.protected(it):
            return self.protected(it)
        if empty(tf):
            return 240
        target = self.find_folder(tf)
        if target is None:
            return 64
        if self.free() < len(it.data) + ENTRY:
            return 95
        if target == f and not empty(ti) and pad(ti) == pad(si):
            return 0
        code = self.copy_item(sf, si, tf, ti)
        if code:
            return code
        return self.delete_item(sf, si)

    def rename_item(self, folder, item, new):
        if empty(folder) or empty(item) or empty(new):
            return 240
        code, f, k = self.lookup(folder, item)
        if code:
            return code
        it = self.folders[f]["items"][k]
        if self.protected(it):
            return self.protected(it)
        if any(x.name == pad(new) for x in self.folders[f]["items"]):
            return 49
        code = self.move_item(folder, item, b"@APLWORK", RENAME_NAME)
        if code:
            return code
        return self.move_item(b"@APLWORK", RENAME_NAME, folder, new)

    # folders -----------------------------------------------------------
    def create_folder(self, name):
        if empty(name):
            return 240
        if self.find_folder(name) is not None:
            return 66
        for i in range(1, FOLDERS):
            if self.folders[i]["name"] == bytes(8):
                self.folders[i]["name"] = pad(name)
                return "0 index=%d" % i
        return 67

    def delete_folder(self, name):
        if empty(name):
            return 240
        i = self.find_folder(name)
        if i is None:
            return 64
        f = self.folders[i]
        if not 3 <= i <= 102:
            return 70
        if f["f14"] & 1:
            return 71
        if f["items"]:
            return 69
        if self.word(4) == ITEMS - 16 * i:
            return 72
        f["name"], f["f14"], f["f15"] = bytes(8), 0, 0
        return 0

    def rename_folder(self, name, new):
        if empty(name) or empty(new):
            return 240
        i = self.find_folder(name)
        if i is None:
            return 64
        f = self.folders[i]
        if not 3 <= i <= 102:
            return 70
        if f["f14"] & 1:
            return 71
        if self.find_folder(new) is not None:
            return 66
        if any(it.flags & 6 for it in f["items"]):
            return 73
        f["name"] = pad(new)
        self.changed = True
        return 0

    # top blocks --------------------------------------------------------
    def reserve_top_block(self):
        if self.free() < BLOCK + 8:
            return "none"
        raw = self.raw
        blocks, slots_start = self.word(8), self.word(12)
        slots = []  # top first: [offset, position, size, contents]
        for s in range(SIZE - 8, slots_start - 1, -8):
            pos, size = struct.unpack_from("<II", raw, s)
            slots.append([s, pos, size, bytes(raw[pos:pos + size]) if pos else None])
        if blocks == slots_start:
            chosen = [slots_start - 8, 0, BLOCK, None]
            slots.append(chosen)
        else:
            chosen = next((s for s in slots if s[1] == 0), None)
            if chosen is None:
                chosen = [slots_start - 8, 0, BLOCK, None]
                slots.append(chosen)
        chosen[2], chosen[3] = BLOCK, bytes(BLOCK)
        new_slots_start = slots[-1][0]
        boundary = new_slots_start
        for s in slots:
            if s[3] is None:
                struct.pack_into("<II", raw, s[0], 0, s[2])
                continue
            boundary -= s[2]
            raw[boundary:boundary + s[2]] = s[3]
            struct.pack_into("<II", raw, s[0], boundary, s[2])
        struct.pack_into("<II", raw, 8, boundary, new_slots_start)
        return "0 slot=%d" % chosen[0]


def parse_call(line):
    name, rest = (line.split(" ", 1) + [""])[:2]
    args = []
    for m in re.finditer(r'"((?:[^"])*)"|(\S+)', rest):
        if m.group(1) is not None:
            text = m.group(1)
            out = bytearray()
            i = 0
            while i < len(text):
                if text[i] == "{":
                    out.append(int(text[i + 1:i + 3], 16))
                    i += 4
                else:
                    out += text[i].encode("latin-1")
                    i += 1
            args.append(bytes(out))
        elif m.group(2) == "null":
            args.append(None)
        else:
            args.append(int(m.group(2), 0))
    return name, args


FORMAT_NAMES = {147: b"system", 146: b"library", 145: b"@REV3", 144: b"@REV2", 143: b"@REV1", 2: b"main",
                1: b"@APLWORK"}


def format_image():
    raw = bytearray(SIZE)
    names = dict(FORMAT_NAMES)
    for n in range(1, 41):
        names[102 + n] = b"@LOCAL%d" % n
    for i in range(1, FOLDERS + 1):
        e = ITEMS - 16 * i
        raw[e:e + 8] = names.get(i, b"").ljust(8, b"\0")
        struct.pack_into("<I", raw, e + 8, ITEMS)
    struct.pack_into("<IIII", raw, 0, ITEMS, ITEMS - 32, SIZE, SIZE)
    return bytes(raw)


def script_lines(script):
    """The calls of a script: its lines without blanks and comments."""
    for line in open(script, encoding="latin-1"):
        line = line.strip()
        if line and not line.startswith("#"):
            yield line


def write_step(outdir, step, img_bytes):
    with open(os.path.join(outdir, "step_%d.bin" % step), "wb") as f:
        f.write(img_bytes)


def write_results(outdir, results):
    with open(os.path.join(outdir, "results.txt"), "w") as f:
        f.write("\n".join(results) + "\n")


def run(script, outdir, start):
    img_bytes = start
    results = []
    for step, line in enumerate(script_lines(script)):
        name, a = parse_call(line)
        if name == "mm_format":
            img_bytes, result = format_image(), 0
        else:
            img = Image(img_bytes)
            if name == "set32":
                struct.pack_into("<I", img.raw, a[0], a[1] & 0xFFFFFFFF)
                img_bytes, result = bytes(img.raw), 0
            elif name == "set8":
                img.raw[a[0]] = a[1] & 0xFF
                img_bytes, result = bytes(img.raw), 0
            elif name == "set_item_flags":
                code, f, k = img.lookup(a[0], a[1])
                if code == 0:
                    img.folders[f]["items"][k].flags = a[2]
                    img_bytes = img.layout()
                result = code
            elif name == "set_folder_flags":
                f = img.find_folder(a[0])
                if f is not None:
                    img.folders[f]["f14"] = a[1]
                    img_bytes = img.layout()
                result = 0 if f is not None else 64
            else:
                ops = {
                    "mm_write_item": lambda: img.write_item(a[0], a[1], a[2], a[3],
                                                            None if a[4] is None else a[4].ljust(a[3], b"\0")),
                    "mm_delete_item": lambda: img.delete_item(a[0], a[1]),
                    "mm_insert_bytes": lambda: img.insert_bytes(a[0], a[1], a[2], a[3],
                                                                None if a[4] is None else a[4].ljust(a[3], b"\0")),
                    "mm_overwrite_bytes": lambda: img.overwrite_bytes(a[0], a[1], a[2], a[3],
                                                                      None if a[4] is None else a[4].ljust(a[3], b"\0")),
                    "mm_remove_bytes": lambda: img.remove_bytes(a[0], a[1], a[2], a[3]),
                    "mm_copy_item": lambda: img.copy_item(*a),
                    "mm_move_item": lambda: img.move_item(*a),
                    "mm_rename_item": lambda: img.rename_item(*a),
                    "mm_create_folder": lambda: img.create_folder(a[0]),
                    "mm_delete_folder": lambda: img.delete_folder(a[0]),
                    "mm_rename_folder": lambda: img.rename_folder(a[0], a[1]),
                    "mm_reserve_top_block": lambda: img.reserve_top_block(),
                    "mm_find_item": lambda: img.find_item(a[0], a[1]),
                }
                if name not in ops:
                    sys.exit("model: unknown call %s" % name)
                result = ops[name]()
                ok = result == 0 or (isinstance(result, str) and result.startswith("0"))
                img_bytes = img.layout() if ok else img_bytes
        results.append("%s -> %s" % (name, result))
        write_step(outdir, step, img_bytes)
    write_results(outdir, results)


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    start = open(sys.argv[3], "rb").read() if len(sys.argv) == 4 else bytes(SIZE)
    run(sys.argv[1], sys.argv[2], start)
