// orvantis-probe scene medit [--load IMG] [--image OUT] [--mode 1|2]
// [--toggle 0|1] [--set B=V]... [--lang L] [headless options]: the matrix
// and vector editor on a formatted (or loaded) main memory and the SETUP
// record after a reset with the --set bytes over it, messages in language
// L (default 0). Prints "medit_open -> done" when the editor returns, then
// consumes the remaining keys; main memory goes to OUT when the run ends:
// the editor returned or the keys given are used up. Also
// the answer viewers, the row-operation check and the row statements in
// the call table.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "firmware/calc/rowops/row_ops.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/sheetapp/ansview/ansview.h"
#include "firmware/sheetapp/matedit/medit.h"
#include "firmware/storage/matrices/matrices.h"
#include "host/core/key_queue.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/probe.h"

namespace {
struct MeditRun {
  ProbeSceneSetup setup;
  int mode = 1, toggle = 1;
};
MeditRun& run() {
  static MeditRun r;
  return r;
}

// The run ends when the editor returns or when the keys given are used up:
// main memory is then as the user left it.
void at_key_wait() {
  if (key_queue_count() == 0) probe_scene_write_image();
}

void medit_entry() {
  probe_scene_start(true);
  run().setup.apply();
  std::fflush(stdout);
  key_set_wait_hooks(at_key_wait, nullptr);
  medit_open(run().mode, run().toggle);
  key_set_wait_hooks(nullptr, nullptr);
  std::printf("medit_open -> done\n");
  probe_scene_finish();
}

// `--mode` and `--toggle` with their one value: 1 taken, -1 a bad value, 0
// another word.
int take_own(const ProbeArgs& own, size_t* i) {
  const std::string& option = own[*i];
  if (option != "--mode" && option != "--toggle") return 0;
  if (*i + 1 >= own.size()) return -1;
  const std::string& v = own[++*i];
  if (option == "--mode" && (v == "1" || v == "2")) return run().mode = std::atoi(v.c_str()), 1;
  if (option == "--toggle" && (v == "0" || v == "1")) return run().toggle = std::atoi(v.c_str()), 1;
  return -1;
}

FirmwareEntryFn prepare_medit(const ProbeArgs& own) {
  run() = {};
  for (size_t i = 0; i < own.size(); ++i) {
    int taken = run().setup.take(own, &i);
    if (taken == 0) taken = take_own(own, &i);
    if (taken <= 0) {
      std::fprintf(stderr, "scene medit: bad argument: %s\n", own[i].c_str());
      return nullptr;
    }
  }
  return medit_entry;
}
ProbeScene reg_scene("medit", prepare_medit,
                     "[--mode 1|2] [--toggle 0|1] [--set B=V]... [--lang L] [headless options]");
ProbeSceneOptions reg_options("medit", {"--lang", "--set", "--mode", "--toggle"});

// ---- calls ------------------------------------------------------------------
CallRegister r_lview(
    "lview_open",
    [](CallArgs& a) {
      int32_t* key = nullptr;
      if (!a.inout_i32(key) || !a.end()) return false;
      lview_open(reinterpret_cast<uint32_t*>(key));
      return true;
    },
    "&KEY");

CallRegister r_mview(
    "mview_open",
    [](CallArgs& a) {
      int32_t mode;
      int32_t* key = nullptr;
      if (!a.i32(mode) || !a.inout_i32(key) || !a.end() || (mode != 1 && mode != 2)) return false;
      mview_open(mode, reinterpret_cast<uint32_t*>(key));
      return true;
    },
    "1|2 &KEY");

CallRegister r_check(
    "medit_row_op_check",
    [](CallArgs& a) {
      uint8_t code;
      int32_t op;
      CalcValue k = {};
      uint32_t m, n;
      if (!a.u8(code) || !a.i32(op) || !a.value(k.b) || !a.u32(m) || !a.u32(n) || !a.end() || code > 26 ||
          op < ROWOP_MUL || op > ROWOP_ADD)
        return false;
      RowOpTarget t = {code, 1, 0, 0};
      if (var_mat_dims(code, &t.rows, &t.columns, 1) != 0) t.rows = t.columns = 0;
      if (m < 1 || m > t.rows || n < 1 || n > t.rows) return false;
      a.result_int(medit_row_op_check(t, op, &k, m, n));
      return true;
    },
    "CODE 12|13|14 K M N");

CallRegister r_mul(
    "medit_stmt_row_mul",
    [](CallArgs& a) {
      uint8_t byte;
      CalcValue k = {};
      uint32_t m;
      if (!a.u8(byte) || !a.value(k.b) || !a.u32(m) || !a.end()) return false;
      a.result_int(medit_stmt_row_mul(byte, &k, m));
      return true;
    },
    "BYTE K M");

CallRegister r_mul_add(
    "medit_stmt_row_mul_add",
    [](CallArgs& a) {
      uint8_t byte;
      CalcValue k = {};
      uint32_t m, n;
      if (!a.u8(byte) || !a.value(k.b) || !a.u32(m) || !a.u32(n) || !a.end()) return false;
      a.result_int(medit_stmt_row_mul_add(byte, &k, m, n));
      return true;
    },
    "BYTE K M N");

CallRegister r_add(
    "medit_stmt_row_add",
    [](CallArgs& a) {
      uint8_t byte;
      uint32_t n, m;
      if (!a.u8(byte) || !a.u32(n) || !a.u32(m) || !a.end()) return false;
      a.result_int(medit_stmt_row_add(byte, n, m));
      return true;
    },
    "BYTE N M");

CallRegister r_swap(
    "medit_stmt_row_swap",
    [](CallArgs& a) {
      uint8_t byte;
      uint32_t m, n;
      if (!a.u8(byte) || !a.u32(m) || !a.u32(n) || !a.end()) return false;
      a.result_int(medit_stmt_row_swap(byte, m, n));
      return true;
    },
    "BYTE M N");

CallRegister r_confirm(
    "medit_confirm_delete",
    [](CallArgs& a) {
      int32_t mode;
      if (!a.i32(mode) || !a.end() || (mode != 1 && mode != 2)) return false;
      a.result_int(medit_confirm_delete(mode));
      return true;
    },
    "1|2");

CallRegister r_confirm_all(
    "medit_confirm_delete_all",
    [](CallArgs& a) {
      int32_t mode;
      if (!a.i32(mode) || !a.end() || (mode != 1 && mode != 2)) return false;
      a.result_int(medit_confirm_delete_all(mode));
      return true;
    },
    "1|2");
}  // namespace
