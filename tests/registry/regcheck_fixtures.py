#!/usr/bin/env python3
"""The registry check refuses what it should: on copies of the registries and
the English table, and with one fixture source added to the tree's, each
case gives the fault it names and the untouched copies none.

usage: regcheck_fixtures.py ROOT [--part K/N | --cstring]
       (the Kth of N shares of the cases, or the C-string calls' cases)"""
import os
import shutil
import sys
import tempfile

ROOT = os.path.abspath(sys.argv[1])
sys.path.insert(0, os.path.join(ROOT, "tools", "registry"))
from regcheck import Checker  # noqa: E402
import cstring_marks  # noqa: E402

MESSAGES = "tools/registry/messages.tsv"
CODES = "tools/registry/codes.tsv"
LABELS = "tools/registry/labels.tsv"
ENGLISH = "tools/messages/english.tsv"
MENUS = "tools/menu-tables/menu_tables.txt"
LABEL_TABLE = "tools/labels/labels.tsv"
SETUP = "tools/registry/setup_bytes.tsv"
IMPORT_RULES = "firmware/storage/memimport/import_rules.cpp"
SYSAPP = "firmware/system_screens/sysapp/sysapp_screens.cpp"
CONFIRM = "firmware/noterra/doccmd/confirm.cpp"
ERRORS = "tools/registry/errors.tsv"
PAN_WINDOW = "firmware/graph/trace/pan_window.cpp"
PAN_XMIN = "constexpr int kXmin = 0, kXmax = 1, kXdot = 3, kYmin = 4, kYmax = 5;"
TOKENS = "tools/expr/token_names.tsv"
FORM_ROWS = "tools/stat/row_kinds.tsv"
SETUP_ITEMS = "firmware/system_screens/setupscreen/setup_items.cpp"
PPLOT_ROWS = "firmware/statapp/pplot_setup/pplot_setup_table.cpp"
PPLOT_VALUES = "firmware/statapp/pplot_setup/pplot_row_values.cpp"


def changed(rel, old, new):
    """{rel: the tree's source with its one line `old` made `new`}."""
    with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
        text = f.read()
    assert text.count(old) == 1, "%s: %r is not one line of it" % (rel, old)
    return {rel: text.replace(old, new)}


def with_values(sources):
    """Picture Plot's row table with the value messages its keys set."""
    with open(os.path.join(ROOT, PPLOT_VALUES), encoding="utf-8") as f:
        return dict(sources, **{PPLOT_VALUES: f.read()})


