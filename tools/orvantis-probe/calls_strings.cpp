// Calls of the calculator string library for the probe's call table.
#include <string>

#include "firmware/screen/calcstring/calc_string.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
// "name TEXT" -> int
template <int (*Fn)(const char*)>
bool int_of_text(CallArgs& a) {
  // The pointer is not tested for null here, because str_length and str_char_count_safe are
  // registered with `TEXT|null` and are to receive it.
  char* s;
  if (!a.text(s) || !a.end()) return false;
  a.result_int(Fn(s));
  return true;
}
// "name TEXT" -> pointer into the text
template <const char* (*Fn)(const char*)>
bool pointer_of_text(CallArgs& a) {
  // The result points into the parsed text, so it has to be reported before that text goes away,
  // which is why it is handed over at once.
  char* s;
  if (!a.text(s) || !a.end()) return false;
  a.result_pointer(Fn(s));
  return true;
}
// The byte is read as a number, so values that are awkward to type as text, such as 0 or 255, can
// be tried directly.
CallRegister r_lead("str_is_lead_byte", [](CallArgs& a) {
  uint8_t b;
  if (!a.u8(b) || !a.end()) return false;
  a.result_int(str_is_lead_byte(b));
  return true;
}, "BYTE");
CallRegister r_trail("str_is_trail_byte", [](CallArgs& a) {
  char* s;
  int32_t i;
  // The call gets only the pointer, not the start of the text, so index 0 is refused to keep at
  // least one byte in front of it. For a text of length 3 the indexes 1 to 3 pass, and 3 is the
  // terminator.
  if (!a.text(s) || !a.i32(i) || !a.end() || i < 1 || i > str_length(s)) return false;
  a.result_int(str_is_trail_byte(s + i));
  return true;
}, "TEXT INDEX (1.. length)");
CallRegister r_kind("str_byte_kind", [](CallArgs& a) {
  char* s;
  int32_t i;
  // Index 0 is allowed here, since this function receives the start of the text along with the
  // index.
  if (!a.text(s) || !a.i32(i) || !a.end() || i < 0 || i > str_length(s)) return false;
  a.result_int(str_byte_kind(s, i));
  return true;
}, "TEXT INDEX");
CallRegister r_len("str_length", int_of_text<str_length>, "TEXT|null");
CallRegister r_count("str_char_count", [](CallArgs& a) {
  char* s;
  // Null is refused here, whereas str_char_count_safe below is given it.
  if (!a.text(s) || !a.end() || !s) return false;
  a.result_int(str_char_count(s));
  return true;
}, "TEXT");
CallRegister r_count_safe("str_char_count_safe", int_of_text<str_char_count_safe>, "TEXT|null");
CallRegister r_copy("str_copy", [](CallArgs& a) {
  char *d, *s;
  if (!a.scratch(d) || !a.text(s) || !a.end() || !d) return false;
  // The terminator counts too: 15 bytes of text need exactly 16 and pass, 16 bytes need 17 and are
  // refused. The check must come before the copy.
  if (str_length(s) + 1 > 16) return false;  // the scratch buffer holds 16 bytes
  a.result_pointer(str_copy(d, s));
  return true;
}, "_ SOURCE|null (at most 15 bytes)");
CallRegister r_cat("str_cat", [](CallArgs& a) {
  char *d, *s;
  if (!a.text(d) || !a.text(s) || !a.end() || !d || !s) return false;
  // Joined in a buffer of its own: the text arguments have no room to grow.
  std::string joined(static_cast<size_t>(str_length(d) + str_length(s) + 4), '\0');
  str_copy(joined.data(), d);
  // The joined text is quoted while the local buffer still exists. A pointer result would refer to
  // neither argument and would outlive the buffer.
  a.result(call_quote_string(str_cat(joined.data(), s)));
  return true;
}, "TEXT SOURCE");
CallRegister r_copy_n("str_copy_n", [](CallArgs& a) {
  int32_t limit;
  char *d, *s;
  if (!a.i32(limit) || !a.scratch(d) || !a.text(s) || !a.end()) return false;
  // The limit is checked only when there is a destination; with `null` there is no scratch buffer
  // to overrun.
  if (d && limit > 16) return false;  // the scratch buffer holds 16 bytes
  a.result_pointer(str_copy_n(limit, d, s));
  return true;
}, "LIMIT (0..16) DEST|null SOURCE|null");
CallRegister r_compare("str_compare", [](CallArgs& a) {
  char *x, *y;
  if (!a.text(x) || !a.text(y) || !a.end() || !x || !y) return false;
  a.result_int(str_compare(x, y));
  return true;
}, "A B");
CallRegister r_compare_n("str_compare_n", [](CallArgs& a) {
  int32_t n;
  char *x, *y;
  if (!a.i32(n) || !a.text(x) || !a.text(y) || !a.end() || !x || !y) return false;
  // The count may reach each terminator but not pass it. With lengths 3 and 2 the largest count is
  // 3, so 4 is refused because it would go beyond the shorter text.
  if (n < 0 || n > str_length(x) + 1 || n > str_length(y) + 1) return false;
  a.result_int(str_compare_n(n, x, y));
  return true;
}, "COUNT (up to each length + 1) A B");
CallRegister r_next("str_next_char", pointer_of_text<str_next_char>, "TEXT");
CallRegister r_prev("str_prev_char", [](CallArgs& a) {
  char* s;
  int32_t i;
  if (!a.text(s) || !a.i32(i) || !a.end() || i < 0 || i > str_length(s)) return false;
  // Passes the position and the start, so the function can tell where the text begins; at index 0
  // the two pointers are equal.
  a.result_pointer(str_prev_char(s + i, s));
  return true;
}, "TEXT INDEX (the pointer's offset)");
CallRegister r_code("str_char_code", [](CallArgs& a) {
  char* s;
  if (!a.text(s) || !a.end() || !s) return false;
  // Printed in hex, the usual form for character codes, unlike the decimal counts and indexes.
  a.result_hex(str_char_code(s));
  return true;
}, "TEXT");
CallRegister r_find_char("str_find_char", [](CallArgs& a) {
  char* s;
  uint32_t code;
  if (!a.text(s) || !a.u32(code) || !a.end() || !s) return false;
  a.result_pointer(str_find_char(s, code));
  return true;
}, "TEXT CODE");
CallRegister r_find_f6("str_find_byte_f6", pointer_of_text<str_find_byte_f6>, "TEXT");
CallRegister r_find_dot("str_find_last_dot", pointer_of_text<str_find_last_dot>, "TEXT");
CallRegister r_find_sub("str_find_substring", [](CallArgs& a) {
  char *h, *n;
  if (!a.text(h) || !a.text(n) || !a.end() || !h || !n) return false;
  a.result_int(str_find_substring(h, n));
  return true;
}, "HAYSTACK NEEDLE");
CallRegister r_from_int("str_from_int", [](CallArgs& a) {
  char* buf;
  int32_t v;
  if (!a.scratch(buf) || !a.i32(v) || !a.end()) return false;
  char* r = str_from_int(buf, v);
  // A null return is printed as the bare word `null`, while a text comes out quoted, so the two
  // cannot be confused.
  a.result(r ? call_quote_string(r) : "null");
  return true;
}, "_|null VALUE");
}  // namespace
