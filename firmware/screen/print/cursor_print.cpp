// Printing at the text cursor, and the cursor-printer family as one table.
#include "firmware/screen/print/cursor_print.h"

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/print_trace.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"

// Prints text at the text cursor and advances it, either as a whole string or one character at a
// time. The family of named printers is a table of fixed settings: each wrapper passes its row's
// id to run, which resolves colours, mode and last column, then sends single characters through
// disp_print_char_rgb to this function. The cursor is the shared state that links those steps:
// disp_print_xy returns the end x, this function turns it into a column, and run reads that column
// back to decide whether to go on. A negative end x leaves the cursor where it was.
void disp_print_rgb_at_cursor(const char* text, int mode, uint16_t fg, uint16_t bg) {
  if (!text) return;
  bool codepage = font_fetcher24_kind() != 0;
  int cell = codepage ? kCodePageCellWidth : kCellWidth;
  int end = disp_print_xy(disp_cursor_column() * cell, disp_cursor_row() * kCellHeight, text, mode, -1, fg, bg, 1);
  int column = codepage ? (end >= 384 ? 15 : end / cell) : (end >= 378 ? 20 : end / cell);
  if (end >= 0) disp_set_cursor(column, disp_cursor_row());
}

void disp_print_at_cursor(const char* text, int mode, int fg, int bg) {
  disp_print_rgb_at_cursor(text, mode, palette_colour(fg), palette_colour(bg));
}

// The whole string goes to disp_print_xy in one call, unlike disp_print_text, which uses the same
// colours but steps by character and checks the column limit each time.
void disp_print_black_at_cursor(const char* text) { disp_print_at_cursor(text, 0, 0, 7); }

void disp_print_char_rgb(const char* p, int mode, uint16_t fg, uint16_t bg) {
  if (!p) return;
  // Room for a lead byte, its second byte and the terminator; a one-byte character leaves the
  // second place zero, which ends the string early.
  char one[3] = {p[0], 0, 0};
  if (str_is_lead_byte(static_cast<uint8_t>(p[0]))) one[1] = p[1];
  disp_print_rgb_at_cursor(one, mode, fg, bg);
}

void disp_print_char(const char* p, int mode, int fg, int bg) {
  disp_print_char_rgb(p, mode, palette_colour(fg), palette_colour(bg));
}

