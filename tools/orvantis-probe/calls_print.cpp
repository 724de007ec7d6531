// Calls of the text cursor, the printers and the width measures for the
// probe's call table. A code image argument is `null` or `img`, the
// session's one code image (starts white, 0x77 bytes), read back with
// `code_image_row`.
#include <string>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/glyph_draw.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "host/core/host_screen.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
// Made on the first use and kept until the program ends, so what one printer call draws can be
// read back by a later `code_image_row`. Nothing here resets it, so successive calls draw over
// each other.
std::vector<uint8_t>& code_image() {
  static std::vector<uint8_t> img(kCodeImageBytes, 0x77);
  return img;
}

// `null` or `img`.
bool image_arg(CallArgs& a, uint8_t*& out) {
  if (a.next_is("img")) {
    // The vector is not resized after it is made, so this pointer stays valid.
    out = code_image().data();
    return a.skip();
  }
  // hex() is called only to use up the word `null`, and the pointer it delivers is ignored. Any
  // word other than `img` or `null` makes the argument fail.
  const uint8_t* none;
  if (!a.next_is("null") || !a.hex(none)) return false;
  out = nullptr;
  return true;
}

// ---- cursor
CallRegister r_cursor("cursor", [](CallArgs& a) {
  if (!a.end()) return false;
  // Column first, then row, for example `3,5`.
  a.result(std::to_string(disp_cursor_column()) + "," + std::to_string(disp_cursor_row()));
  return true;
}, "");
CallRegister r_cursor_kind("cursor_kind", [](CallArgs& a) {
  if (!a.end()) return false;
  // The three fields are loaded one after the other and not as one snapshot. If the cursor changes
  // in between, the line can mix old and new values.
  a.result(std::to_string(g_cursor.kind.load()) + " on=" + std::to_string(g_cursor.on.load()) +
           " pixel=" + std::to_string(g_cursor.pixel_mode.load()));
  return true;
}, "");
CallRegister r_set_cursor("disp_set_cursor", [](CallArgs& a) {
  int32_t c, r;
  if (!a.i32(c) || !a.i32(r) || !a.end()) return false;
  a.result_int(disp_set_cursor(c, r));
  return true;
}, "COLUMN ROW");
// Counts columns and rows from 1 and prints no result, while disp_set_cursor above prints the
// value it returns.
CallRegister r_locate("disp_locate", [](CallArgs& a) {
  int32_t c, r;
  if (!a.i32(c) || !a.i32(r) || !a.end()) return false;
  disp_locate(c, r);
  return true;
}, "COLUMN ROW (1-based)");
// Takes the code to set. To see the effect, read the state back with `cursor_kind`.
CallRegister r_kind("disp_set_cursor_kind", [](CallArgs& a) {
  int32_t c;
  if (!a.i32(c) || !a.end()) return false;
  disp_set_cursor_kind(c);
  return true;
}, "CODE");
CallRegister r_from_shift("disp_cursor_from_shift", [](CallArgs& a) {
  if (!a.end()) return false;
  disp_cursor_from_shift();
  return true;
}, "");
// Separate entry for the `keep` variant, so the two can be compared from the same shift state.
CallRegister r_from_shift_keep("disp_cursor_from_shift_keep", [](CallArgs& a) {
  if (!a.end()) return false;
  disp_cursor_from_shift_keep();
  return true;
}, "");
// Changes one byte of the setup record directly, without going through any setter, so that a
// following call runs under that setting. The old value is not saved, and the caller has to put it
// back.
CallRegister r_set_setup("set_setup", [](CallArgs& a) {
  uint32_t i;
  uint8_t v;
  // The index is unsigned, so one test against kSetupSize covers both ends: 0 to kSetupSize - 1
  // pass. The test has to come before the write below.
  if (!a.u32(i) || !a.u8(v) || !a.end() || i >= kSetupSize) return false;
  g_setup_record[i] = v;
  return true;
}, "BYTE VALUE");