# (what, {copied file: line appended, or (old, new) made in it}, {fixture source: text}, a fault that must come)
CASES = [
    ("a number named twice", {MESSAGES: "1428\tMSG_FREQUENCY\tstatapp\tx\n1428\tMSG_F\tstatgraph\ty\n"}, {},
     "1428 given twice"),
    ("a name given twice", {MESSAGES: "1428\tMSG_FREQUENCY\tstatapp\tx\n1429\tMSG_FREQUENCY\tstatapp\ty\n"}, {},
     "MSG_FREQUENCY named twice"),
    ("a name without its prefix", {MESSAGES: "1428\tFREQUENCY\tstatapp\tx\n"}, {}, "starts MSG_"),
    ("an owner that is no module", {MESSAGES: "1428\tMSG_FREQUENCY\tnowhere\tx\n"}, {}, "owner nowhere"),
    ("a reserved number given a text", {ENGLISH: '2407\t"Taken"\n'}, {}, "2407 is reserved"),
    ("a reserved number used", {}, {"firmware/dialogs/taken.cpp": "void f() { msg_print_popup(6, 1, 1, 2407); }"},
     "msg_print_popup argument 2407 is reserved"),
    ("a bare number with a name", {}, {"firmware/dialogs/bare.cpp": "void f() { msg_get(2401, &t); }"},
     "msg_get argument 2401 is MSG_DEVICE_SAVE_FAILED"),
    ("a number inside a named range", {}, {"firmware/dialogs/inside.cpp": "const int kLineMsgs[] = {56, 2405};"},
     "2405 lies in MSG_SAVED_NOT_SYNCED"),
    ("a local constant", {}, {"firmware/dialogs/local.cpp": "constexpr int32_t kMsgSaveFailed = 2401;"},
     "local constant kMsgSaveFailed = 2401"),
    ("an unnamed number in a complete space", {}, {"firmware/dialogs/unnamed.cpp": "void f() { msg_get(1440, &t); }"},
     "msg_get argument 1440 has no name"),
    ("a local constant in a call", {},
     {"firmware/dialogs/title.cpp": "constexpr int32_t kTitle = 1440;\nvoid f() { msg_print_cell(1, 1, kTitle); }"},
     "msg_print_cell argument kTitle is a local constant"),
    ("a named number in a Geometry box table", {},
     {"firmware/geometry/box.cpp": "const GeoMsgLine kBox[2] = {{1, 298}, {0, 2}};"},
     "kBox's GeoMsgLine argument 298 is GEO_MSG_APPLICABLE_BOX"),
    ("an unnamed number in a Geometry box table", {},
     {"firmware/geometry/box.cpp": "static const GeoMsgLine kBox[] = {{kGeo, 381}, {kGeo, -1}, {kFirmware, 2}};"},
     "kBox's GeoMsgLine argument 381 has no name"),
    ("a name outside its owners", {}, {"firmware/graph/foreign.cpp": "int f() { return MSG_SAVED_NOT_SYNCED; }"},
     "MSG_SAVED_NOT_SYNCED used outside its owners"),
    ("a bare number in a table of message records", {},
     {"firmware/dialogs/rows.cpp": "struct Row { uint32_t code; uint32_t message; };\nconst Row kRows[] = {{1, 1440}};"},
     "kRows's message field 1440 has no name"),
    ("a named number in a table's line array", {},
     {"firmware/dialogs/boxes.cpp":
      "struct Box { uint32_t code; uint32_t line[3]; };\nconst Box kBoxes[1] = {{96, {2401, 2402, 2403}}};"},
     "kBoxes's message field 2402 is MSG_DEVICE_SAVE_FAILED + 1"),
    ("a bare number in an array a message call takes", {},
     {"firmware/dialogs/lines.cpp":
      "constexpr int32_t kLines[2] = {1440, 0};\nvoid f(int i) { msg_print_popup(4, 1, i, kLines[i]); }"},
     "kLines entry 1440 has no name"),
    ("a bare number in an array passed whole", {},
     {"firmware/dialogs/generic.cpp":
      "void f() { const uint32_t numbers[2] = {1440, 0}; popup_generic(numbers, 3, 1, 1, nullptr); }"},
     "numbers entry 1440 has no name"),
    ("a bare number in a call of several messages", {},
     {"firmware/dialogs/four.cpp": "void f() { popup_message_lines(1440, 1501, 1502, 2); }"},
     "popup_message_lines argument 2 is MSG_PRESS_EXIT"),
    ("a variable set to a number a message call takes", {},
     {"firmware/dialogs/var.cpp": "void f(bool b) { int32_t msg = 1440; if (b) msg = 1501; msg_get(msg, &t); }"},
     "msg_get argument msg is a local set to 1440"),
    ("a choice between two local constants", {},
     {"firmware/dialogs/pick.cpp": "constexpr int32_t kA = 1440, kB = 1501;\nvoid f(bool c) { msg_get(c ? kA : kB, &t); }"},
     "msg_get argument kB is a local set to 1501"),
    ("a local constant with an offset", {},
     {"firmware/dialogs/first.cpp": "constexpr int32_t kFirst = 1440;\nvoid f(int r) { msg_get(kFirst + r - 1, &t); }"},
     "msg_get argument kFirst is a local set to 1440"),
    ("a bare firmware line in a Geometry box table", {},
     {"firmware/geometry/exitbox.cpp": "const GeoMsgLine kBox[2] = {{1, GEO_MSG_APPLICABLE_BOX}, {0, 2}};"},
     "kBox's firmware line 2 is MSG_PRESS_EXIT"),
    ("a reserved number through a file's wrapper", {}, changed(SYSAPP, "line(0, MSG_SYSTEM_MANAGER);", "line(0, 2407);"),
     "line argument 2407 is reserved"),
    ("a reserved number through a named lambda", {}, changed(CONFIRM, "row(1, MSG_DELETE_LINE)", "row(1, 2407)"),
     "row argument 2407 is reserved"),
    ("a named number through a wrapper of a wrapper", {},
     {"firmware/dialogs/two.cpp": "namespace {\nvoid say(int32_t m) { msg_get(m, &t); }\n"
                                 "void both(int y, int32_t a) { say(static_cast<int32_t>(a)); }\n}\n"
                                 "void f(bool b) { both(0, b ? MSG_YES : 2); }"},
     "both argument 2 is MSG_PRESS_EXIT"),
    ("a local constant through a wrapper", {},
     {"firmware/dialogs/wrapped.cpp": "constexpr int32_t kTitle = 1440;\n"
                                     "void line(int y, int32_t n) { msg_print_xy(0, y, n, 0, 0, 0); }\n"
                                     "void f() { line(0, kTitle); }"},
     "line argument kTitle is a local constant"),
    ("an array of numbers through a wrapper", {},
     {"firmware/dialogs/rows.cpp": "void line(int y, int32_t n) { msg_print_xy(0, y, n, 0, 0, 0); }\n"
                                  "void lines(const int32_t* numbers, int count) {\n"
                                  "  for (int i = 0; i < count; ++i) line(24 * i, numbers[i]);\n}\n"
                                  "void f() { const int32_t items[] = {MSG_YES, 2}; lines(items, 2); }"},
     "items entry 2 is MSG_PRESS_EXIT"),
    ("a local set to a choice of numbers", {},
     {"firmware/dialogs/choice.cpp": "void f(int a) { const int32_t m = a == 1 ? 2 : 1440; msg_get(m, &t); }"},
     "msg_get argument m is a local set to 2"),
    ("locals in an array through a wrapper", {},
     changed(SYSAPP, "? MSG_POWER_OFF_10_MIN : MSG_POWER_OFF_60_MIN;", "? 1291 : 1292;"),
     "values entry power is a local set to 1291"),
    ("a bare number in a table whose field a message call reads", {},
     {"firmware/dialogs/items.cpp": "struct Item { uint8_t byte; int16_t name; };\n"
                                   "const Item kItems[2] = {{19, MSG_YES}, {23, 1440}};\n"
                                   "void draw(const Item* d) { msg_get(d->name, &t); }"},
     "kItems's message field 1440 has no name"),
    ("a bare number in the second field of one declaration", {},
     {"firmware/dialogs/pair.cpp": "struct Pair { uint32_t label1, label2; };\n"
                                  "const Pair kPairs[] = {{MSG_YES, 1440}};\n"
                                  "void f(const Pair& p) { msg_get(p.label2, &t); }"},
     "kPairs's message field 1440 has no name"),
    ("a bare number in a record's array of sub-records", {},
     {"firmware/dialogs/choices.cpp": "struct Choice { uint8_t value; int16_t text; };\n"
                                     "struct Row { int16_t label; Choice choices[4]; int count; };\n"
                                     "const Row kRows[] = {{MSG_YES, {{0, MSG_YES}, {1, 2}}, 2}};\n"
                                     "int16_t pick(const Row& r, int i) { return r.choices[i].text; }\n"
                                     "void f(const Row& r) { msg_get(pick(r, 0), &t); }"},
     "kRows's message field 2 is MSG_PRESS_EXIT"),
    ("a bare number a function returns to a message call", {},
     {"firmware/dialogs/value.cpp": "namespace {\nint32_t value_message(bool on) { return on ? MSG_YES : 1440; }\n}\n"
                                   "void f(bool on) { const int32_t m = value_message(on); msg_get(m, &t); }"},
     "value_message return 1440 has no name"),
    ("a local constant stored into a field a message call reads", {},
     {"firmware/dialogs/store.cpp": "struct Item { int kind; int32_t shown; };\n"
                                   "constexpr int32_t kStart = 1440;\n"
                                   "void fill(Item* it) { it->shown = kStart; }\n"
                                   "void draw(const Item& it) { msg_get(it.shown, &t); }"},
     "shown store kStart is a local constant"),
    ("a bare number through a parameter stored into such a field", {},
     {"firmware/dialogs/item.cpp": "struct Item { int kind; int32_t shown; };\n"
                                  "void set(Item* it, int32_t m) { it->shown = m; }\n"
                                  "void draw(const Item& it) { msg_get(it.shown, &t); }\n"
                                  "void f(Item* it) { set(it, 1440); }"},
     "set argument 1440 has no name"),
    ("an owner that does not use the name", {MESSAGES: "1440\tMSG_FIXTURE_OWNED\tdialogs,graph\tx\n"},
     {"firmware/graph/owned.cpp": "int32_t f() { return MSG_FIXTURE_OWNED; }"},
     "owner dialogs uses no MSG_FIXTURE_OWNED"),
    ("a code named twice", {CODES: "30030\tKEY_VWIN_MEMORY\tgraph\tx\n"}, {}, "30030 given twice"),
    ("a code defined again", {},
     {"firmware/dialogs/again.cpp": "enum Dgraph : uint32_t { DGK_VWIN = 30030 };\nconstexpr uint32_t kKeyVwin = 30030;"},
     "local constant DGK_VWIN = 30030 where KEY_VWIN names it"),
    ("a code's shaped constant defined again", {},
     {"firmware/dialogs/again.cpp": "constexpr uint32_t kKeyVwinMemory = 30030;"},
     "local constant kKeyVwinMemory = 30030 where KEY_VWIN names it"),
    ("a bare code in a case", {},
     {"firmware/dialogs/case.cpp": "int f(uint32_t k) { switch (k) { case 31000: return 1; } return 0; }"},
     "case label 31000 is KEY_FMEM"),
    ("a bare code in a comparison", {}, {"firmware/dialogs/cmp.cpp": "bool f(uint32_t k) { return k == 30030; }"},
     "comparison 30030 is KEY_VWIN"),
    ("a bare code in a function-key entry", {},
     {"firmware/dialogs/bar.cpp": "const FkeyEntry kBar[] = {{560, FKEY_CTRL, 30030}};"},
     "function-key code 30030 is KEY_VWIN"),
    ("a bare code in a menu table", {MENUS: "999 | 560 V-WIN [30030] | - | - | - | - | -\n"}, {},
     "menu code [30030] is [KEY_VWIN]"),
] + [
    ("a SETUP byte named twice", {SETUP: "98\tSETUP_EXACT\texpr\tx\n"}, {}, "98 given twice"),
    ("a bare SETUP index in a storage file", {},
     changed(IMPORT_RULES, "g_setup_record[SETUP_PLOT_COLOUR] = 2;", "g_setup_record[98] = 2;"),
     "g_setup_record index 98 is SETUP_EXACT_RESULTS"),
    ("a SETUP index in octal", {},
     changed(IMPORT_RULES, "g_setup_record[SETUP_PLOT_COLOUR] = 2;", "g_setup_record[0142] = 2;"),
     "g_setup_record index 0142 is SETUP_EXACT_RESULTS"),
    ("a SETUP index in parentheses", {},
     changed(IMPORT_RULES, "g_setup_record[SETUP_PLOT_COLOUR] = 2;", "g_setup_record[(98)] = 2;"),
     "g_setup_record index (98) is SETUP_EXACT_RESULTS"),
    ("a SETUP index no compiler reads", {},
     changed(IMPORT_RULES, "g_setup_record[SETUP_PLOT_COLOUR] = 2;", "g_setup_record[09] = 2;"),
     "g_setup_record index 09 is no number the check can read"),
    ("a SETUP byte without a row", {}, {"firmware/dialogs/s.cpp": "void f() { g_setup_record[150] = 0; }"},
     "g_setup_record index 150 has no name in setup_bytes.tsv"),
    ("a local constant indexing the record", {},
     {"firmware/dialogs/s.cpp": "constexpr uint32_t kExact = 98;\nvoid f() { g_setup_record[kExact] = 0; }"},
     "g_setup_record index kExact is a local constant (= 98)"),
    ("a kSetup constant", {}, {"firmware/dialogs/s.cpp": "constexpr int kSetupExactForms = 0x5F;"},
     "local constant kSetupExactForms = 95"),
    ("one branch of a choice bare", {},
     {"firmware/dialogs/s.cpp": "int f(bool c) { return g_setup_record[c ? SETUP_ANGLE : 0x62]; }"},
     "g_setup_record index 0x62 is SETUP_EXACT_RESULTS"),
    ("a bare number cast", {},
     {"firmware/dialogs/s.cpp": "int f() { return g_setup_record[static_cast<uint32_t>(63)]; }"},
     "g_setup_record index 63 is SETUP_STEP_A + 1"),
    ("a bare offset from the record's address", {},
     {"firmware/dialogs/s.cpp": "void f() { std::memset(g_setup_record + 61, 0, 5); }"},
     "g_setup_record offset 61 is SETUP_STEP_MODE"),
    ("a bare index through a pointer to the record", {},
     {"firmware/dialogs/s.cpp": "void f() { uint8_t* s = g_setup_record; s[SETUP_ANGLE] = 0; s[42] = 1; }"},
     "s index (g_setup_record) 42 is SETUP_COMPLEX"),
    ("a bare byte passed to a function that indexes the record", {},
     {"firmware/dialogs/s.cpp": "uint8_t get(uint32_t at) { return g_setup_record[at]; }\nint f() { return get(74); }"},
     "get argument 74 is SETUP_EVAL_CONTEXT"),
    ("a local constant passed to a guard's constructor", {},
     {"firmware/dialogs/s.cpp": "class Keep {\n public:\n  explicit Keep(uint32_t b) : b_(b), v_(g_setup_record[b]) {}\n"
                                "  uint32_t b_;\n  uint8_t v_;\n};\nconstexpr uint32_t kFlags = 59;\n"
                                "void f() { Keep keep(kFlags); }"},
     "Keep argument kFlags is a local constant (= 59)"),
    ("a bare byte through a wrapper of a wrapper", {},
     {"firmware/dialogs/s.cpp": "uint8_t get(uint32_t at) { return g_setup_record[at]; }\n"
                                "bool on(int which) { return get(static_cast<uint32_t>(which)) != 0; }\n"
                                "bool f() { return on(98); }"},
     "on argument 98 is SETUP_EXACT_RESULTS"),
    ("a local constant through a named lambda", {},
     {"firmware/dialogs/s.cpp": "constexpr int kBase = 23;\n"
                                "void f() { auto clear = [](uint32_t b) { g_setup_record[b] = 0; }; clear(kBase); }"},
     "clear argument kBase is a local constant (= 23)"),
    ("a label numbered twice", {LABELS: "398\tLABEL_QUOTE_MARK\tgeometry\tx\n"}, {}, "398 given twice"),
    ("a label named twice", {LABELS: "21\tLABEL_APOSTROPHE\tgeometry\tx\n"}, {}, "LABEL_APOSTROPHE named twice"),
    ("a bare label in a menu record", {},
     {"firmware/dialogs/bar.cpp": "const FkeyMenu kBar = {{{398, FKEY_CHAR, 39}, {0, 0, 0}}};"},
     "function-key label 398 is LABEL_APOSTROPHE"),
    ("a bare label in an entry set", {},
     {"firmware/dialogs/entry.cpp": "void f(FkeyMenu& m) { m.entry[1] = {1371, 2, 7}; }"},
     "function-key label 1371 is LABEL_QR"),
    ("a hexadecimal label through a helper", {},
     {"firmware/dialogs/helper.cpp": "constexpr FkeyEntry put(int16_t label, uint32_t c) { return {label, FKEY_CHAR, c}; }\n"
                                    "constexpr FkeyMenu kBar = {{put(0x18E, 39)}};"},
     "put label 0x18E is LABEL_APOSTROPHE"),
    ("a label inside a named range", {},
     {"firmware/dialogs/range.cpp": "const FkeyEntry kPage = {1376, FKEY_CHAR, 3};"}, "1376 lies in LABEL_MATH"),
    ("a local label constant", {},
     {"firmware/dialogs/local.cpp": "constexpr int16_t kQuote = 398;\n"
                                   "void f(FkeyMenu& m) { m.entry[0] = {kQuote, FKEY_CHAR, 39}; }"},
     "kQuote is a local constant (= 398) where LABEL_APOSTROPHE names it"),
    ("a label enumerator in a sum", {},
     {"firmware/dialogs/sum.cpp": "enum Pages : int16_t { PAGE_FIRST = 1374 };\n"
                                 "FkeyEntry f(int p) { return {static_cast<int16_t>(PAGE_FIRST + p), FKEY_CHAR, 1}; }"},
     "PAGE_FIRST is a local constant (= 1374) where LABEL_MATH names it"),
    ("an unnamed label in a complete space", {},
     {"firmware/dialogs/unnamed.cpp": "const FkeyEntry kKey = {21, FKEY_CTRL, 1};"},
     "function-key label 21 has no name in labels.tsv"),
    ("a bare label drawn", {}, {"firmware/dialogs/draw.cpp": "void f(uint8_t* i) { kglue_fkey_label(1371, i); }"},
     "kglue_fkey_label label 1371 is LABEL_QR"),
    ("a bare label compared", {},
     {"firmware/dialogs/cmp.cpp": "bool f(const FkeyEntry& e) { return e.label == 183; }"},
     "comparison with a label 183 is LABEL_PICTURE"),
    ("a label name outside its owners", {}, {"firmware/dialogs/foreign.cpp": "int16_t f() { return LABEL_QR; }"},
     "LABEL_QR used outside its owners"),
    ("the function list's DRAW key labelled \">\" again", {},
     {"firmware/statapp/draw.cpp": "void f(FkeyMenu* m) { m->entry[5] = {LABEL_GREATER, FKEY_CTRL, kCodeDraw}; }"},
     "function-key label LABEL_GREATER \">\" names another action, not the kCodeDraw it delivers"),
    ("the same by number", {}, {"firmware/statapp/draw.cpp": "const FkeyEntry kDraw = {19, FKEY_CTRL, kCodeDraw};"},
     "function-key label 19 \">\" names another action"),
    ("two keys' labels swapped", {},
     {"firmware/statapp/swap.cpp": "const FkeyMenu kMenu = {{{LABEL_SELECT, FKEY_CTRL, kCodeDelete}, "
                                   "{LABEL_DELETE, FKEY_CTRL, kCodeSelect}}};"},
     "function-key label LABEL_SELECT \"SELECT\" names kCodeSelect, not the kCodeDelete it delivers"),
    ("two cells of a menu table exchanged", {MENUS: ("169 Min 0x7F2D | 170 Max 0x7F20", "170 Max 0x7F2D | 169 Min 0x7F20")},
     {}, 'menu_tables.txt:27: function-key label 170 "Max" names Max( (0x7F20), not the Min( (0x7F2D) it delivers'),
    ("a form row's keys exchanged", {FORM_ROWS: ("13:set1 14:set0", "14:set1 13:set0")}, {},
     'row_kinds.tsv:29: function-key label 14 "Off" names "Off", not the "On" it delivers'),
    ("the SETUP Angle keys' labels exchanged", {},
     changed(SETUP_ITEMS, "{{1, 1271}, {2, 1272}, {3, 1273}}", "{{1, 1272}, {2, 1271}, {3, 1273}}"),
     'function-key label 1272 "Rad" names MSG_SETUP_RAD "Rad", not the MSG_SETUP_DEG "Deg" it delivers'),
    ("Picture Plot's Grid keys labelled by the Part's numbers", {},
     with_values(changed(PPLOT_ROWS, "key(LABEL_ON, 1), key(LABEL_OFF, 2), key(0x29A, 3)",
                         "key(0x11, 1), key(0x12, 2), key(0x29A, 3)")),
     'function-key label 0x11 "≠" names another action, not the MSG_ON "On" it delivers'),
    ("a Picture Plot style key that reads no style", {},
     with_values(changed(PPLOT_ROWS, "key(LABEL_NORM_1248, 1)", "key(0x3D1, 1)")),
     'function-key label 0x3D1 "TOP↑" does not read the MSG_STYLE_NORM "Norm" it sets'),
] + [
    ("an error code numbered twice", {ERRORS: "4\tERR_MEMORY_AGAIN\tdialogs\tx\n"}, {}, "4 given twice"),
    ("an error constant put back", {}, changed(PAN_WINDOW, PAN_XMIN, PAN_XMIN + "\nconstexpr int kErrRange = 28;"),
     "error-named local constant kErrRange = 28 where ERR_RANGE names it"),
    ("a kErr constant whatever its number", {}, {"firmware/dialogs/odd.cpp": "constexpr int kErrSentinel = 500;"},
     "error-named local constant kErrSentinel = 500"),
    ("a kErr constant below zero", {}, {"firmware/dialogs/quit.cpp": "constexpr int kErrBoxQuit = -1;"},
     "error-named local constant kErrBoxQuit = -1"),
    ("an enumerator of an enum of errors", {},
     {"firmware/dialogs/codes.cpp": "enum SaveErrors : int { SAVE_ERR_MEMORY = 4, SAVE_ERR_FULL = 42 };"},
     "error-named local constant SAVE_ERR_MEMORY = 4 where ERR_MEMORY names it"),
    ("a tag, a switch and a module's own status stay", {},
     {"firmware/dialogs/tags.cpp": "constexpr uint8_t kTagError = 15;\nconstexpr int kShowErrors = 1;\n"
                                  "enum Result : int { RESULT_OK = 0, RESULT_READ_ERROR = 3 };"}, None),
    ("a bare code to the error box", {}, {"firmware/dialogs/bare.cpp": "void f() { err_report(4); }"},
     "err_report argument 4 is ERR_MEMORY"),
    ("a bare code in a choice", {}, {"firmware/dialogs/pick.cpp": "void f(bool b) { err_report(b ? ERR_MEMORY : 44); }"},
     "err_report argument 44 is ERR_INVALID_FILE_NAME"),
    ("a local constant to the error box", {},
     {"firmware/dialogs/memo.cpp": "constexpr int kNoMemo = 57;\nvoid f() { err_show_box(kNoMemo, 1); }"},
     "err_show_box argument kNoMemo is a local constant (= 57)"),
    ("a code without a row", {}, {"firmware/dialogs/none.cpp": "void f() { err_show_notice(61); }"},
     "err_show_notice argument 61 has no name in errors.tsv"),
    ("a bare code in the error box's table", {},
     {"firmware/dialogs/table.cpp": "const ErrorMessageEntry kMore[1] = {{4, {MSG_ERR_MEMORY, 0, 0}}};"},
     "code table record 4 is ERR_MEMORY"),
    ("a bare code through a wrapper", {},
     {"firmware/dialogs/wrap.cpp": "void box(int c) { err_report(c); }\nvoid f() { box(28); }"},
     "box argument 28 is ERR_RANGE"),
    ("a local constant through a lambda", {},
     {"firmware/dialogs/lambda.cpp": "void f() {\n  auto fail = [](uint32_t c) { err_show_box(c, 1); };\n"
                                    "  constexpr int kBad = 4;\n  fail(kBad);\n}"},
     "fail argument kBad is a local constant (= 4)"),
    ("an error name outside its owners", {}, {"firmware/browser/send.cpp": "int f() { return ERR_TRANSMIT; }"},
     "ERR_TRANSMIT used outside its owners"),
]

