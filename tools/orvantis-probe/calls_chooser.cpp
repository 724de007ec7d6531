// Calls of the scroll bar, title band, colour and style samples and the
// unit tables for the probe's call table.
#include <string>

#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/dialogs/colour_style/colour_swatch.h"
#include "firmware/dialogs/colour_style/dim_rect.h"
#include "firmware/dialogs/colour_style/list_cursor.h"
#include "firmware/dialogs/unit_popup/unit_popup.h"
#include "firmware/dialogs/unit_popup/unit_tables.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/screen/scrollbar/scroll_bar.h"
#include "firmware/screen/scrollbar/title_band.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
// Reads the integers in list order and stops at the first bad one, leaving the rest unset. The
// callers join it with `||`, so they return before an unset variable is used.
bool ints(CallArgs& a, std::initializer_list<int32_t*> out) {
  for (int32_t* p : out)
    if (!a.i32(*p)) return false;
  return true;
}

// Each static object here adds one function to the shared table before main runs. The lambdas
// capture nothing, which lets them convert to the plain function pointer CallFn. They all test
// end() before making the call, so a surplus word is refused before anything is drawn or changed.
CallRegister r_scrollbar("disp_draw_scrollbar", [](CallArgs& a) {
  int32_t s, e, v, p, u, x, y, h, w;
  if (!ints(a, {&s, &e, &v, &p, &u, &x, &y, &h, &w}) || !a.end()) return false;
  // The position and size fields are 16 bits wide, and braces do not allow a silent narrowing,
  // hence the casts. Nothing checks the range first: an X of 70000 arrives as 4464.
  ScrollBarDesc d{s, e, v, p, u, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(h),
                  static_cast<int16_t>(w)};
  a.result_int(disp_draw_scrollbar(&d));
  return true;
}, "START END VISIBLE POSITION UNUSED X Y HEIGHT WIDTH");
// Prints no result line, like the other calls here that only draw; their effect is seen in the
// pictures or the trace.
CallRegister r_trough("disp_draw_scroll_trough", [](CallArgs& a) {
  int32_t y, x, r, b;
  if (!ints(a, {&y, &x, &r, &b}) || !a.end()) return false;
  disp_draw_scroll_trough(y, x, r, b);
  return true;
}, "Y X RIGHT BOTTOM");
CallRegister r_thumb("disp_draw_scroll_thumb", [](CallArgs& a) {
  int32_t y, x, t, r, tb, b;
  if (!ints(a, {&y, &x, &t, &r, &tb, &b}) || !a.end()) return false;
  disp_draw_scroll_thumb(y, x, t, r, tb, b);
  return true;
}, "Y X TOP RIGHT THUMB-BOTTOM BOTTOM");
CallRegister r_title("disp_draw_title_centred", [](CallArgs& a) {
  int32_t x1, y1, x2, y2, y;
  char* text;
  // TEXT may also be `null`, which hands a null pointer on to the function.
  if (!ints(a, {&x1, &y1, &x2, &y2, &y}) || !a.text(text) || !a.end()) return false;
  TitleRect r{x1, y1, x2, y2};
  disp_draw_title_centred(&r, y, text);
  return true;
}, "X1 Y1 X2 Y2 Y TEXT");
CallRegister r_stripes("disp_draw_title_stripes", [](CallArgs& a) {
  int32_t o, x1, x2;
  if (!ints(a, {&o, &x1, &x2}) || !a.end()) return false;
  disp_draw_title_stripes(o, x1, x2);
  return true;
}, "OFFSET X1 X2");
// The words follow the parameter order, with both X values between the two Y values: `10 20 100 50
// 1` means y1 10, x1 20, x2 100, y2 50 and colour 1. The two dimming calls below take their
// corners in the same order.
CallRegister r_halftone("disp_halftone_rect", [](CallArgs& a) {
  int32_t y1, x1, x2, y2, c;
  if (!ints(a, {&y1, &x1, &x2, &y2, &c}) || !a.end()) return false;
  disp_halftone_rect(y1, x1, x2, y2, c);
  return true;
}, "Y1 X1 X2 Y2 COLOUR");
CallRegister r_dim("disp_dim_rect", [](CallArgs& a) {
  int32_t y1, x1, x2, y2;
  if (!ints(a, {&y1, &x1, &x2, &y2}) || !a.end()) return false;
  disp_dim_rect(y1, x1, x2, y2);
  return true;
}, "Y1 X1 X2 Y2");
CallRegister r_dim_odd("disp_dim_rect_odd", [](CallArgs& a) {
  int32_t y1, x1, x2, y2;
  if (!ints(a, {&y1, &x1, &x2, &y2}) || !a.end()) return false;
  disp_dim_rect_odd(y1, x1, x2, y2);
  return true;
}, "Y1 X1 X2 Y2");
CallRegister r_cursor_move("list_cursor_move", [](CallArgs& a) {
  uint32_t key;
  int32_t cursor, first, count, visible;
  if (!a.u32(key) || !ints(a, {&cursor, &first, &count, &visible}) || !a.end()) return false;
  // Cursor and first row go in by address and may be changed, so the result line shows both as
  // they stand after the move. COUNT and VISIBLE are only inputs.
  list_cursor_move(key, &cursor, &first, count, visible);
  a.result("cursor=" + std::to_string(cursor) + " first=" + std::to_string(first));
  return true;
}, "KEY CURSOR FIRST COUNT VISIBLE");
CallRegister r_swatch("popup_colour_swatch", [](CallArgs& a) {
  int32_t x, y, w, h;
  uint32_t code;
  // CODE is unsigned and stands between signed words, so the chain is split to keep the reads in
  // word order.
  if (!ints(a, {&x, &y, &w}) || !a.u32(code) || !a.i32(h) || !a.end()) return false;
  popup_colour_swatch(x, y, w, code, h);
  return true;
}, "X Y WIDTH CODE HALFTONE");
CallRegister r_mark("popup_mark_sample", [](CallArgs& a) {
  int32_t y, v;
  if (!ints(a, {&y, &v}) || !a.end()) return false;
  popup_mark_sample(y, v);
  return true;
}, "Y VALUE");
CallRegister r_unit_tabs("unit_category_tabs", [](CallArgs& a) {
  uint32_t code;
  if (!a.u32(code) || !a.end()) return false;
  // Both start at 0, so the line has defined numbers even if the function leaves one unset. A
  // return of 2 with 5 and 0 prints as `2 first=5 other=0`.
  int first = 0, other = 0;
  int n = unit_category_tabs(code, &first, &other);
  a.result(std::to_string(n) + " first=" + std::to_string(first) + " other=" + std::to_string(other));
  return true;
}, "CATEGORY");

