"""The evaluation link's record layouts, written independently of the C++
code: key, answer, status and screen records, the status data of the
calculator, and a writer of RGB PNG files for screen records."""
import struct
import zlib


def checksum(body):
    """Two upper-case hex digits of the two's complement of the byte sum."""
    return ("%02X" % ((-sum(body)) & 0xFF)).encode()


def digit(v):
    return bytes([ord("0") + v]) if 0 <= v <= 9 else bytes([(v + 55) % 256])


def key_record(kind, column, row):
    body = digit(column) + digit(row)
    return bytes([kind]) + body + checksum(body)


def answer_record(real, imag):
    body = ("%04X" % len(real)).encode() + b"C" + real + imag
    return b"\x0a" + body + checksum(body)


def status_record(data):
    body = ("%04X" % len(data)).encode() + data
    return b"\x0c" + body + checksum(body)


def screen_record(pixels, depth):
    """pixels[y][x] as RGB565 values."""
    out = bytearray()
    if depth == 1:
        for x in range(384):
            for y in range(216):
                out += struct.pack(">H", pixels[y][x])
        head = b"28800G"
    else:
        def c3(p):
            return ((p >> 15) & 1) << 2 | ((p >> 10) & 1) << 1 | ((p >> 4) & 1)
        for x in range(0, 384, 2):
            for y in range(216):
                out.append(c3(pixels[y][x]) << 4 | c3(pixels[y][x + 1]))
        head = b"0A2003"
    body = head + bytes(out)
    return b"\x0d" + body + checksum(body)


def status_data(cursor=("off",), angle=0, insert=1, shift=0, colour=0, depth=1, last=b"", qr=b""):
    rec = bytearray(48)
    rec[0:4] = b"\x11\xff\x00\x30"
    if cursor[0] == "text":
        struct.pack_into(">HH", rec, 4, cursor[1] * 18, cursor[2] * 24)
        rec[8] = 22
    elif cursor[0] == "graphic":
        struct.pack_into(">HH", rec, 4, cursor[1], cursor[2])
        rec[8] = cursor[3] & 0xFF
    rec[9] = {0: 1, 1: 2, 2: 3}.get(angle, 0)  # SETUP byte 19: 0 Deg, 1 Rad, 2 Gra
    rec[10] = 0 if insert == 2 else 1
    rec[11], rec[12], rec[13] = shift == 1, shift == 4, shift == 132
    rec[17], rec[18] = shift == 8, shift == 136
    rec[46] = colour
    rec[47] = {0: 3, 1: 16}.get(depth, 0)
    data = bytes(rec)
    if len(last) + 4 <= 656:
        data += b"\x22\xff" + struct.pack(">H", len(last) + 5) + last + b"\x00"
    if qr and len(data) + len(qr) + 1 + 4 <= 704:
        data += b"\x33\xff" + struct.pack(">H", len(qr) + 5) + qr + b"\x00"
    return data


def write_png(path, rgb_rows):
    """rgb_rows[y] = bytes of width * 3."""
    h, w = len(rgb_rows), len(rgb_rows[0]) // 3

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(r) for r in rgb_rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def rgb_to_565(r, g, b):
    return (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)
