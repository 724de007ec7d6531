// The small rules of the import: names, the records earlier software wrote
// that are not taken, the SETUP bytes they may set, the overwrite question.
#include <cstdint>
#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/storage/dialog_hooks/storage_dialog_hooks.h"
#include "firmware/storage/memimport/memimport.h"
#include "registry/key_codes.h"

int sfile_name_equal(const char* a, const char* b) {
  size_t la = std::strlen(a), lb = std::strlen(b);
  size_t n = la > lb ? la : lb;
  for (size_t i = 0; i < n; ++i) {
    uint8_t x = i < la ? static_cast<uint8_t>(a[i]) : 0;
    uint8_t y = i < lb ? static_cast<uint8_t>(b[i]) : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

namespace {
bool starts(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }
bool is(const char* a, const char* b) { return sfile_name_equal(a, b) == 0; }
}  // namespace

int sfile_import_skip_old_item(char generation, const char* folder, const char* item) {
  if (generation != '1' && generation != 'b') return 0;
  if (is(folder, "@REV2")) return is(item, "CLIP") || is(item, "NAT_CLIP") || starts(item, "CAPT");
  if (is(folder, "main")) return starts(item, "PICT");
  if (is(folder, "@ROVUV")) return is(item, "REPLAY") || is(item, "RUN2D1");
  if (is(folder, "@DYNA")) return is(item, "D_MEMG");
  return 0;
}

void setup_import_selected(const uint8_t* imported) {
  static const SetupByte kRanges[][2] = {{SETUP_ANGLE, SETUP_ANGLE},
                                         {SETUP_BASE_MODE, SETUP_LABEL},
                                         {SETUP_STAT_WIND, SETUP_TABLE_DUAL},
                                         {SETUP_HCOPY, SETUP_HCOPY},
                                         {SETUP_AUTO_CALC, SETUP_SUB_NAME},
                                         {SETUP_INPUT_MODE, SETUP_FRACTION},
                                         {SETUP_SYNTAX_HELP, SETUP_FRACTION_ADJUST}};
  for (const auto& r : kRanges)
    for (uint32_t i = r[0]; i <= r[1]; ++i) g_setup_record[i] = imported[i];
  g_setup_record[SETUP_PLOT_COLOUR] = 2;
  g_setup_record[SETUP_GRAPH_COLOUR] = 1;
}

int sfile_import_ask_overwrite(const char* name) {
  // The name is shown as it stands: item names are plain characters.
  int key = storage_ask_overwrite(name, 1);
  if (key == KEY_F1) return kDecideReplace;
  if (key == KEY_AC) return kDecideAbort;
  return kDecideSkip;
}
