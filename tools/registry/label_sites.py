"""Where the firmware's sources take a function-key label number: the label
field of an FkeyEntry record (a brace record whose action is an FKEY_
name, or any record of an FkeyEntry or FkeyMenu initializer), the label
argument of a helper that makes such a record, a comparison with an
entry's label, and the calls that draw a label. Read by regcheck.py."""
import re

import cpp_literal
from cscan import calls, split_args

# The calls that take a label number, and which argument.
LABEL_CALLS = {"msg_fkey_label": 0, "kglue_fkey_label": 0, "test_label_image": 1}
# A record {label, action, value}; its action an FKEY_ name or a number.
_RECORD = re.compile(r"\{\s*([^{},;]+?)\s*,\s*(FKEY_[A-Z]+|-?\d+)\s*,\s*([^{};]+?)\s*\}")
# Initializers that hold records whatever their action's spelling.
_INITIALIZER = re.compile(r"\b(?:FkeyEntry|FkeyMenu)\b(?:\s*[&*]?\s*[A-Za-z_][\w]*\s*(?:\[[^\]]*\]\s*)*=)?\s*\{")
_ENTRY_SET = re.compile(r"\bentry\s*\[[^\]]*\]\s*=\s*(?:FkeyEntry\s*)?\{")
# A helper `FkeyEntry name(type label, ...)` that makes a record of its label.
_HELPER = re.compile(r"\bFkeyEntry\s+([a-z_]\w*)\s*\(\s*[\w:]+\s+label\b")
_COMPARED = re.compile(r"\.label\s*[!=]=\s*([\w:]+)|\b([\w:]+)\s*[!=]=\s*[\w.>\[\]-]*\.label\b")
# A constant: `NAME = number` in a constexpr or enum list, or a #define.
CONSTANT = re.compile(r"(?:#define\s+|\b)([A-Za-z_]\w*)(?:\s*=\s*|\s+)(0[xX][0-9A-Fa-f]+|\d+)\b(?!\s*[.\w(])")


def records(src):
    """(offset, label text) of the records of FkeyEntry initializers and
    of every brace record whose action is an FKEY_ name."""
    seen = set()
    for m in _RECORD.finditer(src):
        if m.group(2).startswith("FKEY_"):
            seen.add(m.start(1))
            yield m.start(1), m.group(1)
    for pattern in (_INITIALIZER, _ENTRY_SET):
        for m in pattern.finditer(src):
            got = split_args(src, m.end() - 1)
            end = got[1] if got else m.end()
            for r in _RECORD.finditer(src, m.end() - 1, end):
                if r.start(1) not in seen:
                    seen.add(r.start(1))
                    yield r.start(1), r.group(1)


def helpers(src):
    """The names of the record-making helpers `src` defines."""
    return set(_HELPER.findall(src))


def sites(src, helper_names=()):
    """(offset, text, what) of each place in `src` that takes a label."""
    for offset, text in records(src):
        yield offset, text, "function-key label"
    names = dict(LABEL_CALLS)
    names.update({h: 0 for h in set(helper_names) | helpers(src)})
    for name, args, _ in calls(src, names):
        if names[name] < len(args):
            offset, text = args[names[name]]
            yield offset + len(text) - len(text.lstrip()), text.strip(), "%s label" % name
    for m in _COMPARED.finditer(src):
        group = 1 if m.group(1) else 2
        yield m.start(group), m.group(group), "comparison with a label"


def number(text):
    """The value of a literal (decimal or hexadecimal, maybe cast), or None."""
    m = re.fullmatch(r"(?:static_cast<\w+>\()?\s*(-?)(0[xX][0-9A-Fa-f]+|\d+)\s*\)?", text.strip())
    value = cpp_literal.read(m.group(2)) if m else None
    return -value if value is not None and m.group(1) else value


def identifiers(text):
    """The identifiers of an expression but member names and casts' types."""
    text = re.sub(r"static_cast<[^>]*>", "", text)
    return [m.group(1) for m in re.finditer(r"(?<![.>\w])([A-Za-z_]\w*)\b(?!\s*\()", text)]


def constants(src, is_constant):
    """{name: value} of the numbered constants `src` defines, hexadecimal
    ones too; `is_constant(src, offset)` tells a constant from a variable."""
    found = {m.group(1): cpp_literal.read(m.group(2)) for m in CONSTANT.finditer(src) if is_constant(src, m.start())}
    return {name: value for name, value in found.items() if value is not None}


