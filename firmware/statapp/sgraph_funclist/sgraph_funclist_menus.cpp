// The function-key menus of the statistical graph screen's function list.
#include "firmware/statapp/sgraph_funclist/sgraph_funclist.h"

namespace {
constexpr int16_t kLabelSelect = 0x37, kLabelDelete = 0x38, kLabelYToken = 0x26E, kLabelStyle = 0x131;
constexpr int16_t kLabelDraw = 0x13;
constexpr uint32_t kCodeSelect = 1, kCodeDelete = 2, kCodeDraw = 4;
constexpr uint32_t kTokenY = 0x7FF0;
constexpr int32_t kStyleMenu = 1;

struct StyleCode {
  int16_t label;
  uint32_t code;
  uint8_t style;
};
constexpr StyleCode kStyles[] = {
    {0x3D1, 30, 2}, {0x3D2, 31, 3}, {0x3D3, 32, 5}, {0x3D6, 35, 8}, {0x451, 36, 18},
};
constexpr FkeyEntry kNone = {0, FKEY_CTRL, 0};
}  // namespace

void sgraph_func_list_menus(bool data_logger, FkeyMenu* top, FkeyMenu* styles) {
  *top = {};
  top->entry[0] = {kLabelSelect, FKEY_CTRL, kCodeSelect};
  top->entry[1] = {kLabelDelete, FKEY_CTRL, kCodeDelete};
  top->entry[2] = {kLabelYToken, FKEY_CHAR, kTokenY};
  top->entry[3] = data_logger ? kNone : FkeyEntry{kLabelStyle, FKEY_SUBMENU, kStyleMenu};
  top->entry[4] = kNone;
  top->entry[5] = {kLabelDraw, FKEY_CTRL, kCodeDraw};
  *styles = {};
  for (int k = 0; k < 5; ++k) styles->entry[k] = {kStyles[k].label, FKEY_CTRL, kStyles[k].code};
  styles->entry[5] = kNone;
}

uint8_t sgraph_func_style_of_code(uint32_t code) {
  for (const StyleCode& s : kStyles)
    if (s.code == code) return s.style;
  return 0;
}