// ---- fetcher slots
CallRegister r_gb("font_install_gb_fetchers", [](CallArgs& a) {
  if (!a.end()) return false;
  font_install_gb_fetchers();
  return true;
}, "");
// Sets the SJIS fetchers where the call above sets the GB ones. The choice lasts beyond this call
// and affects later printing, so the order of the calls in a session matters.
CallRegister r_sjis("font_install_sjis_fetchers", [](CallArgs& a) {
  if (!a.end()) return false;
  font_install_sjis_fetchers();
  return true;
}, "");
CallRegister r_clear("font_clear_fetchers", [](CallArgs& a) {
  if (!a.end()) return false;
  font_clear_fetchers();
  return true;
}, "");

// ---- code image
CallRegister r_image_row("code_image_row", [](CallArgs& a) {
  int32_t y, x1, x2;
  // Both x limits are inclusive and have to lie in 0 to 383, with y in 0 to 191. These tests keep
  // the index below inside a 384 by 192 image. x1 equal to x2 is allowed and gives one digit.
  if (!a.i32(y) || !a.i32(x1) || !a.i32(x2) || !a.end() || y < 0 || y >= 192 || x1 < 0 || x2 >= 384 || x1 > x2)
    return false;
  std::string s;
  // One hex digit for each pixel, from left to right, without separators, so columns 10 to 13
  // print as four digits.
  for (int x = x1; x <= x2; ++x) {
    // Two pixels share a byte. For y = 1 and x = 5 the pixel number is 389, and 389 / 2 gives byte
    // 194. A row has an even number of pixels, so the parity of x alone tells which half is meant.
    uint8_t b = code_image()[(y * 384 + x) / 2];
    // An even x is the high half of the byte and an odd x the low half. A byte of 0x7A therefore
    // prints as `7a`, the left pixel first.
    s += "0123456789abcdef"[(x & 1) ? (b & 15) : (b >> 4)];
  }
  a.result(s);
  return true;
}, "Y X1 X2");

