"""PNG files with the standard library alone: 8-bit greyscale, RGB and RGBA
images, not interlaced, read into rows of (r, g, b, a) tuples or of bytes.
The art and icon generators read their committed sources with it, the check
scripts the shots of the tools.
"""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 6: 4}  # colour type -> samples a pixel


class PngError(Exception):
    pass


def _chunks(data):
    pos = len(SIGNATURE)
    while pos + 8 <= len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length:
            raise PngError("chunk %r runs past the end" % kind)
        yield kind, body
        pos += 12 + length


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        if len(line) != stride:
            raise PngError("image data too short")
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up, corner = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                line[i] = (line[i] + _paeth(left, up, corner)) & 0xFF
            elif kind != 0:
                raise PngError("unknown filter %d" % kind)
        rows.append(line)
        prev = line
    return rows


def decode_raw(path):
    """(width, height, samples a pixel, data): the image data inflated but
    not unfiltered, each row its filter byte and then its bytes."""
    data = open(path, "rb").read()
    if not data.startswith(SIGNATURE):
        raise PngError("%s: not a PNG file" % path)
    header, idat = None, []
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
    if header is None:
        raise PngError("%s: no header" % path)
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace:
        raise PngError("%s: only 8-bit grey, RGB or RGBA, not interlaced" % path)
    return width, height, CHANNELS[colour], zlib.decompress(b"".join(idat))


def decode(path, rows=None):
    """(width, height, samples a pixel, rows): each row the unfiltered bytes;
    the first ROWS rows only when given."""
    width, height, n, raw = decode_raw(path)
    return width, height, n, _unfilter(raw, width, height if rows is None else min(rows, height), n)

def read(path):
    """(width, height, rows): each row a list of (r, g, b, a)."""
    width, height, n, rows = decode(path)
    out = []
    for line in rows:
        px = []
        for x in range(width):
            s = line[x * n:x * n + n]
            if n == 1:
                px.append((s[0], s[0], s[0], 255))
            elif n == 3:
                px.append((s[0], s[1], s[2], 255))
            else:
                px.append((s[0], s[1], s[2], s[3]))
        out.append(px)
    return width, height, out
