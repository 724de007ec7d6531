#pragma once
// What the statistical plotters and the automatic view window take from
// graphing: the world-to-pixel conversions of the screen's window, the
// pens (marks, lines, single pixels) into its drawing layer, its flag
// word, and the checked stores of "VWIN". The start-up list installs them;
// until then a conversion reports "undefined", a pen draws nothing and a
// store answers 4.
#include <cstddef>
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

struct GraphScreen;

// Outcomes of the conversions (0 inside; the position is written unless
// the value was undefined or too far to count).
constexpr uint16_t kPlotOutAbove = 0x0100;
constexpr uint16_t kPlotOutBelow = 0x0200;
constexpr uint16_t kPlotOutRight = 0x0400;
constexpr uint16_t kPlotOutLeft = 0x0800;
constexpr uint16_t kPlotOutYUndefined = 0x1000;
constexpr uint16_t kPlotOutXUndefined = 0x2000;
// The wide range: one area width of slack on each side.
constexpr int32_t kWideLeftColumn = -381, kWideRightColumn = 765;
constexpr int32_t kWideTopRow = -189, kWideBottomRow = 381;
// Bit 0 of the screen's flag word: Xmax lies below Xmin.
constexpr uint32_t kScreenXReversed = 1;

struct SgraphPlotServices {
  // Over the graph area (columns 3..381) or the wide range; rows over the
  // area come from sgraph_svc_y_to_row.
  uint16_t (*x_to_col)(GraphScreen* screen, const BcdReal* x, int32_t* column);
  uint16_t (*x_to_col_wide)(GraphScreen* screen, const BcdReal* x, int32_t* column);
  uint16_t (*y_to_row_wide)(GraphScreen* screen, const BcdReal* y, int32_t* row);
  // Plot mark kind 0..4 centred at the point, in plot mode `mode`.
  void (*mark)(GraphScreen* screen, int32_t column, int32_t row, int kind, uint8_t mode, int colour);
  // A line in the plain one-pixel style, both ends drawn.
  void (*line)(GraphScreen* screen, int32_t c1, int32_t r1, int32_t c2, int32_t r2, int colour);
  // One pixel, clipped to the graph area.
  void (*dot)(GraphScreen* screen, int32_t column, int32_t row, int colour);
  uint32_t (*flags)(GraphScreen* screen);
  // Value `index` of "VWIN" through the evaluator's checked store.
  int (*vwin_store)(int index, const uint8_t* value);
  // The whole-window check of the zoom commands.
  int (*vwin_check_range)(const uint8_t* record);
  // The graph screen's state items cleared.
  void (*clear_state_items)();
  // A value as the popups show it, cut to cap - 1 characters.
  void (*format_value)(const BcdReal* value, char* out, size_t cap);
  // The expression edit of a popup row at work-area y, text column 7,
  // started by `key` (first_key 0: none; right 1: as RIGHT, on `value`, the
  // value entered last): 0 with the value when the edit ended with EXE,
  // else -2 (EXIT) or -1 (QUIT).
  int (*edit_value)(int first_key, uint32_t key, int y, int right, BcdReal* value);
};
void sgraph_install_plot_services(const SgraphPlotServices& services);

uint16_t sgraph_x_to_col(GraphScreen* screen, const BcdReal* x, int32_t* column);
uint16_t sgraph_x_to_col_wide(GraphScreen* screen, const BcdReal* x, int32_t* column);
uint16_t sgraph_y_to_row_wide(GraphScreen* screen, const BcdReal* y, int32_t* row);
void sgraph_draw_mark(GraphScreen* screen, int32_t column, int32_t row, int kind, uint8_t mode, int colour);
void sgraph_draw_line(GraphScreen* screen, int32_t c1, int32_t r1, int32_t c2, int32_t r2, int colour);
void sgraph_draw_dot(GraphScreen* screen, int32_t column, int32_t row, int colour);
uint32_t sgraph_screen_flags(GraphScreen* screen);
int sgraph_vwin_store(int index, const uint8_t* value);
int sgraph_vwin_check_range(const uint8_t* record);
void sgraph_clear_state_items();
void sgraph_format_value(const BcdReal& value, char* out, size_t cap);
int sgraph_edit_value(int first_key, uint32_t key, int y, int right, BcdReal* value);
