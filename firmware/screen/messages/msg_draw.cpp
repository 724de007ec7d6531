// The message drawers: each installs the code-page font of its message,
// draws through the printers and empties both fetcher slots afterwards, so
// that the calculator fonts are in force between any two drawers.
#include "firmware/screen/messages/msg_draw.h"

#include "firmware/screen/draw_rect.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"

namespace {
// Places message texts on the screen. Functions that take a number look it up with msg_get into a
// local MsgText; those that take a MsgText turn cells into pixels, measure and print. Measuring,
// popup columns and the cut limit all depend on the installed font, so a MsgCodePageFont must
// exist before any of them is worked out and until printing ends.
constexpr int kBlack = 0;
constexpr int kWhiteIndex = 7;
constexpr int kPopupInnerEdge = 341;  // last x of a popup's text area

// y of text row `row` of a popup of size class `size` (1..6).
int popup_row_y(int size, int row) {
  // Size 1, row 1 gives 24 * (4 + 1 - 2) = 72. A size of 0 would give index -1, so callers check
  // for 1 to 6 first.
  static const int kTextTopRow[6] = {4, 3, 3, 2, 2, 2};
  return 24 * (kTextTopRow[(size - 1) % 6] + row - 2);
}
// Call it with the message's font installed: column 3 is at 36 + 48 = 84 with a 24-pixel fetcher,
// else at 36 + 36 = 72.
int popup_column_x(int column) { return 36 + (column - 1) * (font_fetcher24_kind() ? 24 : 18); }

// White over work-area rows y..y+23 from x to `right` (nothing when empty).
void clear_line(int x, int right, int y) {
  if (x < 0) x = 0;
  if (right > 383) right = 383;
  // A text that reaches or passes the right edge leaves nothing to clear.
  if (x > right) return;
  disp_fill_rect_area(x, y, right, y + 23, 1, kWhiteIndex);
}

int print_large(const MsgText& t, int x, int y, int mode, int x_limit, int fg_index, int bg_index) {
  MsgCodePageFont font(t.code_page);
  return disp_print_xy(x, y, t.text, mode, x_limit, palette_colour(fg_index), palette_colour(bg_index), 1);
}

// The x-limit that stops the text before the first character that would
// cross `right`: the large printer stops once x has reached its limit (a
// glyph is 18 wide), the code-page printer when a glyph would pass it.
int cut_limit(int right) { return font_fetcher24_kind() ? right : right - 16; }
}  // namespace

MsgCodePageFont::MsgCodePageFont(uint16_t code_page) { msg_select_font(code_page); }
// Selects code page 0, not the page that was set before, so these scopes must not be nested: the
// end of an inner one also ends the outer one's font.
MsgCodePageFont::~MsgCodePageFont() { msg_select_font(0); }

int msg_text_width(int32_t n, int font_mode) {
  if (font_mode != FONT_WORD_LARGE && font_mode != FONT_WORD_MEDIUM) return 0;
  MsgText t;
  if (!msg_get(n, &t)) return 0;
  MsgCodePageFont font(t.code_page);
  return font_string_width(t.text, font_mode);
}

void msg_print_popup(int size, int column, int row, int32_t n) {
  MsgText t;
  if (!msg_get(n, &t)) return;
  MsgCodePageFont font(t.code_page);
  popup_print_at(size, t.text, column, row, 0, kBlack, kWhiteIndex);
}

void msg_print_popup_clear(int size, int column, int row, int32_t n) {
  MsgText t;
  // The size is checked here because popup_row_y indexes a table with it.
  if (!msg_get(n, &t) || size < 1 || size > 6) return;
  MsgCodePageFont font(t.code_page);
  popup_print_at(size, t.text, column, row, 0, kBlack, kWhiteIndex);
  // The end is measured, not taken from the printer. At column 1 in the 18-pixel layout, a text 90
  // wide ends at 36 + 90 = 126, and 126 to 341 is cleared.
  int end = popup_column_x(column) + font_string_width(t.text, FONT_WORD_LARGE);
  clear_line(end, kPopupInnerEdge, popup_row_y(size, row));
}

void msg_print_popup_list(int size, int row, int column, int colour_index, int mode, int highlight, int last_column,
                          const MsgText* text) {
  if (!text || size < 1 || size > 6) return;
  MsgCodePageFont font(text->code_page);
  disp_print_list_line(colour_index, mode, text->text, popup_column_x(column), popup_row_y(size, row), highlight,
                       last_column);
}

void msg_print_popup_text(const MsgText* text, int column, int row) {
  // The last column is 342 / 18 = 19, whose right edge is 19 * 18 - 1 = 341, the popup's inner
  // edge.
  msg_print_popup_list(4, row, column, kBlack, 0, 0, (kPopupInnerEdge + 1) / 18, text);
}

int msg_draw_text_xy(const MsgText* text, int x, int y) {
  // Returning x unchanged lets a caller go on from the end position when there is no text.
  if (!text) return x;
  return print_large(*text, x, y, 0, -1, kBlack, kWhiteIndex);
}

void msg_draw_text_cell(const MsgText* text, int column, int row) {
  msg_draw_text_xy(text, 18 * (column - 1), 24 * (row - 1));
}

void msg_draw_text_row_mid(const MsgText* text, int row) { msg_draw_text_xy(text, 162, 24 * (row - 1)); }

void msg_draw_text_right_row5(const MsgText* text, int column) {
  if (!text) return;
  MsgCodePageFont font(text->code_page);
  int width = font_string_width(text->text, FONT_WORD_LARGE);
  // For column 21 and a width of 72, x is 378 - 72 - 18 = 288, so the text ends just before 360.
  disp_print_xy(18 * column - width - 18, 96, text->text, 0, -1, palette_colour(kBlack), kWhite, 1);
}

