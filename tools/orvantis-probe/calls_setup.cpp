// Calls of the SETUP record for the probe's call table: its reset to the
// defaults, reading and writing one byte.
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
CallRegister r_setup_reset("setup_reset", [](CallArgs& a) {
  if (!a.end()) return false;
  setup_reset();
  a.result_int(0);
  return true;
}, "");
CallRegister r_setup_get("setup_get", [](CallArgs& a) {
  uint32_t n;
  if (!a.u32(n) || !a.end() || n >= kSetupSize) return false;
  a.result_int(g_setup_record[n]);
  return true;
}, "BYTE");
CallRegister r_setup("setup", [](CallArgs& a) {
  uint32_t n;
  uint8_t v;
  if (!a.u32(n) || !a.u8(v) || !a.end() || n >= kSetupSize) return false;
  g_setup_record[n] = v;
  a.result_int(0);
  return true;
}, "BYTE VALUE");
}  // namespace
