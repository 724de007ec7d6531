// Calls of the screen primitives and the host's screen painter for the
// probe's call table, with setters for the words they read.
#include <algorithm>
#include <string>
#include <vector>

#include "bitmap/draw_blend.h"
#include "firmware/screen/bitmap_blit.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/draw_shape.h"
#include "firmware/screen/video_codes.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "host/core/host_screen.h"
#include "host/core/host_settings.h"
#include "host/core/screen_painter.h"
#include "tools/orvantis-probe/call_session.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
// Reads four numbers in the order given and stops at the first that fails, leaving the later slots
// unset. Callers must therefore test the answer before using v. Callbacks here chain their reads
// with && in the same way and test a.end() last, so the screen call runs only once the whole
// argument list has been accepted.
bool rect4(CallArgs& a, int32_t v[4]) { return a.i32(v[0]) && a.i32(v[1]) && a.i32(v[2]) && a.i32(v[3]); }

// Gives the painter's rectangle as x, row, width and height, so x 4, row 8, width 16 and height 24
// print as "4,8,16,24". An empty rectangle prints "none", which keeps it distinct from a real one
// at the origin.
std::string rect_text(const PaintRect& r) {
  if (r.empty()) return "none";
  return std::to_string(r.x) + "," + std::to_string(r.row) + "," + std::to_string(r.width) + "," +
         std::to_string(r.height);
}

// ---- pixels and rows
CallRegister r_set_pixel("disp_set_pixel", [](CallArgs& a) {
  int32_t x, y, c;
  if (!a.i32(x) || !a.i32(y) || !a.i32(c) || !a.end()) return false;
  disp_set_pixel(x, y, c);
  return true;
}, "X Y COLOUR");
CallRegister r_set_pixel_notify("disp_set_pixel_notify", [](CallArgs& a) {
  int32_t x, y, c;
  if (!a.i32(x) || !a.i32(y) || !a.i32(c) || !a.end()) return false;
  disp_set_pixel_notify(x, y, c);
  return true;
}, "X Y COLOUR");
// The value is read as an unsigned 16-bit word and the second argument is a row, unlike the two
// pixel setters above, which take a Y and a 32-bit colour.
CallRegister r_send_pixel("disp_send_pixel", [](CallArgs& a) {
  int32_t x, row;
  uint16_t v;
  if (!a.i32(x) || !a.i32(row) || !a.u16(v) || !a.end()) return false;
  disp_send_pixel(x, row, v);
  return true;
}, "X ROW RGB565");
// Arguments come row first, then x, the reverse of the setters, and are passed on in that order.
// Swapping them here would read the mirrored position.
CallRegister r_get_pixel("disp_get_pixel", [](CallArgs& a) {
  int32_t row, x;
  if (!a.i32(row) || !a.i32(x) || !a.end()) return false;
  a.result_hex(disp_get_pixel(row, x), 4);
  return true;
}, "ROW X");
CallRegister r_get_pixel_code("disp_get_pixel_code", [](CallArgs& a) {
  int32_t y, x;
  if (!a.i32(y) || !a.i32(x) || !a.end()) return false;
  a.result_hex(disp_get_pixel_code(y, x));
  return true;
}, "Y X");
CallRegister r_fill_rows("disp_fill_rows", [](CallArgs& a) {
  int32_t area;
  uint16_t v;
  if (!a.i32(area) || !a.u16(v) || !a.end()) return false;
  disp_fill_rows(area, v);
  return true;
}, "AREA RGB565");
CallRegister r_clear_work("disp_clear_work_area", [](CallArgs& a) {
  int32_t c;
  if (!a.i32(c) || !a.end()) return false;
  disp_clear_work_area(c);
  return true;
}, "COLOUR");