# Numbers that reach a place of their space by another road than a bare
# argument: (what, {fixture source: text}, the fault), a table a space.
NOTE, FAIL, BYTE = "firmware/capture/note.cpp", "firmware/capture/fail.cpp", "firmware/storage/memimport/byte.cpp"
LINE = "struct NoteLine { int row; int32_t text; };\nvoid show(const NoteLine& l) { msg_print_popup(6, 1, l.row, l.text); }\n"
RECORD = "struct Fail { uint32_t code; };\n"
ITEM = "struct Item { uint32_t byte; };\n"
REACHED = [
    ("a reserved message in hex", {NOTE: "void note() { msg_print_popup(6, 1, 1, 0x967); }"},
     "msg_print_popup argument 0x967 is reserved"),
    ("a reserved message #defined", {NOTE: "#define NOTE_LINE (0x967)\nvoid note() { msg_print_popup(6, 1, 1, NOTE_LINE); }"},
     "msg_print_popup argument NOTE_LINE is a local constant (= 2407), which is reserved"),
    ("a reserved message a lambda returns", {NOTE: "void note() {\n  auto line = [] { return 2407; };\n"
                                                    "  msg_print_popup(6, 1, 1, line());\n}"},
     "line return 2407 is reserved"),
    ("a reserved message as a default parameter",
     {NOTE: "void note(int32_t m = 2407) { msg_print_popup(6, 1, 1, m); }\nvoid f() { note(); }"},
     "msg_print_popup argument m (m's default): 2407 is reserved"),
    ("a reserved message in an aggregate", {NOTE: LINE + "void note() {\n  NoteLine l;\n  l = {3, 2407};\n  show(l);\n}"},
     "msg_print_popup argument l.text (show's caller, field text): 2407 is reserved"),
    ("a reserved message a record builder takes",
     {NOTE: LINE + "NoteLine make_line(int row, int32_t text) { return {row, text}; }\n"
                   "void note() { show(make_line(3, 2407)); }"},
     "(show's caller, make_line's result, field text, make_line's argument text): 2407 is reserved"),
    ("a name and an offset making a reserved message",
     {NOTE: "void note() { msg_print_popup(6, 1, 3, MSG_BLANK_322 + 2085); }"},
     "msg_print_popup argument MSG_BLANK_322 + 2085 makes 2407, which is reserved"),
    ("an error code in hex", {FAIL: "void fail() { err_report(0x1C); }"}, "err_report argument 0x1C is ERR_RANGE"),
    ("an error code #defined", {FAIL: "#define FAIL_CODE 28\nvoid fail() { err_report(FAIL_CODE); }"},
     "err_report argument FAIL_CODE is a local constant (= 28), which is ERR_RANGE"),
    ("an error code a lambda returns", {FAIL: "void fail() {\n  auto code = [] { return 28; };\n  err_report(code());\n}"},
     "err_report argument code() (code's result): 28 is ERR_RANGE"),
    ("an error code a function returns",
     {FAIL: "static uint32_t fail_code() { return 0x1C; }\nvoid fail() { err_report(fail_code()); }"},
     "err_report argument fail_code() (fail_code's result): 0x1C is ERR_RANGE"),
    ("an error code as a default parameter",
     {FAIL: "void fail(uint32_t code = 28) { err_report(code); }\nvoid stop() { fail(); }"},
     "err_report argument code (code's default): 28 is ERR_RANGE"),
    ("an error code in an aggregate", {FAIL: RECORD + "void fail() {\n  const Fail f = {28};\n  err_report(f.code);\n}"},
     "err_report argument f.code (field code): 28 is ERR_RANGE"),
    ("an error code a record builder takes",
     {FAIL: RECORD + "Fail make_fail(uint32_t code) { return {code}; }\nvoid fail() { err_report(make_fail(28).code); }"},
     "err_report argument make_fail(28).code (make_fail's result, field code, make_fail's argument code): 28"),
    ("a name and an offset making another error",
     {FAIL: "void fail() { err_report(ERR_OUT_OF_DOMAIN + 12); }"},
     "err_report argument ERR_OUT_OF_DOMAIN + 12 makes 28, which is ERR_RANGE"),
    ("a SETUP byte #defined", {BYTE: "#define EXACT_BYTE 98\nvoid f() { g_setup_record[EXACT_BYTE] = 0; }"},
     "g_setup_record index EXACT_BYTE is a local constant (= 98), which is SETUP_EXACT_RESULTS"),
    ("a SETUP byte a lambda returns", {BYTE: "void f() {\n  auto at = [] { return 98; };\n  g_setup_record[at()] = 0;\n}"},
     "g_setup_record index at() (at's result): 98 is SETUP_EXACT_RESULTS"),
    ("a SETUP byte a function returns",
     {BYTE: "static uint32_t exact_byte() { return 98; }\nvoid f() { g_setup_record[exact_byte()] = 0; }"},
     "g_setup_record index exact_byte() (exact_byte's result): 98 is SETUP_EXACT_RESULTS"),
    ("a SETUP byte as a default parameter",
     {BYTE: "void clear(uint32_t at = 98) { g_setup_record[at] = 0; }\nvoid f() { clear(); }"},
     "g_setup_record index at (at's default): 98 is SETUP_EXACT_RESULTS"),
    ("a SETUP byte in an aggregate", {BYTE: ITEM + "void f() {\n  Item it = {98};\n  g_setup_record[it.byte] = 0;\n}"},
     "g_setup_record index it.byte (field byte): 98 is SETUP_EXACT_RESULTS"),
    ("a SETUP byte a record builder takes",
     {BYTE: ITEM + "Item make_item(uint32_t byte) { return Item{byte}; }\n"
                   "void f() { g_setup_record[make_item(98).byte] = 0; }"},
     "(make_item's result, field byte, make_item's argument byte): 98 is SETUP_EXACT_RESULTS"),
    ("a name and an offset making another SETUP byte",
     {BYTE: "void f() { g_setup_record[SETUP_FRACTION_ADJUST + 3] = 0; }"},
     "g_setup_record index SETUP_FRACTION_ADJUST + 3 makes 98, which is SETUP_EXACT_RESULTS"),
]
CASES += [(what, {}, sources, fault) for what, sources, fault in REACHED]


