// Calls of the popups, the error box, the message boxes and the progress
// popup for the probe's call table. Calls that wait read keys with the key
// reader, so they run under `scene popup`.
#include <string>
#include <vector>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/dialogs/progress/progress.h"
#include "firmware/picture/numberboxes/number_boxes.h"
#include "firmware/python/editor_dialogs/editor_dialogs.h"
#include "host/core/host_screen.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
// A text as the 16-bit units of a storage path (each byte one unit).
std::vector<uint16_t> widen(const char* t) {
  std::vector<uint16_t> w;
  // Reading through unsigned char keeps bytes from 0x80 upwards positive: 0xE9 becomes 0x00E9,
  // where a signed char would widen to 0xFFE9. p is tested before it is read, so a null text ends
  // the loop at once.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(t); p && *p; ++p) w.push_back(*p);
  // The terminator is added even for a null or empty text, so data() points at one unit or more.
  w.push_back(0);
  return w;
}

// Shared handler body for functions that take nothing and return an int. The end test comes first,
// so stray arguments stop the call before fn runs.
bool no_args_int(CallArgs& a, int (*fn)()) {
  if (!a.end()) return false;
  a.result_int(fn());
  return true;
}

template <int N>
bool numbers(CallArgs& a, uint32_t (&out)[N]) {
  // N is deduced from the caller's array, so the array's length decides how many arguments are
  // read: `uint32_t m[4]` takes four, `m[2]` takes two. On a failure the later elements stay
  // unset.
  for (auto& v : out)
    if (!a.u32(v)) return false;
  return true;
}

// ---- popups
CallRegister r_open("popup_open", [](CallArgs& a) {
  int32_t size;
  if (!a.i32(size) || !a.end()) return false;
  a.result_int(popup_open(size));
  return true;
}, "SIZE");
CallRegister r_close("popup_close", [](CallArgs& a) { return no_args_int(a, popup_close); }, "");
CallRegister r_depth("popup_depth", [](CallArgs& a) { return no_args_int(a, popup_depth); }, "");
// Corners are typed as left, top, right, bottom and passed on in that order. Neither the range nor
// the order of the corners is tested here.
CallRegister r_save_area("popup_save_area", [](CallArgs& a) {
  int32_t v[4];
  if (!a.i32(v[0]) || !a.i32(v[1]) || !a.i32(v[2]) || !a.i32(v[3]) || !a.end()) return false;
  a.result_int(popup_save_area(v[0], v[1], v[2], v[3]));
  return true;
}, "X1 Y1 X2 Y2");
// Takes the same four corners as popup_save_area but prints no result.
CallRegister r_frame("popup_draw_frame", [](CallArgs& a) {
  int32_t v[4];
  if (!a.i32(v[0]) || !a.i32(v[1]) || !a.i32(v[2]) || !a.i32(v[3]) || !a.end()) return false;
  popup_draw_frame(v[0], v[1], v[2], v[3]);
  return true;
}, "X1 Y1 X2 Y2");
// Takes a popup size in place of corners, like popup_open and popup_clear_text_area.
CallRegister r_size_frame("popup_draw_size_frame", [](CallArgs& a) {
  int32_t size;
  if (!a.i32(size) || !a.end()) return false;
  popup_draw_size_frame(size);
  return true;
}, "SIZE");
CallRegister r_clear_text("popup_clear_text_area", [](CallArgs& a) {
  int32_t size;
  if (!a.i32(size) || !a.end()) return false;
  popup_clear_text_area(size);
  return true;
}, "SIZE");
CallRegister r_box("popup_draw_box", [](CallArgs& a) {
  int32_t v[4], c;
  if (!a.i32(v[0]) || !a.i32(v[1]) || !a.i32(v[2]) || !a.i32(v[3]) || !a.i32(c) || !a.end()) return false;
  popup_draw_box(v[0], v[1], v[2], v[3], c);
  return true;
}, "X1 Y1 X2 Y2 COLOUR");
CallRegister r_grid("list_draw_grid", [](CallArgs& a) {
  int32_t rows, flag;
  // The row count is limited here, before the draw call: 0 and 100 pass, while -1 and 101 make the
  // handler return false without drawing.
  if (!a.i32(rows) || !a.i32(flag) || !a.end() || rows < 0 || rows > 100) return false;
  list_draw_grid(rows, flag);
  return true;
}, "ROWS FLAG");
// Writes the global g_graph_cursor directly and calls no firmware function, to prepare the state
// for a later call. `graph_cursor` below reads it back.
CallRegister r_graph("set_graph_cursor", [](CallArgs& a) {
  uint32_t x, y;
  uint8_t shown;
  if (!a.u32(x) || !a.u32(y) || !a.u8(shown) || !a.end()) return false;
  // Replaces the whole structure. The values go in by position, so this list has to follow the
  // field order x, y, shown.
  g_graph_cursor = {x, y, shown};
  return true;
}, "X Y SHOWN");
CallRegister r_graph_show("graph_cursor", [](CallArgs& a) {
  if (!a.end()) return false;
  // Prints for example `10,20 shown=1`.
  a.result(std::to_string(g_graph_cursor.x) + "," + std::to_string(g_graph_cursor.y) +
           " shown=" + std::to_string(g_graph_cursor.shown));
  return true;
}, "");
// The name in the table differs from the function called: `disp_save_cursor` runs
// popup_save_cursor on a local CursorState. The saved state is printed and then dropped, so it
// cannot be handed to a later call.
CallRegister r_save_cursor("disp_save_cursor", [](CallArgs& a) {
  if (!a.end()) return false;
  CursorState s;
  popup_save_cursor(&s);
  // Six numbers separated by spaces, without keys, so their order is their only label: kind code,
  // column, row, pixel mode, pixel top, pixel height.
  a.result(std::to_string(s.kind_code) + " " + std::to_string(s.column) + " " + std::to_string(s.row) + " " +
           std::to_string(s.pixel_mode) + " " + std::to_string(s.px_top) + " " + std::to_string(s.px_height));
  return true;
}, "(prints the six words)");