def check(sources, prefix, rows, complete, registry_file, is_constant):
    """The faults of the label sites in `sources` ({path: stripped text}):
    a bare number where the registry names it (or, the space complete, any
    bare number but 0, no label, and negative ones, a user's bitmap), and a
    constant other than a registry name standing for a named label."""
    numbered = {n: r for r in rows if not r.reserved for n in range(r.first, r.last + 1)}
    defined = {path: constants(src, is_constant) for path, src in sources.items()}
    tree = {}
    for found in defined.values():
        for ident, n in found.items():
            tree.setdefault(ident, set()).add(n)
    faults = []
    for path, src in sorted(sources.items()):
        for offset, text, what in sites(src):
            where = "%s:%d" % (path, src.count("\n", 0, offset) + 1)
            n = number(text)
            if n is not None:
                if n in numbered:
                    r = numbered[n]
                    faults.append((where, "%s %s %s %s" % (what, text, "is" if r.first == n else "lies in", r.name)))
                elif complete and n > 0:
                    faults.append((where, "%s %s has no name in %s" % (what, text, registry_file)))
                continue
            for ident in identifiers(text):
                if ident.startswith(prefix):
                    continue
                values = {defined[path][ident]} if ident in defined[path] else tree.get(ident, set())
                for v in sorted(values):
                    if v in numbered and numbered[v].first == v:
                        faults.append((where, "%s %s is a local constant (= %d) where %s names it" %
                                       (what, ident, v, numbered[v].name)))
    return faults


# The action beside a label: a record {label, FKEY_..., NAME} whose value
# is a named code, token or menu.
_ACTION_RECORD = re.compile(r"\{\s*([^{},;]+?)\s*,\s*(FKEY_[A-Z]+)\s*,\s*([A-Za-z_]\w*)\s*\}")
# What a label's symbols stand for.
SYMBOL_WORDS = {">": "greater", "<": "less", "≠": "not equal", "=": "equal", "≥": "greater equal",
                "≤": "less equal", "↑": "up", "↓": "down",
                "←": "left", "→": "right", "↔": "swap", "⇔": "swap", "∫": "integral",
                "Σ": "sigma", "σ": "sigma"}
# Words of an action's name that say how it comes, not what it does.
_PLUMBING = {"k", "code", "key", "catkey", "token", "menu", "action", "act", "fkey", "value"}


def label_texts(path):
    """{label number: text} of a label table (tools/labels/labels.tsv)."""
    texts = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r'(\d+)\t\w+\t"(.*)"', line)
            if m:
                texts[int(m.group(1))] = m.group(2)
    return texts


def text_words(text):
    """The lower-case words of a label's text, its symbols named; a
    calculator byte written {XX} is a symbol without a name."""
    text = re.sub(r"\{[0-9A-Fa-f]{2}\}", " ", text)
    text = re.sub(r"(?<=\w)→(?=\w)", " to ", text)  # Lst→Mat: a conversion, not a direction
    # Its letters together too: "R-Y" abbreviates RightYmin.
    whole = "".join(re.findall(r"[A-Za-z0-9]", text)).lower()
    text = "".join(" %s " % SYMBOL_WORDS[c] if c in SYMBOL_WORDS else c if c.isalnum() else " " for c in text)
    words = {w.lower() for w in re.findall(r"[A-Za-z]+[0-9]*", text)}
    return words | {whole} if len(words) > 1 and re.match(r"[a-z]", whole) else words


def action_words(name):
    """The words of an action's name (kCodeDraw, KEY_EXAM_LOCKED) that say
    what it does."""
    name = re.sub(r"^k(?=[A-Z])", "", name).replace("_", " ")
    return {w.lower() for w in re.findall(r"[A-Z]+[0-9]*(?![a-z])|[A-Z]?[a-z]+[0-9]*", name)} - _PLUMBING


def names_action(label, action, strict=False):
    """Whether label words name an action's words: a word alike, one
    starting the other, or an abbreviation (its letters in order).
    `strict` (another record's action) takes no abbreviation, and a word
    of one letter names only a word alike."""
    def abbreviates(short, word):
        letters = iter(word)
        return not strict and len(short) >= 2 and all(c in letters for c in short)

    def starts(word, start):
        return (len(start) >= 2 or not strict) and word.startswith(start)
    return any(a == w or starts(a, w) or starts(w, a) or abbreviates(w, a) for a in action for w in label)


def judge(records):
    """The faults of records (where, label, text, value, words, scope[,
    reads]): a label of symbols alone whose symbols do not name its action,
    a label naming the action of another record of its scope and not its
    own, and with `reads` (a key that sets a choice) any label with words
    that do not name its choice."""
    faults = []
    for where, label, text, value, words, scope, *reads in records:
        said = text_words(text)
        if not said or names_action(said, words):
            continue
        others = sorted({r[3] for r in records
                         if r[5] == scope and r[3] != value and names_action(said, r[4], strict=True)})
        if others or not re.search(r"[A-Za-z0-9]", text):
            faults.append((where, "function-key label %s \"%s\" names %s, not the %s it delivers" %
                           (label, text, " or ".join(others) or "another action", value)))
        elif any(reads):
            faults.append((where, "function-key label %s \"%s\" does not read the %s it sets" % (label, text, value)))
    return faults


def action_faults(sources, rows, texts):
    """The records of `sources` whose label's text names another action
    than the one they deliver (judge's rule, a source the scope). (where,
    fault) pairs."""
    numbers = {r.name: r.first for r in rows if not r.reserved}
    records = []
    for path, src in sorted(sources.items()):
        for m in _ACTION_RECORD.finditer(src):
            label, value = m.group(1).strip(), m.group(3)
            n = numbers.get(label, number(label))
            if n in texts and action_words(value):
                records.append(("%s:%d" % (path, src.count("\n", 0, m.start(1)) + 1), label, texts[n], value,
                                action_words(value), path))
    return judge(records)
