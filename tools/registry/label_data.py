"""The function-key labels of the menu data beside what their keys do, for
label_sites.judge: every cell of the menu tables (the token's name, the
control code's name or the words of the menu it opens), the keys of the
SETUP items, of the statistics form's rows and of Picture Plot's setup
rows (the text of the choice the key sets). Read by regcheck.py."""
import glob
import os
import re

from cscan import split_args
from label_sites import action_words, number, text_words

MENU_TABLES = "tools/menu-tables/*.txt"
TOKEN_NAMES = "tools/expr/token_names.tsv"
FORM_ROWS = "tools/stat/row_kinds.tsv"
ENGLISH = "tools/messages/english.tsv"

# Token names written in two symbols where a label shows one.
_SYMBOL_NAMES = {"<>": "≠", ">=": "≥", "<=": "≤"}
# The form's value text of a row class by the value a key stores, as
# statapp/form/form_draw.cpp shows it (digit rows show the digit).
FORM_CHOICES = {"data": {1: "List", 0: "Variable"}, "onoff": {1: "On", 0: "Off"},
                "tail": {-1: "Left", 0: "Central", 1: "Right"}, "alt": {0: "≠", 1: "<", -1: ">"},
                "freq": {0: "1"}, "saveres": {0: "None"}}


def _lines(path):
    """(line number, text) of a file's lines, comments and blanks left out."""
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            if line.strip() and not line.startswith("#"):
                yield n, line.rstrip("\n")


def token_names(root):
    """{code: program-text name} of the tokens, {XX} bytes left out."""
    names = {}
    path = os.path.join(root, TOKEN_NAMES)
    if os.path.exists(path):
        for _, line in _lines(path):
            page, code, name = (line.split("\t") + ["", ""])[:3]
            if re.fullmatch(r"[0-9A-F]{2}", page) and re.fullmatch(r"[0-9A-F]{2}", code):
                names[int(page + code, 16) if page != "00" else int(code, 16)] = \
                    re.sub(r"\{[^}]*\}", " ", name).strip()
    return names


def message_texts(root, rows):
    """{message name: English text} of the named messages."""
    texts = {}
    path = os.path.join(root, ENGLISH)
    if os.path.exists(path):
        for _, line in _lines(path):
            m = re.match(r'(\d+)\t"(.*)"$', line)
            if m:
                texts[int(m.group(1))] = m.group(2)
    return {r.name: texts[r.first] for r in rows if not r.reserved and r.first in texts}


def _menu_blocks(path):
    """[(scope, {id: [(line, label, what)]}, base scope)] of a menu table;
    a file without `menu` lines is one block. Rows taken from another
    table (`ID from ...`) are read there."""
    blocks, rows, name = [], None, os.path.basename(path)
    for n, line in _lines(path):
        if line.startswith("menu "):
            w = line.split()
            rows = {}
            like = w[w.index("like") + 1] if "like" in w else None
            blocks.append(("%s %s %s" % (name, w[1], w[2]), rows,
                           "%s %s %s" % (name, w[1], like) if like else None))
            continue
        parts = line.split(" | ")
        if len(parts) != 7 or not parts[0].strip().isdigit():
            continue
        if rows is None:
            rows = {}
            blocks.append((name, rows, None))
        cells = []
        for cell in parts[1:]:
            words = cell.strip().lstrip("?").split()
            cells.append((n, int(words[0]), words[-1]) if len(words) >= 2 and words[0].isdigit() else None)
        rows[int(parts[0])] = cells
    return blocks


def menu_records(root, texts):
    """Records of every menu-table cell, a row its scope: a token (its
    name), a control code (its name) or a menu opened (the words of its
    labels and of what its keys do); the page key and codes the registry
    does not name are left out."""
    tokens = token_names(root)
    records = []
    for path in sorted(glob.glob(os.path.join(root, MENU_TABLES))):
        rel = os.path.relpath(path, root)
        blocks = _menu_blocks(path)
        by_scope = {scope: rows for scope, rows, _ in blocks}
        for scope, rows, base in blocks:
            def does(what):
                """(value, words) of a cell's action other than a menu's."""
                if what.startswith("[KEY_"):
                    return what[1:-1], action_words(what[1:-1])
                if what.lower().startswith("0x") and int(what, 16) in tokens:
                    # Its words, its symbols' and the name whole: "tCD(" is tcd.
                    name = tokens[int(what, 16)]
                    whole = re.sub(r"[^A-Za-z0-9]", "", name).lower()
                    words = action_words(name.replace(" ", "_")) | text_words(_SYMBOL_NAMES.get(name, name))
                    return "%s (%s)" % (name, what), words | ({whole} if whole else set())
                return None, set()

            def menu_words(mid):
                """The words of a menu's labels and of what its keys do."""
                got = [c for c in rows.get(mid) or by_scope.get(base, {}).get(mid) or [] if c]
                return set().union(*[text_words(texts.get(c[1], "")) | does(c[2])[1] for c in got])

            for mid, cells in rows.items():
                for cell in cells:
                    if not cell or cell[1] not in texts:
                        continue
                    line, label, what = cell
                    if what.startswith(">"):
                        value, words = "menu %s" % what[1:], menu_words(int(what[1:]))
                    else:
                        value, words = does(what)
                    if words:
                        records.append(("%s:%d" % (rel, line), str(label), texts[label], value, words,
                                        "%s row %d" % (scope, mid)))
    return records


