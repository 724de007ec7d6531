#pragma once
// The colour list and the style lists that graph, statistics and
// calculation screens use to choose a colour or a drawing style. They read
// keys with key_read, clear the shift state while they are up and put it
// back afterwards.
#include <cstdint>

// The colour list (ten: the ten-item list, else eight colours; an item
// whose bit is in `mask` is disabled). open 1: a new popup of `size` (4 or
// 5 when 0) with the cursors saved; open 0: inside the popup that is up,
// after clearing its text area. `colour` in: the starting code; out: the
// chosen code, or 255 when cancelled. Returns the key code that ended it.
uint32_t popup_colour_select(int size, uint8_t* colour, int ten, uint32_t mask, int open);
// New popups: eight colours; eight with a mask; the ten items with a mask.
// The chosen code, or 255.
uint8_t popup_colour_pick(uint8_t colour);
uint8_t popup_colour_pick_masked(uint32_t mask, uint8_t colour);
uint8_t popup_colour_pick_auto(uint32_t mask, uint8_t colour);

// One row of the style settings list.
struct StyleSettingRow {
  uint32_t title;   // message number
  uint16_t editor;  // StyleEditor; bit 15 on the command rows
  uint8_t value;
  uint16_t mask;    // disable mask handed to the colour editors
};
// An item of popup_style_settings: item kind 1..18 and its value.
struct StyleSettingItem {
  int16_t kind;
  uint32_t value;
};

// 1 when the user confirmed (EXIT or QUIT) after at least one edit, the
// edited values then written back; 0 otherwise, also at once for a count
// outside 1..5 or an unknown item kind.
int popup_style_settings(StyleSettingItem* items, int count);
int popup_style_rows(StyleSettingRow* rows, int count);
// Runs the editor of a row inside the current popup of class `size` and
// stores the new value unless the editor was cancelled; the key that ended it.
uint32_t popup_style_edit(StyleSettingRow* row, int size);
// The line-style (editor kinds 4, 5) or mark (6) list, and the paint-style
// list; value in/out (on a cancel: 1 line styles, 0 marks, -1 paint). open
// 1: a new popup of `size` (6 when 0). Return the key that ended the list.
uint32_t popup_line_style_pick(int32_t* value, int editor, int size, int open);
uint32_t popup_paint_style_pick(int size, int32_t* value, int open);
