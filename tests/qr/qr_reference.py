"""Shared pieces of the QR checks: the independent encoder (python3-segno
from Debian), the help query's check value and the mask penalty of our
encoder, written out again here from their definitions."""
import subprocess
import sys


def import_segno():
    try:
        import segno
    except ImportError:
        # Debian's package lives beside the system interpreter.
        sys.path.append("/usr/lib/python3/dist-packages")
        import segno
    # segno 1.4.1 pads a whole zero byte when the bit stream already ends on
    # a codeword boundary; the standard pads only up to that boundary.
    def padding_to_boundary(buff, version, length):
        if length % 8:
            buff.extend([0] * (8 - length % 8))
    segno.encoder.write_padding_bits = padding_to_boundary
    return segno


HOST = "help.brenu.example"
SEED, ROT_LEFT, ROT_RIGHT = 0x2B7E, 3, 7
ADDRESS = "http://" + HOST + "/math/index.php?q="


def rotl(v, n):
    return ((v << n) | (v >> (16 - n))) & 0xFFFF


def rotr(v, n):
    return ((v >> n) | (v << (16 - n))) & 0xFFFF


def check_value(text):
    data = text.encode("ascii")
    if len(data) % 2:
        data += b"\0"
    h = SEED
    for i in range(0, len(data), 2):
        t = (data[i] | data[i + 1] << 8) ^ h
        h = ((rotl(t, ROT_LEFT) ^ rotr(t, ROT_RIGHT) ^ h) + t) & 0xFFFF
    return h


def query(mode, command):
    head = "I-00000000000+U-00000000+M-" + mode
    return ADDRESS + head + "%04X" % check_value(head) + command


def line_penalty(line):
    score, run = 0, 1
    for k in range(1, len(line) + 1):
        if k < len(line) and line[k] == line[k - 1]:
            run += 1
            continue
        if run >= 6:
            score += run - 2
        run = 1
    pattern = [1, 0, 1, 1, 1, 0, 1]
    for k in range(len(line) - 6):
        if list(line[k:k + 7]) != pattern:
            continue
        before = k == 0 or not line[k - 1]
        after = k + 7 == len(line) or not line[k + 7]
        if before and after:
            score += 40
    return score


def penalty(rows):
    size = len(rows)
    score = sum(line_penalty(r) for r in rows)
    score += sum(line_penalty([rows[r][c] for r in range(size)]) for c in range(size))
    for r in range(size - 1):
        for c in range(size - 1):
            if rows[r][c] == rows[r][c + 1] == rows[r + 1][c] == rows[r + 1][c + 1]:
                score += 3
    total = size * size
    light = total - sum(map(sum, rows))
    return score + 10 * (abs(20 * light - 10 * total) // total)




def segno_rows(text_bytes, segments, mask):
    """segno's version 8-L symbol of the given segments with the given mask,
    as rows of 0/1."""
    segno = import_segno()
    consts = segno.consts
    modes = {"numeric": consts.MODE_NUMERIC, "alnum": consts.MODE_ALPHANUMERIC, "byte": consts.MODE_BYTE,
             "kanji": consts.MODE_KANJI}
    parts, pos = [], 0
    for mode, count in segments:
        width = 2 * count if mode == "kanji" else count
        parts.append((bytes(text_bytes[pos:pos + width]), modes[mode]))
        pos += width
    qr = segno.make(parts, version=8, error="L", mask=mask, boost_error=False, micro=False)
    return [list(row) for row in qr.matrix]


def probe_qr(probe, text):
    """Runs `orvantis-probe qr` and returns (side, segments, mask, rows)."""
    out = subprocess.run([probe, "qr", text], capture_output=True, text=True, check=True).stdout.splitlines()
    side = int(out[0].split("->")[1])
    if side == 0:
        return 0, [], None, []
    segments = [(w.split(":")[0], int(w.split(":")[1])) for w in out[1].split()[1:]]
    mask = int(out[2].split()[1])
    rows = [[1 if ch == "#" else 0 for ch in line] for line in out[3:3 + side]]
    return side, segments, mask, rows
