// Calls of the message layer for the probe's call table: language choice,
// lookups and every message drawer. A MsgText argument is given as a code
// page and a text: CP "TEXT".
#include <cstring>
#include <string>

#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
// Takes two arguments, the code page and then the text, and copies both into t, so the caller's
// MsgText does not depend on the argument's own storage. It gives false when either cannot be read
// or when the text is `null`. The drawers below put it in their argument chain at the place where
// "CP TEXT" stands in their usage string.
bool msg_text(CallArgs& a, MsgText& t) {
  uint16_t cp;
  char* text;
  // text() can succeed and still hand back a null pointer, so the pointer needs its own test
  // before strnlen and memcpy use it.
  if (!a.u16(cp) || !a.text(text) || !text) return false;
  t.code_page = cp;
  // An overlong text is cut at kMsgTextMax bytes, not refused. The terminator then goes to index
  // kMsgTextMax, so the array in MsgText must have room for one byte more than that limit. A text
  // of 5 bytes gives n = 5 and its terminator at index 5.
  size_t n = strnlen(text, kMsgTextMax);
  std::memcpy(t.text, text, n);
  t.text[n] = 0;
  return true;
}

// Reads one signed number for each pointer, in list order, so the order inside the braces is the
// order in which the user types the arguments. Change a list and its usage string together.
bool ints(CallArgs& a, std::initializer_list<int32_t*> out) {
  // Reading stops at the first number that fails. The targets before it are already written and
  // the rest are still uninitialised, so a caller has to return without using them.
  for (int32_t* p : out)
    if (!a.i32(*p)) return false;
  return true;
}

// The index goes to msg_set_language as typed, with no range test here, so a call can also try
// indexes outside the usual range. The returned number is the printed result.
CallRegister r_set_language("msg_set_language", [](CallArgs& a) {
  int32_t i;
  if (!a.i32(i) || !a.end()) return false;
  a.result_int(msg_set_language(i));
  return true;
}, "INDEX");
// Sets no result, since the call is made for its effect on the language state alone.
CallRegister r_init_language("msg_init_language", [](CallArgs& a) {
  if (!a.end()) return false;
  msg_init_language();
  return true;
}, "");
CallRegister r_get("msg_get", [](CallArgs& a) {
  int32_t n;
  if (!a.i32(n) || !a.end()) return false;
  // Filled in by msg_get through the pointer. Nothing sets it beforehand, so its code page is read
  // below only after a non-null return.
  MsgText t;
  const char* p = msg_get(n, &t);
  // A found message gives two pieces of output: the code page first, such as `cp=1252`, then the
  // text itself through result_text. A null return prints `null` and no text.
  a.result(p ? "cp=" + std::to_string(t.code_page) : "null");
  if (p) a.result_text(p);
  return true;
}, "N");
CallRegister r_code_page("msg_current_code_page", [](CallArgs& a) {
  if (!a.end()) return false;
  a.result_int(msg_current_code_page());
  return true;
}, "");
// The code page is read here as a 32-bit number, while msg_text reads it as 16 bits, so this call
// can pass values that a CP argument cannot.
CallRegister r_select_font("msg_select_font", [](CallArgs& a) {
  uint32_t cp;
  if (!a.u32(cp) || !a.end()) return false;
  a.result_int(msg_select_font(cp));
  return true;
}, "CODE-PAGE");
// Measures message number N. The font word is handed on undecoded.
CallRegister r_text_width("msg_text_width", [](CallArgs& a) {
  int32_t n, word;
  if (!ints(a, {&n, &word}) || !a.end()) return false;
  a.result_int(msg_text_width(n, word));
  return true;
}, "N FONT-WORD");