// ---- rectangles
CallRegister r_fill_rect("disp_fill_rect", [](CallArgs& a) {
  FillRectDesc d;
  int32_t target;
  uint16_t v;
  if (!a.i32(d.x1) || !a.i32(d.y1) || !a.i32(d.x2) || !a.i32(d.y2) || !a.u8(d.style) || !a.i32(target) ||
      !a.u16(v) || !a.end())
    return false;
  disp_fill_rect(&d, target, v);
  return true;
}, "X1 Y1 X2 Y2 STYLE TARGET RGB565");
CallRegister r_fill_rect_area("disp_fill_rect_area", [](CallArgs& a) {
  int32_t v[4], c;
  uint8_t style;
  if (!rect4(a, v) || !a.u8(style) || !a.i32(c) || !a.end()) return false;
  disp_fill_rect_area(v[0], v[1], v[2], v[3], style, c);
  return true;
}, "X1 Y1 X2 Y2 STYLE COLOUR");
CallRegister r_clear_rect("disp_clear_rect", [](CallArgs& a) {
  int32_t v[4];
  if (!rect4(a, v) || !a.end()) return false;
  disp_clear_rect(v[0], v[1], v[2], v[3]);
  return true;
}, "X1 Y1 X2 Y2");
CallRegister r_clear_rect_x3("disp_clear_rect_x3", [](CallArgs& a) {
  int32_t v[4];
  if (!rect4(a, v) || !a.end()) return false;
  disp_clear_rect_x3(v[0], v[1], v[2], v[3]);
  return true;
}, "X1 Y1 X2 Y2");
CallRegister r_invert_rect("disp_invert_rect", [](CallArgs& a) {
  int32_t v[4];
  if (!rect4(a, v) || !a.end()) return false;
  disp_invert_rect(v[0], v[1], v[2], v[3]);
  return true;
}, "X1 Y1 X2 Y2");
// Takes both Y values before the X values, unlike the other rectangle calls, and hands v on in
// that same order.
CallRegister r_recolor_rect("disp_recolor_rect", [](CallArgs& a) {
  int32_t v[4], count;
  const uint8_t *codes, *colours;
  size_t n_codes, n_colours;
  if (!rect4(a, v) || !a.hex(codes, &n_codes) || !a.hex(colours, &n_colours) || !a.i32(count) || !a.end())
    return false;
  // Both tables must hold at least count entries, so a count of 3 with three codes and two colours
  // is refused. The test for a positive count comes first because a negative one cast to size_t
  // would become huge. Zero and negative counts go through to the call without a length test.
  if (count > 0 && (static_cast<size_t>(count) > n_codes || static_cast<size_t>(count) > n_colours)) return false;
  disp_recolor_rect(v[0], v[1], v[2], v[3], codes, colours, count);
  return true;
}, "Y1 Y2 X1 X2 CODES-HEX COLOURS-HEX COUNT");

// ---- shapes
using ShapeCall = void (*)(ShapePen*, const ShapeDesc*, uint16_t, int32_t, int, int32_t);
// Common body of the four shape calls, which share one signature and one argument list. It builds
// the pen and the shape from the arguments, so every call starts from the given pen position and
// dot counter, and nothing the call leaves in the pen carries over to the next one.
bool shape_call(CallArgs& a, ShapeCall fn) {
  ShapePen pen;
  ShapeDesc d;
  uint16_t colour;
  int32_t size, on_off, alpha;
  // The read order must match kShapeUsage word for word: four pen fields, eight one-word or
  // one-byte shape fields, dash and gap, then the four loose parameters. A field added to one has
  // to be added to the other at the same place.
  if (!a.u8(pen.flags) || !a.i32(pen.x) || !a.i32(pen.y) || !a.u32(pen.dot_counter) || !a.i32(d.x1) ||
      !a.i32(d.y1) || !a.i32(d.x2) || !a.i32(d.y2) || !a.u8(d.width_class) || !a.u8(d.kind) || !a.u8(d.pattern) ||
      !a.u8(d.op) || !a.u32(d.dash) || !a.u32(d.gap) || !a.u16(colour) || !a.i32(size) || !a.i32(on_off) ||
      !a.i32(alpha) || !a.end())
    return false;
  fn(&pen, &d, colour, size, on_off, alpha);
  return true;
}
constexpr const char* kShapeUsage =
    "FLAGS PEN-X PEN-Y COUNTER X1 Y1 X2 Y2 WIDTH-CLASS KIND PATTERN OP DASH GAP RGB565 DOT-SIZE ON-OFF ALPHA";
