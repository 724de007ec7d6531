#pragma once
// The tables of the colour and style popups: the eight- and ten-item colour
// lists, the style lists, and the item kinds of the style settings list.
#include <cstdint>

// Colour codes besides the palette indices 0..7.
enum ColourCode : uint8_t { COLOUR_MIXED = 252, COLOUR_AUTO = 253, COLOUR_CLEAR = 254, COLOUR_CANCELLED = 255 };

// One row of a colour list: code, name message, disable bit, rectangle
// (work area).
struct ColourItem {
  uint32_t code;
  uint32_t message;
  uint32_t bit;
  int32_t x1, y1, x2, y2;
};
struct ColourList {
  const ColourItem* items;
  int count;
  int rows;  // items a column
  int size;  // popup size class
};
extern const ColourList kColourList8;   // 8 colours, 4 rows, size class 4
extern const ColourList kColourList10;  // 8 colours, Auto, Clear; 5 rows, size class 5
// The key that chooses item n: '1'..'9', then 'A'.
char colour_item_key(int n);

// A row of a style list: value, flag 1 for the rows editor kind 5 disables,
// name message.
struct StyleListRow {
  uint16_t value;
  uint16_t flag;
  uint32_t message;
};
struct StyleList {
  const StyleListRow* rows;
  int count;
};
extern const StyleList kLineStyleList;   // Norm, Thick, Broken, Dot, Thin
extern const StyleList kMarkStyleList;   // the six marks
extern const StyleList kPaintStyleList;  // Normal, Lighter

// Editor kinds of the style settings rows.
enum StyleEditor : uint16_t {
  EDIT_COLOUR8 = 1,         // the eight-colour list
  EDIT_COLOUR8_MASKED = 2,  // with the row's disable mask
  EDIT_COLOUR10 = 3,        // the ten-item list with the mask
  EDIT_LINE_STYLE = 4,
  EDIT_LINE_STYLE_PLAIN = 5,  // without Broken and Dot
  EDIT_MARK = 6,
  EDIT_PAINT = 7,
  EDIT_COMMAND = 0x8000,      // a command row: no value
};

// Item kind (1..18) -> editor kind and title message; false for others.
bool style_item_kind(int kind, uint16_t* editor, uint32_t* title);