def form_records(root, texts):
    """Records of the statistics form's row keys: a key that stores a
    value beside the text the row then shows, others beside their action."""
    records = []
    path = os.path.join(root, FORM_ROWS)
    if not os.path.exists(path):
        return records
    rel = os.path.relpath(path, root)
    for n, line in _lines(path):
        cols = line.split("\t")
        if len(cols) != 6 or not cols[0].isdigit():
            continue
        for key in cols[5].split():
            m = re.fullmatch(r"(\d+):(\w+?)(-?\d+)?!?", key)
            if not m or int(m.group(1)) not in texts:
                continue
            label, action, stored = int(m.group(1)), m.group(2), m.group(3)
            if action == "set" and stored is not None:
                shown = str(stored) if cols[2] == "digit" else FORM_CHOICES.get(cols[2], {}).get(int(stored))
                if shown is None:
                    continue
                value, words = '"%s"' % shown, text_words(shown)
            else:
                value, words = action, action_words(action)
            if words:
                records.append(("%s:%d" % (rel, n), str(label), texts[label], value, words,
                                "%s kind %s" % (rel, cols[0]), action == "set"))
    return records


def _table(src, name):
    """(offset, text) of the top-level entries of the array `name`'s
    initializer in `src`, or []."""
    m = re.search(r"\b%s\s*\[[^\]]*\]\s*=\s*\{" % name, src) if name in src else None
    got = split_args(src, m.end() - 1) if m else None
    return [(o, t) for o, t in got[0] if t.strip()] if got else []


def _fields(text):
    """The top-level fields of a brace record's text."""
    start = text.index("{")
    got = split_args(text, start)
    return [t.strip() for _, t in got[0]] if got else []


def _choices(text):
    """{value: message name} of a `{{0, MSG_X}, ...}` field."""
    return {int(v): msg for v, msg in re.findall(r"\{\s*(-?\d+)\s*,\s*(MSG_\w+)\s*\}", text)}


def setup_records(sources, texts, label_numbers, messages):
    """Records of the SETUP items' keys: each key beside the message of the
    value its option code stores (codes handled on their own left out)."""
    records = []
    for path, src in sorted(sources.items()):
        items = _table(src, "kSetupItems")
        values = [number(t) for _, t in _table(src, "kSetupOptionValues")]
        for offset, entry in items:
            fields = _fields(entry)
            if len(fields) < 7:
                continue
            choices = _choices(fields[4])
            for k in re.finditer(r"\{\s*(\d+)\s*,\s*(\w+)\s*\}", fields[6]):
                option, label = int(k.group(1)), k.group(2)
                n = label_numbers.get(label, number(label))
                stored = values[option] if option < len(values) else None
                message = choices.get(stored)
                if n in texts and message in messages and text_words(messages[message]):
                    where = "%s:%d" % (path, src.count("\n", 0, offset) + 1)
                    records.append((where, label, texts[n], "%s \"%s\"" % (message, messages[message]),
                                    text_words(messages[message]), "%s %s" % (path, fields[0]), True))
    return records


def pplot_records(sources, texts, label_numbers, messages):
    """Records of Picture Plot's setup row keys: key value v stores the
    byte v - 1 (or v, for the rows whose value stands as it is), each
    beside that byte's value message."""
    values = next((t for t in (_table(src, "kPplotRowValues") for src in sources.values()) if t), [])
    records = []
    for path, src in sorted(sources.items()):
        records += _pplot_keys(path, src, values, texts, label_numbers, messages)
    return records


def _pplot_keys(path, src, values, texts, label_numbers, messages):
    records = []
    for row, ((offset, entry), (_, value_entry)) in enumerate(zip(_table(src, "kPictSetupRows"), values)):
        choices = _choices(value_entry)
        for k in re.finditer(r"\bkey\(\s*(\w+)\s*,\s*(\d+)\s*\)", entry):
            label, v = k.group(1), int(k.group(2))
            n = label_numbers.get(label, number(label))
            message = choices.get(v - 1, choices.get(v))
            if n in texts and message in messages and text_words(messages[message]):
                where = "%s:%d" % (path, src.count("\n", 0, offset + k.start()) + 1)
                records.append((where, label, texts[n], "%s \"%s\"" % (message, messages[message]),
                                text_words(messages[message]), "%s row %d" % (path, row), True))
    return records


def records(root, sources, label_rows, message_rows, texts):
    """All the records of the menu data."""
    numbers = {r.name: r.first for r in label_rows if not r.reserved}
    messages = message_texts(root, message_rows)
    return (menu_records(root, texts) + form_records(root, texts) +
            setup_records(sources, texts, numbers, messages) + pplot_records(sources, texts, numbers, messages))
