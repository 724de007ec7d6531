// Calls of the edit line, the token display names, the letter variables and
// the stored items for the probe's call table. Fields that read keys run
// under `scene popup`. Edit buffers are texts copied into a 256-byte buffer
// (capacity 255 unless given); their final text prints as `buf = "..."`,
// cursor and scroll start as `cursor = N` and `scroll = N`.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/expr/clipboard/clip_load.h"
#include "firmware/input/input.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "firmware/tokens/token_text.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
// An edit buffer made from a text argument.
struct EditBuf {
  // Zeroed on construction, which take() relies on for the terminator. The 4 bytes beyond
  // kExprBufferSize are slack that take() never fills.
  char b[kExprBufferSize + 4] = {};
  bool take(CallArgs& a) {
    char* t = nullptr;
    if (!a.text(t) || !t) return false;
    // Copies at most kExprBufferSize - 1 bytes, 255 for the 256-byte buffer. strncpy adds no
    // terminator when the text is longer than that, so the zero from the initialiser ends it.
    // Longer text is cut without an error.
    std::strncpy(b, t, kExprBufferSize - 1);
    return true;
  }
  // Prints the buffer as it stands, so it has to follow the firmware call to show the edited text.
  void print() const { std::printf("buf = %s\n", call_quote_string(b).c_str()); }
};

void print_int(const char* label, int v) { std::printf("%s = %d\n", label, v); }

// ---- token names
CallRegister r_token_text("input_token_text", [](CallArgs& a) {
  uint32_t code;
  if (!a.u32(code) || !a.end()) return false;
  // The placeholder shows up in the result when the firmware returns this buffer without having
  // written to it.
  char out[kTokenTextSize] = "(unchanged)";
  // The returned pointer is printed, not out, since the two need not be the same.
  a.result(call_quote_string(input_token_text(out, code)));
  return true;
}, "CODE");
CallRegister r_tokens_text("input_tokens_to_text", [](CallArgs& a) {
  char* t;
  int32_t width;
  // The upper limit on width keeps the allocation below small. Zero and negative widths are let
  // through on purpose of the sizing rule that follows.
  if (!a.text(t) || !t || !a.i32(width) || !a.end() || width > 200) return false;
  // Two bytes for each unit of width and one more for the terminator: width 200 gives 401 bytes. A
  // width of zero or less still gives one byte, so out.data() points at a valid empty string.
  std::vector<char> out(static_cast<size_t>(width > 0 ? width : 0) * 2 + 1);
  a.result(call_quote_string(input_tokens_to_text(out.data(), t, width)));
  return true;
}, "TOKENS WIDTH");
CallRegister r_tokens_text_n("input_tokens_to_text_n", [](CallArgs& a) {
  char *start, *t;
  int32_t limit;
  if (!a.text(start) || !start || !a.text(t) || !t || !a.i32(limit) || !a.end()) return false;
  char out[512] = {};
  // The start text is what the output already holds when the call begins. It is cut to 255 bytes,
  // and the zeroed array keeps it terminated.
  std::strncpy(out, start, 255);
  // The limit is capped at 256, well inside the 512-byte array: a limit of 300 is passed as 256,
  // one of 40 stays 40.
  a.result(call_quote_string(input_tokens_to_text_n(out, t, limit < 256 ? limit : 256)));
  return true;
}, "START TOKENS LIMIT");
CallRegister r_path_name("path_display_name", [](CallArgs& a) {
  char* t;
  int32_t capacity;
  if (!a.text(t) || !t || !a.i32(capacity) || !a.end() || capacity < 0 || capacity > 256) return false;
  std::vector<uint16_t> w;
  // Each byte becomes one 16-bit unit. Reading through unsigned char matters for bytes from 0x80
  // up: 0xE5 becomes 0x00E5, where a signed char would be extended to 0xFFE5.
  for (const unsigned char* p = reinterpret_cast<unsigned char*>(t); *p; ++p) w.push_back(*p);
  // The widened path needs its own zero unit, because the loop stops at the text's terminator
  // without copying it.
  w.push_back(0);
  char out[260] = {};
  int n = path_display_name(w.data(), out, capacity);
  a.result(std::to_string(n) + " " + call_quote_string(out));
  return true;
}, "PATH CAPACITY");