def copy_root(into):
    """The registries, the English, menu and label tables copied to `into`."""
    for rel in [MESSAGES, ENGLISH, MENUS, LABEL_TABLE, TOKENS, FORM_ROWS]:
        os.makedirs(os.path.dirname(os.path.join(into, rel)), exist_ok=True)
    shutil.copytree(os.path.join(ROOT, "tools", "registry"), os.path.join(into, "tools", "registry"),
                    dirs_exist_ok=True)
    for rel in [ENGLISH, MENUS, LABEL_TABLE, TOKENS, FORM_ROWS]:
        shutil.copy(os.path.join(ROOT, rel), os.path.join(into, rel))
    os.symlink(os.path.join(ROOT, "firmware"), os.path.join(into, "firmware"))


# Sources that must give no fault with the copies untouched.
CLEAN = [
    ("a table of a struct whose same-named field no message call reads",
     {"firmware/dialogs/clean.cpp": "struct Cursor { int32_t line, column; };\n"
                                   "struct Item { uint8_t byte; int16_t name; };\n"
                                   "struct Size { int16_t name; int16_t width; };\n"
                                   "const Size kSizes[2] = {{24, 18}, {48, 36}};\n"
                                   "void draw(const Item* d) { msg_get(d->name, &t); }\n"
                                   "void move(Cursor& c) { c.column = 1; }\n"
                                   "int32_t width(int i) { return kSizes[i].width; }"}),
    ("names, offsets inside their rows and results that are names",
     {"firmware/dialogs/clean.cpp": "struct Fail { uint32_t code; };\n"
                                    "Fail make_fail(uint32_t code) { return {code}; }\n"
                                    "static uint32_t fail_code(bool b) { return b ? ERR_RANGE : 0; }\n"
                                    "void f(int i, bool b) {\n  msg_print_popup(6, 1, 1, MSG_DEVICE_SAVE_FAILED + 2);\n"
                                    "  err_report(fail_code(b));\n  err_report(make_fail(ERR_RANGE).code);\n}"}),
    ("no line (0) or less returned to a message call",
     {"firmware/dialogs/none.cpp": "namespace {\nint32_t row_message(int r) { return r > 1 ? -1 : 0; }\n}\n"
                                  "void f(int r) { if (const int32_t m = row_message(r)) msg_get(m, &t); }"}),
]