// ---- error box
CallRegister r_report("err_report", [](CallArgs& a) {
  uint32_t code;
  if (!a.u32(code) || !a.end()) return false;
  a.result_int(err_report(code));
  return true;
}, "CODE");
// Passes the save value explicitly, which err_report and err_show_notice do not take.
CallRegister r_show("err_show_box", [](CallArgs& a) {
  uint32_t code;
  int32_t save;
  if (!a.u32(code) || !a.i32(save) || !a.end()) return false;
  a.result_int(err_show_box(code, save));
  return true;
}, "CODE SAVE");
CallRegister r_notice("err_show_notice", [](CallArgs& a) {
  uint32_t code;
  if (!a.u32(code) || !a.end()) return false;
  a.result_int(err_show_notice(code));
  return true;
}, "CODE");

// ---- message boxes
CallRegister r_generic("popup_generic", [](CallArgs& a) {
  int32_t size, use_numbers, press_exit;
  // The end cannot be tested yet, because the four lines still follow and their type depends on
  // use_numbers.
  if (!a.i32(size) || !a.i32(use_numbers) || !a.i32(press_exit)) return false;
  // Both arrays start as zeros and nulls, and both are passed to popup_generic. The one that
  // use_numbers does not select stays that way.
  uint32_t nums[4] = {};
  char* texts[4] = {};
  // use_numbers picks the reader for the four lines: with 1, `10 11 12 13` are read as message
  // numbers; with 0, each line is a text or `null`. Four are always needed, so a shorter message
  // has to be filled up.
  for (int i = 0; i < 4; ++i)
    if (use_numbers ? !a.u32(nums[i]) : !a.text(texts[i])) return false;
  if (!a.end()) return false;
  a.result_int(popup_generic(nums, size, use_numbers, press_exit, texts));
  return true;
}, "SIZE USE-NUMBERS PRESS-EXIT LINE1 LINE2 LINE3 LINE4 (message numbers, or texts/null)");
CallRegister r_msg_numbers("popup_message_numbers", [](CallArgs& a) {
  uint32_t m[4];
  if (!numbers(a, m) || !a.end()) return false;
  a.result_int(popup_message_numbers(m[0], m[1], m[2], m[3]));
  return true;
}, "M1 M2 M3 M4");
// The size comes last here, after the four message numbers, while popup_generic takes it first.
CallRegister r_q_numbers("popup_question_numbers", [](CallArgs& a) {
  uint32_t m[4];
  int32_t size;
  if (!numbers(a, m) || !a.i32(size) || !a.end()) return false;
  a.result_int(popup_question_numbers(m[0], m[1], m[2], m[3], size));
  return true;
}, "M1 M2 M3 M4 SIZE");
// popup_message_lines gives no value, so the handler prints `done` to show that it returned.
CallRegister r_lines("popup_message_lines", [](CallArgs& a) {
  uint32_t m[4];
  if (!numbers(a, m) || !a.end()) return false;
  popup_message_lines(m[0], m[1], m[2], m[3]);
  a.result("done");
  return true;
}, "M1 M2 M3 M4");
CallRegister r_lines5("popup_message_lines5", [](CallArgs& a) {
  uint32_t m[4];
  if (!numbers(a, m) || !a.end()) return false;
  popup_message_lines5(m[0], m[1], m[2], m[3]);
  a.result("done");
  return true;
}, "M1 M2 M3 M4");
CallRegister r_choose("popup_choose_1_2", [](CallArgs& a) {
  uint32_t m[4];
  if (!numbers(a, m) || !a.end()) return false;
  a.result_int(popup_choose_1_2(m[0], m[1], m[2], m[3]));
  return true;
}, "M1 M2 M3 M4");
CallRegister r_yes_no("popup_yes_no", [](CallArgs& a) {
  uint32_t m[2];
  if (!numbers(a, m) || !a.end()) return false;
  a.result_int(popup_yes_no(m[0], m[1]));
  return true;
}, "M1 M2");
// The name is passed as the bytes typed, not widened like the names and paths in the next three
// calls.
CallRegister r_ow_name("popup_overwrite_name", [](CallArgs& a) {
  char* name;
  int32_t ac;
  if (!a.text(name) || !a.i32(ac) || !a.end()) return false;
  a.result_int(popup_overwrite_name(name, ac));
  return true;
}, "TOKENS ACCEPT-AC");
CallRegister r_ow_file("popup_overwrite_file", [](CallArgs& a) {
  char* name;
  if (!a.text(name) || !a.end()) return false;
  // w has to live until the popup returns, since the popup gets a pointer into it.
  std::vector<uint16_t> w = widen(name);
  // widen turns a null name into an empty one, so the null case is chosen from the original
  // pointer. Otherwise `null` and "" would reach the function alike.
  a.result_int(popup_overwrite_file(name ? w.data() : nullptr));
  return true;
}, "NAME (bytes as 16-bit units)");
CallRegister r_ow_question("popup_overwrite_question", [](CallArgs& a) {
  char* path;
  if (!a.text(path) || !a.end()) return false;
  std::vector<uint16_t> w = widen(path);
  a.result_int(popup_overwrite_question(path ? w.data() : nullptr));
  return true;
}, "PATH");
// Like popup_overwrite_question, with one more signed number after the path.
CallRegister r_ow_short("popup_overwrite_question_short", [](CallArgs& a) {
  char* path;
  int32_t s;
  if (!a.text(path) || !a.i32(s) || !a.end()) return false;
  std::vector<uint16_t> w = widen(path);
  a.result_int(popup_overwrite_question_short(path ? w.data() : nullptr, s));
  return true;
}, "PATH SHORT");
CallRegister r_yn_wait("popup_yes_no_wait", [](CallArgs& a) { return no_args_int(a, popup_yes_no_wait); }, "");
CallRegister r_py_choice("pyapp_wait_key_choice", [](CallArgs& a) {
  int32_t mode;
  if (!a.i32(mode) || !a.end()) return false;
  a.result_int(pyapp_wait_key_choice(mode));
  return true;
}, "MODE");
// The text is passed on without a null test, and `done` is printed because the box returns no
// value.
CallRegister r_text_box("popup_text_box", [](CallArgs& a) {
  int32_t size;
  char* t;
  if (!a.i32(size) || !a.text(t) || !a.end()) return false;
  popup_text_box(size, t);
  a.result("done");
  return true;
}, "SIZE TEXT");
CallRegister r_pict("popup_picture_number", [](CallArgs& a) { return no_args_int(a, popup_picture_number); }, "");