// ---- edit primitives
CallRegister r_put("input_put_char", [](CallArgs& a) {
  int32_t cursor, capacity;
  uint32_t code;
  EditBuf b;
  if (!a.i32(cursor) || !b.take(a) || !a.i32(capacity) || !a.u32(code) || !a.end()) return false;
  // The capacity is typed by the user and the firmware writes into the buffer by it, so it must
  // stay within 0 to kExprBufferSize - 1. One byte is kept for the terminator: 255 passes and 256
  // is refused.
  if (capacity < 0 || capacity > kExprBufferSize - 1) return false;
  a.result_int(input_put_char(cursor, b.b, capacity, code));
  b.print();
  return true;
}, "CURSOR TEXT CAPACITY CODE");
CallRegister r_move("input_move_cursor", [](CallArgs& a) {
  uint32_t key;
  int32_t limit, cursor, scroll, narrow;
  EditBuf b;
  if (!a.u32(key) || !b.take(a) || !a.i32(limit) || !a.i32(cursor) || !a.i32(scroll) || !a.i32(narrow) || !a.end())
    return false;
  // Cursor and scroll go in by address and may both move. They are printed with the text after the
  // call, and that is all this call reports.
  input_move_cursor(key, b.b, limit, &cursor, &scroll, narrow);
  b.print();
  print_int("cursor", cursor);
  print_int("scroll", scroll);
  return true;
}, "KEY TEXT LIMIT CURSOR SCROLL NARROW");
CallRegister r_scroll("input_scroll_start", [](CallArgs& a) {
  int32_t last, first, cursor;
  char* t;
  if (!a.i32(last) || !a.i32(first) || !a.text(t) || !t || !a.i32(cursor) || !a.end()) return false;
  a.result_int(input_scroll_start(last, first, t, cursor));
  return true;
}, "LAST FIRST TEXT CURSOR");
CallRegister r_draw("input_draw_line", [](CallArgs& a) {
  int32_t v[9];
  char* t;
  // The selection stands before the text and the other numbers after it, so v[0] is read apart
  // from the loop.
  if (!a.i32(v[0]) || !a.text(t) || !t) return false;
  // Fills v[1] to v[8] in the order of the usage text, from SCROLL to MODE. The firmware call
  // takes them in the same order, so a new argument must be added in all three places.
  for (int i = 1; i < 9; ++i)
    if (!a.i32(v[i])) return false;
  int32_t brackets;
  if (!a.i32(brackets) || !a.end()) return false;
  a.result_int(input_draw_line(v[0], t, v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], brackets));
  return true;
}, "SELECTION TEXT SCROLL CURSOR ANCHOR FIRST Y LAST RESERVED MODE BRACKETS");
CallRegister r_redraw_wide("input_redraw_wide", [](CallArgs& a) {
  int32_t brackets, first, y, scroll, cursor;
  char* t;
  if (!a.i32(brackets) || !a.i32(first) || !a.i32(y) || !a.text(t) || !t || !a.i32(scroll) || !a.i32(cursor) ||
      !a.end())
    return false;
  // Takes the same arguments in the same order as the narrow redraw below, so one scene line can
  // be tried on both by changing the name.
  a.result_int(input_redraw_wide(brackets, first, y, t, scroll, cursor));
  return true;
}, "BRACKETS FIRST Y TEXT SCROLL CURSOR");
CallRegister r_redraw_narrow("input_redraw_narrow", [](CallArgs& a) {
  int32_t brackets, first, y, scroll, cursor;
  char* t;
  if (!a.i32(brackets) || !a.i32(first) || !a.i32(y) || !a.text(t) || !t || !a.i32(scroll) || !a.i32(cursor) ||
      !a.end())
    return false;
  a.result_int(input_redraw_narrow(brackets, first, y, t, scroll, cursor));
  return true;
}, "BRACKETS FIRST Y TEXT SCROLL CURSOR");
CallRegister r_print("input_print_line", [](CallArgs& a) {
  int32_t x, y, selected, last, brackets, depth;
  char* t;
  if (!a.i32(x) || !a.i32(y) || !a.text(t) || !t || !a.i32(selected) || !a.i32(last) || !a.i32(brackets) ||
      !a.i32(depth) || !a.end())
    return false;
  // The bracket depth goes in and comes out. Printing it lets the next call start from the depth
  // at which this one ended.
  a.result_int(input_print_line(x, y, t, selected, last, brackets, &depth));
  print_int("depth", depth);
  return true;
}, "X Y TEXT SELECTED LAST BRACKETS DEPTH");
CallRegister r_cursor_keys("input_cursor_keys", [](CallArgs& a) {
  int32_t cursor, scroll, capacity, first, y, narrow, last, mode, brackets;
  uint32_t key;
  EditBuf b;
  if (!a.i32(cursor) || !a.u32(key) || !a.i32(scroll) || !b.take(a) || !a.i32(capacity) || !a.i32(first) ||
      !a.i32(y) || !a.i32(narrow) || !a.i32(last) || !a.i32(mode) || !a.i32(brackets) || !a.end())
    return false;
  // Same bound as in input_put_char: the keys handled here may insert text, and b.b has room for
  // no more than kExprBufferSize - 1 characters and the terminator.
  if (capacity < 0 || capacity > kExprBufferSize - 1) return false;
  a.result_int(input_cursor_keys(&cursor, key, &scroll, b.b, capacity, first, y, narrow, last, mode, brackets));
  b.print();
  print_int("cursor", cursor);
  print_int("scroll", scroll);
  return true;
}, "CURSOR KEY SCROLL TEXT CAPACITY FIRST Y NARROW LAST MODE BRACKETS");
CallRegister r_paste("input_paste_clip", [](CallArgs& a) {
  int32_t capacity, busy, cursor;
  char* t;
  EditBuf b;
  // Two texts are read, and their order matters: the clip text comes before BUSY, the edited text
  // after it. Only the edited one is copied into an EditBuf, since it is the one that changes.
  if (!a.i32(capacity) || !a.text(t) || !t || !a.i32(busy) || !b.take(a) || !a.i32(cursor) || !a.end()) return false;
  if (capacity < 0 || capacity > kExprBufferSize - 1) return false;
  // The clip length comes from strlen, so the pasted text ends at its first zero byte and the
  // terminator is not counted.
  a.result_int(input_paste_clip(capacity, t, static_cast<int>(std::strlen(t)), busy, b.b, &cursor));
  b.print();
  print_int("cursor", cursor);
  return true;
}, "CAPACITY CLIPTEXT BUSY TEXT CURSOR");
CallRegister r_select("input_select_mode", [](CallArgs& a) {
  int32_t cursor, scroll, first, y, mode, brackets;
  uint32_t key;
  EditBuf b;
  if (!a.i32(cursor) || !a.u32(key) || !b.take(a) || !a.i32(scroll) || !a.i32(first) || !a.i32(y) || !a.i32(mode) ||
      !a.i32(brackets) || !a.end())
    return false;
  a.result_int(input_select_mode(&cursor, key, b.b, &scroll, first, y, mode, brackets));
  b.print();
  print_int("cursor", cursor);
  return true;
}, "CURSOR KEY TEXT SCROLL FIRST Y MODE BRACKETS");
CallRegister r_expr_key("input_is_expr_key", [](CallArgs& a) {
  uint32_t code;
  if (!a.u32(code) || !a.end()) return false;
  // Any non-zero answer is reported as 1, so the output does not depend on the exact value the
  // firmware returns.
  a.result_int(input_is_expr_key(code) ? 1 : 0);
  return true;
}, "CODE");
CallRegister r_break("break_arm", [](CallArgs& a) {
  if (!a.end()) return false;
  // Sets no result; returning true only tells that the call was accepted.
  break_arm();
  return true;
}, "");

