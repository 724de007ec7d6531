#pragma once
// Text strips drawn on the 21-column grid of the large font (18 x 24 cells)
// with every character's own colours, the clip-mode selection and the
// colour-marking preview shown as marked cells, and the text cursor placed
// in pixels; the document view's scroll bar and its column; the memo and
// number-base badges of the status bar. y is a document-view row (0..167,
// work-area rows).
#include <cstdint>

#include "firmware/noterra/docitem/notr_doc.h"

// Marking modes: a plain selection, a background or a text colour preview,
// a colour just applied.
enum NotrMarkMode : int { NOTR_MARK_SELECT = 0, NOTR_MARK_BACKGROUND = 1, NOTR_MARK_TEXT = 2, NOTR_MARK_APPLIED = 3 };

// How a strip takes part in a selection.
enum NotrSelKind : int {
  NOTR_SEL_NONE = 0,
  NOTR_SEL_INSIDE = 1,
  NOTR_SEL_TO_END = 2,
  NOTR_SEL_FROM_START = 3,
  NOTR_SEL_WHOLE = 7
};
// How a row is marked.
enum NotrRowMark : int {
  NOTR_ROW_PLAIN = 0,
  NOTR_ROW_UP_TO = 4,
  NOTR_ROW_BETWEEN = 5,
  NOTR_ROW_FROM = 6,
  NOTR_ROW_WHOLE = 7
};

// The selected part of one strip: columns inclusive.
struct NotrSelRows {
  int32_t first_column, last_column, first_row, last_row;
};

constexpr int kNotrRowBytes = 2 * 21;  // a row's display text: 21 two-byte characters
constexpr int kNotrRowColors = 49;     // a row's display colours

// The selection kind of strip n (cursor at `cursor` in the current strip);
// fills `rows` for kinds 1, 2 and 3.
int notr_sel_rows(NotrSelRows* rows, const char* text, int32_t n, int cursor);
int notr_row_mark_kind(int sel_kind, const NotrSelRows& rows, int row);

// The display text of a row's codes: display names while room is left of
// 21 characters; a name that does not fit is cut by characters and ends it.
// `out` holds kNotrRowBytes + 1 bytes. An empty row shows a blank.
void notr_row_display_text(char* out, const char* codes, int length);
// The colour of each display character: `colors` holds one byte per code
// byte on entry and kNotrRowColors display colours on return.
void notr_row_display_colors(const char* codes, int length, uint8_t* colors);
// Prints display text with one colour byte a byte; returns the x behind it.
int notr_print_colored(const char* text, int x, int y, const uint8_t* colors, int marked, int mark_colour,
                       int mark_mode);
// One row: codes and colour bytes of the row (length bytes), its mark kind
// and the selected columns.
void notr_draw_text_row(const char* codes, int length, int y, int mark, int first_column, int last_column,
                        int mark_mode, int mark_colour, const uint8_t* colors);
// The whole strip n from its line buffer, its first row at y.
void notr_draw_text_strip(const NotrLineBuffer* line, int32_t n, int y, int cursor, int show_cursor, int mark_mode,
                          int mark_colour);

void notr_draw_scrollbar();
// Whitens x 378-383 of the view and asks the host to repaint those rows.
void notr_clear_scrollbar();

// Clears the status title and icon records, then shows the memo badge of
// colour 2, 3, 5 or 6 (others: none).
void notr_status_memo_badge(int memo_colour);
// The same for the number base of the settings: its value for 1, 7, 9 and
// 15 (badge shown), else 0.
int notr_status_base_badge();
// Clears the five status icon records field by field.
void notr_status_icons_clear();
