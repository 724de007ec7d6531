// The function-key menus of the statistical graph screen's function list.
#include "firmware/statapp/sgraph_funclist/sgraph_funclist.h"
#include "registry/label_ids.h"

namespace {
// Fills the function list's two menus and turns a key of the second back into a line style. Both
// directions read kStyles, so a key's code and its style stay paired. The three control codes must
// equal those the screen's act() switches on.
constexpr uint32_t kCodeSelect = 1, kCodeDelete = 2, kCodeDraw = 4;
constexpr uint32_t kTokenY = 0x7FF0;
constexpr int32_t kStyleMenu = 1;

struct StyleCode {
  int16_t label;
  uint32_t code;
  uint8_t style;
};
// The keys of SETUP's Sketch Line, each delivering the code of its style.
constexpr StyleCode kStyles[] = {
    {LABEL_NORM_1248, 30, 2}, {LABEL_THICK, 31, 3}, {LABEL_BRKN_1324, 32, 5}, {LABEL_DOT, 35, 8}, {LABEL_THIN, 36, 18},
};
constexpr FkeyEntry kNone = {0, FKEY_CTRL, 0};
}  // namespace

void sgraph_func_list_menus(bool data_logger, FkeyMenu* top, FkeyMenu* styles) {
  *top = {};
  top->entry[0] = {LABEL_SELECT, FKEY_CTRL, kCodeSelect};
  top->entry[1] = {LABEL_DELETE, FKEY_CTRL, kCodeDelete};
  top->entry[2] = {LABEL_Y, FKEY_CHAR, kTokenY};
  // For the data logger the fourth key is empty, so this menu offers no way into the styles.
  top->entry[3] = data_logger ? kNone : FkeyEntry{LABEL_STYLE, FKEY_SUBMENU, kStyleMenu};
  top->entry[4] = kNone;
  top->entry[5] = {LABEL_DRAW, FKEY_CTRL, kCodeDraw};
  *styles = {};
  for (int k = 0; k < 5; ++k) styles->entry[k] = {kStyles[k].label, FKEY_CTRL, kStyles[k].code};
  styles->entry[5] = kNone;
}

// 0 means that the code is no style key: 32 gives 5, 4 gives 0. No style in the table is 0.
uint8_t sgraph_func_style_of_code(uint32_t code) {
  for (const StyleCode& s : kStyles)
    if (s.code == code) return s.style;
  return 0;
}
