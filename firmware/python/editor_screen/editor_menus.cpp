// The editor's ten function-key menus: the base pages, JUMP, SYMBOL,
// COMMAND templates, the search-next key, FILE and OPERATOR.
#include "firmware/python/editor_screen/editor_screen.h"

namespace {
constexpr FkeyEntry none() { return {0, FKEY_CTRL, 0}; }
constexpr FkeyEntry open(int16_t label, uint32_t menu) { return {label, FKEY_SUBMENU, menu}; }
constexpr FkeyEntry code(int16_t label, uint32_t c) { return {label, FKEY_CTRL, c}; }
constexpr FkeyEntry chr(int16_t label, char c) { return {label, FKEY_CHAR, static_cast<uint32_t>(c)}; }
constexpr FkeyEntry page(uint32_t menu) { return {6, FKEY_REPLACE, menu}; }
}  // namespace

const FkeyMenu kPyeditMenuTable[kPyeditMenus] = {
    // 0: FILE, RUN, SYMBOL, CHAR, A<->a, next page
    {{open(947, 7), code(404, PYEDIT_CODE_RUN), open(397, 3), code(673, PYEDIT_CODE_CHAR),
      code(775, PYEDIT_CODE_CASE), page(1)}},
    // 1: COMMAND, OPERATOR, JUMP, SEARCH, -, back to page 0
    {{open(506, 5), open(1381, 8), open(508, 2), code(391, PYEDIT_CODE_SEARCH), none(), page(0)}},
    // 2: JUMP
    {{code(393, PYEDIT_CODE_TOP), code(394, PYEDIT_CODE_BOTTOM), code(642, PYEDIT_CODE_LINE), none(), none(),
      none()}},
    // 3, 4: SYMBOL
    {{chr(515, ':'), chr(1386, ';'), chr(403, '#'), chr(398, '\''), chr(399, '"'), page(4)}},
    {{chr(1387, '\\'), chr(1388, '_'), none(), none(), none(), page(3)}},
    // 5: COMMAND templates
    {{code(1389, 10), code(1390, 11), code(1391, 12), code(1392, 13), code(1393, 14), code(1394, 15)}},
    // 6: search next
    {{code(165, PYEDIT_CODE_SEARCH_NEXT), none(), none(), none(), none(), none()}},
    // 7: FILE
    {{code(1168, PYEDIT_CODE_SAVE), code(946, PYEDIT_CODE_SAVE_AS), none(), none(), none(), none()}},
    // 8, 9: OPERATOR
    {{chr(548, '='), chr(1382, '!'), chr(550, '>'), chr(551, '<'), chr(176, '%'), page(9)}},
    {{chr(1383, '|'), chr(1384, '^'), chr(1385, '&'), chr(400, '~'), none(), page(8)}},
};