namespace {
enum class Prints { string, one_char };
// Tells pick where a colour comes from: a caller's argument or a fixed palette entry.
enum class Colour { given, given2, black, white, green };  // given2: the second colour argument
enum class Pad { none, column20, given };

// One row of the cursor-printer family.
struct CursorPrinter {
  Prints prints;
  // A row with -1 takes the mode from run's argument; in the other rows that argument is ignored.
  int mode;  // -1: given
  Colour fg, bg;
  bool rgb;  // the given colours are RGB565
  Pad pad;
};

// Used as the index into kPrinters, so both lists must keep the same order; a new printer needs an
// entry at the same place in each.
enum PrinterId {
  P_TEXT, P_STR, P_STR_ON_BLACK, P_STR_TRANSPARENT, P_STR_REVERSE, P_STR_GREEN,
  P_ONE_CHAR, P_ONE_CHAR_COLOURS, P_ONE_CHAR_TRANSPARENT, P_ONE_CHAR_RGB, P_ONE_CHAR_REVERSE,
  P_LINE, P_LINE_RGB, P_LINE_COLOURS, P_LINE_REVERSE, P_LINE_GREEN,
  P_FIELD, P_FIELD_TRANSPARENT, P_FIELD_MODE, P_FIELD_REVERSE,
};

// Mode 1 swaps ink and paper when the glyph is drawn, so the green rows, black on green here, show
// green characters on black. In the mode 32 rows the background colour has no effect, because only
// ink pixels are written.
constexpr CursorPrinter kPrinters[] = {
    {Prints::string, 0, Colour::black, Colour::white, false, Pad::none},         // disp_print_text
    {Prints::string, 0, Colour::given, Colour::white, false, Pad::none},         // disp_print_str
    {Prints::string, 0, Colour::given, Colour::black, false, Pad::none},         // _str_on_black
    {Prints::string, 32, Colour::given, Colour::white, false, Pad::none},        // _str_transparent
    {Prints::string, 1, Colour::given, Colour::white, false, Pad::none},         // _str_reverse
    {Prints::string, 1, Colour::black, Colour::green, false, Pad::none},         // _str_green
    {Prints::one_char, 0, Colour::given, Colour::white, false, Pad::none},       // disp_print_one_char
    {Prints::one_char, 0, Colour::given, Colour::given2, false, Pad::none},      // _one_char_colours
    {Prints::one_char, 32, Colour::black, Colour::white, false, Pad::none},      // _one_char_transparent
    {Prints::one_char, 0, Colour::given, Colour::given2, true, Pad::none},       // _one_char_rgb
    {Prints::one_char, 1, Colour::given, Colour::white, false, Pad::none},       // _one_char_reverse
    {Prints::string, 0, Colour::black, Colour::white, false, Pad::column20},     // disp_print_line
    {Prints::string, 0, Colour::given, Colour::given2, true, Pad::column20},     // _line_rgb
    {Prints::string, 0, Colour::given, Colour::given2, false, Pad::column20},    // _line_colours
    {Prints::string, 1, Colour::black, Colour::white, false, Pad::column20},     // _line_reverse
    {Prints::string, 1, Colour::black, Colour::green, false, Pad::column20},     // _line_green
    {Prints::string, 0, Colour::given, Colour::white, false, Pad::given},        // disp_print_field
    {Prints::string, 32, Colour::black, Colour::white, false, Pad::given},       // _field_transparent
    {Prints::string, -1, Colour::given, Colour::given2, false, Pad::given},      // _field_mode
    {Prints::string, 1, Colour::given, Colour::white, false, Pad::given},        // _field_reverse
};

// RGB565 values travel through run as int and are narrowed back here unchanged; otherwise the
// argument is a palette index and must be looked up.
uint16_t pick(Colour c, bool rgb, int given, int given2) {
  switch (c) {
    case Colour::given: return rgb ? static_cast<uint16_t>(given) : palette_colour(given);
    case Colour::given2: return rgb ? static_cast<uint16_t>(given2) : palette_colour(given2);
    case Colour::black: return palette_colour(0);
    case Colour::green: return palette_colour(2);
    case Colour::white: break;
  }
  return palette_colour(7);
}

// The loop every cursor printer runs: from the cursor column on, one
// character at a time, up to `last_column` (1-based for the field printers).
void run(PrinterId id, const char* s, int mode, int fg, int bg, int last_column) {
  const CursorPrinter& row = kPrinters[id];
  if (!s) return;
  // Resolved once before the loop, so each character is printed with ready RGB565 values whichever
  // kind the caller passed.
  uint16_t f = pick(row.fg, row.rgb, fg, bg), b = pick(row.bg, row.rgb, fg, bg);
  int m = row.mode < 0 ? mode : row.mode;
  // Limits are zero-based like the cursor: a field with last_column 5 stops at column 4, and a
  // last_column of 0 gives -1, so nothing is printed.
  int limit = row.pad == Pad::given ? last_column - 1 : kCursorColumns - 1;
  bool pad = row.pad != Pad::none;
  PrintTraceScope trace;
  // The start position has to be taken before the loop, since every printed character moves the
  // cursor.
  int x0 = disp_cursor_column() * disp_cell_width(), y0 = disp_cursor_row() * kCellHeight + kWorkTop;
  const char* p = s;
  bool ended = false;
  for (;;) {
    int column = disp_cursor_column();
    // The cursor may already stand beyond a field's last column on entry; then neither text nor
    // padding is drawn.
    if (column > limit) break;
    // From here on p stays at the terminator, and each further pass prints a blank if the row
    // pads. An empty string thus blanks the rest of a line or field but draws nothing in the other
    // printers.
    if (!ended && *p == 0) ended = true;
    if (ended && !pad) break;
    disp_print_char_rgb(ended ? " " : p, m, f, b);
    if (!ended) p = str_next_char(p);
    // Must come after printing and before the next pass. At column 20 an 18-pixel cell ends at x
    // 378, which puts the cursor back on column 20, so the test at the top of the loop would not
    // stop and the next character would overwrite this one.
    if (column == limit || row.prints == Prints::one_char) break;
    // A blank that moves the cursor nowhere (a code-page cell at the last
    // column) would pad for ever.
    if (ended && disp_cursor_column() <= column) break;
  }
  // The length counts the bytes of s that were printed, without padding blanks, because p advances
  // only for real characters.
  trace.record(x0, y0, "large", s, static_cast<int>(p - s));
}
}  // namespace

