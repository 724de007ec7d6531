#!/usr/bin/env python3
"""An independent model of list, matrix and statistics-result items.

It works on the folder-and-item description of mainmem_model.py: every
operation rewrites the bytes of whole items of folder "main" as the item
layouts say, and the image is laid out again from scratch. Scripts run with
SETUP byte 46 (the current list file) = 1 and byte 98 (exact forms) = 0.
Usage as mainmem_model.py:

    listitem_model.py SCRIPT OUTDIR
"""
import decimal
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mainmem_model as mm  # noqa: E402

LIST_FILE = 1
LIST_TYPE, MAT_TYPE = 138, 140
ENTRY = 20
FIXED_MATS = [b"POLYCOEF", b"POLYRSLT", b"SIMLCOEF", b"SIMLRSLT", b"POLYMULT", b"GRAPHTBL", b"RECURTBL",
              b"SIMLRBAK"]
GROUPS = {250: b"PGRAPH", 251: b"APST", 252: b"DCLIST", 253: b"SSHEET0", 254: b"STATV", 255: b"STAT"}


# values ---------------------------------------------------------------------
def real(text):
    """A decimal text as a 12-byte stored real (15 digits)."""
    d = decimal.Decimal(text)
    if d == 0:
        return bytes(12)
    sign, digits, exp = d.normalize().as_tuple()
    digits = list(digits)
    e = len(digits) - 1 + exp
    digits = (digits + [0] * 15)[:15]
    x = e + 100
    s = x // 100 + (5 if sign else 0)
    out = bytes([s << 4 | (x // 10) % 10, (x % 10) << 4 | digits[0]])
    out += bytes(digits[k] << 4 | digits[k + 1] for k in range(1, 15, 2))
    return out + bytes(3)


def is_complex(b):
    return b[0] & 0x80 != 0 and b[0] != 0xF0


def value_of(words):
    """CalcValue from probe value words, or None for `null`."""
    if words is None:
        return None
    if isinstance(words, bytes):
        return words
    if words[0] == "R":
        return real(words[1]) + bytes(12)
    re, im = real(words[1]), real(words[2])
    if any(im):
        re = bytes([re[0] | 0x80]) + re[1:]
    return re + im


def hexv(v):
    return v.hex()


# names ----------------------------------------------------------------------
def list_name(code, number):
    if code in GROUPS:
        name = GROUPS[code] + str(number).encode()
    elif code > 30:
        return None
    elif number == 0:
        name = b"0LIST0"
    else:
        f = LIST_FILE if code == 0 else code
        if not 1 <= f <= 30:
            return None
        name = b"%dLIST%d" % (f, number)
    return name if len(name) <= 8 else None


def companion(name):
    if name is None:
        return None
    return b"C" + name if len(name) + 1 <= 8 else None


def mat_name(code, matrix):
    prefix = b"MAT_" if matrix else b"VCT_"
    if code == 80:
        code = 24
    if code == 0:
        return prefix + b"ANS"
    if code <= 26:
        return prefix + bytes([0x40 + code])
    if matrix and 30 <= code <= 37:
        return FIXED_MATS[code - 30]
    return prefix + str((code - 40) % 256).encode()


class Main:
    """Items of folder "main" by name."""

    def __init__(self, img):
        self.img = img
        self.f = img.find_folder(b"main")

    def items(self):
        return self.img.folders[self.f]["items"]

    def get(self, name, type_=None):
        if name is None:
            return None
        p = mm.pad(name)
        for it in self.items():
            if it.name == p and (type_ is None or it.type == type_):
                return it
        return None

    def free(self):
        return self.img.free()

    def create(self, name, data, type_):
        if self.free() < len(data) + ENTRY:
            return 48
        self.img.write_item(b"main", name, type_, len(data), data)
        return 0

    def delete(self, name, type_):
        if self.get(name, type_) is not None:
            self.img.delete_item(b"main", name)
            return 0
        return 64

    def set(self, it, data):
        it.data = bytes(data)
        self.img.changed = True


# lists ----------------------------------------------------------------------
class ListItem:
    def __init__(self, it):
        self.it = it
        d = it.data
        self.n = struct.unpack_from("<H", d, 8)[0]
        self.complex = len(d) > 16 + 12 * self.n
        self.ok = len(d) >= 16 + 12 * self.n * (2 if self.complex else 1)

    def re(self, i):
        return self.it.data[16 + 12 * (i - 1):16 + 12 * i]

    def im(self, i):
        return self.it.data[16 + 12 * (self.n + i - 1):16 + 12 * (self.n + i)]


def header(name_field, n, rest=b"\0\0"):
    return name_field[:8] + struct.pack("<H", n) + rest + bytes(4)


def comp_entries(data):
    return struct.unpack_from("<H", data, 2)[0]


def comp_get(data, i):
    b = data[4 + (i - 1) // 2]
    return b & 15 if i % 2 == 0 else b >> 4


def comp_put(data, i, v):
    at = 4 + (i - 1) // 2
    if not 1 <= i <= 999 or at >= len(data):
        return
    b = data[at]
    data[at] = (b & 0xF0) | (v & 15) if i % 2 == 0 else (b & 0x0F) | (v & 15) << 4


class Model:
    def __init__(self, img):
        self.m = Main(img)

    def lst(self, code, number):
        it = self.m.get(list_name(code, number), LIST_TYPE)
        return ListItem(it) if it else None

    def drop_list(self, name):
        self.m.delete(name, LIST_TYPE)
        c = companion(name)
        if c:
            self.m.delete(c, LIST_TYPE)

    def drop_dclists(self):
        for k in range(78):
            self.m.delete(b"DCLIST%d" % k, LIST_TYPE)

    # reading
    def list_get(self, code, number, i):
        L = self.lst(code, number)
        if L is None:
            return 64
        if not L.ok:
            return 26
        if not 1 <= i <= L.n:
            return 19
        v = L.re(i) + (L.im(i) if L.complex else b"\xff" * 12)
        return "0 value=" + hexv(v)

    def list_dim(self, code, number):
        L = self.lst(code, number)
        return L.n if L and L.ok else 0

    def list_is_real(self, code, number):
        L = self.lst(code, number)
        return 0 if L and L.ok and L.complex else 1

    # whole lists
    def list_create(self, code, number, m):
        name = list_name(code, number)
        if name is None:
            return 19
        if self.m.get(name, LIST_TYPE):
            return 36
        return self.m.create(name, header(bytes(8), m) + bytes(12 * m), LIST_TYPE)

    def list_ensure(self, code, number, m):
        name = list_name(code, number)
        if name is None:
            return 19
        it = self.m.get(name, LIST_TYPE)
        if it and self.m.free() + len(it.data) < 16 + 12 * m:
            return 51
        self.drop_list(name)
        return self.list_create(code, number, m)

    def list_fill_create(self, v, code, number, m):
        name = list_name(code, number)
        if name is None:
            return 19
        v = v or bytes(24)
        cx = is_complex(v)
        slots = 2 * m if cx else m
        it = self.m.get(name, LIST_TYPE)
        if it:
            if self.m.free() + len(it.data) < 16 + 12 * slots:
                return 48
            self.m.delete(name, LIST_TYPE)
        data = header(bytes(8), m) + v[:12] * m + (v[12:] * m if cx else b"")
        return self.m.create(name, data, LIST_TYPE)

    def list_delete(self, code, number):
        name = list_name(code, number)
        if name is None:
            return 19
        c = self.m.delete(name, LIST_TYPE)
        if companion(name):
            self.m.delete(companion(name), LIST_TYPE)
        return c

    def list_copy(self, code, number, target, clear):
        src, dst = list_name(code, number), list_name(0, target)
        if dst is None:
            return 19
        s = self.m.get(src, LIST_TYPE)
        d = self.m.get(dst, LIST_TYPE)
        if s is None:
            if d is None:
                return 64
            self.drop_list(dst)
            if clear == 1:
                self.drop_dclists()
            return 0
        dc = self.m.get(companion(dst), LIST_TYPE)
        if d and self.m.free() + len(d.data) + (len(dc.data) if dc else 0) < len(s.data):
            return 51
        data = s.data
        self.drop_list(dst)
        if clear == 1:
            self.drop_dclists()
        return self.m.create(dst, data, LIST_TYPE)

    def list_write_header(self, number, text):
        name = list_name(0, number)
        if name is None:
            return 19
        if self.m.get(name, LIST_TYPE) is None:
            c = self.list_create(0, number, 1)
            if c:
                return c
        it = self.m.get(name, LIST_TYPE)
        field = mm.pad(text or b"")
        d = bytearray(it.data)
        d[0:8] = field
        self.m.set(it, d)
        return 0

    # companions
    def comp_item(self, code, number):
        return self.m.get(companion(list_name(code, number)), LIST_TYPE)

    def companion_create(self, code, number, e, name=None):
        if name is None:
            ln = list_name(code, number)
            if ln is None:
                return 19
            name = companion(ln)
            if name is None:
                return 19
        if self.m.get(name, LIST_TYPE):
            return 36
        size = (4 + (e + 1) // 2 + 3) & ~3
        return self.m.create(name, (b"\0\0" + struct.pack("<H", e)).ljust(size, b"\0"), LIST_TYPE)

    def codes_get(self, it, i):
        if it is None:
            return 64
        if not 1 <= i <= 999 or i > comp_entries(it.data) or 4 + (i - 1) // 2 >= len(it.data):
            return 19
        return "0 code=%d" % comp_get(it.data, i)

    def codes_set(self, it, i, v):
        if it is None:
            return 64
        if not 1 <= i <= 999 or i > comp_entries(it.data) or 4 + (i - 1) // 2 >= len(it.data):
            return 19
        d = bytearray(it.data)
        comp_put(d, i, v)
        self.m.set(it, d)
        return 0

    def comp_grow(self, it, growth):
        if growth:
            self.m.set(it, it.data + bytes((growth + 3) & ~3))

    def comp_growth(self, it, more):
        need = (comp_entries(it.data) + more + 1) // 2
        room = len(it.data) - 4
        return need - room if need > room else 0

    # elements
    def list_store_element(self, code, number, k, v):
        name = list_name(code, number)
        if name is None:
            return 19
        L = self.lst(code, number)
        if L is None:
            return 64
        if not L.ok:
            return 26
        n = L.n
        append = not 1 <= k <= n
        if append:
            k = n + 1
        final = n + 1 if append else n
        comp = self.comp_item(code, number)
        growth = 0
        if comp is not None and comp_entries(comp.data) < k:
            growth = self.comp_growth(comp, 1)
        cv = is_complex(v)
        reals = [L.re(i) for i in range(1, n + 1)]
        imags = [L.im(i) for i in range(1, n + 1)] if L.complex else None
        mode = 0
        if not L.complex:
            if not cv:
                mode = 1 if append else 0
        elif append:
            mode = 2
        elif not cv and self.sole(reals) == k:
            imags = None
        if self.m.free() < 12 * mode + growth:
            return 4
        if not L.complex and cv:
            grow = 12 * (n + 2) if append else 12 * n
            if self.m.free() < grow:
                return 81
            if append:
                reals.append(bytes(12))
            imags = [bytes(12)] * final
        if mode == 2 or mode == 1:
            reals.insert(k - 1, v[:12])
            if mode == 2:
                imags.insert(k - 1, v[12:])
        else:
            reals[k - 1] = v[:12]
            if cv:
                imags[k - 1] = v[12:]
        head = L.it.data[:16]
        if append:
            head = header(head[:8], k, head[10:12])
        self.m.set(L.it, head + b"".join(reals) + (b"".join(imags) if imags is not None else b""))
        if append and comp is not None:
            self.comp_grow(comp, growth)
            d = bytearray(comp.data)
            e = comp_entries(d)
            comp_put(d, e + 1, 0)
            struct.pack_into("<H", d, 2, e + 1)
            self.m.set(comp, d)
        return 0

    @staticmethod
    def sole(reals):
        marked = [i + 1 for i, r in enumerate(reals) if is_complex(r)]
        return marked[0] if len(marked) == 1 else 0

    def list_insert_element(self, v, code, number, k):
        v = v or bytes(24)
        name = list_name(code, number)
        if name is None:
            return 19
        comp = self.comp_item(code, number)
        growth = self.comp_growth(comp, 1) if comp is not None else 0
        L = self.lst(code, number)
        if L is None:
            return self.list_fill_create(v, code, number, 1)
        if not L.ok:
            return 26
        n = L.n
        if not 1 <= k <= n:
            k = n + 1
        if n + 1 > 999:
            return 20
        cv = is_complex(v)
        need = growth + (24 if L.complex else 12 * (n + 4) if cv else 12)
        if self.m.free() < need:
            return 4
        reals = [L.re(i) for i in range(1, n + 1)]
        imags = [L.im(i) for i in range(1, n + 1)] if L.complex else ([bytes(12)] * n if cv else None)
        reals.insert(k - 1, v[:12])
        if imags is not None:
            imags.insert(k - 1, v[12:])
        head = L.it.data[:16]
        self.m.set(L.it, header(head[:8], n + 1, head[10:12]) + b"".join(reals) +
                   (b"".join(imags) if imags is not None else b""))
        if comp is not None:
            self.comp_grow(comp, growth)
            d = bytearray(comp.data)
            e = comp_entries(d)
            before = comp_get(d, k - 1) if k > 1 else 0
            if k <= e:
                for i in range(e, k - 1, -1):
                    comp_put(d, i + 1, comp_get(d, i))
            comp_put(d, k, before)
            struct.pack_into("<H", d, 2, e + 1)
            self.m.set(comp, d)
        return 0

    def list_delete_element(self, number, k):
        name = list_name(0, number)
        if name is None:
            return 19
        L = self.lst(0, number)
        if L is None:
            return 64
        if not L.ok:
            return 26
        n = L.n
        if n == 0:
            return 19
        if not 1 <= k <= n:
            k = n
        if n == 1:
            self.drop_list(name)
            self.drop_dclists()
            return 0
        reals = [L.re(i) for i in range(1, n + 1)]
        imags = [L.im(i) for i in range(1, n + 1)] if L.complex else None
        if imags is not None:
            if self.sole(reals) == k:
                imags = None
            else:
                del imags[k - 1]
        del reals[k - 1]
        head = L.it.data[:16]
        self.m.set(L.it, header(head[:8], n - 1, head[10:12]) + b"".join(reals) +
                   (b"".join(imags) if imags is not None else b""))
        comp = self.comp_item(0, number)
        if comp is not None:
            d = bytearray(comp.data)
            e = comp_entries(d)
            if k != n:
                for i in range(k + 1, e + 1):
                    comp_put(d, i - 1, comp_get(d, i))
            e = max(e - 1, 0)
            struct.pack_into("<H", d, 2, e)
            if e % 2 == 0:
                at = 4 + e // 2
                if at < len(d):
                    d = d[:at] + d[at + 1:] + b"\0"
            self.m.set(comp, d)
        return 0

    # matrices
    def mat(self, code, matrix):
        it = self.m.get(mat_name(code, matrix), MAT_TYPE)
        if it is None:
            return None, 0, 0, False
        r, c = struct.unpack_from("<HH", it.data, 8)
        return it, r, c, len(it.data) > 16 + 12 * r * c

    def mat_create(self, code, r, c, matrix):
        name = mat_name(code, matrix)
        if self.m.get(name, MAT_TYPE):
            return 36
        return self.m.create(name, bytes(8) + struct.pack("<HH", r, c) + bytes(4 + 12 * r * c), MAT_TYPE)

    def mat_cells(self, it, r, c, cx):
        n = r * c
        re = [it.data[16 + 12 * k:28 + 12 * k] for k in range(n)]
        im = [it.data[16 + 12 * (n + k):28 + 12 * (n + k)] for k in range(n)] if cx else None
        return re, im

    def mat_element(self, code, r, c, matrix):
        """(code, item, R, C, complex, reals, imaginary parts, cell index)."""
        it, R, C, cx = self.mat(code, matrix)
        if it is None:
            return (64,)
        if not (1 <= r <= R and 1 <= c <= C):
            return (21,)
        re, im = self.mat_cells(it, R, C, cx)
        return 0, it, R, C, cx, re, im, (r - 1) * C + c - 1

    def mat_get(self, code, r, c, matrix):
        found = self.mat_element(code, r, c, matrix)
        if found[0]:
            return found[0]
        _, it, R, C, cx, re, im, k = found
        return "0 value=" + hexv(re[k] + (im[k] if cx else bytes(12)))

    def mat_store_element(self, code, r, c, v, matrix):
        found = self.mat_element(code, r, c, matrix)
        if found[0]:
            return found[0]
        _, it, R, C, cx, re, im, k = found
        vc = is_complex(v)
        if not cx and vc:
            if self.m.free() < 12 * R * C:
                return 21
            im = [bytes(12)] * (R * C)
        elif cx and not vc and self.sole(re) == k + 1:
            im = None
        re[k] = v[:12]
        if vc:
            im[k] = v[12:]
        self.m.set(it, it.data[:16] + b"".join(re) + (b"".join(im) if im is not None else b""))
        return 0

    def mat_rows_cols(self, it, R, C, re, im):
        """Rewrites the item and drops an imaginary area no element uses."""
        if im is not None and not any(is_complex(x) for x in re):
            im = None
        self.m.set(it, it.data[:8] + struct.pack("<HH", R, C) + it.data[12:16] + b"".join(re) +
                   (b"".join(im) if im is not None else b""))

    def mat_delete(self, code, k, matrix, row):
        it, R, C, cx = self.mat(code, matrix)
        if it is None:
            return 64
        line = R if row else C
        if k > line:
            return 25
        k = k or line
        if line <= 1:
            return 22
        re, im = self.mat_cells(it, R, C, cx)
        keep = [i for i in range(R * C) if (i // C if row else i % C) != k - 1]
        self.mat_rows_cols(it, R - row, C - (not row), [re[i] for i in keep], [im[i] for i in keep] if im else None)
        return 0

    def mat_insert(self, code, k, matrix, row):
        it, R, C, cx = self.mat(code, matrix)
        if it is None:
            return 64
        line = C if row else R
        if self.m.free() < (2 if cx else 1) * 12 * line:
            return 50
        re, im = self.mat_cells(it, R, C, cx)
        grid = [re[i * C:(i + 1) * C] for i in range(R)]
        igrid = [im[i * C:(i + 1) * C] for i in range(R)] if im else None
        if row:
            k = k if 1 <= k <= R else R + 1
            for g in [grid] + ([igrid] if igrid else []):
                g.insert(k - 1, [bytes(12)] * C)
            R += 1
        else:
            k = k if 1 <= k <= C else C + 1
            for g in [grid] + ([igrid] if igrid else []):
                for line_ in g:
                    line_.insert(k - 1, bytes(12))
            C += 1
        flat = [x for line_ in grid for x in line_]
        iflat = [x for line_ in igrid for x in line_] if igrid else None
        self.m.set(it, it.data[:8] + struct.pack("<HH", R, C) + it.data[12:16] + b"".join(flat) +
                   (b"".join(iflat) if iflat else b""))
        return 0

    def mat_siml_backup(self, direction):
        src, dst = (b"SIMLRSLT", b"SIMLRBAK") if direction else (b"SIMLRBAK", b"SIMLRSLT")
        if direction:
            self.m.delete(dst, MAT_TYPE)
        elif self.m.get(dst, MAT_TYPE):
            self.m.delete(src, MAT_TYPE)
            return 1
        it = self.m.get(src, MAT_TYPE)
        if it is None:
            return 1
        r, c = struct.unpack_from("<HH", it.data, 8)
        if r < 2 or c < 2:
            return 1
        self.m.img.rename_item(b"main", src, dst)
        return 0

    # statistics results
    def stat_store(self, n, cmd, o1, o2, m):
        if self.m.get(list_name(254, n), LIST_TYPE):
            self.drop_list(b"STATV0")
        if self.list_ensure(254, n, m):
            return 4
        it = self.m.get(list_name(254, n), LIST_TYPE)
        self.m.set(it, bytes([cmd & 255, 0, o1 & 255, o2 & 255]) + it.data[4:])
        return 0


def run(script, outdir):
    img_bytes = bytes(mm.SIZE)
    results = []
    for step, line in enumerate(mm.script_lines(script)):
        name, a, values = parse(line)
        if name == "mm_format":
            img_bytes, result = mm.format_image(), 0
        else:
            img = mm.Image(img_bytes)
            md = Model(img)
            v = values
            ops = {
                "var_list_create": lambda: md.list_create(*a),
                "var_list_ensure": lambda: md.list_ensure(*a),
                "var_list_fill_create": lambda: md.list_fill_create(value_of(v[0]), *a[1:]),
                "var_list_delete": lambda: md.list_delete(*a),
                "var_list_copy": lambda: md.list_copy(*a),
                "var_list_write_header": lambda: md.list_write_header(*a),
                "var_list_get": lambda: md.list_get(*a),
                "var_list_dim": lambda: md.list_dim(*a),
                "var_list_is_real": lambda: md.list_is_real(*a),
                "var_list_store_element": lambda: md.list_store_element(a[0], a[1], a[2], value_of(v[3])),
                "var_list_insert_element": lambda: md.list_insert_element(value_of(v[0]), *a[1:]),
                "var_list_delete_element": lambda: md.list_delete_element(*a),
                "var_list_companion_create": lambda: md.companion_create(*a),
                "var_dclist_create": lambda: md.companion_create(0, 0, a[1], b"DCLIST%d" % a[0]),
                "var_list_companion_set": lambda: md.codes_set(md.comp_item(a[0], a[1]), a[2], a[3]),
                "var_list_companion_get": lambda: md.codes_get(md.comp_item(a[0], a[1]), a[2]),
                "var_dclist_get": lambda: md.codes_get(md.m.get(b"DCLIST%d" % a[0], LIST_TYPE), a[1]),
                "var_mat_create": lambda: md.mat_create(*a),
                "var_mat_get": lambda: md.mat_get(*a),
                "var_mat_store_element": lambda: md.mat_store_element(a[0], a[1], a[2], value_of(v[3]), a[4]),
                "var_mat_delete_row": lambda: md.mat_delete(a[0], a[1], a[2], True),
                "var_mat_delete_column": lambda: md.mat_delete(a[0], a[1], a[2], False),
                "var_mat_insert_row": lambda: md.mat_insert(a[0], a[1], a[2], True),
                "var_mat_insert_column": lambda: md.mat_insert(a[0], a[1], a[2], False),
                "var_mat_siml_backup": lambda: md.mat_siml_backup(*a),
                "var_stat_result_store": lambda: md.stat_store(*a),
                "var_statv_store": lambda: 4 if md.list_store_element(254, 0, a[1], value_of(v[0])) else 0,
                "mm_find_item": lambda: img.find_item(a[0], a[1]),
                "mm_write_item": lambda: img.write_item(a[0], a[1], a[2], a[3],
                                                        None if a[4] is None else a[4].ljust(a[3], b"\0")),
                "set_item_byte": lambda: set_item_byte(md, *a),
            }
            if name not in ops:
                sys.exit("model: unknown call %s" % name)
            result = ops[name]()
            img_bytes = img.layout()
        results.append("%s -> %s" % (name, result))
        mm.write_step(outdir, step, img_bytes)
    mm.write_results(outdir, results)


def set_item_byte(md, name, offset, value):
    it = md.m.get(name)
    if it is None or offset >= len(it.data):
        return 64
    d = bytearray(it.data)
    d[offset] = value
    md.m.set(it, d)
    return 0


def parse(line):
    """Numbers and texts as mainmem_model reads them; value words apart."""
    words = line.split()
    name, rest = words[0], words[1:]
    args, values = [], []
    i = 0
    while i < len(rest):
        w = rest[i]
        if w in ("R", "C"):
            k = 2 if w == "R" else 3
            values.append(rest[i:i + k])
            args.append(None)
            i += k
            continue
        if w.startswith('"'):
            _, parsed = mm.parse_call("x " + w)
            args.append(parsed[0])
            values.append(parsed[0] if len(parsed[0]) == 24 else None)
        elif w == "null":
            args.append(None)
            values.append(None)
        else:
            args.append(int(w, 0))
            values.append(None)
        i += 1
    return name, args, values


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    run(sys.argv[1], sys.argv[2])
