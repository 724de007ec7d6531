#pragma once
// The rows of the SET screen as data: for each set of rows (a graph kind,
// with N-Dist, Broken and Sin/Logistic apart) the label, the value shown
// and the menu installed while the row is current. Row 1 (the title) and
// row 2 (Graph Type) are common to all.
#include <cstdint>

#include "firmware/screen/messages/msg_types.h"

enum StatRowValue : uint8_t {
  SRV_EMPTY,       // a row without label or value
  SRV_BLOCK_LIST,  // a list number of the block (arg: its word)
  SRV_FREQ,        // the Frequency list, 0 shown as "1"
  SRV_MARK,
  SRV_EXT_LIST,  // a list number of the extension record (arg: its word), 0 "None"
  SRV_LINK_XY,   // X&Y, OnlyX, OnlyY or Off
  SRV_LINK_ONOFF,
  SRV_LINK_FREQ,  // X&Freq, OnlyX or Off
  SRV_OUTLIERS,
  SRV_DISPLAY,  // pie Display: Data or %
  SRV_STICK,
  SRV_COLOUR,  // a colour row (arg: its colour code)
};

struct StatSetRow {
  uint8_t set;    // StatRowSet
  uint8_t row;    // 3 ..
  int32_t label;  // message number
  StatRowValue value;
  uint8_t arg;
  uint8_t menu;
  uint8_t linked_menu;  // the menu while the graph is linked (40 for colours that follow it)
};

// The rows a type shows (title and Graph Type included).
int stat_graph_row_count(uint16_t type);
// Row `row` (3..) of a type's rows; null for rows 1 and 2 and beyond the count.
const StatSetRow* stat_set_row(uint16_t type, int row);
// The label and the value text of a row of rows 3.. ("Link" when the row
// follows a linked graph's colours).
void stat_set_row_label(const StatSetRow& r, MsgText* out);
void stat_set_row_value(const StatSetRow& r, const uint8_t* block, const uint8_t* ext, MsgText* out);
// The menu installed while row `row` is current.
int32_t stat_set_row_menu(uint16_t type, int row, const uint8_t* ext);
