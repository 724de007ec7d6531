// The small rules of the import: names, the records earlier software wrote
// that are not taken, the SETUP bytes they may set, the overwrite question.
#include <cstdint>

#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/dialog_hooks/storage_dialog_hooks.h"
#include "firmware/storage/memimport/memimport.h"
#include "registry/key_codes.h"

int sfile_name_equal(const char* a, const char* b) {
  // Over b and its terminator, stopping at the first difference: a name from
  // the file (two-byte characters, Xmin's second byte 0 among them) is never
  // read past its own end.
  return str_compare_n(str_length(b) + 1, a, b);
}

namespace {
bool starts(const char* s, const char* prefix) { return str_compare_n(str_length(prefix), s, prefix) == 0; }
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
