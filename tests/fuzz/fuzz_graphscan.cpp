// Graph function texts as an imported file may bring them: any token
// bytes. The input is the text of function 1 (and, split at the first 0,
// of function 2); the scan, the counting with its tails and the
// evaluation of a point must stay inside the texts and end.
#include <cstring>
#include <vector>

#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/heap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host_heap_free_all();
  var_reset_all();
  for (int16_t i = 0; i < static_cast<int16_t>(kSetupSize); ++i) g_setup_record[i] = setup_default_byte(i);
  std::memcpy(g_kern_app_folder, size && (data[0] & 1) ? "@PROG\0\0\0" : "@GRAPH\0\0", 9);

  // The scan alone over the raw bytes, ended where the input ends.
  std::vector<uint8_t> text(data, data + size);
  text.insert(text.end(), 4, 0);
  const uint8_t* p = text.data();
  uint32_t n = 0;
  graph_scan_func_expr(&n, &p);
  if (p < text.data() || p > text.data() + size + 1) __builtin_trap();

  // Then as stored functions: a function of X and a parametric pair.
  const size_t cut = std::min(size, std::strlen(reinterpret_cast<const char*>(text.data())));
  std::vector<uint8_t> first(text.begin(), text.begin() + static_cast<long>(std::min<size_t>(cut, 250)));
  first.insert(first.end(), 4, 0);  // a final lead byte takes the byte after the 0
  const size_t rest = cut + 1 < size ? cut + 1 : size;
  std::vector<uint8_t> second(text.begin() + static_cast<long>(rest),
                              text.begin() + static_cast<long>(std::min(size, rest + 250)));
  second.insert(second.end(), 4, 0);
  graph_func_write(2, "1", first.data(), 1);
  graph_func_write(2, "2", second.data(), 1);
  graph_func_set_type(1, 0x108);
  graph_func_set_type(2, 0x409);
  graph_func_change_flags(1, 1, 0x80);
  graph_func_change_flags(2, 1, 0x80);

  GraphScreen screen{};
  if (vwin_setup(&screen, 1) != 0) return 0;
  graph_load_display_options(&screen);
  const int entries = graph_build_func_table(&screen, 128);
  int total = 0;
  if (graph_count_graphs(&screen, &total) != 0) return 0;
  GraphFuncTableEntry* t = graph_func_table(&screen);
  const BcdReal one = {{0x10, 0x01}};
  CalcValue v = {}, x = {}, y = {};
  for (int k = 0; k < entries; ++k) {
    if (t[k].type & 0x400)
      graph_eval_param_at(&one, &x, &y, &screen, &t[k], 1);
    else
      graph_eval_func_at(&one, &v, &screen, &t[k], 1);
  }
  return 0;
}
