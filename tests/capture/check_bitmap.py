#!/usr/bin/env python3
"""Checks the capture bitmaps written by `orvantis-probe picture ... bmp`.

usage: check_bitmap.py PROBE DOCUMENTS_DIR
Writes a screen file whose bottom row starts with red (0xF800) and white
(0xFFFF), has the probe write it as FULL 1 and FULL 0 bitmaps, and checks
sizes, header fields, row order, colour conversion and the palette."""
import os
import struct
import subprocess
import sys


def screen():
    px = bytearray(384 * 216 * 2)
    for row in range(216):
        for x in range(384):
            v = (row * 384 + x) * 37 & 0xFFFF
            px[(row * 384 + x) * 2:(row * 384 + x) * 2 + 2] = struct.pack(">H", v)
    bottom = 215 * 384 * 2
    px[bottom:bottom + 4] = struct.pack(">HH", 0xF800, 0xFFFF)
    px[0:4] = struct.pack(">HH", 0x07E0, 0x001F)  # top row: green, blue
    return px


def run(probe, docs, raw, full, name):
    out = subprocess.run([probe, "picture", "--documents", docs, "bmp", raw, full, name],
                         capture_output=True, text=True)
    return out.returncode, out.stdout.strip()


def main():
    probe, docs = sys.argv[1], sys.argv[2]
    raw = os.path.join(docs, "screen.raw")
    data = screen()
    open(raw, "wb").write(data)
    root = os.path.join(docs, "Brenu", "Sample Tavrox")
    errors = []
    for full, size, offset, bits, image, colours in (("1", 248886, 54, 24, 248832, 0), ("0", 41590, 118, 4, 41472, 16)):
        rc, text = run(probe, docs, raw, full, "shot%s.bmp" % full)
        if rc != 0 or text != "result 0":
            errors.append("FULL %s: %d %r" % (full, rc, text))
            continue
        b = open(os.path.join(root, "shot%s.bmp" % full), "rb").read()
        head = struct.unpack("<2sIIIIiiHHIIiiII", b[:54])
        want = (b"BM", size, 0, offset, 40, 384, 216, 1, bits, 0, image, 3780, 3780, colours, 0)
        if len(b) != size or head != want:
            errors.append("FULL %s: %d bytes, header %r" % (full, len(b), head))
        if full == "1":
            if b[54:60] != bytes([0, 0, 248, 255, 255, 255]):
                errors.append("bottom row first: %r" % b[54:60])
            last = 54 + 215 * 1152
            if b[last:last + 6] != bytes([0, 252, 0, 248, 0, 0]):
                errors.append("top row last: %r" % b[last:last + 6])
        else:
            palette = [tuple(b[54 + 4 * i:58 + 4 * i]) for i in range(16)]
            want_pal = [(0, 0, 0, 0), (0, 0, 255, 0), (0, 255, 0, 0), (0, 255, 255, 0), (255, 0, 0, 0),
                        (255, 0, 255, 0), (255, 255, 0, 0), (255, 255, 255, 0)] + [(0, 0, 0, 0)] * 8
            if palette != want_pal:
                errors.append("palette %r" % palette)
            # red is index 1, white 7; the top row's green 2 and blue 4
            if b[118] != 0x17 or b[118 + 215 * 192] != 0x24:
                errors.append("4-bit pixels %#x %#x" % (b[118], b[118 + 215 * 192]))
    if errors:
        print("\n".join(errors))
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