// ---- progress and fade
CallRegister r_progress("popup_progress", [](CallArgs& a) {
  int32_t current, total, use;
  char* t;
  uint32_t m[3];
  // The text stands between current and total, and may be `null`. The three message numbers are
  // required even when USE-MESSAGES is 0, because numbers() reads as many as m holds.
  if (!a.i32(current) || !a.text(t) || !a.i32(total) || !a.i32(use) || !numbers(a, m) || !a.end()) return false;
  popup_progress(current, t, total, use, m);
  return true;
}, "CURRENT TEXT|null TOTAL USE-MESSAGES M1 M2 M3");
CallRegister r_progress_file("popup_progress_file", [](CallArgs& a) {
  int32_t current, total;
  char* path;
  if (!a.i32(current) || !a.i32(total) || !a.text(path) || !a.end()) return false;
  // The widened copy is made only after every argument has been read, and it stays in scope for
  // the call below.
  std::vector<uint16_t> w = widen(path);
  popup_progress_file(current, total, path ? w.data() : nullptr);
  return true;
}, "CURRENT TOTAL PATH");
CallRegister r_fade("popup_fade_slider", [](CallArgs& a) {
  // Points at the argument's own value, not at a copy, so the slider can write the new percentage
  // back through it. The `&` in the usage string marks this.
  int32_t* p;
  if (!a.inout_i32(p) || !a.end()) return false;
  a.result_int(popup_fade_slider(p));
  return true;
}, "&PERCENT");
// Takes the old value by value, unlike the slider above, so a new number can come back only as the
// result.
CallRegister r_fade_number("popup_fade_number", [](CallArgs& a) {
  int32_t old;
  uint32_t digit;
  if (!a.i32(old) || !a.u32(digit) || !a.end()) return false;
  a.result_int(popup_fade_number(old, digit));
  return true;
}, "OLD FIRST-DIGIT-CODE");

// ---- the editor's line-number popup
CallRegister r_ask_line("pyedit_ask_line", [](CallArgs& a) { return no_args_int(a, pyedit_ask_line); }, "");
}  // namespace
