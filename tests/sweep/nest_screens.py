"""The shared screens the nesting sweep opens over each other, read from the
code's own lists, so that a new one joins the sweep without a line here:

- the key reader's hooks (`struct KeyHooks`): each opened by the key whose
  code the reader tests before it calls the hook, found by name in the key
  registry and then on the keyboard map (a code the reader queues after
  another key is opened by that key);
- the entries of the test menu and of its font menu: the keys of their
  key switches (`case '1':`), typed as the keyboard map types them;
- the screens that take the keys over (functions calling
  `key_takeover_save` or taking it as a pointer, or calling or naming a
  pointer, table or macro a file keeps it in) and the functions that open
  a function-key level named in a file of those: each function names its line of SCREENS in
  TAKEOVERS (their keys come from that line), so a second such screen in a
  file that has one is found too; a function TAKEOVERS does not name fails
  the sweep, named with its file, as does a stale line.

What the sweep knows of a screen it opens (a trace line it draws at each
key, the keys that leave it and move it) is in SCREENS; a screen the lists
find and SCREENS does not name joins with defaults (left by EXIT once per
screen it was opened through, moved by DOWN when that moves it, known by
the first line its opening draws that the screen below never drew). A line of SCREENS that no list finds
stays only with its reason (TABLE_ONLY); a hook that opens no screen on
its own key names its reason (HOOKS_LEFT); anything else fails the sweep.
"""
import collections
import functools
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "registry"))
from cscan import strip_code  # noqa: E402
from registry import read  # noqa: E402
from wrappers import definitions  # noqa: E402

Screen = collections.namedtuple("Screen", "name open leave mark move everywhere source")

# The mark of a screen that draws no text: known by the pixels its opening
# changes, and as an outer by its pixels given back once the inner is left.
PIXELS = "<pixels>"

# Shared screen: (keys that open it, keys that leave it back to where it
# opened, a pattern of a trace line it draws at opening and again at each
# key it takes, or None for the first line its opening draws; keys that
# move it: its cursor, page or value, None for DOWN where that moves it).
# Screens reached through others (the test menu's screens, Character
# Select from Font Comparison's CHAR, a CATALOG opened over Font Comparison
# and moved to another list) are left back to the first.
SCREENS = {
    "testmenu": ("TEST", "EXIT", r'"----- TEST MODE -----"', ""),  # no cursor: its digits open screens
    "varmgr": ("TEST 1", "EXIT EXIT", r'"Folder     Size   val"', "DOWN"),
    "fontmenu": ("TEST 2", "EXIT EXIT", r'"\[2\]:Mini Chara Code"', "DOWN"),
    "fontcmp": ("TEST 2 7", "EXIT EXIT EXIT", r'" < Font Comparison > "', "DOWN"),
    "charsel": ("TEST 2 7 F6", "EXIT EXIT EXIT EXIT", r'large "Character Select"', "RIGHT"),
    "stack": ("TEST 5", "EXIT EXIT", r'"\[STACK/HEAP REMAIN\]"', ""),  # one still page
    "filltool": ("TEST 4", "EXIT EXIT", r'"\*MEM Unused:', "RIGHT"),
    "catalog": ("SHIFT 4", "EXIT", r'large "Catalog"', "DOWN"),
    "catalog-list": ("TEST 2 7 SHIFT 4 F6 4", "AC EXIT EXIT EXIT", r'x=0 y=24 large "Graph"', "DOWN"),
    # The CATALOG's help symbol (F2), opened through Font Comparison so that
    # it opens over itself and over a CATALOG; it draws no text, so it is
    # known by its pixels; its keys change the brightness, not the screen.
    "helpqr": ("TEST 2 7 SHIFT 4 F2", "EXIT EXIT EXIT EXIT EXIT", PIXELS, ""),
    "setup": ("SHIFT MENU", "EXIT", r'x=198 y=\d+ large ":"', "DOWN"),
    "setup-prompt": ("SHIFT MENU DOWN DOWN DOWN DOWN F1", "EXIT EXIT", r'"    Fix\[0~9\]:"', "5"),
    "vwindow": ("SHIFT F3", "EXIT", r'large "Xmin  :"', "DOWN"),
    # The font tours show each of the seven pages in two halves, one a key
    # (EXIT among them), and then return to the font menu.
    "charcode": ("TEST 2 1", " ".join(["EXIT"] * 16), None, None),
    "minichara": ("TEST 2 2", " ".join(["EXIT"] * 16), None, None),
    "miniminichara": ("TEST 2 3", " ".join(["EXIT"] * 16), None, None),
}

