#include "firmware/dialogs/colour_style/colour_tables.h"

namespace {
const ColourItem kItems8[] = {
    {0, 935, 1, 35, 24, 191, 47},     {1, 934, 2, 35, 48, 191, 71},      {4, 933, 4, 35, 72, 191, 95},
    {5, 932, 8, 35, 96, 191, 119},    {2, 931, 16, 186, 24, 344, 47},    {3, 930, 32, 186, 48, 344, 71},
    {6, 929, 64, 186, 72, 344, 95},   {7, 928, 128, 186, 96, 344, 119},
};
const ColourItem kItems10[] = {
    {0, 935, 1, 35, 24, 191, 47},       {1, 934, 2, 35, 48, 191, 71},        {4, 933, 4, 35, 72, 191, 95},
    {5, 932, 8, 35, 96, 191, 119},      {2, 931, 16, 35, 120, 191, 143},     {3, 930, 32, 186, 24, 344, 47},
    {6, 929, 64, 186, 48, 344, 71},     {7, 928, 128, 186, 72, 344, 95},     {253, 936, 32768, 186, 96, 344, 119},
    {254, 937, 16384, 186, 120, 344, 143},
};
const StyleListRow kLineRows[] = {{2, 0, 1047}, {3, 0, 1048}, {5, 1, 1049}, {8, 1, 1050}, {18, 0, 1051}};
const StyleListRow kMarkRows[] = {{1, 0, 948}, {2, 0, 949}, {3, 0, 950}, {4, 0, 951}, {5, 0, 952}, {6, 0, 953}};
const StyleListRow kPaintRows[] = {{0, 0, 938}, {1, 0, 939}};

struct ItemKind {
  uint16_t editor;
  uint32_t title;
};
// Item kinds 1..18.
const ItemKind kItemKinds[18] = {
    {1, 940}, {2, 940}, {3, 940},                          // 1-3 Char Color
    {1, 942}, {2, 942}, {3, 942},                          // 4-6 Line Color
    {1, 943}, {2, 943}, {3, 943},                          // 7-9 Area Color
    {1, 945}, {2, 945}, {3, 945},                          // 10-12 Mark Color
    {4, 941}, {5, 941}, {6, 941},                          // 13-15 Line Style
    {7, 944},                                              // 16 Paint Style
    {1 | EDIT_COMMAND, 946}, {1 | EDIT_COMMAND, 947},      // 17, 18 commands
};
}  // namespace

const ColourList kColourList8 = {kItems8, 8, 4, 4};
const ColourList kColourList10 = {kItems10, 10, 5, 5};
const StyleList kLineStyleList = {kLineRows, 5};
const StyleList kMarkStyleList = {kMarkRows, 6};
const StyleList kPaintStyleList = {kPaintRows, 2};

char colour_item_key(int n) { return n < 9 ? static_cast<char>('1' + n) : static_cast<char>('A' + n - 9); }

bool style_item_kind(int kind, uint16_t* editor, uint32_t* title) {
  if (kind < 1 || kind > 18) return false;
  if (editor) *editor = kItemKinds[kind - 1].editor;
  if (title) *title = kItemKinds[kind - 1].title;
  return true;
}