CallRegister r_shape("disp_draw_shape", [](CallArgs& a) { return shape_call(a, disp_draw_shape); }, kShapeUsage);
CallRegister r_line_shape("disp_draw_line_shape", [](CallArgs& a) { return shape_call(a, disp_draw_line_shape); },
                          kShapeUsage);
CallRegister r_frame_shape("disp_draw_frame_shape",
                           [](CallArgs& a) { return shape_call(a, disp_draw_frame_shape); }, kShapeUsage);
CallRegister r_circle_shape("disp_draw_circle_shape",
                            [](CallArgs& a) { return shape_call(a, disp_draw_circle_shape); }, kShapeUsage);
CallRegister r_line("disp_draw_line", [](CallArgs& a) {
  int32_t v[4], c;
  if (!rect4(a, v) || !a.i32(c) || !a.end()) return false;
  disp_draw_line(v[0], v[1], v[2], v[3], c);
  return true;
}, "X1 Y1 X2 Y2 COLOUR");
CallRegister r_line_styled("disp_draw_line_styled", [](CallArgs& a) {
  int32_t v[4], c;
  uint8_t p;
  if (!rect4(a, v) || !a.u8(p) || !a.i32(c) || !a.end()) return false;
  disp_draw_line_styled(v[0], v[1], v[2], v[3], p, c);
  return true;
}, "X1 Y1 X2 Y2 PATTERN COLOUR");
CallRegister r_line_faint("disp_draw_line_faint", [](CallArgs& a) {
  int32_t v[4], c;
  if (!rect4(a, v) || !a.i32(c) || !a.end()) return false;
  disp_draw_line_faint(v[0], v[1], v[2], v[3], c);
  return true;
}, "X1 Y1 X2 Y2 COLOUR");
CallRegister r_line_white("disp_draw_line_white", [](CallArgs& a) {
  int32_t v[4];
  if (!rect4(a, v) || !a.end()) return false;
  disp_draw_line_white(v[0], v[1], v[2], v[3]);
  return true;
}, "X1 Y1 X2 Y2");
CallRegister r_centre_guide("disp_draw_centre_guide", [](CallArgs& a) {
  if (!a.end()) return false;
  disp_draw_centre_guide();
  return true;
}, "");

// ---- bitmaps
// Bytes the descriptor's rows take, so the probe never hands a short buffer.
size_t bitmap_bytes(const BitmapDesc& d) {
  if (d.width <= 0 || d.height <= 0) return 0;
  uint64_t w = static_cast<uint64_t>(d.width), h = static_cast<uint64_t>(d.height);
  switch (d.format) {
    case BITMAP_NIBBLES: return static_cast<size_t>(((w + 1) / 2) * h);
    case BITMAP_RGB565: return static_cast<size_t>(w * h * 2);
    case BITMAP_BITS: return static_cast<size_t>(((w + 7) / 8) * h);
    default: return 0;
  }
}
// Reads the fourteen descriptor words shared by the bitmap calls, which then read their own extra
// arguments after them. The data pointer is kept in d without copying the bytes.
bool bitmap_desc(CallArgs& a, BitmapDesc& d) {
  size_t n;
  if (!a.i32(d.x) || !a.i32(d.y) || !a.i32(d.source_x) || !a.i32(d.source_y) || !a.i32(d.width) ||
      !a.i32(d.height) || !a.u8(d.format) || !a.hex(d.data, &n) || !a.u8(d.set_colour) || !a.u8(d.clear_colour) ||
      !a.u8(d.transparent) || !a.u8(d.effect) || !a.u8(d.op) || !a.i32(d.alpha))
    return false;
  // Null data skips the length test, so a call can be tried with no image. Otherwise the given
  // bytes must cover width, height and format, and extra bytes are allowed.
  return !d.data || n >= bitmap_bytes(d);
}
constexpr const char* kBitmapUsage =
    "X Y SOURCE-X SOURCE-Y WIDTH HEIGHT FORMAT DATA-HEX SET CLEAR TRANSPARENT EFFECT OP ALPHA";