// ---- fields (under scene popup)
CallRegister r_read_line("input_read_line", [](CallArgs& a) {
  int32_t row, first, max, cursor;
  EditBuf b;
  if (!a.i32(row) || !b.take(a) || !a.i32(first) || !a.i32(max) || !a.i32(cursor) || !a.end()) return false;
  // The wrapper accepts a maximum of 1 to 29, so 0 and 30 are refused before a field is opened.
  // The alternative field below has the same range, and both stay far below the size of EditBuf.
  if (max < 1 || max > 29) return false;
  a.result_int(input_read_line(row, b.b, first, max, cursor));
  b.print();
  return true;
}, "ROW TEXT FIRST MAX CURSOR");
CallRegister r_read_line_alt("input_read_line_alt", [](CallArgs& a) {
  int32_t row, first, max, cursor, brackets;
  EditBuf b;
  if (!a.i32(row) || !b.take(a) || !a.i32(first) || !a.i32(max) || !a.i32(cursor) || !a.i32(brackets) || !a.end())
    return false;
  if (max < 1 || max > 29) return false;
  a.result_int(input_read_line_alt(row, b.b, first, max, cursor, brackets));
  b.print();
  return true;
}, "ROW TEXT FIRST MAX CURSOR BRACKETS");
CallRegister r_int_range("input_read_int_range", [](CallArgs& a) {
  int32_t lo, hi;
  int32_t* out;
  // N is both input and output: the field gets the typed number's address and can replace it.
  if (!a.i32(lo) || !a.i32(hi) || !a.inout_i32(out) || !a.end()) return false;
  a.result_int(input_read_int_range(lo, hi, out));
  return true;
}, "MIN MAX &N");
CallRegister r_int_1_n("input_read_int_1_to_n", [](CallArgs& a) {
  int32_t hi;
  int32_t* out;
  if (!a.i32(hi) || !a.inout_i32(out) || !a.end()) return false;
  a.result_int(input_read_int_1_to_n(hi, out));
  return true;
}, "MAX &N");
CallRegister r_edit_expr("input_edit_expression", [](CallArgs& a) {
  char* prompt;
  int32_t key, start, column, y, mode, brackets;
  int32_t* key_out;
  const uint8_t* value_in;
  size_t value_size = 0;
  EditBuf b;
  if (!a.text(prompt) || !a.inout_i32(key_out) || !b.take(a) || !a.i32(start) || !a.i32(column) || !a.i32(y) ||
      !a.hex(value_in, &value_size) || !a.i32(mode) || !a.i32(brackets) || !a.end())
    return false;
  (void)key;
  // The firmware gets a full 24-byte value whatever was typed. Shorter hex is padded with zeros
  // and longer hex is cut: 12 bytes typed fill the first half and leave the second half zero. A
  // null argument leaves all 24 bytes zero.
  uint8_t value[24] = {};
  if (value_in) std::memcpy(value, value_in, value_size < 24 ? value_size : 24);
  // The argument is a signed 32-bit slot, while the editor wants the address of an unsigned key.
  // The key is therefore copied out here and written back after the call, which is how the key
  // that ended the edit reaches the caller.
  unsigned k = static_cast<unsigned>(*key_out);
  // The list of keys passed to the editor holds a single zero entry.
  const unsigned no_keys[1] = {0};
  a.result_int(input_edit_expression(prompt, &k, b.b, start, column, y, value, mode, no_keys, brackets));
  *key_out = static_cast<int32_t>(k);
  b.print();
  // Prints all 24 bytes after the edit, padding included, so a value the editor changed can be
  // compared with the one typed.
  std::printf("value = %s\n", call_hex_bytes(value, 24).c_str());
  return true;
}, "PROMPT &KEY TEXT START COLUMN Y VALUE-HEX MODE BRACKETS");
CallRegister r_edit_real_row("input_edit_real_row", [](CallArgs& a) {
  int32_t start, row;
  int32_t* key;
  char* prompt;
  const uint8_t* real_in;
  size_t n = 0;
  if (!a.i32(start) || !a.inout_i32(key) || !a.i32(row) || !a.text(prompt) || !a.hex(real_in, &n) || !a.end())
    return false;
  // Same padding rule as for the expression's value, but for a 12-byte real: missing bytes are
  // zero and bytes past the twelfth are ignored.
  uint8_t real[12] = {};
  if (real_in) std::memcpy(real, real_in, n < 12 ? n : 12);
  unsigned k = static_cast<unsigned>(*key);
  a.result_int(input_edit_real_row(start, &k, row, prompt, real));
  *key = static_cast<int32_t>(k);
  std::printf("real = %s\n", call_hex_bytes(real, 12).c_str());
  return true;
}, "START &KEY ROW PROMPT REAL-HEX");