// Fills the band first, then measures, and either prints with a limit or prints whole and clears
// the rest. A result of 0 means cut or no text, so it must not be used as an end position.
int msg_draw_text_clipped(int x, int y, int right, const MsgText* text, int mode, int colour_index, int band_index) {
  if (!text) return 0;
  MsgCodePageFont font(text->code_page);
  uint16_t fg = palette_colour(colour_index), bg = kWhite;
  if (band_index >= 0) {
    if (x <= right) disp_fill_rect_area(x, y, right, y + 23, 1, band_index);
    fg = kWhite;
    bg = palette_colour(band_index);
    // The band is already painted, so the text is drawn over it without its own background.
    mode |= DRAW_TRANSPARENT;
  }
  int width = font_string_width(text->text, FONT_WORD_LARGE);
  // Both edges count: from x 18 to right 125 there are 108 pixels, so a width of 108 is drawn
  // whole and 109 is cut.
  if (width > right - x + 1) {
    // In the 18-pixel font, right 125 gives the limit 109: a glyph starting at 108 still fills 108
    // to 125, while one at 109 would cross the edge.
    disp_print_xy(x, y, text->text, mode, cut_limit(right), fg, bg, 1);
    return 0;
  }
  int end = disp_print_xy(x, y, text->text, mode, -1, fg, bg, 1);
  // Skipped on a band, which would be painted over with white, and in transparent mode, where the
  // background is to stay.
  if (band_index < 0 && !(mode & DRAW_TRANSPARENT)) clear_line(end, right, y);
  return end;
}

// The width is the number of the last column counted from the screen's left, not from the text:
// column 2 with width 7 covers x 18 to 125.
int msg_draw_text_cell_clipped(int width, int column, int row, const MsgText* text, int colour_index) {
  return msg_draw_text_clipped(18 * (column - 1), 24 * (row - 1), 18 * width - 1, text, 0, colour_index, -1);
}

int msg_draw_text_cell_band(int width, int column, int row, const MsgText* text, int band_index) {
  // Black applies only when band_index is negative; on a band the text turns white.
  return msg_draw_text_clipped(18 * (column - 1), 24 * (row - 1), 18 * width - 1, text, 0, kBlack, band_index);
}

int msg_print_xy(int last_column, int y, int32_t n, int mode, int colour_index, int x) {
  MsgText t;
  if (!msg_get(n, &t)) return x;
  // Last column 21 gives the limit 377; 0 or less passes -1 for no limit.
  return print_large(t, x, y, mode, last_column > 0 ? 18 * last_column - 1 : -1, colour_index, kWhiteIndex);
}

void msg_print_cell(int row, int column, int32_t n) { msg_print_xy(-1, 24 * (row - 1), n, 0, kBlack, 18 * (column - 1)); }

void msg_print_cell_mode(int row, int column, int32_t n, int mode) {
  msg_print_xy(-1, 24 * (row - 1), n, mode, kBlack, 18 * (column - 1));
}

void msg_print_right(int row, int column, int32_t n) {
  // The measuring scope has ended by the time of printing, so msg_print_xy looks the message up
  // and installs its font again. A width of 0 also covers a number without text.
  int width = msg_text_width(n, FONT_WORD_LARGE);
  if (width <= 0) return;
  msg_print_xy(-1, 24 * (row - 1), n, 0, kBlack, 18 * column - 18 - width);
}

int msg_print_cell_clipped(int32_t n, int column, int row, int width, int colour_index) {
  MsgText t;
  if (!msg_get(n, &t)) return 0;
  return msg_draw_text_cell_clipped(width, column, row, &t, colour_index);
}

int msg_print_cell_width(int32_t n, int column, int row, int width) {
  return msg_print_cell_clipped(n, column, row, width, kBlack);
}

int msg_print_cell_band(int32_t n, int column, int row, int width, int band_index) {
  MsgText t;
  // Without a text the band is not painted either, so the old screen content stays.
  if (!msg_get(n, &t)) return 0;
  return msg_draw_text_cell_band(width, column, row, &t, band_index);
}

int msg_draw_text_medium(const MsgText* text, int x, int y, int mode, int fg_index, int bg_index) {
  if (!text) return x;
  MsgCodePageFont font(text->code_page);
  return font_print_medium_colours(-1, x, y, text->text, mode, fg_index, bg_index, nullptr);
}

int msg_draw_text_medium_box(const MsgText* text, int x, int y, int mode, int fg_index) {
  if (!text) return x;
  MsgCodePageFont font(text->code_page);
  // The limit moves with x: a text at x 20 gets the limit 170.
  return font_print_medium_colours(x + 150, x, y, text->text, mode, fg_index, kWhiteIndex, nullptr);
}

int msg_print_medium(int x, int32_t n, int y, int fg_index, int bg_index) {
  return msg_print_medium_mode(x, n, y, 0, fg_index, bg_index);
}

int msg_print_medium_mode(int x, int32_t n, int y, int mode, int fg_index, int bg_index) {
  MsgText t;
  if (!msg_get(n, &t)) return x;
  return msg_draw_text_medium(&t, x, y, mode, fg_index, bg_index);
}

int msg_print_medium_limited(int x, int32_t n, int y, int x_limit) {
  MsgText t;
  if (!msg_get(n, &t)) return x;
  // Installs the font itself because msg_draw_text_medium takes no x-limit.
  MsgCodePageFont font(t.code_page);
  return font_print_medium_colours(x_limit, x, y, t.text, 0, kBlack, kWhiteIndex, nullptr);
}
