// The menu records of the notes editor and of document mode.
#include "firmware/noterra/fkeys/notr_fkeys.h"
#include "registry/key_codes.h"
#include "registry/label_ids.h"

namespace {
// The number is an app menu id, not a record index. In the notes table the two agree, but in the
// document table ids from 3 on lie 5 records further: open(LABEL_FILE, 3) leads to record 8, the
// one starting with LABEL_SAVE_1168, and open(LABEL_MEMO, 12) to record 17.
constexpr FkeyEntry open(int16_t label, uint32_t menu) { return {label, FKEY_SUBMENU, menu}; }
// Codes come as one byte, such as 0x97, or as two bytes led by 0x7F, such as 0x7F26; both fit the
// 16 bits to which the line editor cuts a key before inserting it.
constexpr FkeyEntry token(int16_t label, uint32_t code) { return {label, FKEY_CHAR, code}; }
// Command numbers and KEY_ codes share this one field, so a new command number must not equal a
// key code in use. A number is not tied to one label: 2 stands under LABEL_LIST in the notes table
// and under LABEL_NO_TEXT_772 in document record 10.
constexpr FkeyEntry code(int16_t label, uint32_t value) { return {label, FKEY_CTRL, value}; }
// Takes an app menu id as open does, so pages form rings. With a one-line text, app menus 0, 1 and
// 2 hold records 0, 3 and 6, whose last keys name 1, 2 and 0. A picture's records 19 and 20 name
// ids 15 and 14 instead, which are records 20 and 19 again.
constexpr FkeyEntry swap(uint32_t menu) { return {LABEL_NEXT_PAGE, FKEY_REPLACE, menu}; }
// Fills an unused key so that later entries keep their position. Despite its type it does not
// close a record: document record 7 has four of these between LABEL_MEMO and the page key, and
// dropping one would move that key to the left.
constexpr FkeyEntry none() { return {0, FKEY_END, 0}; }
}  // namespace

