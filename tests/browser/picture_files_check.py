#!/usr/bin/env python3
"""Picture files from outside: a picture the probe writes is checked byte by
byte, and pictures made here are read back by the probe.

usage: picture_files_check.py ORVANTIS-PROBE
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures  # noqa: E402

PROBE = sys.argv[1] if len(sys.argv) > 1 else "orvantis-probe"


def probe(docs, *args):
    out = subprocess.run([PROBE, "picture", "--documents", docs, *args], capture_output=True, text=True)
    assert out.returncode == 0, out.stderr
    return int(out.stdout.split()[1])


def storage_header(file_size, byte28=0):
    h = bytearray(b"\xff" * 32)
    h[0:8] = b"DOROvovo"
    h[8], h[9], h[10], h[11], h[12], h[13], h[14], h[15] = 0x7D, 0, 0x10, 0, 0x10, 0, 0, 1
    h[16:20] = struct.pack(">I", file_size)
    h[20] = 0
    L, M, T = h[19], h[18], h[8]
    h[14] = (L + 0x41) & 0xFF
    h[20] = (L + 0xB8) & 0xFF
    h[28] = (M + T + L + 0x7B) & 0xFF
    h[29] = (L + 0xE9) & 0xFF
    return bytes(b ^ 0xFF for b in h)


def picture_header(flags, lengths):
    body = b"CP" + b"0100" + b"KV318".ljust(10, b"\0")
    body += struct.pack(">IHH", 152 + sum(lengths), 0, flags)
    body += struct.pack(">5I", *lengths) + b"\0" * 108
    assert len(body) == 152
    return body


def image_block(w, h, depth, data, compressed, kind=1):
    if compressed:
        z = zlib.compressobj(6, zlib.DEFLATED, 11, 5)
        stream = z.compress(data) + z.flush()
        payload = struct.pack(">I", len(stream)) + stream
    else:
        payload = data
    head = b"0100" + struct.pack(">IHHHHB", len(payload), kind, w, h, depth, 1 if compressed else 0) + b"\0\0\0"
    return head + payload


def store(docs, name, blocks, flags):
    lengths = [len(blocks.get(k, b"")) for k in range(5)]
    body = picture_header(flags, lengths) + b"".join(blocks.get(k, b"") for k in range(5))
    data = storage_header(32 + len(body)) + body
    root = os.path.join(docs, "Brenu", "Sample Tavrox")
    os.makedirs(root, exist_ok=True)
    with open(os.path.join(root, name), "wb") as f:
        f.write(data)
    return data


def main():
    with tempfile.TemporaryDirectory() as docs:
        raw = bytes((i * 7 + i // 768) & 0xFF for i in range(384 * 216 * 2))
        rawpath = os.path.join(docs, "raw.bin")
        open(rawpath, "wb").write(raw)
        check(probe(docs, "write", "shot.g3p", "384", "216", "16", rawpath) == 0, "write result 0")
        data = open(os.path.join(docs, "Brenu", "Sample Tavrox", "shot.g3p"), "rb").read()
        h = bytes(b ^ 0xFF for b in data[:32])
        check(h[:8] == b"DOROvovo" and h[8] == 0x7D, "magic and type")
        check(struct.unpack(">I", h[16:20])[0] == len(data), "size in header")
        L, M, T = h[19], h[18], h[8]
        check(h[14] == (L + 0x41) & 0xFF and h[20] == (L + 0xB8) & 0xFF, "check bytes A, B")
        check(h[28] == (M + T + L + 0x7B) & 0xFF and h[29] == (L + 0xE9) & 0xFF, "check bytes C, D")
        check(h[10:16] == bytes([0x10, 0, 0x10, 0, h[14], 1]), "bytes 10-15")
        p = data[32:184]
        check(p[:2] == b"CP" and p[2:6] == b"0100" and p[6:16] == b"KV318\0\0\0\0\0", "CP 0100 KV318")
        plen, _, flags = struct.unpack(">IHH", p[16:24])
        blens = struct.unpack(">5I", p[24:44])
        check(flags == 1, "flags 1")
        block = data[184:]
        slen = struct.unpack(">I", block[20:24])[0]
        check(plen == 152 + 24 + slen and blens == (24 + slen, 0, 0, 0, 0), "picture and block lengths")
        bl, kind, w, hh, depth, comp = struct.unpack(">IHHHHB", block[4:17])
        check(block[:4] == b"0100" and bl == slen + 4, "block version and length")
        check((w, hh, depth, comp) == (384, 216, 16, 1), "block 384/216/16/compressed")
        check(len(data) == 208 + slen, "file size 208 + L")
        check(zlib.decompress(block[24:24 + slen]) == raw, "stream inflates to the raw image")

        # Made here, read by the probe.
        small = bytes(range(256)) * (64 * 48 * 2 // 256)
        view = b"0100" + struct.pack(">I", 132) + b"\0" * 132
        store(docs, "plainview.g3p", {0: image_block(64, 48, 16, small, False), 3: view}, 9)
        out = os.path.join(docs, "out.bin")
        check(probe(docs, "read", "plainview.g3p", out) == 0, "flags 9 read 0")
        check(open(out, "rb").read() == small, "flags 9 image back")
        store(docs, "wide.g3p", {0: image_block(4000, 2, 16, b"\0" * 16000, True)}, 1)
        check(probe(docs, "read", "wide.g3p", out) == -2, "width 4000 -> -2")
        full = store(docs, "cut.g3p", {0: image_block(384, 216, 16, raw, True)}, 1)
        root = os.path.join(docs, "Brenu", "Sample Tavrox")
        cut_at = 184 + 24 + (len(full) - 208) // 2
        with open(os.path.join(root, "cut.g3p"), "wb") as f:
            f.write(full[:cut_at])
        check(probe(docs, "read", "cut.g3p", out) == -3, "stream cut halfway -> -3")
    if failures:
        sys.exit(1)
    print("picture files: all checks passed")


if __name__ == "__main__":
    main()
