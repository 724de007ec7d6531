// Cell colours written for the statistical graphs' Color Link.
#include "firmware/statapp/sgraph_sheet/sgraph_sheet_paint.h"

#include "firmware/sheet/condrecord/cond_store.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/statapp/sgraph_shared/sgraph_screen_shared.h"
#include "firmware/statgraph/format/sgraph_format_tables.h"
#include "registry/error_codes.h"

namespace {
constexpr int kColumns = 26, kRows = 999;

uint8_t with_colour(uint8_t byte, uint8_t colour) { return static_cast<uint8_t>((byte & 0xF0) | (colour & 0x0F)); }

template <typename ColourOf>
int paint_range(int first_column, int first_row, int last_column, int last_row, ColourOf colour_of) {
  uint32_t k = 0;
  for (int column = first_column; column <= last_column; ++column)
    for (int row = first_row; row <= last_row; ++row)
      if (const int e = sgraph_sheet_paint_cell(column, row, colour_of(++k))) return e;
  return 0;
}
}  // namespace

// The reader parses only the conditions in use (those with a first field);
// the others keep an empty expression.
int sgraph_first_active_condition(const SheetCellConditions& c) {
  for (int k = 0; k < 3; ++k)
    if (c.expression[k][0] != 0) return k;
  return -1;
}

int sgraph_sheet_paint_cell(int column, int row, uint8_t colour) {
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return ERR_MEMORY;
  static SheetCellConditions c;  // large; painting never nests
  if (sheet_read_cell_conditions(column, row, &c) == 1) {
    const int k = sgraph_first_active_condition(c);
    if (k >= 0) {
      c.format[k][0] = with_colour(c.format[k][0], colour);
      if (const int e = sheet_store_read_conditions(column, row, &c)) return e;
      g_sgraph_pending_conditions = 1;
      return 0;
    }
  }
  if (!g_sheet_edit.colours) return ERR_MEMORY;
  uint8_t& cell = g_sheet_edit.colours[(row - 1) * kColumns + (column - 1)];
  cell = with_colour(cell, colour);
  // The table now holds this sheet's colours (a sheet never coloured starts
  // from the defaults): it is packed with the sheet.
  g_sheet_edit.colours_loaded = true;
  g_sgraph_pending_cells = 1;
  return 0;
}

int sgraph_sheet_paint(int first_column, int first_row, int last_column, int last_row, uint8_t colour) {
  return paint_range(first_column, first_row, last_column, last_row, [colour](uint32_t) { return colour; });
}

int sgraph_sheet_paint_auto(int first_column, int first_row, int last_column, int last_row, int selector) {
  const auto sequence = selector == 1 ? AutoColourSequence::kFive : AutoColourSequence::kSix;
  return paint_range(first_column, first_row, last_column, last_row,
                     [sequence](uint32_t k) { return sgraph_auto_colour(sequence, k); });
}