# The C-string calls: (what, fixture source, its text, the calls named as
# (line, spelling)); every call of the text not listed stays unnamed. All
# run in one copy, each source judged by the faults that name it.
NOTR, SHEET, GRAPH = "firmware/noterra/state/notr_fixture%s.cpp", "firmware/sheet/cell/fixture%s.cpp", "firmware/graph/fixture%s.cpp"
LEN = "#include <cstring>\nsize_t f(const char* line) {\n  return strlen(line);%s\n}\n"
NCPY = "void f(char* dst, const char* text, size_t n) {\n  strncpy(dst, text, n);%s\n}\n"
ZERO = "bool f(const uint8_t* t) {\n  return memchr(t, 0, 256) != nullptr;%s\n}\n"
# The spellings that cut as strlen does without naming it plainly: (what,
# file kind, text, the call's line, the spelling named), each a file.
SPELLINGS = [
    ("a macro standing for the name", "cpp", "#define LEN std::strlen\nsize_t f(const char* t) {\n  return LEN(t);\n}\n",
     3, "LEN"),
    ("the name in parentheses", "cpp", "size_t f(const char* t) { return (strlen)(t); }\n", 1, "strlen"),
    ("a pointer to the function", "cpp", "size_t (*m)(const char*) = std::strlen;\n", 1, "std::strlen"),
    ("an alias of std", "cpp", "namespace s = std;\nsize_t f(const char* t) { return s::strlen(t); }\n", 2, "s::strlen"),
    ("memchr for a constant 0", "cpp", "constexpr int kEnd = 0;\nconst void* f(const char* t, size_t n) {\n"
     "  return memchr(t, kEnd, n);\n}\n", 3, "memchr"),
    ("memchr for char{}", "cpp", "const void* f(const char* t, size_t n) { return memchr(t, char{}, n); }\n", 1, "memchr"),
    ("a call in a .def table", "def", "ROW(strlen(t))\n", 1, "strlen"),
    ("a std::string made of it", "cpp", "void f(const char* t) {\n  std::string s(t);\n}\n", 2, "std::string s"),
    ("a std::string_view made of it", "cpp", "void f(const char* t) {\n  std::string_view v(t);\n}\n", 2,
     "std::string_view v"),
    ("a std::string assigned it", "cpp", "std::string s;\nvoid f(const char* t) {\n  s = t;\n}\n", 3, "s ="),
    ("snprintf of %s", "cpp", "void f(char* o, size_t n, const char* t) {\n  snprintf(o, n, \"%s\", t);\n}\n", 2,
     "snprintf"),
    ("sprintf of %s", "cpp", "void f(char* o, const char* t) {\n  std::sprintf(o, \"<%s>\", t);\n}\n", 2,
     "std::sprintf"),
    ("char_traits' length", "cpp", "size_t f(const char* t) {\n  return std::char_traits<char>::length(t);\n}\n", 2,
     "char_traits<char>::length"),
    ("strstr", "cpp", "bool f(const char* t) { return strstr(t, \"x\"); }\n", 1, "strstr"),
    ("strspn", "cpp", "size_t f(const char* t) { return std::strspn(t, \"x\"); }\n", 1, "std::strspn"),
    ("strcspn", "cpp", "size_t f(const char* t) { return strcspn(t, \"x\"); }\n", 1, "strcspn"),
    ("strcasecmp", "cpp", "int f(const char* t) { return strcasecmp(t, \"x\"); }\n", 1, "strcasecmp"),
    ("std::find for '\\0'", "cpp", "auto f(const char* t, size_t n) {\n  return std::find(t, t + n, '\\0');\n}\n", 2,
     "std::find"),
    ("an alias of an alias of std", "cpp",
     "namespace a = std;\nnamespace b = a;\nsize_t f(const char* t) { return b::strlen(t); }\n", 3, "b::strlen"),
    ("a namespace that takes the name in", "cpp",
     "namespace n {\nusing ::strlen;\n}\nsize_t f(const char* t) { return n::strlen(t); }\n", 4, "n::strlen"),
    ("stpcpy", "cpp", "char* f(char* d, const char* t) { return stpcpy(d, t); }\n", 1, "stpcpy"),
    ("memccpy up to 0", "cpp", "void* f(char* d, const char* t, size_t n) {\n  return memccpy(d, t, 0, n);\n}\n", 2,
     "memccpy"),
    ("strchrnul", "cpp", "const char* f(const char* t) { return strchrnul(t, 'x'); }\n", 1, "strchrnul"),
    ("strcasestr", "cpp", "const char* f(const char* t) { return strcasestr(t, \"x\"); }\n", 1, "strcasestr"),
    ("rawmemchr for 0", "cpp", "void* f(const char* t) { return rawmemchr(t, 0); }\n", 1, "rawmemchr"),
    ("memchr for an enumerator of a typed enum", "cpp",
     "enum : char { k = 0 };\nconst void* f(const char* t, size_t n) {\n  return memchr(t, k, n);\n}\n", 3, "memchr"),
    ("memchr for a class's constant", "cpp",
     "struct T {\n  static constexpr int kEnd = 0;\n};\nconst void* f(const char* t, size_t n) {\n"
     "  return memchr(t, T::kEnd, n);\n}\n", 5, "memchr"),
    ("memchr for a scoped enumerator cast", "cpp",
     "enum class E { End = 0, More };\nconst void* f(const char* t, size_t n) {\n"
     "  return memchr(t, static_cast<int>(E::End), n);\n}\n", 3, "memchr"),
    ("memchr for 0b0", "cpp", "const void* f(const char* t, size_t n) { return memchr(t, 0b0, n); }\n", 1, "memchr"),
    ("std::find for a namespace's constant", "cpp",
     "namespace z {\nconstexpr char kNul = '\\0';\n}\nauto f(const char* t, size_t n) {\n"
     "  return std::find(t, t + n, z::kNul);\n}\n", 5, "std::find"),
    ("an alias of char_traits<char>", "cpp",
     "using Tr = std::char_traits<char>;\nsize_t f(const char* t) { return Tr::length(t); }\n", 2, "Tr::length"),
    ("a typedef of char_traits<char>", "h",
     "typedef std::char_traits<char> Traits;\ninline size_t f(const char* t) {\n  return Traits :: length(\n"
     "      t);\n}\n", 3, "Traits::length"),
]
CSTRING = [
    ("strlen in a noterra source", NOTR % "", LEN % "", [(3, "strlen")]),
    ("the same marked ascii", NOTR % "_marked", LEN % "  // ascii", []),
    ("strncpy in a sheet source", SHEET % "", NCPY % "", [(2, "strncpy")]),
    ("the same marked ascii", SHEET % "_marked", NCPY % "  // ascii: a mode name", []),
    ("memchr for 0 in a graph source", GRAPH % "", ZERO % "", [(2, "memchr")]),
    ("the same marked ascii", GRAPH % "_marked", ZERO % "  // ascii", []),
    ("each word marks; in another word or case none does", "firmware/dialogs/words.cpp",
     "void f(char* a, const char* b) {\n  strcpy(a, b);  // path: the folder's name\n"
     "  strcat(a, b);  // utf-8 host text\n  strcmp(a, b);  // bytes\n  strlen(a);  // paths\n"
     "  strlen(b);  // asciiz\n  strlen(a);  // ASCII\n  strlen(b);  /* ascii */\n  strcpy(a, \"// ascii\");\n}\n",
     [(5, "strlen"), (6, "strlen"), (7, "strlen"), (8, "strlen"), (9, "strcpy")]),
    ("the qualified and builtin spellings", "firmware/dialogs/spelled.cpp",
     "void f(char* a, const char* b, size_t n) {\n  std::strcmp(a, b);\n  ::strncpy(a, b, n);\n"
     "  __builtin_strlen(a);\n  std :: strchr(a, 'x');\n  std::strrchr(a, 'x');  // ascii\n"
     "  n = n * strnlen(a, n) + ::strncat(a, b, n) - a;\n  n = std::strnlen(a, n);\n}\n",
     [(2, "std::strcmp"), (3, "::strncpy"), (4, "__builtin_strlen"), (5, "std::strchr"), (7, "strnlen"),
      (7, "::strncat"), (8, "std::strnlen")]),
    ("a call split over lines: the mark on the name's line", "firmware/dialogs/split.cpp",
     "int f(const char* a, const char* b) {\n  return std::strncmp(a,  // ascii\n                      b, 3) +\n"
     "         std::strncmp(a,\n                      b, 3);  // ascii\n}\n", [(4, "std::strncmp")]),
    ("memchr for 0 in its spellings, the 0 on a line of its own", "firmware/dialogs/zero.cpp",
     "void f(const char* p, size_t n) {\n  std::memchr(p,\n              '\\0', n);\n  memchr(p, (int)0, n);\n"
     "  memchr(p, 0x00, n);\n  memchr(p, '\\x00', n);\n  memchr(p, static_cast<int>('\\0'), n);\n"
     "  memchr(p, (0), n);  // bytes: a record's fixed fields\n}\n",
     [(2, "std::memchr"), (4, "memchr"), (5, "memchr"), (6, "memchr"), (7, "memchr")]),
    ("memchr for another byte", "firmware/dialogs/other.cpp",
     "bool f(const char* p, int c, size_t n) {\n  return memchr(p, 'x', n) || memchr(p, c, n) || memchr(p, '0', n) ||\n"
     "         memchr(p, 10, n);\n}\n", []),
    ("calls in a macro's body", "firmware/dialogs/macro.h",
     "#define NAME_LEN(s) \\\n  (static_cast<int>(strlen(s)) + \\\n   1)\n"
     "#define NAME_CMP(a, b) \\\n  (std::strcmp(a, b) /* ascii */ + \\\n   0)\n#define NAME_CPY(a, b) strcpy(a, b)  // ascii\n"
     "#define NAME_CAT strcat(g_a, g_b)\n",
     [(2, "strlen"), (8, "strcat")]),
    ("the names in literals, comments, members, other names and declarations", "firmware/dialogs/names.cpp",
     "#include <cstring>\n#include <string.h>\n// strlen(text) cuts Xmin: strcpy(a, b)\n"
     "/* memchr(p, 0, n) and\n   strcmp(a, b) */\nconst char* kHelp = \"strlen(x) memchr(p, 0, n)\";\n"
     "size_t strlen(const char* s);\nchar* strcpy(char* a, const char* b);\n#define strcat(a, b) joined(a, b)\n"
     "size_t f(Text& t, Text* p, const char* s) {\n  return my_strlen(s) + str_length(s) + t.strlen(s) + p->strcmp(s, s) +\n"
     "         Text::strchr(s, 'x') + strlen_of(s) + 'strlen';\n}\nusing std::strlen;\n#ifdef strlen\n#endif\n", []),
    ("a name taken as a value, where it is taken", "firmware/dialogs/valued.cpp",
     "auto g = &std::strlen;\nauto h = ::strcmp;  // ascii\nint f(int (*c)(const char*, const char*));\n"
     "int k = f(strcmp);\n", [(1, "std::strlen"), (4, "strcmp")]),
    ("strings the source shows, characters appended, two arguments", "firmware/dialogs/shown.cpp",
     "std::string name_of(int i);\nconstexpr char kRoot[] = \"\\\\\\\\fls0\";\n"
     "void f(const std::string& a, std::string_view v, const char* p, char c, size_t n, bool b) {\n"
     "  std::string s(a);\n  std::string t = a + p;\n  std::string u(p, n);\n  std::string w = \"lit\";\n"
     "  std::string x(n, ' ');\n  std::string y = name_of(3);\n  std::string z{a.substr(1)};\n"
     "  std::string_view r(v);\n  s = std::string(kRoot) + \"\\\\\";\n  s += c;\n  s += p[0];\n  s += 'x';\n"
     "  s = b ? a : std::to_string(n);\n  std::string q(std::string(p, n));\n  const char* s2 = p;\n"
     "  snprintf(o, n, \"%d%%s\", 3);\n  std::printf(\"%c\", c);\n  std::find(p, p + n, 'x');\n}\n", []),
    ("strings made of C strings", "firmware/dialogs/made.cpp",
     "void f(const std::string& a, const char* p, size_t n) {\n  std::string s(p);\n  std::string_view v{p};\n"
     "  std::string t = p;\n  const std::string& u = a.c_str();\n  s = p;\n  s += p;\n"
     "  g(std::string(p));\n  s = a + std::string_view(p);\n  std::vector<std::string> w = {a};\n}\n",
     [(2, "std::string s"), (3, "std::string_view v"), (4, "std::string t"), (5, "std::string u"), (6, "s ="),
      (7, "s +="), (8, "std::string"), (9, "std::string_view")]),
    ("a name read by its nearer declaration, not another function's string", "firmware/dialogs/nearer.cpp",
     "void p(const std::string& text) {}\nvoid q(const char* text, const std::string& s, const char* kOk = \"x\") {\n"
     "  std::string n(text);\n  std::string m(text ? text : \"\");\n  std::string k(s);\n  std::string o(kOk);\n}\n"
     "void r(const std::string& text) {\n  std::string t(text);\n}\n",
     [(3, "std::string n"), (4, "std::string m")]),
    ("a constant 0 of an included header", "firmware/dialogs/ends.h", "constexpr char kEnd = '\\0';\n", []),
    ("memchr for it", "firmware/dialogs/ends.cpp",
     "#include \"firmware/dialogs/ends.h\"\nconst void* f(const char* t, size_t n) {\n  return memchr(t, kEnd, n);\n}\n",
     [(3, "memchr")]),
    ("the new spellings spaced and split over lines", "firmware/dialogs/spaced.cpp",
     "void f(const char* t, char* o, size_t n) {\n  std :: string_view v(\n      t);\n  std::snprintf(o, n,\n"
     "                \"%s\", t);\n  std::char_traits<char>::length(\n      t);\n}\n",
     [(2, "std::string_view v"), (4, "std::snprintf"), (6, "char_traits<char>::length")]),
    ("formats with %s in their spellings", "firmware/dialogs/formats.cpp",
     "void f(char* o, size_t n, const char* p, va_list l) {\n  std::snprintf(o, n,\n                \"%-12.*s\", 3, p);\n"
     "  sprintf(o, \"a\" \"%s\", p);\n  vsnprintf(o, n, \"%s\", l);  // ascii\n  std::fprintf(stderr, \"%5s\", p);\n}\n",
     [(2, "std::snprintf"), (4, "sprintf"), (6, "std::fprintf")]),
] + [("cuts as strlen does: " + what, "firmware/dialogs/cuts_%d.%s" % (i, kind), text, [(line, spelled)])
     for i, (what, kind, text, line, spelled) in enumerate(SPELLINGS)] + [
    ("the same marked ascii on the call's line: " + what, "firmware/dialogs/cuts_%d_marked.%s" % (i, kind),
     "\n".join(t + "  // ascii" if n == line else t for n, t in enumerate(text.split("\n"), 1)), [])
    for i, (what, kind, text, line, _) in enumerate(SPELLINGS)] + [
    ("a C source", "firmware/dialogs/kinds.c",
     "int f(const char* s) { return strlen(s); }\n", [(1, "strlen")]),
    ("a C++ header", "firmware/dialogs/kinds.hpp", "inline int f(const char* s) { return std::strlen(s); }\n", [(1, "std::strlen")]),
    ("an included table", "firmware/dialogs/kinds.inc", "ROW(strcmp(a, b))\n", [(1, "strcmp")]),
    ("a table of definitions", "firmware/dialogs/kinds.def", "ROW(strlen(a))\n", [(1, "strlen")]),
]


