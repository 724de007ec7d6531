// A value strip from outside (a stored or imported document): its header,
// answer display record and element block as the fuzzer gives them, in a
// "RUN2D1" between two calculation lines. A document that opening accepts
// is then laid out, drawn, fitted, switched by the format keys and read by
// the document answers (under both simplification settings); nothing may
// read outside the item.
#include <algorithm>
#include <cstring>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "firmware/noterra/calc/notr_calc.h"
#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/view/notr_view.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/storage/workblock/workblock.h"
#include "host/core/key_queue.h"
#include "registry/key_codes.h"
#include "tests/fuzz/fuzz_memory_start.h"

namespace {
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>(v >> (8 * k));
}
// A calculation line's data: 18 x 24, no scroll, the tokens padded to 4.
std::vector<uint8_t> calc_line(const std::vector<uint8_t>& tokens) {
  std::vector<uint8_t> d(8 + ((tokens.size() + 4) & ~size_t{3}), 0);
  d[0] = 18;
  d[2] = 24;
  std::copy(tokens.begin(), tokens.end(), d.begin() + 8);
  return d;
}
// The error boxes a call may show close with EXIT.
void with_exit_key() {
  key_flush();
  key_push_code(30002, 2);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8000) return 0;
  fuzz_memory_start([] { mm_create_folder("@ROVUV", nullptr); });
  const std::vector<std::vector<uint8_t>> strips = {calc_line({0xC0}), std::vector<uint8_t>(data, data + size),
                                                    calc_line({0x7F, 0x51, 0xC0})};
  std::vector<uint8_t> item(8 + 4 * strips.size(), 0);
  put32(item, 0, static_cast<uint32_t>(strips.size()));
  const uint8_t kinds[3] = {kNotrKindCalc, kNotrKindValue, kNotrKindCalc};
  for (size_t i = 0; i < strips.size(); ++i) {
    put32(item, 4 + 4 * i, static_cast<uint32_t>(kinds[i]) << 24 | static_cast<uint32_t>(item.size()));
    item.insert(item.end(), strips[i].begin(), strips[i].end());
    item.resize((item.size() + 3) & ~size_t{3}, 0);
  }
  if (mm_write_item("@ROVUV", "RUN2D1", kVarTypeNamed, static_cast<uint32_t>(item.size()), item.data()) != MM_OK)
    return 0;
  MmItemInfo info;
  if (mm_find_item("@ROVUV", "RUN2D1", &info) != MM_OK || !notr_doc_sound(mm_area() + info.data, info.size)) return 0;
  g_notr_state = {};
  std::strcpy(g_notr_state.doc_folder, "@ROVUV");
  std::strcpy(g_notr_state.doc_item, "RUN2D1");
  g_notr_state.strip_count = 3;
  g_key_playback = 1;

  CalcValue out;
  g_notr_state.cur_strip = 2;
  notr_ans_from_document(&out);
  // Manual simplification reads Ans through the fraction adjustment.
  const uint8_t saved95 = g_setup_record[SETUP_FRACTION_ADJUST];
  g_setup_record[SETUP_FRACTION_ADJUST] = 1;
  notr_ans_from_document(&out);
  g_setup_record[SETUP_FRACTION_ADJUST] = saved95;
  notr_list_ans_from_document(&out);
  notr_mat_ans_from_document(&out, 0);
  notr_mat_ans_from_document(&out, 1);
  notr_fit_value_strip(1);
  with_exit_key();
  notr_draw_value_strip(1, 24);
  for (uint32_t key : {KEY_FD, KEY_SHIFT_FD, KEY_TO_DMS, KEY_ENG}) {
    g_notr_state.cur_strip = 1;
    with_exit_key();
    notr_change_answer_format(key);
  }
  g_key_playback = 0;
  key_flush();
  var_free_all();
  return 0;
}