// ---- the choosers (they read keys: run them under `scene popup`)
CallRegister r_pick("popup_colour_pick", [](CallArgs& a) {
  uint8_t c;
  // A colour above 255 is refused as a bad argument instead of being cut to a byte.
  if (!a.u8(c) || !a.end()) return false;
  a.result_int(popup_colour_pick(c));
  return true;
}, "COLOUR");
CallRegister r_pick_masked("popup_colour_pick_masked", [](CallArgs& a) {
  uint32_t mask;
  uint8_t c;
  // The mask is read as unsigned, so all 32 bits can be given, up to 0xFFFFFFFF, which a signed
  // reader would refuse.
  if (!a.u32(mask) || !a.u8(c) || !a.end()) return false;
  a.result_int(popup_colour_pick_masked(mask, c));
  return true;
}, "MASK COLOUR");
CallRegister r_pick_auto("popup_colour_pick_auto", [](CallArgs& a) {
  uint32_t mask;
  uint8_t c;
  if (!a.u32(mask) || !a.u8(c) || !a.end()) return false;
  a.result_int(popup_colour_pick_auto(mask, c));
  return true;
}, "MASK COLOUR");
CallRegister r_select("popup_colour_select", [](CallArgs& a) {
  int32_t size, ten, open;
  int32_t* colour;
  uint32_t mask;
  if (!a.i32(size) || !a.inout_i32(colour) || !a.i32(ten) || !a.u32(mask) || !a.i32(open) || !a.end()) return false;
  // The function works on a byte, but the in/out argument is an int32_t, so the value is copied
  // down here and back after the call. `&300` therefore goes in as 44, and the value printed
  // afterwards lies between 0 and 255.
  uint8_t c = static_cast<uint8_t>(*colour);
  a.result_int(popup_colour_select(size, &c, ten, mask, open));
  *colour = c;
  return true;
}, "SIZE &COLOUR TEN MASK OPEN");
CallRegister r_line_pick("popup_line_style_pick", [](CallArgs& a) {
  int32_t* value;
  int32_t editor, size, open;
  if (!a.inout_i32(value) || !ints(a, {&editor, &size, &open}) || !a.end()) return false;
  // Here the in/out integer is passed directly, so a change to it needs no copying back.
  a.result_int(popup_line_style_pick(value, editor, size, open));
  return true;
}, "&VALUE EDITOR SIZE OPEN");
CallRegister r_paint_pick("popup_paint_style_pick", [](CallArgs& a) {
  int32_t size, open;
  int32_t* value;
  if (!a.i32(size) || !a.inout_i32(value) || !a.i32(open) || !a.end()) return false;
  a.result_int(popup_paint_style_pick(size, value, open));
  return true;
}, "SIZE &VALUE OPEN");
// The feature byte that an application start sets: unit names show only
// while it is 1 (outside examination mode).
CallRegister r_feature("set_kern_feature_byte", [](CallArgs& a) {
  uint8_t v;
  if (!a.u8(v) || !a.end()) return false;
  // The byte stays set for the calls that follow in the same run, so this one has to come before a
  // call that depends on it.
  g_kern_feature_byte = v;
  return true;
}, "VALUE");
CallRegister r_unit_convert("catalog_unit_convert", [](CallArgs& a) {
  uint32_t category;
  int32_t* code;
  // The code must be written `&N`; a bare number is refused. It prints after the result line, in
  // hex when it holds a two-byte token.
  if (!a.u32(category) || !a.inout_code(code) || !a.end()) return false;
  a.result_int(catalog_unit_convert(category, code));
  return true;
}, "CATEGORY &CODE");
}  // namespace