CallRegister r_popup("msg_print_popup", [](CallArgs& a) {
  int32_t s, c, r, n;
  if (!ints(a, {&s, &c, &r, &n}) || !a.end()) return false;
  msg_print_popup(s, c, r, n);
  return true;
}, "SIZE COLUMN ROW N");
// Takes the same four arguments in the same order as msg_print_popup, so one argument line can be
// used to compare the two.
CallRegister r_popup_clear("msg_print_popup_clear", [](CallArgs& a) {
  int32_t s, c, r, n;
  if (!ints(a, {&s, &c, &r, &n}) || !a.end()) return false;
  msg_print_popup_clear(s, c, r, n);
  return true;
}, "SIZE COLUMN ROW N");
// Row comes before column here, the reverse of msg_print_popup and msg_print_popup_text. The order
// follows the parameters of the called function, so copying an argument line between these calls
// swaps the two coordinates.
CallRegister r_popup_list("msg_print_popup_list", [](CallArgs& a) {
  int32_t s, r, c, colour, mode, hl, last;
  MsgText t;
  // `||` works from left to right and stops at the first failure. The operands therefore define
  // the syntax, seven numbers and then CP TEXT, and the drawer runs only once the end of the
  // arguments has been confirmed.
  if (!ints(a, {&s, &r, &c, &colour, &mode, &hl, &last}) || !msg_text(a, t) || !a.end()) return false;
  msg_print_popup_list(s, r, c, colour, mode, hl, last, &t);
  return true;
}, "SIZE ROW COLUMN COLOUR MODE HIGHLIGHT LAST-COLUMN CP TEXT");
// The text leads here and the numbers follow, unlike in msg_print_popup_list.
CallRegister r_popup_text("msg_print_popup_text", [](CallArgs& a) {
  MsgText t;
  int32_t c, r;
  if (!msg_text(a, t) || !ints(a, {&c, &r}) || !a.end()) return false;
  msg_print_popup_text(&t, c, r);
  return true;
}, "CP TEXT COLUMN ROW");

CallRegister r_text_xy("msg_draw_text_xy", [](CallArgs& a) {
  MsgText t;
  int32_t x, y;
  if (!msg_text(a, t) || !ints(a, {&x, &y}) || !a.end()) return false;
  a.result_int(msg_draw_text_xy(&t, x, y));
  return true;
}, "CP TEXT X Y");
// Same argument shape as msg_draw_text_xy, but the position is a column and a row instead of
// pixels, and no result is printed.
CallRegister r_text_cell("msg_draw_text_cell", [](CallArgs& a) {
  MsgText t;
  int32_t c, r;
  if (!msg_text(a, t) || !ints(a, {&c, &r}) || !a.end()) return false;
  msg_draw_text_cell(&t, c, r);
  return true;
}, "CP TEXT COLUMN ROW");
CallRegister r_text_mid("msg_draw_text_row_mid", [](CallArgs& a) {
  MsgText t;
  int32_t r;
  if (!msg_text(a, t) || !a.i32(r) || !a.end()) return false;
  msg_draw_text_row_mid(&t, r);
  return true;
}, "CP TEXT ROW");
// Takes a column and no row, as the counterpart of the call above, which takes a row and no
// column.
CallRegister r_text_right5("msg_draw_text_right_row5", [](CallArgs& a) {
  MsgText t;
  int32_t c;
  if (!msg_text(a, t) || !a.i32(c) || !a.end()) return false;
  msg_draw_text_right_row5(&t, c);
  return true;
}, "CP TEXT COLUMN");
// The text sits between two groups of numbers, so the numbers are read by two ints() calls with
// msg_text between them. A band of -1 means none, which is why band has to be read as a signed
// number.
CallRegister r_clipped("msg_draw_text_clipped", [](CallArgs& a) {
  int32_t x, y, right, mode, colour, band;
  MsgText t;
  if (!ints(a, {&x, &y, &right}) || !msg_text(a, t) || !ints(a, {&mode, &colour, &band}) || !a.end()) return false;
  a.result_int(msg_draw_text_clipped(x, y, right, &t, mode, colour, band));
  return true;
}, "X Y RIGHT CP TEXT MODE COLOUR BAND(-1 none)");
CallRegister r_cell_clipped("msg_draw_text_cell_clipped", [](CallArgs& a) {
  int32_t w, c, r, colour;
  MsgText t;
  if (!ints(a, {&w, &c, &r}) || !msg_text(a, t) || !a.i32(colour) || !a.end()) return false;
  a.result_int(msg_draw_text_cell_clipped(w, c, r, &t, colour));
  return true;
}, "WIDTH COLUMN ROW CP TEXT COLOUR");
// Differs from msg_draw_text_cell_clipped in its last number, which is a band here and a colour
// there.
CallRegister r_cell_band("msg_draw_text_cell_band", [](CallArgs& a) {
  int32_t w, c, r, band;
  MsgText t;
  if (!ints(a, {&w, &c, &r}) || !msg_text(a, t) || !a.i32(band) || !a.end()) return false;
  a.result_int(msg_draw_text_cell_band(w, c, r, &t, band));
  return true;
}, "WIDTH COLUMN ROW CP TEXT BAND");

