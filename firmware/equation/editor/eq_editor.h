#pragma once
// The coefficient editor's state, table geometry and the pieces its screens
// share. The matrix items are "SIMLCOEF" (kMatSimlCoef) and "SIMLRSLT"
// (kMatSimlResult) of firmware/storage/matrices.
#include <cstdint>

#include "firmware/input/shown_value.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/number/value/calc_value.h"

// Table geometry (work-area pixels).
constexpr int kEqWindowRows = 4, kEqWindowColumns = 4;
constexpr int kEqColumnWidth = 84, kEqTableX = 48, kEqHeaderY = 24, kEqHeaderBottom = 41, kEqHeaderRight = 360;
constexpr int kEqRowHeight = 24, kEqFirstRowY = 48, kEqValueLineY = 144;
constexpr int kEqCellChars = 6;
constexpr int kEqEditBufferSize = 256;
constexpr int kEqMaxNamed = 6;  // up to 6 unknowns are named X, Y, Z, T, U, V

// What the editor keeps while it runs: a plain global, since a key wait may
// switch contexts.
struct EqEditState {
  uint32_t n;            // unknowns (rows of the matrix)
  uint32_t columns;      // columns of the matrix (n + 1 when stored as made)
  uint32_t row, column;  // cursor cell, 1-based
  uint32_t first_row, first_column;
  CalcValue window[kEqWindowRows][kEqWindowColumns];
  char buffer[kEqEditBufferSize];
  int cursor, scroll;
  bool editing;
  ShownValue shown;  // the cell value F4 filled the line from
  const FkeyMenu* saved_menus[FKEY_APP_LAST + 1];
  uint16_t saved_families;
  int16_t saved_kinds[FAM_COUNT];
  bool fraction_form;  // F<>D shows the cursor cell's other form
};
extern EqEditState g_eq_edit;

// The form line above the table for n unknowns, a CalcString; returns its
// length. 2 to 6 unknowns have their lettered forms, other counts the
// numbered one. `out` holds 64 bytes.
int eq_form_line(uint32_t n, char* out);
// The heading of coefficient column `column` (1-based) of a system of n
// unknowns: a letter, or for more than 6 unknowns the numbered heading.
void eq_column_heading(uint32_t n, uint32_t column, char* out);
// The name of unknown `index` (1-based): X, Y, Z, T, U, V, or X1, X2, ...
// when there are more than 6.
void eq_unknown_name(uint32_t n, uint32_t index, char* out);
// Free bytes that making "SIMLCOEF" of n unknowns needs.
uint32_t eq_room_needed(uint32_t n);

// LEFT, RIGHT, UP or DOWN on a rows x columns matrix; RIGHT past the last
// column goes on in the next row, past the last cell back to the first,
// LEFT and UP likewise backwards.
void eq_move_cursor(uint32_t key, uint32_t rows, uint32_t columns, uint32_t* row, uint32_t* column);
// Scrolls a window of `visible` places so that `place` lies in it.
void eq_scroll_into_view(uint32_t place, uint32_t visible, uint32_t* first);

// Reads up to 4 columns of `rows` rows of matrix `code` into `out` (row
// after row, 4 values a row) through the item's own dimensions: false when
// an element cannot be read.
bool eq_read_window(uint8_t code, CalcValue (*out)[kEqWindowColumns], uint32_t first_row, uint32_t first_column,
                    uint32_t rows, uint32_t columns);
// The error box of a code; 95, the examination mode's stack condition, shows
// its notice instead.
void eq_report_error(uint32_t code);
// 0 for a usable value; an error value shows its error box (95 the
// examination notice) and returns its code.
uint16_t eq_check_value(const CalcValue* value);
// A cell's text: the value right-aligned in 6 characters, cut after 5 with
// '>' when longer, "ERROR" for an error value; polar in the polar complex mode.
void eq_cell_text(const CalcValue* value, char* out);

// Drawing of the editor screen.
void eq_draw_form_line(uint32_t n);
void eq_draw_table();
void eq_draw_cell_value();
// Clears the row below the table: the cursor cell's full value, which may
// reach the screen's right edge, or the edit line.
void eq_clear_value_line();
void eq_redraw_editor();
// Deletes "SIMLCOEF" and "SIMLRSLT" (either may be missing).
void eq_delete_matrices();
// "SIMLCOEF" made again with n rows and n + 1 columns of zeros: 0, or 4
// when main memory has no room.
int eq_create_coefficients(uint32_t n);
// A new system of n unknowns when main memory has room for it (the two
// items it replaces count as free): 0, or 4 with nothing changed.
int eq_start_system(uint32_t n);