// ---- printers at a pixel
CallRegister r_print_xy("disp_print_xy", [](CallArgs& a) {
  int32_t x, y, mode, limit, draw;
  char* t;
  uint16_t fg, bg;
  // The text comes after x and y, and the colours are 16-bit RGB565 values, not the colour numbers
  // that disp_print_xy_colour takes. The operands are evaluated from left to right, so their order
  // is the order typed.
  if (!a.i32(x) || !a.i32(y) || !a.text(t) || !a.i32(mode) || !a.i32(limit) || !a.u16(fg) || !a.u16(bg) ||
      !a.i32(draw) || !a.end())
    return false;
  a.result_int(disp_print_xy(x, y, t, mode, limit, fg, bg, draw));
  return true;
}, "X Y TEXT MODE LIMIT FG-RGB565 BG-RGB565 DRAW");
CallRegister r_print_medium("font_print_medium", [](CallArgs& a) {
  int32_t x, y, mode, limit, draw;
  char* t;
  uint16_t fg, bg;
  uint8_t* img;
  if (!a.i32(x) || !a.i32(y) || !a.text(t) || !a.i32(mode) || !a.i32(limit) || !a.u16(fg) || !a.u16(bg) ||
      !a.i32(draw) || !image_arg(a, img) || !a.end())
    return false;
  // x goes in by address and may be moved by the printer, so it is printed after the result. y is
  // passed by value.
  int ok = font_print_medium(&x, y, t, mode, limit, fg, bg, draw, img);
  a.result(std::to_string(ok) + " x=" + std::to_string(x));
  return true;
}, "X Y TEXT MODE LIMIT FG BG DRAW IMAGE");
CallRegister r_print_small("font_print_small", [](CallArgs& a) {
  int32_t x, y, mode, pitch, draw;
  char* t;
  uint16_t fg, bg;
  uint8_t* img;
  if (!a.i32(x) || !a.i32(y) || !a.text(t) || !a.i32(mode) || !a.i32(pitch) || !a.u16(fg) || !a.u16(bg) ||
      !a.i32(draw) || !image_arg(a, img) || !a.end())
    return false;
  // Both x and y go in by address here, but their final values are not shown; only the return
  // value is printed. The fifth number is a pitch, where font_print_medium has a limit.
  a.result_int(font_print_small(&x, &y, t, mode, pitch, fg, bg, draw, img));
  return true;
}, "X Y TEXT MODE PITCH FG BG DRAW IMAGE");
// Takes y before x, unlike the other pixel printers here, and one more number after the image
// argument. An argument line copied from font_print_medium would swap the coordinates.
CallRegister r_print_cp("font_print_codepage", [](CallArgs& a) {
  int32_t y, x, mode, limit, draw, rows16;
  char* t;
  uint16_t fg, bg;
  uint8_t* img;
  if (!a.i32(y) || !a.i32(x) || !a.text(t) || !a.i32(mode) || !a.i32(limit) || !a.u16(fg) || !a.u16(bg) ||
      !a.i32(draw) || !image_arg(a, img) || !a.i32(rows16) || !a.end())
    return false;
  a.result_int(font_print_codepage(&y, &x, t, mode, limit, fg, bg, draw, img, rows16));
  return true;
}, "Y X TEXT MODE LIMIT FG BG DRAW IMAGE ROWS16");
CallRegister r_print_label("font_print_label", [](CallArgs& a) {
  int32_t x, y, limit, draw;
  char* t;
  uint16_t c;
  if (!a.i32(x) || !a.i32(y) || !a.text(t) || !a.i32(limit) || !a.u16(c) || !a.i32(draw) || !a.end()) return false;
  // Takes both coordinates by address, but only x is printed back. There is one RGB565 colour and
  // no background.
  int ok = font_print_label(&x, &y, t, limit, c, draw);
  a.result(std::to_string(ok) + " x=" + std::to_string(x));
  return true;
}, "X Y TEXT LIMIT RGB565 DRAW");
CallRegister r_draw_glyph("disp_draw_glyph", [](CallArgs& a) {
  int32_t mode, x, y;
  uint32_t code;
  uint16_t fg, bg;
  if (!a.i32(mode) || !a.i32(x) || !a.i32(y) || !a.u32(code) || !a.u16(fg) || !a.u16(bg) || !a.end()) return false;
  // The glyph is looked up from CODE on the spot and handed straight to the drawer, so this entry
  // tests the lookup and the drawing together. The null second argument means that nothing further
  // is asked of the lookup.
  disp_draw_glyph(mode, x, y, font_glyph_large(code, nullptr), fg, bg);
  return true;
}, "MODE X Y CODE FG BG (the large glyph of CODE)");
// Colours are plain signed numbers from here on, except in calls whose usage names RGB565.
CallRegister r_xy_colour("disp_print_xy_colour", [](CallArgs& a) {
  int32_t x, y, c, mode;
  char* t;
  if (!a.i32(x) || !a.i32(y) || !a.text(t) || !a.i32(c) || !a.i32(mode) || !a.end()) return false;
  a.result_int(disp_print_xy_colour(x, y, t, c, mode));
  return true;
}, "X Y TEXT COLOUR MODE");
CallRegister r_xy_colours("disp_print_xy_colours", [](CallArgs& a) {
  int32_t x, y, f, b, mode;
  char* t;
  if (!a.i32(x) || !a.i32(y) || !a.text(t) || !a.i32(f) || !a.i32(b) || !a.i32(mode) || !a.end()) return false;
  a.result_int(disp_print_xy_colours(x, y, t, f, b, mode));
  return true;
}, "X Y TEXT FG BG MODE");
// Takes neither a background nor a mode, unlike disp_print_xy_colours.
CallRegister r_xy_transparent("disp_print_xy_transparent", [](CallArgs& a) {
  int32_t x, y, c;
  char* t;
  if (!a.i32(x) || !a.i32(y) || !a.text(t) || !a.i32(c) || !a.end()) return false;
  a.result_int(disp_print_xy_transparent(x, y, t, c));
  return true;
}, "X Y TEXT COLOUR");
CallRegister r_list_line("disp_print_list_line", [](CallArgs& a) {
  int32_t c, mode, x, y, hi, last;
  char* t;
  // Colour and mode come before the text here, and the position after it, as in the parameters of
  // the called function.
  if (!a.i32(c) || !a.i32(mode) || !a.text(t) || !a.i32(x) || !a.i32(y) || !a.i32(hi) || !a.i32(last) || !a.end())
    return false;
  disp_print_list_line(c, mode, t, x, y, hi, last);
  return true;
}, "COLOUR MODE TEXT X Y HIGHLIGHT LAST-COLUMN");
// Takes only a y position; there is no x to pass.
CallRegister r_list_value("disp_print_list_value", [](CallArgs& a) {
  int32_t y;
  char* t;
  if (!a.text(t) || !a.i32(y) || !a.end()) return false;
  disp_print_list_value(t, y);
  return true;
}, "TEXT Y");
// The size leads and the text comes second, before column and row. No result is printed.
CallRegister r_popup_print("popup_print_at", [](CallArgs& a) {
  int32_t size, col, row, mode, f, b;
  char* t;
  if (!a.i32(size) || !a.text(t) || !a.i32(col) || !a.i32(row) || !a.i32(mode) || !a.i32(f) || !a.i32(b) ||
      !a.end())
    return false;
  popup_print_at(size, t, col, row, mode, f, b);
  return true;
}, "SIZE TEXT COLUMN ROW MODE FG BG");