# Screens of a test menu's menu walked over every state all the same, with
# the reason (the others over the full states' own screens, TEST_MENUS).
EVERY_STATE = {
    "fontcmp": "Font Comparison leads to Character Select and to a CATALOG over a CATALOG",
}

# Lines of SCREENS no code list finds, with the reason each stays.
TABLE_ONLY = {
    "catalog-list": "a CATALOG over a CATALOG: the CATALOG turns its own key off, so only Font Comparison's "
    "SHIFT 4 opens a second one; moved to another list so that its state differs from the first's",
    "setup": "each application opens the SETUP screen itself on SHIFT MENU (no kernel list holds it; the font "
    "menu's entry 5 opens it through the test menu)",
    "setup-prompt": "a value prompt inside SETUP: a popup of the SETUP screen, no entry of its own",
    "vwindow": "the V-Window of the list editor and the statistics forms, opened by the SHIFT function-key menu "
    "(no kernel list holds it)",
}

# The screens that take the keys over, or open a level of the function keys
# one of those opens: function (path:function where two files share the
# name) -> its line of SCREENS.
TAKEOVERS = {
    "save_state": "catalog",
    "catalog_char_select": "charsel",
    "take_keys": "helpqr",
}
TAKEOVER_CALL = "key_takeover_save"
TAKEOVER_HOME = "firmware/kernel/fkey_bar/"

# Hooks of the key reader that open no shared screen of their own on a
# key, with the reason.
HOOKS_LEFT = {
    "test_mode_gate": "a gate, no screen: it lets ALPHA-lock EXE through to the test menu, which is walked by "
    "its own key (testmenu)",
    "popup_stack_guard": "the examination mode's notice only: the scenes run outside the examination mode",
    "exam_elapsed_popup": "the examination mode's elapsed time only: the scenes run outside the examination mode",
    "var_addin_list": "the fill tool, walked as the test menu's entry 4 (filltool); its hidden key sequence "
    "leaves SHIFT on by design, so the outer's next key is another key",
}

# Menus of the test screens whose entries are shared screens: (keys that
# open the menu, source of its key switch, EXITs from an entry back to
# where the test menu opened, whether an entry is walked over every state
# and shared screen, or only over the scene's own screen in the full states
# (FULL_MATRIX of the sweep): the font menu's screens are many, and keep
# nothing of the screen below, which the test menu saves for all of them).
TEST_MENUS = [
    ("TEST", "firmware/testmenu/entry/test_menu.cpp", 2, True),
    ("TEST 2", "firmware/testmenu/fonts/font_lang_menu.cpp", 3, False),
]

KEY_HOOKS = "firmware/kernel/keys/key_hooks.h"
KEY_READER = "firmware/kernel/keys/key_read.cpp"
KEY_CODES = "tools/registry/codes.tsv"
KEYBOARD = "firmware/kernel/keys/key_layout.def"
KEY_NAMES = "host/headless/driver/key_names.cpp"


def source(path):
    return open(os.path.join(ROOT, path), encoding="utf-8").read()


def key_codes():
    """{KEY_NAME: number} of the key registry."""
    return {r.name: r.first for r in read(os.path.join(ROOT, KEY_CODES))[0]}


def c_number(text):
    text = text.strip()
    if text.startswith("'"):
        return ord(text[1])
    return int(text, 0)


def keyboard():
    """({control code: keys}, {character code: keys}) as the probe types
    them: a key alone first, then after SHIFT, then after ALPHA."""
    names = {(int(c), int(r)): n for n, c, r in re.findall(r'\{"(\w+)",\s*(\d+),\s*(\d+)\}', source(KEY_NAMES))}
    rows = []
    for inner in re.findall(r"^KEY_ROW\((.*)\)", source(KEYBOARD), re.M):
        cells = re.findall(r"'.'|\w+", inner.split("//")[0])
        name = names.get((int(cells[1]), int(cells[0])))
        if name:
            rows.append((name, [c_number(c) for c in cells[3:9]]))
    controls, chars = {}, {}
    for layer, prefix in enumerate(("", "SHIFT ", "ALPHA ")):
        for name, codes in rows:
            if codes[layer]:
                chars.setdefault(codes[layer], prefix + name)
            if codes[3 + layer]:
                controls.setdefault(codes[3 + layer], prefix + name)
    return controls, chars