// Position is the only link between a record and its users: records_for in strip_fkeys.cpp picks
// document records by index, and the ids in open and swap count on the same order. A record
// inserted in the middle would silently redirect the ones behind it, so a new one belongs at the
// end, with the count in notr_fkeys.h raised. With too few records the language fills the rest of
// the array with zeros instead of refusing to compile.
const NotrFkeyTables kNotrFkeyTables = {
    {
        // The notes editor: app menus 0 to 5.
        {{open(LABEL_JUMP, 4), code(LABEL_NO_TEXT_684, 1), code(LABEL_LIST, 2), open(LABEL_NO_TEXT_407, 1),
          code(LABEL_CHAR, 19), code(LABEL_CASE_SWAP, 16)}},
        {{open(LABEL_MAT_VCT, 3), token(LABEL_LOGAB, 0x7F85), token(LABEL_ABS, 0x97), token(LABEL_D_DX, 0x7F26),
          token(LABEL_D2_DX2, 0x7F27), swap(2)}},
        {{token(LABEL_INTEGRAL_DX, 0x8D), token(LABEL_SIGMA, 0x7F29), none(), none(), none(), swap(1)}},
        {{code(LABEL_NO_TEXT_411, 10), code(LABEL_NO_TEXT_412, 11), code(LABEL_NO_TEXT_413, 12),
          code(LABEL_NO_TEXT_1257, 44), code(LABEL_NO_TEXT_1258, 45), swap(5)}},
        {{code(LABEL_TOP, 7), code(LABEL_BOTTOM, 8), code(LABEL_NO_TEXT_1079, KEY_SHIFT_UP),
          code(LABEL_NO_TEXT_1080, KEY_SHIFT_DOWN), none(), none()}},
        {{code(LABEL_NO_TEXT_1259, 46), code(LABEL_NO_TEXT_1260, 47), none(), none(), none(), swap(3)}},
    },
    {
        // Document mode: records 0 to 7 (and 19, 20, 22) become app menus
        // 0 to 2; record r serves as app menu r - 5 from record 8 on.
        {{open(LABEL_FILE, 3), code(LABEL_NO_TEXT_683, 5), code(LABEL_NO_TEXT_772, 6), code(LABEL_CHAR, 19),
          code(LABEL_CASE_SWAP, 16), swap(1)}},
        {{open(LABEL_FILE, 3), code(LABEL_NO_TEXT_683, 5), code(LABEL_NO_TEXT_881, 6), open(LABEL_NO_TEXT_407, 6),
          open(LABEL_SHELL, 5), swap(1)}},
        {{open(LABEL_FILE, 9), code(LABEL_NO_TEXT_683, 5), open(LABEL_SHELL, 5), code(LABEL_CHAR, 19),
          code(LABEL_CASE_SWAP, 16), swap(17)}},
        {{open(LABEL_JUMP, 4), code(LABEL_NO_TEXT_684, 1), open(LABEL_SHELL, 5), open(LABEL_NO_TEXT_407, 6),
          open(LABEL_COLOR, 10), swap(2)}},
        {{open(LABEL_JUMP, 4), code(LABEL_NO_TEXT_684, 1), code(LABEL_NO_TEXT_1264, 17), code(LABEL_NO_TEXT_769, 18),
          open(LABEL_COLOR, 10), swap(2)}},
        {{open(LABEL_JUMP, 4), code(LABEL_NO_TEXT_684, 1), code(LABEL_NO_TEXT_1264, 17), code(LABEL_NO_TEXT_769, 18),
          none(), swap(0)}},
        {{code(LABEL_NO_TEXT_1264, 17), code(LABEL_NO_TEXT_769, 18), open(LABEL_MEMO, 12), none(), none(), swap(0)}},
        {{open(LABEL_MEMO, 12), none(), none(), none(), none(), swap(0)}},
        {{code(LABEL_SAVE_1168, 13), code(LABEL_SAVE_AS, 14), code(LABEL_NO_TEXT_788, 21), code(LABEL_FREE, 20), none(),
          none()}},
        {{code(LABEL_TOP, 7), code(LABEL_BOTTOM, 8), code(LABEL_NO_TEXT_1079, KEY_SHIFT_UP),
          code(LABEL_NO_TEXT_1080, KEY_SHIFT_DOWN), none(), none()}},
        {{code(LABEL_NO_TEXT_772, 2), code(LABEL_NO_TEXT_881, 3), code(LABEL_NO_TEXT_773, 4), code(LABEL_PICTURE, 28),
          none(), none()}},
        {{open(LABEL_MAT_VCT, 8), token(LABEL_LOGAB, 0x7F85), token(LABEL_ABS, 0x97), token(LABEL_D_DX, 0x7F26),
          token(LABEL_D2_DX2, 0x7F27), swap(7)}},
        {{token(LABEL_INTEGRAL_DX, 0x8D), token(LABEL_SIGMA, 0x7F29), none(), none(), none(), swap(6)}},
        {{code(LABEL_NO_TEXT_411, 10), code(LABEL_NO_TEXT_412, 11), code(LABEL_NO_TEXT_413, 12),
          code(LABEL_NO_TEXT_1257, 44), code(LABEL_NO_TEXT_1258, 45), swap(19)}},
        {{code(LABEL_SAVE_1168, 13), code(LABEL_SAVE_AS, 14), code(LABEL_NO_TEXT_788, 21), code(LABEL_FREE, 20),
          code(LABEL_NO_TEXT_790, 22), none()}},
        {{code(LABEL_MARKER, 29), code(LABEL_CHAR, 30), none(), none(), none(), none()}},
        {{code(LABEL_APPLY, 31), none(), none(), none(), none(), none()}},
        {{code(LABEL_SHELL, 33), code(LABEL_DELETE, 34), code(LABEL_NO_TEXT_1134, 35), code(LABEL_NO_TEXT_1183, 37),
          none(), none()}},
        {{code(LABEL_NO_TEXT_1133, 39), code(LABEL_NO_TEXT_42, 40), code(LABEL_DETAIL, 38), code(LABEL_DELETE, 34),
          code(LABEL_DEL_ALL, 41), none()}},
        {{open(LABEL_FILE, 3), code(LABEL_NO_TEXT_683, 5), none(), none(), none(), swap(15)}},
        {{open(LABEL_JUMP, 4), code(LABEL_DELETE, 34), open(LABEL_SHELL, 5), none(), none(), swap(14)}},
        {{code(LABEL_CHAR, 19), code(LABEL_CASE_SWAP, 16), code(LABEL_DETAIL, 38), none(), none(), none()}},
        {{open(LABEL_JUMP, 4), code(LABEL_NO_TEXT_684, 1), code(LABEL_NO_TEXT_1264, 17), code(LABEL_NO_TEXT_769, 18),
          none(), swap(0)}},
        {{open(LABEL_JUMP, 4), code(LABEL_NO_TEXT_684, 1), code(LABEL_NO_TEXT_1264, 17), code(LABEL_NO_TEXT_769, 18),
          code(LABEL_NO_TEXT_970, 43), swap(0)}},
        {{code(LABEL_NO_TEXT_1259, 46), code(LABEL_NO_TEXT_1260, 47), none(), none(), none(), swap(8)}},
    },
};
