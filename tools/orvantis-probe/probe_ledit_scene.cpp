// orvantis-probe scene ledit [--load IMG] [--image OUT] [--set B=V]...
// [--lang L] [CALL...] [headless options]: the list editor on a formatted
// (or loaded) main memory and the SETUP record after a reset with the --set
// bytes over it, messages in language L (default 0), after the calls.
// Prints "ledit_run -> R" when the editor returns; main memory goes to OUT
// whenever the editor waits with no key left, and at the end. Key items
// CODE:N deliver control code N as a menu entry would (the editor's menus
// other than the base one). Also the list editor's and the CSV commands'
// functions in the call table.
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "firmware/kernel/keys/key_read.h"
#include "firmware/sheetapp/csvcmd/csv_commands.h"
#include "firmware/sheetapp/listedit/ledit.h"
#include "firmware/sheetapp/listinput/list_input.h"
#include "host/core/key_queue.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/probe.h"

namespace {
struct LeditRun {
  ProbeSceneSetup setup;
  ProbeArgs calls;
};
LeditRun& run() {
  static LeditRun r;
  return r;
}

// Once the keys given are used up, main memory is as the user left it.
void at_key_wait() {
  if (key_queue_count() == 0) probe_scene_write_image();
}

void ledit_entry() {
  probe_scene_start(true);
  const LeditRun& r = run();
  r.setup.apply();
  for (const auto& c : r.calls)
    if (call_run(c) != 0) {
      probe_scene_bad_arguments();
      probe_scene_finish();
    }
  std::fflush(stdout);
  key_set_wait_hooks(at_key_wait, nullptr);
  const int32_t answer = ledit_run();
  key_set_wait_hooks(nullptr, nullptr);
  std::printf("ledit_run -> %d\n", answer);
  probe_scene_finish();
}

FirmwareEntryFn prepare_ledit(const ProbeArgs& own) {
  run() = {};
  for (size_t i = 0; i < own.size(); ++i) {
    if (const int taken = run().setup.take(own, &i)) {
      if (taken < 0) return nullptr;
    } else if (call_known(own[i])) {
      run().calls.push_back(own[i]);
    } else {
      std::fprintf(stderr, "unknown call: %s\n", own[i].c_str());
      return nullptr;
    }
  }
  return ledit_entry;
}
ProbeScene reg_scene("ledit", prepare_ledit, "[--set B=V]... [--lang L] [CALL...] [headless options]");
ProbeSceneOptions reg_options("ledit", {"--lang", "--set"});

// ---- calls ------------------------------------------------------------------
CallRegister r_ensure(
    "ledit_ensure_companion",
    [](CallArgs& a) {
      int32_t list;
      if (!a.i32(list) || !a.end() || list < 1 || list > 26) return false;
      a.result_int(ledit_ensure_companion(list));
      return true;
    },
    "LIST");

CallRegister r_colour(
    "ledit_choose_colour",
    [](CallArgs& a) {
      int32_t list, row;
      if (!a.i32(list) || !a.i32(row) || !a.end() || list < 1 || list > 26) return false;
      a.result_int(ledit_choose_colour(list, row));
      return true;
    },
    "LIST ROW");

CallRegister r_delete_all(
    "ledit_delete_all_dialog",
    [](CallArgs& a) {
      int32_t list;
      if (!a.i32(list) || !a.end() || list < 1 || list > 26) return false;
      a.result_int(ledit_delete_all_dialog(list));
      return true;
    },
    "LIST");

CallRegister r_sort(
    "ledit_sort_dialog",
    [](CallArgs& a) {
      int32_t code;
      if (!a.i32(code) || !a.end() || (code != 32 && code != 33)) return false;
      a.result_int(ledit_sort_dialog(static_cast<uint32_t>(code)));
      return true;
    },
    "32|33");

CallRegister r_input(
    "ledit_input_line",
    [](CallArgs& a) {
      int32_t mode, key, list, row;
      if (!a.i32(mode) || !a.i32(key) || !a.i32(list) || !a.i32(row) || !a.end() || list < 1 || list > 26 || row < -1 ||
          row > 999)
        return false;
      a.result_int(ledit_input_line(mode, static_cast<uint32_t>(key), list, row));
      return true;
    },
    "MODE KEY LIST ROW");

CallRegister r_settings(
    "csv_settings_screen",
    [](CallArgs& a) {
      if (!a.end()) return false;
      csv_settings_screen();
      std::printf("choice=%d separator=%c decimal=%c\n", g_csv_choice, g_csv_settings.separator,
                  g_csv_settings.decimal_mark);
      return true;
    },
    "");

CallRegister r_load(
    "ledit_load_csv",
    [](CallArgs& a) {
      int32_t current, code;
      if (!a.i32(current) || !a.i32(code) || !a.end() || current < 1 || current > 26 || (code != 28 && code != 29))
        return false;
      a.result_int(ledit_load_csv(current, 0, code));
      return true;
    },
    "CURRENT 28|29");

CallRegister r_save(
    "ledit_save_csv",
    [](CallArgs& a) {
      if (!a.end()) return false;
      ledit_save_csv();
      return true;
    },
    "");

CallRegister r_report(
    "csv_report_result",
    [](CallArgs& a) {
      int32_t result;
      if (!a.i32(result) || !a.end()) return false;
      csv_report_result(result);
      return true;
    },
    "RESULT");

CallRegister r_matrix_result(
    "csv_check_matrix_result",
    [](CallArgs& a) {
      int32_t code;
      if (!a.i32(code) || !a.end()) return false;
      a.result_int(csv_check_matrix_result(code));
      return true;
    },
    "CODE");
}  // namespace

namespace {
CallRegister r_load_matrix(
    "csv_load_matrix",
    [](CallArgs& a) {
      int32_t index;
      if (!a.i32(index) || !a.end() || index < 1 || index > 27) return false;
      CsvMatrixEntry entry = {index, 0, 0};
      const int r = csv_load_matrix(&entry);
      std::printf("csv_load_matrix -> %d rows=%u columns=%u\n", r, entry.rows, entry.columns);
      return true;
    },
    "ENTRY");
}  // namespace
