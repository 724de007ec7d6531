// Calls of the storage screen helpers for the probe's call table. Storage
// paths and file names are quoted texts, widened byte by byte to 16 bits.
#include <cstdio>
#include <string>
#include <vector>

#include "firmware/system_screens/screenhelp/screenhelp.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
// The buffer has one unit more than the limit and starts as zeros, so the text stays terminated
// even when it is cut at kStoragePathLimit. The cast through uint8_t stops sign extension: byte
// 0xE9 becomes 0x00E9, not 0xFFE9. Null text gives an all-zero buffer.
std::vector<StorageUnit> widen(const char* text) {
  std::vector<StorageUnit> w(kStoragePathLimit + 1, 0);
  for (size_t i = 0; text && text[i] && i < kStoragePathLimit; ++i) w[i] = static_cast<uint8_t>(text[i]);
  return w;
}
// Refuses null, so a path that reaches a storage helper is a real text, though it may be empty. On
// failure out keeps its former content.
bool wide_text(CallArgs& a, std::vector<StorageUnit>& out) {
  char* s;
  if (!a.text(s) || !s) return false;
  out = widen(s);
  return true;
}

// Compares the names as plain bytes, without widening. Both pointers are tested for null before
// the call.
CallRegister r_compare("fls_name_compare", [](CallArgs& a) {
  char *x, *y;
  if (!a.text(x) || !a.text(y) || !x || !y || !a.end()) return false;
  a.result_int(fls_name_compare(x, y));
  return true;
}, "NAME NAME");
CallRegister r_filter("fls_match_filter", [](CallArgs& a) {
  std::vector<StorageUnit> pattern, name;
  if (!wide_text(a, pattern) || !wide_text(a, name) || !a.end()) return false;
  a.result_int(fls_match_filter(pattern.data(), name.data()));
  return true;
}, "PATTERN NAME");
// The digits go to the scratch buffer named by the second argument. The helper's own return is not
// used, so a fixed 0 is reported.
CallRegister r_digits("fls_attr_digits", [](CallArgs& a) {
  uint32_t word;
  char* out;
  if (!a.u32(word) || !a.scratch(out) || !out || !a.end()) return false;
  fls_attr_digits(word, out);
  a.result_int(0);
  return true;
}, "WORD _");
CallRegister r_report("fls_report_error", [](CallArgs& a) {
  int32_t code;
  if (!a.i32(code) || !a.end()) return false;
  a.result_int(fls_report_error(code));
  return true;
}, "CODE");
CallRegister r_report_file("fls_report_file_error", [](CallArgs& a) {
  int32_t code, device;
  std::vector<StorageUnit> source, target;
  if (!a.i32(code) || !a.i32(device) || !wide_text(a, source) || !wide_text(a, target) || !a.end()) return false;
  a.result_int(fls_report_file_error(code, device, source.data(), target.data()));
  return true;
}, "CODE DEVICE SOURCE TARGET");
CallRegister r_copy("fls_copy_with_progress", [](CallArgs& a) {
  std::vector<StorageUnit> source, target;
  if (!wide_text(a, source) || !wide_text(a, target) || !a.end()) return false;
  a.result_int(fls_copy_with_progress(source.data(), target.data()));
  return true;
}, "SOURCE TARGET");
CallRegister r_select("fls_select_folder", [](CallArgs& a) {
  char* device;
  if (!a.text(device) || !device || !a.end()) return false;
  // Zero-filled, so a call that writes nothing yields an empty path.
  std::vector<StorageUnit> out(kStoragePathLimit, 0);
  int r = fls_select_folder(device, out.data());
  std::string path;
  for (StorageUnit u : out) {
    // Zero and 0xFFFF both end the path. The loop is also bounded by the vector, so a completely
    // filled buffer needs no terminator.
    if (!u || u == 0xFFFF) break;
    // Keeps the low byte only, undoing widen; a unit such as 0x0141 comes out as 0x41.
    path += static_cast<char>(u & 0xFF);
  }
  a.result_int(r);
  // The path is printed whatever r says, so a failed or cancelled selection also shows what was
  // left in the buffer.
  std::printf("out = %s\n", call_quote(reinterpret_cast<const uint8_t*>(path.data()), path.size()).c_str());
  return true;
}, "DEVICE");
CallRegister r_free("fls_show_free_bytes", [](CallArgs& a) {
  uint32_t n;
  if (!a.u32(n) || !a.end()) return false;
  fls_show_free_bytes(n);
  a.result_int(0);
  return true;
}, "BYTES");
// The screens from here on take no arguments, so call_plain wraps the function named in its
// template argument and no lambda is needed.
CallRegister r_menu("fls_draw_memory_menu", call_plain<fls_draw_memory_menu>, "");
CallRegister r_card("fls_draw_card_screen", call_plain<fls_draw_card_screen>, "");
CallRegister r_backup("fls_draw_backup_screen", call_plain<fls_draw_backup_screen>, "");
CallRegister r_card_state("fls_report_card_state", call_plain<fls_report_card_state>, "");
}  // namespace