// The order is that of the called function: the last column comes first, and x comes at the very
// end, far from y.
CallRegister r_print_xy("msg_print_xy", [](CallArgs& a) {
  int32_t last, y, n, mode, colour, x;
  if (!ints(a, {&last, &y, &n, &mode, &colour, &x}) || !a.end()) return false;
  a.result_int(msg_print_xy(last, y, n, mode, colour, x));
  return true;
}, "LAST-COLUMN Y N MODE COLOUR X");
CallRegister r_print_cell("msg_print_cell", [](CallArgs& a) {
  int32_t r, c, n;
  if (!ints(a, {&r, &c, &n}) || !a.end()) return false;
  msg_print_cell(r, c, n);
  return true;
}, "ROW COLUMN N");
CallRegister r_print_cell_mode("msg_print_cell_mode", [](CallArgs& a) {
  int32_t r, c, n, m;
  if (!ints(a, {&r, &c, &n, &m}) || !a.end()) return false;
  msg_print_cell_mode(r, c, n, m);
  return true;
}, "ROW COLUMN N MODE");
CallRegister r_print_right("msg_print_right", [](CallArgs& a) {
  int32_t r, c, n;
  if (!ints(a, {&r, &c, &n}) || !a.end()) return false;
  msg_print_right(r, c, n);
  return true;
}, "ROW COLUMN N");
// From here on the message number leads and column comes before row. In the three calls above it
// is row, column, number.
CallRegister r_print_clipped("msg_print_cell_clipped", [](CallArgs& a) {
  int32_t n, c, r, w, colour;
  if (!ints(a, {&n, &c, &r, &w, &colour}) || !a.end()) return false;
  a.result_int(msg_print_cell_clipped(n, c, r, w, colour));
  return true;
}, "N COLUMN ROW WIDTH COLOUR");
CallRegister r_print_width("msg_print_cell_width", [](CallArgs& a) {
  int32_t n, c, r, w;
  if (!ints(a, {&n, &c, &r, &w}) || !a.end()) return false;
  a.result_int(msg_print_cell_width(n, c, r, w));
  return true;
}, "N COLUMN ROW WIDTH");
CallRegister r_print_band("msg_print_cell_band", [](CallArgs& a) {
  int32_t n, c, r, w, band;
  if (!ints(a, {&n, &c, &r, &w, &band}) || !a.end()) return false;
  a.result_int(msg_print_cell_band(n, c, r, w, band));
  return true;
}, "N COLUMN ROW WIDTH BAND");

CallRegister r_text_medium("msg_draw_text_medium", [](CallArgs& a) {
  MsgText t;
  int32_t x, y, mode, fg, bg;
  if (!msg_text(a, t) || !ints(a, {&x, &y, &mode, &fg, &bg}) || !a.end()) return false;
  a.result_int(msg_draw_text_medium(&t, x, y, mode, fg, bg));
  return true;
}, "CP TEXT X Y MODE FG BG");
// Has no background argument, unlike msg_draw_text_medium.
CallRegister r_text_medium_box("msg_draw_text_medium_box", [](CallArgs& a) {
  MsgText t;
  int32_t x, y, mode, fg;
  if (!msg_text(a, t) || !ints(a, {&x, &y, &mode, &fg}) || !a.end()) return false;
  a.result_int(msg_draw_text_medium_box(&t, x, y, mode, fg));
  return true;
}, "CP TEXT X Y MODE FG");
// The message number stands between x and y, in this call and in the two after it.
CallRegister r_print_medium("msg_print_medium", [](CallArgs& a) {
  int32_t x, n, y, fg, bg;
  if (!ints(a, {&x, &n, &y, &fg, &bg}) || !a.end()) return false;
  a.result_int(msg_print_medium(x, n, y, fg, bg));
  return true;
}, "X N Y FG BG");
CallRegister r_print_medium_mode("msg_print_medium_mode", [](CallArgs& a) {
  int32_t x, n, y, mode, fg, bg;
  if (!ints(a, {&x, &n, &y, &mode, &fg, &bg}) || !a.end()) return false;
  a.result_int(msg_print_medium_mode(x, n, y, mode, fg, bg));
  return true;
}, "X N Y MODE FG BG");
CallRegister r_print_medium_limited("msg_print_medium_limited", [](CallArgs& a) {
  int32_t x, n, y, limit;
  if (!ints(a, {&x, &n, &y, &limit}) || !a.end()) return false;
  a.result_int(msg_print_medium_limited(x, n, y, limit));
  return true;
}, "X N Y X-LIMIT");
}  // namespace
