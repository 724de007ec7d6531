#!/usr/bin/env python3
"""Renders the status-area icons, the busy-indicator frames and the
examination icon of the kernel into 4-bit palette data (format 1: a palette
index a pixel, the first pixel of a byte in the high nibble, rows padded to
an even number of pixels). Our own flat art, drawn here from a small pixel
font. The build runs it (status_icons/CMakeLists.txt):

    python3 tools/icons/make_status_icons.py OUT.cpp
"""
import sys

BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, YELLOW, WHITE, ORANGE, CLEAR = 0, 1, 2, 3, 4, 5, 6, 7, 14, 15

# A 5 x 7 pixel font for the few texts the icons show.
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "a": ["00000", "00000", "01110", "00001", "01111", "10001", "01111"],
    "b": ["10000", "10000", "10110", "11001", "10001", "10001", "11110"],
    "c": ["00000", "00000", "01110", "10000", "10000", "10001", "01110"],
    "d": ["00001", "00001", "01101", "10011", "10001", "10001", "01111"],
    "e": ["00000", "00000", "01110", "10001", "11111", "10000", "01110"],
    "g": ["00000", "01111", "10001", "10001", "01111", "00001", "01110"],
    "h": ["10000", "10000", "10110", "11001", "10001", "10001", "10001"],
    "i": ["00100", "00000", "01100", "00100", "00100", "00100", "01110"],
    "l": ["01100", "00100", "00100", "00100", "00100", "00100", "01110"],
    "m": ["00000", "00000", "11010", "10101", "10101", "10001", "10001"],
    "n": ["00000", "00000", "10110", "11001", "10001", "10001", "10001"],
    "o": ["00000", "00000", "01110", "10001", "10001", "10001", "01110"],
    "r": ["00000", "00000", "10110", "11001", "10000", "10000", "10000"],
    "s": ["00000", "00000", "01111", "10000", "01110", "00001", "11110"],
    "t": ["01000", "01000", "11100", "01000", "01000", "01001", "00110"],
    "x": ["00000", "00000", "10001", "01010", "00100", "01010", "10001"],
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11111", "00010", "00100", "00010", "00001", "10001", "01110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    "/": ["00001", "00010", "00010", "00100", "01000", "01000", "10000"],
    "+": ["00000", "00100", "00100", "11111", "00100", "00100", "00000"],
    "<": ["00000", "00001", "00010", "00100", "01000", "11111", "00000"],  # angle sign
    "@": ["01110", "10001", "10001", "11111", "10001", "10001", "01110"],  # theta
    " ": ["000", "000", "000", "000", "000", "000", "000"],
}


class Icon:
    def __init__(self, w, h, fill=CLEAR):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def round_box(self, fill, edge):
        self.rect(1, 0, self.w - 2, self.h - 1, fill)
        self.rect(0, 1, self.w - 1, self.h - 2, fill)
        for x in range(1, self.w - 1):
            self.set(x, 0, edge)
            self.set(x, self.h - 1, edge)
        for y in range(1, self.h - 1):
            self.set(0, y, edge)
            self.set(self.w - 1, y, edge)

    def text(self, s, x, y, c, scale=1):
        for ch in s:
            g = FONT[ch]
            for gy, row in enumerate(g):
                for gx, bit in enumerate(row):
                    if bit == "1":
                        self.rect(x + gx * scale, y + gy * scale, x + gx * scale + scale - 1,
                                  y + gy * scale + scale - 1, c)
            x += (len(g[0]) + 1) * scale
        return x

    def data(self):
        out = []
        for row in self.px:
            r = row + ([CLEAR] if self.w % 2 else [])
            for i in range(0, len(r), 2):
                out.append((r[i] << 4) | r[i + 1])
        return out


def text_width(s, scale=1):
    return sum((len(FONT[ch][0]) + 1) * scale for ch in s) - scale