// ---- at the cursor
CallRegister r_at_cursor("disp_print_at_cursor", [](CallArgs& a) {
  int32_t mode, f, b;
  char* t;
  if (!a.text(t) || !a.i32(mode) || !a.i32(f) || !a.i32(b) || !a.end()) return false;
  disp_print_at_cursor(t, mode, f, b);
  return true;
}, "TEXT MODE FG BG");
// Same argument order as disp_print_at_cursor, but the colours are read as 16-bit RGB565 values.
// The two entries are easy to mix up, since the same digits can be valid for both.
CallRegister r_rgb_at_cursor("disp_print_rgb_at_cursor", [](CallArgs& a) {
  int32_t mode;
  uint16_t f, b;
  char* t;
  if (!a.text(t) || !a.i32(mode) || !a.u16(f) || !a.u16(b) || !a.end()) return false;
  disp_print_rgb_at_cursor(t, mode, f, b);
  return true;
}, "TEXT MODE FG-RGB565 BG-RGB565");
// The text is the sole argument, as the colours are not open to choice.
CallRegister r_black_at_cursor("disp_print_black_at_cursor", [](CallArgs& a) {
  char* t;
  if (!a.text(t) || !a.end()) return false;
  disp_print_black_at_cursor(t);
  return true;
}, "TEXT");
CallRegister r_char("disp_print_char", [](CallArgs& a) {
  int32_t mode, f, b;
  char* t;
  if (!a.text(t) || !a.i32(mode) || !a.i32(f) || !a.i32(b) || !a.end()) return false;
  disp_print_char(t, mode, f, b);
  return true;
}, "TEXT MODE FG BG");
// RGB565 form of disp_print_char, with the arguments in the same order.
CallRegister r_char_rgb("disp_print_char_rgb", [](CallArgs& a) {
  int32_t mode;
  uint16_t f, b;
  char* t;
  if (!a.text(t) || !a.i32(mode) || !a.u16(f) || !a.u16(b) || !a.end()) return false;
  disp_print_char_rgb(t, mode, f, b);
  return true;
}, "TEXT MODE FG-RGB565 BG-RGB565");