CallRegister r_blit("disp_blit_bitmap", [](CallArgs& a) {
  BitmapDesc d;
  int32_t target;
  if (!bitmap_desc(a, d) || !a.i32(target) || !a.end()) return false;
  disp_blit_bitmap(&d, target);
  return true;
}, "X Y SOURCE-X SOURCE-Y WIDTH HEIGHT FORMAT DATA-HEX SET CLEAR TRANSPARENT EFFECT OP ALPHA TARGET");
CallRegister r_blit_area("disp_blit_bitmap_area", [](CallArgs& a) {
  BitmapDesc d;
  if (!bitmap_desc(a, d) || !a.end()) return false;
  disp_blit_bitmap_area(&d);
  return true;
}, kBitmapUsage);
// Column and row follow the shared descriptor words, and the pixel found is printed with four hex
// digits. Nothing is passed to the call but the descriptor and that position.
CallRegister r_bitmap_pixel("disp_bitmap_pixel", [](CallArgs& a) {
  BitmapDesc d;
  int32_t col, row;
  if (!bitmap_desc(a, d) || !a.i32(col) || !a.i32(row) || !a.end()) return false;
  a.result_hex(disp_bitmap_pixel(&d, col, row), 4);
  return true;
}, "X Y SOURCE-X SOURCE-Y WIDTH HEIGHT FORMAT DATA-HEX SET CLEAR TRANSPARENT EFFECT OP ALPHA COLUMN ROW");
CallRegister r_blend("disp_blend", [](CallArgs& a) {
  uint16_t under, colour;
  int32_t p;
  if (!a.u16(under) || !a.u16(colour) || !a.i32(p) || !a.end()) return false;
  a.result_hex(disp_blend(under, colour, p), 4);
  return true;
}, "UNDER RGB565 PERCENT");
CallRegister r_icon("disp_draw_icon", [](CallArgs& a) {
  const uint8_t* data;
  size_t n;
  int32_t x, y, w, h;
  if (!a.hex(data, &n) || !a.i32(x) || !a.i32(y) || !a.i32(w) || !a.i32(h) || !a.end()) return false;
  // This descriptor serves only to size the data. bitmap_bytes looks at width, height and format,
  // and the icon call itself receives the raw pointer and the sides.
  BitmapDesc d{x, y, 0, 0, w, h, BITMAP_NIBBLES, data, 0, 7, 15, 0, 1, 0};
  if (data && n < bitmap_bytes(d)) return false;
  disp_draw_icon(data, x, y, w, h);
  return true;
}, "DATA-HEX X Y WIDTH HEIGHT");
CallRegister r_exam_icon("disp_draw_exam_icon_host", [](CallArgs& a) {
  const uint8_t* data;
  size_t n;
  uint8_t format;
  if (!a.hex(data, &n) || !a.u8(format) || !a.end()) return false;
  // Only the format comes from the arguments, as the call takes no size. The fixed 16 by 22 sides
  // set the least data length: 176 bytes for nibbles, 704 for RGB565 and 44 for bits.
  BitmapDesc d{343, 0, 0, 0, 16, 22, format, data, 0, 7, 15, 0, 1, 0};
  if (data && n < bitmap_bytes(d)) return false;
  disp_draw_exam_icon_host(data, format);
  return true;
}, "DATA-HEX|null FORMAT");