def hook_keys():
    """{hook: keys that open it, or None} for each member of the key
    reader's hooks: the code the reader tests on the lines just before the
    call, or the key after which the reader queues that code."""
    members = re.findall(r"\(\*(\w+)\)\(", re.search(r"struct KeyHooks \{(.*?)\};", source(KEY_HOOKS), re.S).group(1))
    lines = source(KEY_READER).splitlines()
    codes = key_codes()
    controls, _ = keyboard()

    def tested_before(i):
        for j in range(i, max(i - 5, -1), -1):
            found = re.findall(r"code == (KEY_\w+)", lines[j])
            if found:
                return found[-1]
        return None

    def keys_of(name):
        if name in codes and codes[name] in controls:
            return controls[codes[name]]
        for i, line in enumerate(lines):
            if re.search(r"key_push_code\(%s\b" % name, line):
                before = tested_before(i)
                if before and before != name:
                    return keys_of(before)
        return None

    out = {}
    for m in members:
        calls = [i for i, line in enumerate(lines) if re.search(r"g_key_hooks\.%s\(" % m, line)]
        found = [keys_of(c) for c in (tested_before(i) for i in calls) if c]
        out[m] = next((k for k in found if k), None)
    return out


def menu_keys(path):
    """The keys of a test menu's key switch, typed as the keyboard types
    their characters."""
    _, chars = keyboard()
    return [chars.get(ord(k)) for k in re.findall(r"case '(\w)':", source(path))]


def firmware_sources():
    """{path: text} of the firmware's C++ sources and headers."""
    out = {}
    for top, _, files in os.walk(os.path.join(ROOT, "firmware")):
        for f in files:
            if f.endswith((".cpp", ".h")):
                path = os.path.relpath(os.path.join(top, f), ROOT).replace(os.sep, "/")
                out[path] = source(path)
    return out


@functools.lru_cache(maxsize=None)
def _stripped(text):
    return strip_code(text)


# What a name taken without its call is kept in at file scope: a pointer
# (`(*const kSave)(..) = key_takeover_save`), a table or variable of them,
# and a macro whose body names it.
_HOLDER = re.compile(r"\(\s*\*\s*(?:const\s+)?([A-Za-z_]\w*)\s*\)|([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)*(?:=|\{)")
_MACRO = re.compile(r"^[ \t]*#[ \t]*define[ \t]+([A-Za-z_]\w*)")


def _holder(text, at):
    """The macro or file-scope variable the name at offset AT of TEXT is
    kept in, or None."""
    line = text.rfind("\n", 0, at) + 1
    while line > 1 and text[:line - 1].rstrip(" \t").endswith("\\"):
        line = text.rfind("\n", 0, line - 1) + 1  # a macro's continued line
    macro = _MACRO.match(text, line)
    if macro:
        return macro.group(1)
    start = max(text.rfind(";", 0, at), text.rfind("}", 0, at), text.rfind("\n#", 0, at))
    for held in _HOLDER.finditer(text, start + 1, at):
        name = held.group(1) or held.group(2)
        if name not in ("namespace", "struct", "class", "union", "extern", "enum"):
            return name
    return None


def takeover_functions(texts=None):
    """{key: path} of the functions that take the keys over and of those
    that open a function-key level named as a file of the first opens it;
    the key is the function's name, or "path:function" where two files'
    functions share it. A function takes the keys over when it calls
    `key_takeover_save` or names it without a call (a pointer taken), or
    calls or names what a file keeps it in: a pointer, a table of them, a
    macro naming it (followed to a fixed point, so a pointer to a pointer
    too). TEXTS: {path: text}, the firmware's sources by default."""
    raw = {p: t for p, t in (texts or firmware_sources()).items() if not p.startswith(TAKEOVER_HOME)}
    texts = {p: _stripped(t) for p, t in raw.items()}
    # What each name is seen by: the function everywhere, a keeper by its
    # own file and the files including it.
    homes, found = {TAKEOVER_CALL: None}, {}
    while True:
        held = {}
        for p, t in texts.items():
            names = [n for n, home in homes.items() if n in t and (
                home is None or home == p or '#include "%s"' % home in raw[p])]
            if not names:
                continue
            defs = definitions(t, every=True)
            for m in re.finditer(r"\b(%s)\b" % "|".join(sorted(names, key=len, reverse=True)), t):
                holding = [d for d in defs if d.start < m.start() < d.end]
                if holding:
                    found[(p, min(holding, key=lambda d: d.start).name)] = p
                    continue
                keeper = _holder(t, m.start())
                if keeper and keeper not in homes:
                    held[keeper] = p
        if not held:
            break
        homes.update(held)
    levels = {lv for p, _ in found for lv in re.findall(r"\bfkey_open_level\(([A-Za-z_]\w*)\)", texts[p])}
    for lv in levels:
        call = re.compile(r"\bfkey_open_level\(%s\)" % lv)
        for p, t in texts.items():
            if lv not in t:
                continue
            defs = definitions(t, every=True)
            for m in call.finditer(t):
                holding = [d for d in defs if d.start < m.start() < d.end]
                found[(p, min(holding, key=lambda d: d.start).name if holding else None)] = p
    names = collections.Counter(name for _, name in found)
    return {(name if name and names[name] == 1 else "%s:%s" % (p, name or "file scope")): p for p, name in found}