def check_cstring_calls(tree):
    """The C-string rows in one copy of the registries; the tree's own
    calls are left out (they are being walked), the fixtures' alone read."""
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        copy_root(tmp)
        checker = Checker.__new__(Checker)
        checker.__dict__.update({k: dict(v) if isinstance(v, dict) else v for k, v in tree.__dict__.items()})
        checker.root, checker.texts = tmp, {}
        for _, rel, text, _ in CSTRING:
            checker.add_source(rel, text)
        checker.run()
        for what, rel, text, named in CSTRING:
            got = sorted(f for f in checker.faults if f.startswith(rel + ":"))
            wanted = sorted("%s:%d: %s call unmarked" % (rel, line, name) for line, name in named)
            ok = len(got) == len(wanted) and all(f.startswith(w) for f, w in zip(got, wanted))
            print("%s: %s" % ("ok" if ok else "FAILED", what or rel))
            if not ok:
                failed += 1
                print("  wanted %s, got:\n  %s" % (wanted or "no fault", "\n  ".join(got) or "no fault"))
        others = [f for f in checker.faults if " call unmarked" in f and not f.startswith(tuple(
            rel + ":" for _, rel, _, _ in CSTRING))]
        if others:
            failed += 1
            print("FAILED: calls named beyond the fixtures':\n  %s" % "\n  ".join(others))
    with tempfile.TemporaryDirectory() as tmp:  # the sources read from a tree: each kind of them, no other file
        for _, rel, text, _ in [c for c in CSTRING if "/kinds." in c[1] or "/cuts_" in c[1]] + [
                ("", "firmware/dialogs/kinds.cpp", "int f() { return strlen(s); }", 0),
                                               ("", "firmware/dialogs/kinds.txt", "strlen(s)", 0)]:
            os.makedirs(os.path.dirname(os.path.join(tmp, rel)), exist_ok=True)
            with open(os.path.join(tmp, rel), "w", encoding="utf-8") as f:
                f.write(text)
        read = Checker(tmp)
        got = sorted(where for where, _ in cstring_marks.check(read.texts, read.sources))
        wanted = sorted(["firmware/dialogs/kinds.%s:1" % kind for kind in ("c", "cpp", "def", "hpp", "inc")] + [
            "firmware/dialogs/cuts_%d.%s:%d" % (i, kind, line) for i, (_, kind, _, line, _) in enumerate(SPELLINGS)])
        print("%s: the tree's .c, .cpp, .def, .hpp and .inc sources read, each spelling's file named, marked none" % ("ok" if got == wanted else "FAILED"))
        if got != wanted:
            failed += 1
            print("  wanted %s, got %s" % (wanted, got))
    return failed


