// The menu records of the notes editor and of document mode.
#include "firmware/noterra/fkeys/notr_fkeys.h"
#include "registry/key_codes.h"

namespace {
constexpr FkeyEntry open(int16_t label, uint32_t menu) { return {label, FKEY_SUBMENU, menu}; }
constexpr FkeyEntry token(int16_t label, uint32_t code) { return {label, FKEY_CHAR, code}; }
constexpr FkeyEntry code(int16_t label, uint32_t value) { return {label, FKEY_CTRL, value}; }
constexpr FkeyEntry swap(uint32_t menu) { return {6, FKEY_REPLACE, menu}; }
constexpr FkeyEntry none() { return {0, FKEY_END, 0}; }
}  // namespace

const NotrFkeyTables kNotrFkeyTables = {
    {
        // The notes editor: app menus 0 to 5.
        {{open(508, 4), code(684, 1), code(11, 2), open(407, 1), code(673, 19), code(775, 16)}},
        {{open(1263, 3), token(410, 0x7F85), token(157, 0x97), token(185, 0x7F26), token(186, 0x7F27), swap(2)}},
        {{token(187, 0x8D), token(190, 0x7F29), none(), none(), none(), swap(1)}},
        {{code(411, 10), code(412, 11), code(413, 12), code(1257, 44), code(1258, 45), swap(5)}},
        {{code(393, 7), code(394, 8), code(1079, KEY_SHIFT_UP), code(1080, KEY_SHIFT_DOWN), none(), none()}},
        {{code(1259, 46), code(1260, 47), none(), none(), none(), swap(3)}},
    },
    {
        // Document mode: records 0 to 7 (and 19, 20, 22) become app menus
        // 0 to 2; record r serves as app menu r - 5 from record 8 on.
        {{open(947, 3), code(683, 5), code(772, 6), code(673, 19), code(775, 16), swap(1)}},
        {{open(947, 3), code(683, 5), code(881, 6), open(407, 6), open(948, 5), swap(1)}},
        {{open(947, 9), code(683, 5), open(948, 5), code(673, 19), code(775, 16), swap(17)}},
        {{open(508, 4), code(684, 1), open(948, 5), open(407, 6), open(1178, 10), swap(2)}},
        {{open(508, 4), code(684, 1), code(1264, 17), code(769, 18), open(1178, 10), swap(2)}},
        {{open(508, 4), code(684, 1), code(1264, 17), code(769, 18), none(), swap(0)}},
        {{code(1264, 17), code(769, 18), open(1136, 12), none(), none(), swap(0)}},
        {{open(1136, 12), none(), none(), none(), none(), swap(0)}},
        {{code(1168, 13), code(946, 14), code(788, 21), code(46, 20), none(), none()}},
        {{code(393, 7), code(394, 8), code(1079, KEY_SHIFT_UP), code(1080, KEY_SHIFT_DOWN), none(), none()}},
        {{code(772, 2), code(881, 3), code(773, 4), code(183, 28), none(), none()}},
        {{open(1263, 8), token(410, 0x7F85), token(157, 0x97), token(185, 0x7F26), token(186, 0x7F27), swap(7)}},
        {{token(187, 0x8D), token(190, 0x7F29), none(), none(), none(), swap(6)}},
        {{code(411, 10), code(412, 11), code(413, 12), code(1257, 44), code(1258, 45), swap(19)}},
        {{code(1168, 13), code(946, 14), code(788, 21), code(46, 20), code(790, 22), none()}},
        {{code(1109, 29), code(673, 30), none(), none(), none(), none()}},
        {{code(972, 31), none(), none(), none(), none(), none()}},
        {{code(948, 33), code(56, 34), code(1134, 35), code(1183, 37), none(), none()}},
        {{code(1133, 39), code(42, 40), code(1170, 38), code(56, 34), code(260, 41), none()}},
        {{open(947, 3), code(683, 5), none(), none(), none(), swap(15)}},
        {{open(508, 4), code(56, 34), open(948, 5), none(), none(), swap(14)}},
        {{code(673, 19), code(775, 16), code(1170, 38), none(), none(), none()}},
        {{open(508, 4), code(684, 1), code(1264, 17), code(769, 18), none(), swap(0)}},
        {{open(508, 4), code(684, 1), code(1264, 17), code(769, 18), code(970, 43), swap(0)}},
        {{code(1259, 46), code(1260, 47), none(), none(), none(), swap(8)}},
    },
};
