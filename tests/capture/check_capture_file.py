#!/usr/bin/env python3
"""Checks a screen capture picture file against the PNG shot of the same screen.

usage: check_capture_file.py CAPTURE.g3p SHOT.png
Prints "ok" and exits 0 when the file holds one compressed 384 x 216 image
block of depth 16 whose pixels match the shot's work area (rows 24-215) in the
top 5/6/5 bits of each colour; prints what differs and exits 1 otherwise."""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import png_rgb_rows  # noqa: E402


def main():
    g3p, shot = sys.argv[1], sys.argv[2]
    data = open(g3p, "rb").read()
    errors = []
    head = bytes(~b & 255 for b in data[:32])  # the storage header is stored inverted
    if head[8] != 0x7D:
        errors.append("file type %#x" % head[8])
    total = struct.unpack(">I", head[16:20])[0]
    low, mid = head[19], head[18]
    want_checks = ((low + 0x41) & 255, (low + 0xB8) & 255, (mid + 0x7D + low + 0x7B) & 255, (low + 0xE9) & 255)
    if (head[14], head[20], head[28], head[29]) != want_checks:
        errors.append("check bytes %r, expected %r" % ((head[14], head[20], head[28], head[29]), want_checks))
    pict = data[32:32 + 152]
    if pict[0:2] + pict[2:6] + pict[6:11] != b"CP0100KV318":
        errors.append("picture header %r" % pict[:16])
    part, _, flags = struct.unpack(">IHH", pict[16:24])
    block_len = struct.unpack(">I", pict[24:28])[0]
    block = data[184:204]
    blen, kind, w, h, depth, comp = struct.unpack(">IHHHHB", block[4:17])
    stream_len = struct.unpack(">I", data[204:208])[0]
    L = stream_len
    checks = [
        ("storage size", total, len(data)),
        ("file size", len(data), 208 + L),
        ("flags", flags, 1),
        ("picture length", part, 176 + L),
        ("block length", block_len, 24 + L),
        ("block header", (w, h, depth, comp), (384, 216, 16, 1)),
    ]
    for name, got, want in checks:
        if got != want:
            errors.append("%s %r, expected %r" % (name, got, want))
    pixels = zlib.decompress(data[208:208 + L])
    if len(pixels) != 165888:
        errors.append("inflated %d bytes" % len(pixels))
    else:
        rows = png_rgb_rows(shot)
        for y in range(24, 216):
            for x in range(384):
                p = pixels[(y * 384 + x) * 2] << 8 | pixels[(y * 384 + x) * 2 + 1]
                r, g, b = rows[y][x]
                if (p >> 11, (p >> 5) & 63, p & 31) != (r >> 3, g >> 2, b >> 3):
                    errors.append("pixel %d,%d: %#06x against %r" % (x, y, p, (r, g, b)))
                    break
            if len(errors) > 5:
                break
    if errors:
        print("\n".join(errors))
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