// ---- code images
CallRegister r_screen_nibbles("disp_save_screen_nibbles", [](CallArgs& a) {
  if (!a.end()) return false;
  // Prefilled with 0xFF so that bytes the call does not write show up as FF in the printed dump.
  std::vector<uint8_t> buf(kScreenNibbleBytes, 0xFF);
  disp_save_screen_nibbles(buf.data());
  a.result(call_hex_bytes(buf.data(), buf.size()));
  return true;
}, "");
CallRegister r_rect_nibbles("disp_save_rect_nibbles", [](CallArgs& a) {
  int32_t v[4];
  if (!rect4(a, v) || !a.end()) return false;
  // Corners are inclusive and may come in either order, hence the absolute difference plus one.
  // Corners 10,5 and 3,6 give w = 8 and h = 2. Widening to 64 bits before subtracting keeps
  // extreme coordinates from overflowing.
  int64_t w = std::llabs(int64_t{v[2]} - v[0]) + 1, h = std::llabs(int64_t{v[3]} - v[1]) + 1;
  // Two pixels share a byte and an odd total rounds up, so 3 by 3 pixels take 5 bytes. Rounding is
  // over the whole area, not per row as in bitmap_bytes. A rectangle beyond 384 by 192 gets a
  // fixed 16 bytes, so huge corners do not lead to a huge allocation.
  size_t bytes = (w <= 384 && h <= 192) ? static_cast<size_t>((w * h + 1) / 2) : 16;
  std::vector<uint8_t> buf(bytes, 0xFF);
  disp_save_rect_nibbles(buf.data(), v[0], v[1], v[2], v[3]);
  a.result(call_hex_bytes(buf.data(), buf.size()));
  return true;
}, "X1 Y1 X2 Y2");

// ---- display state
CallRegister r_colour_mode("disp_set_colour_mode", [](CallArgs& a) {
  uint8_t f;
  if (!a.u8(f) || !a.end()) return false;
  disp_set_colour_mode(f);
  return true;
}, "FLAG");
// Prints disp_frame_colour as it stands after the call, because the setter's effect is read from
// that shared word and not from a return value.
CallRegister r_pen_colour("disp_set_pen_colour", [](CallArgs& a) {
  int32_t c;
  if (!a.i32(c) || !a.end()) return false;
  disp_set_pen_colour(c);
  a.result_hex(disp_frame_colour, 4);
  return true;
}, "COLOUR");
CallRegister r_status_title("disp_status_title", [](CallArgs& a) {
  int32_t op;
  char* text;
  uint32_t w[3];
  if (!a.i32(op) || !a.text(text) || !a.u32(w[0]) || !a.u32(w[1]) || !a.u32(w[2]) || !a.end()) return false;
  // The three words go in by address and are printed after the call, so the output shows what the
  // call left in them. The returned pointer must be a terminated string, since its length is
  // measured next.
  const char* stored = disp_status_title(op, text, w);
  a.result(call_quote_string(stored) + " len=" + std::to_string(std::char_traits<char>::length(stored)) +
           " words=" + std::to_string(w[0]) + "," + std::to_string(w[1]) + "," + std::to_string(w[2]));
  return true;
}, "OP TEXT W1 W2 W3");
// Either colour may be given as null, which reaches the call as a null pointer. The bytes behind
// non-null pointers are printed after the call, so changes made through them are visible.
CallRegister r_status_state("disp_status_state", [](CallArgs& a) {
  int32_t op;
  uint32_t value;
  uint8_t *c1, *c2;
  if (!a.i32(op) || !a.u32(value) || !a.opt_u8(c1) || !a.opt_u8(c2) || !a.end()) return false;
  uint32_t word = disp_status_state(op, value, c1, c2);
  char buf[64];
  // The temporary strings live until the whole snprintf statement ends, so their c_str() pointers
  // stay valid while it formats. The longest text is 28 characters, within the 64 bytes.
  std::snprintf(buf, sizeof buf, "0x%X colours=%s,%s", word, c1 ? std::to_string(*c1).c_str() : "null",
                c2 ? std::to_string(*c2).c_str() : "null");
  a.result(buf);
  return true;
}, "OP VALUE COLOUR1|null COLOUR2|null");

