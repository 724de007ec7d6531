#!/usr/bin/env python3
"""Noterra from outside: the main menu's Noterra record keeps the work state
in NOTRWORK.tmp and gives it back; a document file written by the probe's
calls holds the listed folders in file order, reads back into main memory,
and is refused when damaged, without a change."""
import os
import struct
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import orvcheck  # noqa: E402
from orvcheck import check, failures  # noqa: E402

HEADLESS, PROBE = sys.argv[1], sys.argv[2]
STORAGE = os.path.join("Brenu", "Sample Tavrox")
LIST = ('var_create_item 5 "1LIST1" 28 "{00}{00}{00}{00}{00}{00}{00}{00}{01}{00}{00}{00}{05}{00}{00}{00}'
        '{10}{01}{20}{00}{00}{00}{00}{00}{00}{00}{00}{00}"')


def headless(docs, keys, shot=None):
    args = [HEADLESS, "--documents", docs, "--clock", "virtual", "--timeout", "60", "--keys", keys]
    if shot:
        args += ["--shot", shot]
    return orvcheck.run(args, timeout=120).returncode


def probe(docs, image, *calls):
    r = orvcheck.run([PROBE, "scene", "popup", "--documents", docs, "--clock", "virtual", "--image", image]
                     + list(calls), timeout=120)
    return r.stdout.decode()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def regions(image):
    """Folder name -> (region bytes, count and flags) of a main-memory image."""
    out = {}
    for i in range(1, 148):
        e = 2608 - 16 * i
        name = image[e:e + 8].rstrip(b"\0")
        if not name:
            continue
        table = struct.unpack_from("<I", image, e + 8)[0]
        end = struct.unpack_from("<I", image, 0 if i == 1 else 2608 - 16 * (i - 1) + 8)[0]
        out[name] = (image[table:end], image[e + 12:e + 16])
    return out