// These wrappers pass 0 for every argument their table row does not use.
void disp_print_text(const char* s) { run(P_TEXT, s, 0, 0, 0, 0); }
void disp_print_str(const char* s, int fg) { run(P_STR, s, 0, fg, 0, 0); }
void disp_print_str_on_black(const char* s, int fg) { run(P_STR_ON_BLACK, s, 0, fg, 0, 0); }
void disp_print_str_transparent(const char* s, int fg) { run(P_STR_TRANSPARENT, s, 0, fg, 0, 0); }
void disp_print_str_reverse(const char* s, int fg) { run(P_STR_REVERSE, s, 0, fg, 0, 0); }
void disp_print_str_green(const char* s) { run(P_STR_GREEN, s, 0, 0, 0, 0); }
void disp_print_one_char(const char* p, int fg) { run(P_ONE_CHAR, p, 0, fg, 0, 0); }
void disp_print_one_char_colours(const char* p, int fg, int bg) { run(P_ONE_CHAR_COLOURS, p, 0, fg, bg, 0); }
void disp_print_one_char_transparent(const char* p) { run(P_ONE_CHAR_TRANSPARENT, p, 0, 0, 0, 0); }
void disp_print_one_char_rgb(const char* p, uint16_t fg, uint16_t bg) { run(P_ONE_CHAR_RGB, p, 0, fg, bg, 0); }
void disp_print_one_char_reverse(const char* p, int fg) { run(P_ONE_CHAR_REVERSE, p, 0, fg, 0, 0); }
void disp_print_line(const char* s) { run(P_LINE, s, 0, 0, 0, 0); }
void disp_print_line_rgb(const char* s, uint16_t fg, uint16_t bg) { run(P_LINE_RGB, s, 0, fg, bg, 0); }
void disp_print_line_colours(const char* s, int fg, int bg) { run(P_LINE_COLOURS, s, 0, fg, bg, 0); }
void disp_print_line_reverse(const char* s) { run(P_LINE_REVERSE, s, 0, 0, 0, 0); }
void disp_print_line_green(const char* s) { run(P_LINE_GREEN, s, 0, 0, 0, 0); }
void disp_print_field(const char* s, int fg, int last_column) { run(P_FIELD, s, 0, fg, 0, last_column); }
void disp_print_field_transparent(const char* s, int last_column) {
  run(P_FIELD_TRANSPARENT, s, 0, 0, 0, last_column);
}
// The one wrapper whose mode argument reaches the drawer, as its row holds -1.
void disp_print_field_mode(const char* s, int mode, int fg, int bg, int last_column) {
  run(P_FIELD_MODE, s, mode, fg, bg, last_column);
}
void disp_print_field_reverse(const char* s, int fg, int last_column) {
  run(P_FIELD_REVERSE, s, 0, fg, 0, last_column);
}
