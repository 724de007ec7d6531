/*
 * Holds the constant tables behind the colour and style popups and two small lookups into them.
 * The colour lists give both the order in which the selection moves and the rectangles that are
 * dimmed for disabled items, so order, row count and coordinates have to change together.
 * style_item_kind translates an item kind into the editor that handles it and the title shown for
 * it.
 */
#include "firmware/dialogs/colour_style/colour_tables.h"

#include "registry/message_ids.h"

namespace {
// Stored column by column, the first four items on the left. The codes are palette indices and do
// not follow the item order: the third item is red, code 4. Each bit is distinct, so a mask can
// disable any set of items.
const ColourItem kItems8[] = {
    {0, MSG_COLOUR_BLACK, 1, 35, 24, 191, 47},    {1, MSG_COLOUR_BLUE, 2, 35, 48, 191, 71},
    {4, MSG_COLOUR_RED, 4, 35, 72, 191, 95},      {5, MSG_COLOUR_MAGENTA, 8, 35, 96, 191, 119},
    {2, MSG_COLOUR_GREEN, 16, 186, 24, 344, 47},  {3, MSG_COLOUR_CYAN, 32, 186, 48, 344, 71},
    {6, MSG_COLOUR_YELLOW, 64, 186, 72, 344, 95}, {7, MSG_COLOUR_WHITE, 128, 186, 96, 344, 119},
};
// Five rows a column move green to the foot of the left column and shift the later items, so the
// rectangles differ from the eight-item list. Rows are 24 pixels apart: row 4 starts at 24 + 4 x
// 24 = 120.
const ColourItem kItems10[] = {
    {0, MSG_COLOUR_BLACK, 1, 35, 24, 191, 47},        {1, MSG_COLOUR_BLUE, 2, 35, 48, 191, 71},
    {4, MSG_COLOUR_RED, 4, 35, 72, 191, 95},          {5, MSG_COLOUR_MAGENTA, 8, 35, 96, 191, 119},
    {2, MSG_COLOUR_GREEN, 16, 35, 120, 191, 143},     {3, MSG_COLOUR_CYAN, 32, 186, 24, 344, 47},
    {6, MSG_COLOUR_YELLOW, 64, 186, 48, 344, 71},     {7, MSG_COLOUR_WHITE, 128, 186, 72, 344, 95},
    {253, MSG_COLOUR_AUTO, 32768, 186, 96, 344, 119}, {254, MSG_COLOUR_CLEAR, 16384, 186, 120, 344, 143},
};
// The values are not row numbers, so a row has to be found by its value: Dot is row 3 but value 8.
const StyleListRow kLineRows[] = {{2, 0, MSG_STYLE_NORM},
                                  {3, 0, MSG_STYLE_THICK},
                                  {5, 1, MSG_STYLE_BROKEN},
                                  {8, 1, MSG_STYLE_DOT},
                                  {18, 0, MSG_STYLE_THIN}};
const StyleListRow kMarkRows[] = {{1, 0, MSG_STYLE_XYLINE_DOT},     {2, 0, MSG_STYLE_XYLINE_SQUARE},
                                  {3, 0, MSG_STYLE_XYLINE_CROSS},   {4, 0, MSG_STYLE_SCATTER_DOT},
                                  {5, 0, MSG_STYLE_SCATTER_SQUARE}, {6, 0, MSG_STYLE_SCATTER_CROSS}};
const StyleListRow kPaintRows[] = {{0, 0, MSG_STYLE_NORMAL}, {1, 0, MSG_STYLE_LIGHTER}};

// Three kinds in a row can share a title and differ in the editor alone.
struct ItemKind {
  uint16_t editor;
  uint32_t title;
};
// Item kinds 1..18.
const ItemKind kItemKinds[18] = {
    // 1-3 Char Color
    {1, MSG_ITEM_CHAR_COLOR},
    {2, MSG_ITEM_CHAR_COLOR},
    {3, MSG_ITEM_CHAR_COLOR},
    // 4-6 Line Color
    {1, MSG_ITEM_LINE_COLOR},
    {2, MSG_ITEM_LINE_COLOR},
    {3, MSG_ITEM_LINE_COLOR},
    // 7-9 Area Color
    {1, MSG_AREA},
    {2, MSG_AREA},
    {3, MSG_AREA},
    // 10-12 Mark Color
    {1, MSG_ITEM_MARK_COLOR},
    {2, MSG_ITEM_MARK_COLOR},
    {3, MSG_ITEM_MARK_COLOR},
    // 13-15 Line Style
    {4, MSG_ITEM_LINE_STYLE},
    {5, MSG_ITEM_LINE_STYLE},
    {6, MSG_ITEM_LINE_STYLE},
    // 16 Paint Style
    {7, MSG_PAINT},
    // 17, 18 commands
    {1 | EDIT_COMMAND, MSG_COLOUR_COMMAND},
    {1 | EDIT_COMMAND, MSG_PAINT_COMMAND},
};
}  // namespace

// Items, count, rows a column, size class. The count is twice the rows, which lets the selection's
// search in the popup reach every item.
const ColourList kColourList8 = {kItems8, 8, 4, 4};
const ColourList kColourList10 = {kItems10, 10, 5, 5};
const StyleList kLineStyleList = {kLineRows, 5};
const StyleList kMarkStyleList = {kMarkRows, 6};
const StyleList kPaintStyleList = {kPaintRows, 2};

// Item 8 gives '9' and item 9 gives 'A'; item_of_char in the colour popup is the inverse, so the
// two must agree.
char colour_item_key(int n) { return n < 9 ? static_cast<char>('1' + n) : static_cast<char>('A' + n - 9); }

bool style_item_kind(int kind, uint16_t* editor, uint32_t* title) {
  // Kinds start at 1 and the table at 0: kind 14 reads entry 13, editor 5 with the line style
  // title. An unknown kind leaves both outputs untouched, and either pointer may be null.
  if (kind < 1 || kind > 18) return false;
  if (editor) *editor = kItemKinds[kind - 1].editor;
  if (title) *title = kItemKinds[kind - 1].title;
  return true;
}
