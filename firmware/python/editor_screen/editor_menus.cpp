// The editor's ten function-key menus: the base pages, JUMP, SYMBOL,
// COMMAND templates, the search-next key, FILE and OPERATOR.
#include "firmware/python/editor_screen/editor_screen.h"
#include "registry/label_ids.h"

namespace {
constexpr FkeyEntry none() { return {0, FKEY_CTRL, 0}; }
// The menu number is an index into kPyeditMenuTable, because the editor's start registers each
// table entry under its own index.
constexpr FkeyEntry open(int16_t label, uint32_t menu) { return {label, FKEY_SUBMENU, menu}; }
constexpr FkeyEntry code(int16_t label, uint32_t c) { return {label, FKEY_CTRL, c}; }
// The cast widens a plain char, so a character above 127 could turn into a huge code where char is
// signed; the ones used here are all ASCII.
constexpr FkeyEntry chr(int16_t label, char c) { return {label, FKEY_CHAR, static_cast<uint32_t>(c)}; }
// Pages link in pairs, 0 with 1, 3 with 4 and 8 with 9, so moving one page means changing its
// partner's number too.
constexpr FkeyEntry page(uint32_t menu) { return {LABEL_NEXT_PAGE, FKEY_REPLACE, menu}; }
}  // namespace

// Position is identity here: inserting or reordering a menu breaks the numbers given to open() and
// page(), and kPyeditSearchNextMenu. Codes 10 to 15 in menu 5 pick a template by subtracting
// PYEDIT_CODE_TEMPLATE_FIRST, so 13 inserts kPyeditTemplateTable[3]. No other menu opens menu 6; a
// successful search pushes it and pyedit_end_search pops it.
const FkeyMenu kPyeditMenuTable[kPyeditMenus] = {
    // 0: FILE, RUN, SYMBOL, CHAR, A<->a, next page
    {{open(LABEL_FILE, 7), code(LABEL_RUN, PYEDIT_CODE_RUN), open(LABEL_SYMBOL, 3), code(LABEL_CHAR, PYEDIT_CODE_CHAR),
      code(LABEL_CASE_SWAP, PYEDIT_CODE_CASE), page(1)}},
    // 1: COMMAND, OPERATOR, JUMP, SEARCH, -, back to page 0
    {{open(LABEL_COMMAND, 5), open(LABEL_OPERATOR, 8), open(LABEL_JUMP, 2), code(LABEL_SEARCH_391, PYEDIT_CODE_SEARCH),
      none(), page(0)}},
    // 2: JUMP
    {{code(LABEL_TOP, PYEDIT_CODE_TOP), code(LABEL_BOTTOM, PYEDIT_CODE_BOTTOM), code(LABEL_LINE, PYEDIT_CODE_LINE),
      none(), none(), none()}},
    // 3, 4: SYMBOL
    {{chr(LABEL_COLON, ':'), chr(LABEL_SEMICOLON, ';'), chr(LABEL_HASH, '#'), chr(LABEL_APOSTROPHE, '\''),
      chr(LABEL_QUOTE, '"'), page(4)}},
    {{chr(LABEL_BACKSLASH, '\\'), chr(LABEL_UNDERSCORE, '_'), none(), none(), none(), page(3)}},
    // 5: COMMAND templates
    {{code(LABEL_IF_1389, 10), code(LABEL_IF_ELSE, 11), code(LABEL_IF_ELIF, 12), code(LABEL_FOR, 13),
      code(LABEL_FOR_RANGE, 14), code(LABEL_WHILE, 15)}},
    // 6: search next
    {{code(LABEL_SEARCH, PYEDIT_CODE_SEARCH_NEXT), none(), none(), none(), none(), none()}},
    // 7: FILE
    {{code(LABEL_SAVE_1168, PYEDIT_CODE_SAVE), code(LABEL_SAVE_AS, PYEDIT_CODE_SAVE_AS), none(), none(), none(),
      none()}},
    // 8, 9: OPERATOR
    {{chr(LABEL_EQUAL, '='), chr(LABEL_EXCLAMATION, '!'), chr(LABEL_GREATER_550, '>'), chr(LABEL_LESS, '<'),
      chr(LABEL_PERCENT, '%'), page(9)}},
    {{chr(LABEL_BAR, '|'), chr(LABEL_CARET, '^'), chr(LABEL_AMPERSAND, '&'), chr(LABEL_TILDE, '~'), none(), page(8)}},
};