// ---- the host's painter
CallRegister r_refresh("screen_copy_refresh", [](CallArgs& a) {
  if (!a.end()) return false;
  screen_copy_refresh(*g_screen_copy, g_video_memory);
  return true;
}, "");
CallRegister r_on_repaint("screen_on_repaint", [](CallArgs& a) {
  if (!a.end()) return false;
  a.result(rect_text(screen_on_repaint(*g_screen_copy, g_video_memory)));
  return true;
}, "");
// The range lives on the stack and is passed by address, so it is valid only during the call. The
// rectangle returned is printed in the rect_text form.
CallRegister r_on_rows("screen_on_repaint_rows", [](CallArgs& a) {
  HostRowRange r;
  if (!a.u32(r.first) || !a.u32(r.last) || !a.end()) return false;
  a.result(rect_text(screen_on_repaint_rows(*g_screen_copy, g_video_memory, &r)));
  return true;
}, "FIRST LAST");
// Unlike its neighbours, this call gets no video memory. The colour must come in the notice
// itself.
CallRegister r_on_pixel("screen_on_pixel", [](CallArgs& a) {
  HostPixelNotice n;
  if (!a.i32(n.x) || !a.i32(n.row) || !a.u16(n.colour) || !a.end()) return false;
  a.result(rect_text(screen_on_pixel(*g_screen_copy, &n)));
  return true;
}, "X ROW RGB565");
CallRegister r_draw_cursor("screen_draw_cursor", [](CallArgs& a) {
  int32_t phase, x, y;
  uint32_t kind;
  if (!a.i32(phase) || !a.u32(kind) || !a.i32(x) || !a.i32(y) || !a.end()) return false;
  screen_draw_cursor(*g_screen_copy, g_video_memory, phase, kind, x, y);
  return true;
}, "PHASE KIND X Y");
// Takes its blink state from call_session_blink(), the same source the timer call below uses, so
// the order in which the two are issued can matter.
CallRegister r_blink("view_blink_cursors", [](CallArgs& a) {
  if (!a.end()) return false;
  a.result_int(view_blink_cursors(*g_screen_copy, g_video_memory, call_session_blink()));
  return true;
}, "");
CallRegister r_blink_timer("screen_on_blink_timer", [](CallArgs& a) {
  if (!a.end()) return false;
  a.result_int(screen_on_blink_timer(*g_screen_copy, g_video_memory, call_session_blink()));
  return true;
}, "");

// ---- setters of the shared words
CallRegister s_colour_mode("set_colour_mode", [](CallArgs& a) {
  uint8_t v;
  if (!a.u8(v) || !a.end()) return false;
  g_display_colour_mode = v;
  return true;
}, "B");
CallRegister s_colour_reverse("set_colour_reverse", [](CallArgs& a) {
  uint8_t v;
  if (!a.u8(v) || !a.end()) return false;
  g_colour_reverse = v;
  return true;
}, "B");
// The word is stored as given, not reduced to 0 or 1. It belongs to the screen copy, so that must
// exist first.
CallRegister s_display_off("set_display_off", [](CallArgs& a) {
  uint32_t v;
  if (!a.u32(v) || !a.end()) return false;
  g_screen_copy->display_off = v;
  return true;
}, "B");
CallRegister s_exam_state("set_exam_state", [](CallArgs& a) {
  uint32_t v;
  if (!a.u32(v) || !a.end()) return false;
  host_exam_state = v;
  return true;
}, "N");
// Both bytes are read before either is stored, so a bad second argument leaves the cursor colours
// as they were.
CallRegister s_cursor_colours("set_cursor_colours", [](CallArgs& a) {
  uint8_t f, b;
  if (!a.u8(f) || !a.u8(b) || !a.end()) return false;
  g_cursor.colour = f;
  g_cursor.background = b;
  return true;
}, "FOREGROUND BACKGROUND");
// This word sits in g_cursor beside the cursor colours, and setting one leaves the other alone.
CallRegister s_pixel_mode("set_pixel_mode", [](CallArgs& a) {
  uint32_t v;
  if (!a.u32(v) || !a.end()) return false;
  g_cursor.pixel_mode = v;
  return true;
}, "B");
CallRegister s_forced_pen("set_forced_pen_colour", [](CallArgs& a) {
  uint8_t v;
  if (!a.u8(v) || !a.end()) return false;
  disp_forced_pen_colour = v;
  return true;
}, "INDEX");
}  // namespace