def code_screens(texts=None):
    """(screens found in the code's lists, faults): each screen as (name,
    open keys, leave keys, walked everywhere, source); a fault names a hook
    or line the sweep cannot open. TEXTS: the sources the key takeovers
    are read from (the firmware's by default)."""
    found, faults = [], []
    for hook, keys in sorted(hook_keys().items()):
        if hook in HOOKS_LEFT:
            continue
        if keys is None:
            faults.append("key reader hook %s: no key found that opens it; give its reason in HOOKS_LEFT (and "
                          "a line in SCREENS and TABLE_ONLY for the keys that open its screen)" % hook)
            continue
        found.append((hook, keys, "EXIT", True, "key reader hook %s" % hook))
    for menu, path, exits, everywhere in TEST_MENUS:
        keys = menu_keys(path)
        if not keys:
            faults.append("no entries found in %s" % path)
        for key in keys:
            if key is None:
                faults.append("an entry of %s has a key the keyboard map does not type" % path)
                continue
            keys = "%s %s" % (menu, key)
            found.append((keys.lower().replace(" ", "-"), keys, " ".join(["EXIT"] * exits), everywhere,
                          "entry %s of %s" % (key, os.path.basename(path))))
    functions = takeover_functions(texts)
    for key, path in sorted(functions.items()):
        line = TAKEOVERS.get(key)
        if line not in SCREENS:
            faults.append("%s: %s takes the keys over (or opens such a screen's function-key level) and names no "
                          "line of SCREENS in TAKEOVERS: give it one with the keys that open it" % (path, key))
            continue
        o, lv = SCREENS[line][:2]
        found.append((line, o, lv, True, "key takeover in %s %s" % (path, key)))
    for key in sorted(set(TAKEOVERS) - set(functions)):
        faults.append("TAKEOVERS line %s: no longer takes the keys over; take it out" % key)
    return found, faults


def shared_screens():
    """(every Screen the sweep opens, faults of the lists). A screen of the
    code's lists takes its name and what the sweep knows from the line of
    SCREENS with the same opening keys; one without a line is walked with
    the defaults (mark None: the first line its opening draws), over every
    state when it opens from a key of its own, over the full states when
    it opens from a test menu's menu."""
    found, faults = code_screens()
    by_keys = {v[0]: k for k, v in SCREENS.items()}
    out, named = [], set()
    for name, keys, leave, everywhere, where in found:
        line = by_keys.get(keys)
        if line in named:
            continue  # found by two lists (the CATALOG: a hook and a takeover)
        if line:
            named.add(line)
            o, lv, mark, move = SCREENS[line]
            out.append(Screen(line, o, lv, mark, move, everywhere or line in EVERY_STATE, where))
        else:
            out.append(Screen(name, keys, leave, None, None, everywhere, where))
    for line, (o, lv, mark, move) in SCREENS.items():
        if line in named:
            continue
        if line not in TABLE_ONLY:
            faults.append("SCREENS line %s (%s) is in no list of the code: give its reason in TABLE_ONLY or take "
                          "it out" % (line, o))
            continue
        out.append(Screen(line, o, lv, mark, move, True, "table: " + TABLE_ONLY[line]))
    for line in TABLE_ONLY:
        if line in named:
            faults.append("TABLE_ONLY line %s: the code's lists find it now; take it out" % line)
    return out, faults