// ---- letter variables and stored items
CallRegister r_set_letter("var_set_letter", [](CallArgs& a) {
  uint8_t token;
  const uint8_t* v;
  size_t n = 0;
  // Only a complete letter value is accepted. var_set_letter is given no length, so a shorter
  // argument would make it read past the typed bytes.
  if (!a.u8(token) || !a.hex(v, &n) || !v || n != kLetterValueSize || !a.end()) return false;
  a.result_int(var_set_letter(token, v));
  return true;
}, "TOKEN HEX48");
CallRegister r_get_letter("var_get_letter", [](CallArgs& a) {
  uint8_t token;
  if (!a.u8(token) || !a.end()) return false;
  // Zeroed first, so any byte the read does not write prints as 00 and not as leftover stack
  // contents.
  uint8_t out[kLetterValueSize] = {};
  var_get_letter(token, out);
  a.result(call_hex_bytes(out, sizeof out));
  return true;
}, "TOKEN");
CallRegister r_clip_store("var_clip_store", [](CallArgs& a) {
  char* t;
  uint8_t kind;
  if (!a.text(t) || !t || !a.u8(kind) || !a.end()) return false;
  // The length is passed without the terminator, so an empty text is stored with length 0.
  a.result_int(var_clip_store(t, static_cast<uint32_t>(std::strlen(t)), kind));
  return true;
}, "TEXT KIND");
CallRegister r_clip_len("var_clip_length", [](CallArgs& a) {
  if (!a.end()) return false;
  a.result_int(var_clip_length());
  return true;
}, "");
CallRegister r_clip_load("var_clip_load", [](CallArgs& a) {
  if (!a.end()) return false;
  const char* t = var_clip_load();
  // A null pointer prints as the bare word null, while real text is quoted. A clipboard holding
  // the word null can thus be told from no clipboard text at all.
  a.result(t ? call_quote_string(t) : "null");
  return true;
}, "");
CallRegister r_str_store("var_str_store", [](CallArgs& a) {
  uint32_t n;
  char* t;
  if (!a.u32(n) || !a.text(t) || !t || !a.end()) return false;
  a.result_int(var_str_store(n, t));
  return true;
}, "N TEXT");
CallRegister r_fmem_store("var_fmem_store", [](CallArgs& a) {
  uint8_t n;
  char* t;
  if (!a.u8(n) || !a.text(t) || !t || !a.end()) return false;
  a.result_int(var_fmem_store(n, t));
  return true;
}, "N TEXT");
CallRegister r_fmem_len("var_fmem_length", [](CallArgs& a) {
  uint8_t n;
  // The number is read as one byte here and in var_fmem_store, while var_str_store takes a 32-bit
  // one.
  if (!a.u8(n) || !a.end()) return false;
  a.result_int(var_fmem_length(n));
  return true;
}, "N");
}  // namespace