with tempfile.TemporaryDirectory() as tmp:
    def docs(name):
        return os.path.join(tmp, name)

    def work(name):
        return read(os.path.join(docs(name), STORAGE, "NOTRWORK.tmp"))

    # Entering Noterra keeps main memory, formatted and without the top block.
    check(headless(docs("enter"), "MENU 3") == 0, "MENU 3 runs")
    w = work("enter")
    used = struct.unpack_from("<I", w, 32)[0]
    check(w[:32] == b"InNotrMode" + bytes(22), "marker InNotrMode: %r" % w[:32])
    check(struct.unpack_from("<II", w, 40) == (64048, 64048), "image without the top block")
    check(w[32 + 2576:32 + 2580] == b"main" and w[32 + 976:32 + 981] == b"@NOTR", "a formatted image")
    check(len(w) >= 32 + used + 84, "image and state records: %d bytes" % len(w))

    # Leaving it gives the screen the menu launch would have shown anyway.
    shots = [os.path.join(tmp, "left.png"), os.path.join(tmp, "direct.png")]
    check(headless(docs("left"), "MENU 3 EXIT FD", shots[0]) == 0, "MENU 3 EXIT FD runs")
    check(work("left")[:10] == b"NormalMode", "marker NormalMode after the leave")
    headless(docs("direct"), "MENU FD", shots[1])
    left, direct = orvcheck.read_png(shots[0])[2], orvcheck.read_png(shots[1])[2]
    check(left[24:216] == direct[24:216], "work area as after MENU FD")

    # '3' again: released and entered anew on the same image.
    headless(docs("again"), "MENU 3 EXIT 3")
    w2 = work("again")
    check(w2[:10] == b"InNotrMode" and w2[32:32 + used] == w[32:32 + used], "entered again on the same image")

    # A document of two folders.
    d = docs("doc")
    m1, m2 = os.path.join(tmp, "m1"), os.path.join(tmp, "m2")
    out = probe(d, m1, "var_reset_all", "setup_reset", "kern_notr_enter", 'mm_create_folder "ZZ"',
                'var_create_in_folder "ZZ" "B" 12 "123456789ABC"', 'var_create_in_folder "main" "A" 8 "ABCDEFGH"',
                LIST, 'sfile_save_notr_document "\\\\fls0\\DOC.g3e" 0x4000 "" 0')
    check("sfile_save_notr_document -> 0" in out, "document saved: %s" % out)
    doc = read(os.path.join(d, STORAGE, "DOC.g3e"))
    header = bytes(255 - b for b in doc[:32])
    total, state, folders, version = struct.unpack(">IIHH", doc[32:44])
    check(header[:8] == b"DOROvovo" and header[8] == 0x49 and header[10:12] == b"\x10\x00", "document header")
    check(struct.unpack(">I", header[16:20])[0] == len(doc) == total, "length = file size = T")
    check((version, doc[44:46], doc[46:48], folders) == (0x400, b"\x02\x96", b"\x22\x11", 2), "pack header")
    image, at, names = read(m1), 48 + state, []
    for _ in range(folders):
        name = doc[at:at + 8].rstrip(b"\0")
        count, size = struct.unpack(">HI", doc[at + 10:at + 16])
        region = bytearray(doc[at + 16:at + 16 + size])
        for k in range(count):
            e = 20 * k
            for o in (8, 12):
                region[e + o:e + o + 4] = region[e + o:e + o + 4][::-1]
            if region[e:e + 8].rstrip(b"\0") == b"1LIST1":
                item = struct.unpack_from("<I", region, e + 8)[0]
                check(region[item + 8:item + 10] == b"\x00\x01", "list count big-endian")
                region[item + 8:item + 10] = region[item + 8:item + 10][::-1]
                region[item + 12:item + 16] = region[item + 12:item + 16][::-1]
        check(bytes(region) == regions(image)[name][0], "region of %r in file order" % name)
        names.append(name)
        at += 16 + size
    check(names == [b"ZZ", b"main"] and at == total, "folders ZZ, main: %r" % names)

    reload = ("var_reset_all", "setup_reset", "kern_notr_enter", "var_app_folder_reset 0x4000")
    out = probe(d, m2, *reload, 'sfile_unpack "\\\\fls0\\DOC.g3e" 0x4000 1')
    check("sfile_unpack -> 0" in out, "document loaded: %s" % out)
    for name in (b"ZZ", b"main"):
        check(regions(read(m2))[name] == regions(image)[name], "%r back as it was" % name)

    # An earlier model's name, and damaged documents.
    out = probe(d, os.path.join(tmp, "m3"), "var_reset_all", "kern_notr_enter", LIST,
                'sfile_save_notr_document "\\\\fls0\\OLD.g2e" 0x4000 "" 0')
    check(read(os.path.join(d, STORAGE, "OLD.g2e"))[42:48] == b"\x02\x00Pakc", "version 0x0200 and Pakc")
    cut = bytearray(doc[:-8])
    cut[16:20] = bytes(255 - b for b in struct.pack(">I", len(cut)))
    cases = {"V5": doc[:42] + b"\x05" + doc[43:], "T48": doc[:8] + bytes([0xFF - 0x48]) + doc[9:], "CUT": bytes(cut)}
    untouched = os.path.join(tmp, "untouched")
    probe(d, untouched, *reload)
    for name, data in cases.items():
        with open(os.path.join(d, STORAGE, name + ".g3e"), "wb") as f:
            f.write(data)
        m = os.path.join(tmp, "m_" + name)
        out = probe(d, m, *reload, 'sfile_unpack "\\\\fls0\\%s.g3e" 0x4000 1' % name)
        want = 36 if name == "V5" else 43
        check("sfile_unpack -> %d" % want in out, "%s refused with %d: %s" % (name, want, out))
        if name == "CUT":
            check(read(m) == read(untouched), "a cut document changes nothing")

print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
