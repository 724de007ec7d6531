// Picture Plot's items as a memory file may bring them: any size, any
// bytes. The input becomes "@SC_CND", "@SG_CND", "@SG_CDX" and "SETUP" of
// "@PICTPLT"; every reader runs, the calculation lists are built from
// whatever ranges the conditions name (over a small PGRAPH list), and the
// graph screen's stores write back. Nothing may read past an item or leave
// a half-built list behind.
#include <cstdlib>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "firmware/statgraph/calc/sgraph_calc.h"
#include "firmware/statgraph/pictplot/items/pplot_items.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"

namespace {
constexpr size_t kMaxItem = 2048;

void pgraph() {
  if (var_list_create(kPgraphFile, kPgraphX, 3) != 0) return;
  for (uint32_t i = 1; i <= 3; ++i) {
    CalcValue v{};
    v.b[0] = 0x10, v.b[1] = static_cast<uint8_t>(i);
    var_list_store_element(kPgraphFile, kPgraphX, i, &v);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxItem) size = kMaxItem;
  var_reset_all();
  g_setup_record[SETUP_LIST_FILE] = 1;
  pgraph();
  std::vector<uint8_t> bytes(data, data + size);
  bytes.resize((size + 3) & ~size_t{3}, 0);
  if (!bytes.empty()) {
    mm_create_folder(kPplotFolder, nullptr);
    const auto n = static_cast<uint32_t>(bytes.size());
    for (const char* name : {kPplotCalcCondItem, kPplotGraphCondItem, kPplotGraphCondExItem, kPplotSetupItem})
      var_create_in_folder(kPplotFolder, name, n, bytes.data());
  }
  uint8_t cond[kPplotCalcCondSize];
  uint8_t records[kPplotRecordsSize], extended[kPplotRecordsExSize];
  if (pplot_read_calc_cond(cond) == 0) {
    // A failed copy leaves its list deleted.
    if (pplot_copy_range_to_list(cond + kPplotTwoXAt, kPplotListX) != 0 && var_list_dim(0, kPplotListX) != 0)
      std::abort();
    uint8_t stat[kCalcCondSize];
    pplot_calc_lists(cond, stat);
    pplot_store_calc_cond(stat);
  }
  if (pplot_read_graph_cond(records, extended) == 0) pplot_store_graph_conds(records);
  return 0;
}