// The cursor-printer family: TEXT, then the colours and the last column
// each takes.
template <void (*Fn)(const char*)>
bool text_only(CallArgs& a) {
  // The function is a template argument, so each use makes its own plain handler with the CallArgs
  // signature. That lets the entries below name it directly, without a lambda.
  char* t;
  if (!a.text(t) || !a.end()) return false;
  Fn(t);
  return true;
}
// The number's meaning depends on the entry: it is FG for disp_print_str but LAST-COLUMN for
// disp_print_field_transparent. Only the usage string tells them apart, so keep it correct when
// adding an entry.
template <void (*Fn)(const char*, int)>
bool text_int(CallArgs& a) {
  char* t;
  int32_t v;
  if (!a.text(t) || !a.i32(v) || !a.end()) return false;
  Fn(t, v);
  return true;
}
// Two numbers passed in the order typed. They are FG and BG for disp_print_line_colours, but FG
// and LAST-COLUMN for disp_print_field.
template <void (*Fn)(const char*, int, int)>
bool text_int2(CallArgs& a) {
  char* t;
  int32_t v, w;
  if (!a.text(t) || !a.i32(v) || !a.i32(w) || !a.end()) return false;
  Fn(t, v, w);
  return true;
}
// The 16-bit counterpart of text_int2, for RGB565 pairs. The template parameter lists uint16_t, so
// a printer that takes int colours does not fit here and the mix-up is caught when compiling.
template <void (*Fn)(const char*, uint16_t, uint16_t)>
bool text_rgb2(CallArgs& a) {
  char* t;
  uint16_t v, w;
  if (!a.text(t) || !a.u16(v) || !a.u16(w) || !a.end()) return false;
  Fn(t, v, w);
  return true;
}
// These entries print no result. Their effect is on the screen and the cursor, so set the position
// first with `disp_locate` or `disp_set_cursor`, and read it back with `cursor`.
CallRegister c1("disp_print_text", text_only<disp_print_text>, "TEXT");
CallRegister c2("disp_print_str", text_int<disp_print_str>, "TEXT FG");
CallRegister c3("disp_print_str_on_black", text_int<disp_print_str_on_black>, "TEXT FG");
CallRegister c4("disp_print_str_transparent", text_int<disp_print_str_transparent>, "TEXT FG");
CallRegister c5("disp_print_str_reverse", text_int<disp_print_str_reverse>, "TEXT FG");
CallRegister c6("disp_print_str_green", text_only<disp_print_str_green>, "TEXT");
CallRegister c7("disp_print_one_char", text_int<disp_print_one_char>, "TEXT FG");
CallRegister c8("disp_print_one_char_colours", text_int2<disp_print_one_char_colours>, "TEXT FG BG");
CallRegister c9("disp_print_one_char_transparent", text_only<disp_print_one_char_transparent>, "TEXT");
CallRegister c10("disp_print_one_char_rgb", text_rgb2<disp_print_one_char_rgb>, "TEXT FG-RGB565 BG-RGB565");
CallRegister c11("disp_print_one_char_reverse", text_int<disp_print_one_char_reverse>, "TEXT FG");
CallRegister c12("disp_print_line", text_only<disp_print_line>, "TEXT");
CallRegister c13("disp_print_line_rgb", text_rgb2<disp_print_line_rgb>, "TEXT FG-RGB565 BG-RGB565");
CallRegister c14("disp_print_line_colours", text_int2<disp_print_line_colours>, "TEXT FG BG");
CallRegister c15("disp_print_line_reverse", text_only<disp_print_line_reverse>, "TEXT");
CallRegister c16("disp_print_line_green", text_only<disp_print_line_green>, "TEXT");
CallRegister c17("disp_print_field", text_int2<disp_print_field>, "TEXT FG LAST-COLUMN");
// Takes a last column but no colour, so its one number is not FG as in the other text_int entries.
CallRegister c18("disp_print_field_transparent", text_int<disp_print_field_transparent>, "TEXT LAST-COLUMN");
// Written out by hand because a text with four numbers fits none of the templates above.
CallRegister c19("disp_print_field_mode", [](CallArgs& a) {
  char* t;
  int32_t m, f, b, last;
  if (!a.text(t) || !a.i32(m) || !a.i32(f) || !a.i32(b) || !a.i32(last) || !a.end()) return false;
  disp_print_field_mode(t, m, f, b, last);
  return true;
}, "TEXT MODE FG BG LAST-COLUMN");
CallRegister c20("disp_print_field_reverse", text_int2<disp_print_field_reverse>, "TEXT FG LAST-COLUMN");

