// Calls of the help QR code screen and its query for the probe's call
// table. The screens wait for keys, so they run under `scene popup`.
#include <cstring>

#include "firmware/kernel/helpqr/helpqr.h"
#include "firmware/screen/calcstring/fmt_hex4.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
CallRegister r_open("help_qr_open", [](CallArgs& a) {
  char *text, *code;
  int32_t* key;
  if (!a.text(text) || !a.text(code) || !a.inout_code(key) || !a.end()) return false;
  a.result_int(help_qr_open(text, code, reinterpret_cast<uint32_t*>(key)));
  return true;
}, "\"HELP\" \"APPCODE\" &KEY");
CallRegister r_screen("help_qr_screen", [](CallArgs& a) {
  char* query;
  int32_t* key;
  if (!a.text(query) || !a.inout_code(key) || !a.end()) return false;
  a.result_int(help_qr_screen(query, reinterpret_cast<uint32_t*>(key)));
  return true;
}, "\"QUERY\" &KEY");
CallRegister r_check("help_query_check", [](CallArgs& a) {
  char* text;
  if (!a.text(text) || !a.end()) return false;
  a.result_hex(help_query_check(text, text ? static_cast<uint32_t>(std::strlen(text)) : 0), 4);
  return true;
}, "\"TEXT\"");
CallRegister r_hex4("fmt_hex4", [](CallArgs& a) {
  uint32_t value;
  char* out;
  if (!a.u32(value) || !a.scratch(out) || !a.end() || !out) return false;
  fmt_hex4(static_cast<uint16_t>(value), out);
  return true;
}, "VALUE _");
}  // namespace