def main():
    tree = Checker(ROOT, modules={"dialogs"})  # the module of the reserved range's numbers
    if sys.argv[2:] == ["--cstring"]:
        return 1 if check_cstring_calls(tree) else 0
    failed = 0
    clean = [(what, {}, sources, None) for what, sources in CLEAN]
    cases = clean + CASES
    if len(sys.argv) == 4 and sys.argv[2] == "--part":
        k, n = (int(x) for x in sys.argv[3].split("/"))
        cases = cases[k - 1::n]
    for what, appended, sources, expected in [("the copies untouched", {}, {}, None)] + cases:
        with tempfile.TemporaryDirectory() as tmp:
            copy_root(tmp)
            for rel, text in appended.items():
                if isinstance(text, tuple):
                    with open(os.path.join(tmp, rel), encoding="utf-8") as f:
                        table = f.read()
                    assert table.count(text[0]) == 1, "%s: %r is not in it once" % (rel, text[0])
                    with open(os.path.join(tmp, rel), "w", encoding="utf-8") as f:
                        f.write(table.replace(*text))
                    continue
                with open(os.path.join(tmp, rel), "a", encoding="utf-8") as f:
                    f.write(text)
            checker = Checker.__new__(Checker)
            checker.__dict__.update({k: dict(v) if isinstance(v, dict) else v for k, v in tree.__dict__.items()})
            checker.root, checker.texts = tmp, {}  # the C-string calls: the fixtures' alone
            for rel, text in sources.items():
                checker.add_source(rel, text)
            checker.run()
            got = checker.faults
            ok = not got if expected is None else any(expected in f for f in got)
            print("%s: %s" % ("ok" if ok else "FAILED", what))
            if not ok:
                failed += 1
                print("  wanted %r, got:\n  %s" % (expected, "\n  ".join(got) or "no fault"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