// ---- medium helpers
CallRegister r_map_mode("font_map_mode", [](CallArgs& a) {
  int32_t m;
  if (!a.i32(m) || !a.end()) return false;
  a.result_int(font_map_mode(m));
  return true;
}, "MEDIUM-PRINT-MODE");
CallRegister r_medium_at("font_print_medium_at", [](CallArgs& a) {
  int32_t kind, x, y, fi, bi, mode;
  uint16_t f, b;
  char* t;
  uint8_t* img;
  // Takes the colours twice, first as two colour numbers and then as two RGB565 values, with the
  // kind at the front. All of them have to be typed whichever kind is used, since the arguments
  // are read by position.
  if (!a.i32(kind) || !a.i32(x) || !a.i32(y) || !a.text(t) || !a.i32(fi) || !a.i32(bi) || !a.u16(f) || !a.u16(b) ||
      !a.i32(mode) || !image_arg(a, img) || !a.end())
    return false;
  a.result_int(font_print_medium_at(kind, x, y, t, fi, bi, f, b, mode, img));
  return true;
}, "COLOUR-KIND X Y TEXT FG BG FG-RGB565 BG-RGB565 MODE IMAGE");
// The limit is the first argument here, while font_print_medium takes it after the mode.
CallRegister r_medium_colours("font_print_medium_colours", [](CallArgs& a) {
  int32_t limit, x, y, mode, fi, bi;
  char* t;
  uint8_t* img;
  if (!a.i32(limit) || !a.i32(x) || !a.i32(y) || !a.text(t) || !a.i32(mode) || !a.i32(fi) || !a.i32(bi) ||
      !image_arg(a, img) || !a.end())
    return false;
  // The coordinates are passed by value, so only the return value comes back, without an `x=` as
  // in font_print_medium.
  a.result_int(font_print_medium_colours(limit, x, y, t, mode, fi, bi, img));
  return true;
}, "LIMIT X Y TEXT MODE FG BG IMAGE");
// Same arguments as font_print_medium_colours without the leading limit.
CallRegister r_medium_bold("font_print_medium_bold", [](CallArgs& a) {
  int32_t x, y, mode, fi, bi;
  char* t;
  uint8_t* img;
  if (!a.i32(x) || !a.i32(y) || !a.text(t) || !a.i32(mode) || !a.i32(fi) || !a.i32(bi) || !image_arg(a, img) ||
      !a.end())
    return false;
  a.result_int(font_print_medium_bold(x, y, t, mode, fi, bi, img));
  return true;
}, "X Y TEXT MODE FG BG IMAGE");
// Takes a character code in place of a text, and has no image argument.
CallRegister r_medium_char("font_draw_char_medium", [](CallArgs& a) {
  uint32_t code;
  int32_t x, y, mode, fi, bi;
  if (!a.u32(code) || !a.i32(x) || !a.i32(y) || !a.i32(mode) || !a.i32(fi) || !a.i32(bi) || !a.end()) return false;
  a.result_int(font_draw_char_medium(code, x, y, mode, fi, bi));
  return true;
}, "CODE X Y MODE FG BG");
// Position as column and row, not pixels, and no image argument.
CallRegister r_medium_cell("font_print_medium_cell", [](CallArgs& a) {
  int32_t c, r, mode, fi, bi;
  char* t;
  if (!a.i32(c) || !a.i32(r) || !a.text(t) || !a.i32(mode) || !a.i32(fi) || !a.i32(bi) || !a.end()) return false;
  a.result_int(font_print_medium_cell(c, r, t, mode, fi, bi));
  return true;
}, "COLUMN ROW TEXT MODE FG BG");
// Prints no result. The last number is a count of cells and follows the two colours.
CallRegister r_boxed("font_print_boxed_label", [](CallArgs& a) {
  int32_t x, y, mode, fi, bi, cells;
  char* t;
  if (!a.i32(x) || !a.i32(y) || !a.text(t) || !a.i32(mode) || !a.i32(fi) || !a.i32(bi) || !a.i32(cells) || !a.end())
    return false;
  font_print_boxed_label(x, y, t, mode, fi, bi, cells);
  return true;
}, "X Y TEXT MODE FG BG CELLS");
// Differs from font_print_boxed_label in three ways: the position is a column and a row, there is
// no background argument, and the return value is printed. An argument line for one has the wrong
// number of values for the other.
CallRegister r_boxed_cell("font_print_boxed_label_cell", [](CallArgs& a) {
  int32_t c, r, mode, fi, cells;
  char* t;
  if (!a.i32(c) || !a.i32(r) || !a.text(t) || !a.i32(mode) || !a.i32(fi) || !a.i32(cells) || !a.end()) return false;
  a.result_int(font_print_boxed_label_cell(c, r, t, mode, fi, cells));
  return true;
}, "COLUMN ROW TEXT MODE FG CELLS");
// Takes neither colours nor a mode, just the position and the text.
CallRegister r_outlined("font_print_outlined", [](CallArgs& a) {
  int32_t x, y;
  char* t;
  if (!a.i32(x) || !a.i32(y) || !a.text(t) || !a.end()) return false;
  a.result_int(font_print_outlined(x, y, t));
  return true;
}, "X Y TEXT");

