"""Reads strip documents out of a main-memory image written by
`orvantis-probe scene notr ... --image OUT`: folder entries at 256 + 16i,
20-byte item entries, item data at their offsets from the folder's item table."""
import struct

ITEMS_START = 2608
FOLDER_COUNT = 147


def _name(raw):
    return raw.split(b"\0")[0].rstrip(b" ").decode("latin-1")


def items(image):
    """{(folder, item): bytes} of every item in the image."""
    out = {}
    for i in range(FOLDER_COUNT):
        entry = 256 + 16 * i
        folder = _name(image[entry:entry + 8])
        if not folder:
            continue
        table, count = struct.unpack_from("<IH", image, entry + 8)
        for k in range(count):
            e = table + 20 * k
            name = _name(image[e:e + 8])
            data, size = struct.unpack_from("<II", image, e + 8)
            out[(folder, name)] = image[table + data:table + data + size]
    return out


def item(path, folder, name):
    with open(path, "rb") as f:
        return items(f.read()).get((folder, name))


def strips(doc):
    """(count, [(kind, offset, data)], end word) of a document item."""
    count = struct.unpack_from("<i", doc, 0)[0]
    words = [struct.unpack_from("<I", doc, 4 + 4 * i)[0] for i in range(count)]
    end = struct.unpack_from("<I", doc, 4 + 4 * count)[0]
    out = []
    for i, w in enumerate(words):
        at = w & 0xFFFFFF
        nxt = (words[i + 1] & 0xFFFFFF) if i + 1 < count else len(doc)
        out.append((w >> 24, at, doc[at:nxt]))
    return count, out, end
