// Calls of the SETUP record, the SETUP screen and the main-memory fill tool.
#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/system_screens/filltool/filltool.h"
#include "firmware/system_screens/setupscreen/setup_screen.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
// Gives the probe text-driven access to the SETUP record, the SETUP screen with its prompt and
// label, and the fill tool. A handler parses its arguments in order, requires that none are left,
// and returns false before calling anything when one does not fit. The two byte calls work
// directly on the shared g_setup_record, so a byte written by one is what the other reads next.
CallRegister r_reset("setup_reset", [](CallArgs& a) {
  if (!a.end()) return false;
  setup_reset();
  a.result_int(0);
  return true;
}, "");
CallRegister r_get("setup_get", [](CallArgs& a) {
  uint32_t i;
  if (!a.u32(i) || !a.end() || i >= kSetupSize) return false;
  a.result_int(g_setup_record[i]);
  return true;
}, "BYTE");
CallRegister r_set("setup", [](CallArgs& a) {
  uint32_t i;
  uint8_t v;
  // The index is tested before the write, so an index of kSetupSize or more is refused and leaves
  // the record unchanged.
  if (!a.u32(i) || !a.u8(v) || !a.end() || i >= kSetupSize) return false;
  g_setup_record[i] = v;
  a.result_int(0);
  return true;
}, "BYTE VALUE");
CallRegister r_screen("app_setup_screen", [](CallArgs& a) {
  char* folder;
  int32_t* changed;
  if (!a.text(folder) || !a.inout_i32(changed) || !a.end()) return false;
  a.result_int(app_setup_screen(folder, changed));
  return true;
}, "\"FOLDER\" &CHANGED");
CallRegister r_prompt("setup_number_prompt", [](CallArgs& a) {
  int32_t l1, l2, p, lo, hi;
  if (!a.i32(l1) || !a.i32(l2) || !a.i32(p) || !a.i32(lo) || !a.i32(hi) || !a.end()) return false;
  a.result_int(setup_number_prompt(l1, l2, p, lo, hi));
  return true;
}, "LINE1 LINE2 PROMPT MIN MAX");
CallRegister r_label("setup_picture_name_label", [](CallArgs& a) {
  if (!a.end()) return false;
  char out[32];
  setup_picture_name_label(out);
  a.result_text(out);
  return true;
}, "");
CallRegister r_byte20("var_set_setup_byte20", [](CallArgs& a) {
  uint8_t v;
  if (!a.u8(v) || !a.end()) return false;
  var_set_setup_byte20(v);
  return true;
}, "VALUE");
CallRegister r_fill("mm_fill_tool_run", [](CallArgs& a) {
  if (!a.end()) return false;
  mm_fill_tool_run();
  return true;
}, "");
CallRegister r_dialog("mm_fill_tool_dialog", [](CallArgs& a) {
  if (!a.end()) return false;
  // Zeroed at the start, so the result prints empty texts and unused=0 for whatever the dialog
  // leaves untouched.
  char folder[10] = {}, item[9] = {};
  int32_t unused = 0;
  int r = mm_fill_tool_dialog(folder, item, &unused);
  a.result(std::to_string(r) + " folder=" + call_quote_string(folder) + " item=" + call_quote_string(item) +
           " unused=" + std::to_string(unused));
  return true;
}, "");
CallRegister r_edit("mm_fill_tool_edit_field", [](CallArgs& a) {
  uint32_t key;
  int32_t field, by_char;
  char* text;
  if (!a.u32(key) || !a.i32(field) || !a.text(text) || !a.i32(by_char) || !a.end() || field < 1 || field > 3 ||
      std::strlen(text) > kFillFieldChars)
    return false;
  // One byte longer than the longest text accepted above, so strcpy has room for the terminator.
  // The edit works on this copy, and the copy is what the result shows.
  char buf[kFillFieldChars + 1] = {};
  std::strcpy(buf, text);
  mm_fill_tool_edit_field(key, field, buf, by_char);
  a.result_text(buf);
  return true;
}, "KEY FIELD \"TEXT\" BY_CHAR");
}  // namespace