// ---- widths
CallRegister r_string_width("font_string_width", [](CallArgs& a) {
  char* t;
  int32_t word;
  if (!a.text(t) || !a.i32(word) || !a.end()) return false;
  // The font word is passed on as typed. The same text can be measured under several words by
  // changing the last argument alone.
  a.result_int(font_string_width(t, word));
  return true;
}, "TEXT FONT-WORD");
// Measures a single character given as a numeric code, with the same kind of font word as
// font_string_width.
CallRegister r_char_width("font_char_width", [](CallArgs& a) {
  uint32_t code;
  int32_t word;
  if (!a.u32(code) || !a.i32(word) || !a.end()) return false;
  a.result_int(font_char_width(code, word));
  return true;
}, "CODE FONT-WORD");
// Needs no font word, as the size is fixed by the function called. The same holds for
// font_width_medium.
CallRegister r_width_large("font_width_large", [](CallArgs& a) {
  char* t;
  if (!a.text(t) || !a.end()) return false;
  a.result_int(font_width_large(t));
  return true;
}, "TEXT");
CallRegister r_width_medium("font_width_medium", [](CallArgs& a) {
  char* t;
  if (!a.text(t) || !a.end()) return false;
  a.result_int(font_width_medium(t));
  return true;
}, "TEXT");
// Unlike the large and medium measures, the small one also needs a mode, which is typed after the
// text.
CallRegister r_width_small("font_width_small", [](CallArgs& a) {
  char* t;
  int32_t m;
  if (!a.text(t) || !a.i32(m) || !a.end()) return false;
  a.result_int(font_width_small(t, m));
  return true;
}, "TEXT MODE");
}  // namespace