def text_icon(w, h, s):
    ic = Icon(w, h)
    ic.frame(0, 0, w - 1, h - 1, BLACK)
    ic.text(s, (w - text_width(s)) // 2, (h - 7) // 2, BLACK)
    return ic


def letter_icon(fill, letter, ink, lock):
    ic = Icon(20, 18)
    ic.round_box(fill, BLACK)
    if lock:
        ic.text(letter, 2, 2, ink, 2)
        # a padlock: shackle and body
        ic.frame(13, 6, 17, 9, ink)
        ic.rect(12, 10, 18, 15, ink)
        ic.set(15, 12, fill)
        ic.set(15, 13, fill)
    else:
        ic.text(letter, (20 - text_width(letter, 2)) // 2, 2, ink, 2)
    return ic


def clip_icon():
    ic = Icon(20, 18)
    ic.round_box(GREEN, BLACK)
    # a dashed selection frame around a short line of text
    for x in range(3, 17, 2):
        ic.set(x, 3, BLACK)
        ic.set(x, 14, BLACK)
    for y in range(3, 15, 2):
        ic.set(3, y, BLACK)
        ic.set(16, y, BLACK)
    ic.rect(6, 8, 13, 9, BLACK)
    return ic


def battery():
    ic = Icon(14, 19)
    ic.rect(4, 0, 9, 1, BLACK)
    ic.frame(1, 2, 12, 18, BLACK)
    for k in range(3):
        ic.rect(3, 4 + k * 5, 10, 7 + k * 5, GREEN)
    return ic


def busy(frame):
    # a clock face on the transparent yellow, its hand turning a quarter a frame
    ic = Icon(22, 22, YELLOW)
    for y in range(22):
        for x in range(22):
            d = (x - 10.5) ** 2 + (y - 10.5) ** 2
            if d <= 100:
                ic.set(x, y, BLACK if d > 72 else WHITE)
    hands = [((10, 3), (11, 11)), ((10, 10), (18, 11)), ((10, 10), (11, 18)), ((3, 10), (11, 11))]
    (x0, y0), (x1, y1) = hands[frame]
    ic.rect(x0, y0, x1, y1, BLUE)
    return ic


def exam_icon():
    ic = Icon(16, 22)
    ic.rect(0, 0, 15, 21, GREEN)
    ic.frame(0, 0, 15, 21, BLACK)
    ic.text("E", 3, 4, WHITE, 2)
    return ic


def emit(name, ic, out):
    d = ic.data()
    out.append("const uint8_t %s_px[] = {" % name)
    for i in range(0, len(d), 24):
        out.append("    " + ", ".join("0x%02X" % b for b in d[i:i + 24]) + ",")
    out.append("};")
    return "{%d, %d, %s_px}" % (ic.w, ic.h, name)


def main():
    out = ["// Generated by tools/icons/make_status_icons.py; do not edit.",
           '#include "status_icons/status_icons.h"', "", "namespace {"]
    tables = {}

    def add(table, name, ic):
        tables.setdefault(table, []).append(emit(name, ic, out))

    add("kIconBattery", "battery", battery())
    add("kIconShift", "shift_s", letter_icon(YELLOW, "S", BLACK, False))
    add("kIconShift", "shift_clip", clip_icon())
    add("kIconShift", "shift_alpha", letter_icon(RED, "A", WHITE, False))
    add("kIconShift", "shift_lower", letter_icon(RED, "a", WHITE, False))
    add("kIconShift", "shift_alpha_lock", letter_icon(RED, "A", WHITE, True))
    add("kIconShift", "shift_lower_lock", letter_icon(RED, "a", WHITE, True))
    add("kIconInput", "input_math", text_icon(35, 18, "Math"))
    add("kIconInput", "input_line", text_icon(35, 18, "Line"))
    for i, s in enumerate(["Deg", "Rad", "Gra"]):
        add("kIconAngle", "angle_%d" % i, text_icon(27, 18, s))
    add("kIconNorm", "norm_1", text_icon(43, 18, "Norm1"))
    add("kIconNorm", "norm_2", text_icon(43, 18, "Norm2"))
    add("kIconNorm", "norm_1e", text_icon(57, 18, "Norm1/E"))
    add("kIconNorm", "norm_2e", text_icon(57, 18, "Norm2/E"))
    for kind in ("Fix", "Sci"):
        for wide in (False, True):
            for n in range(16):
                s = kind + str(n) + ("/E" if wide else "")
                add("kIcon" + kind + ("Wide" if wide else ""), "%s_%d%s" % (kind.lower(), n, "e" if wide else ""),
                    text_icon(47 if wide else 33, 18, s))
    add("kIconFraction", "frac_dc", text_icon(31, 18, "d/c"))
    add("kIconFraction", "frac_abc", text_icon(31, 18, "ab/c"))
    for i, s in enumerate(["Real", "a+bi", "r<@"]):
        add("kIconComplex", "complex_%d" % i, text_icon(30, 18, s))
    for f in range(4):
        add("kBusyFrames", "busy_%d" % (f + 1), busy(f))
    add("kIconExam", "exam", exam_icon())
    add("kIconBase", "base", text_icon(33, 18, "Base"))
    out.append("}  // namespace")
    out.append("")
    for table, items in tables.items():
        if len(items) == 1 and table in ("kIconBattery", "kIconExam", "kIconBase"):
            out.append("const SbarIconImage %s = %s;" % (table, items[0]))
        else:
            out.append("const SbarIconImage %s[%d] = {" % (table, len(items)))
            for it in items:
                out.append("    " + it + ",")
            out.append("};")
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if len(sys.argv) != 2:
    sys.exit(__doc__)
main()
