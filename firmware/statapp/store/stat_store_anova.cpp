// The ANOVA table into the answer matrix and, column by column, into the
// Save Res lists.
#include <vector>

#include "firmware/number/value/calc_value.h"
#include "firmware/stat/lists/stat_lists.h"
#include "firmware/statapp/store/stat_store.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/matrices/matrices.h"

namespace {
constexpr uint8_t kAnswerMatrix = 0;
constexpr int kColumns = 5;  // df, SS, MS, F, p
}  // namespace

int stat_anova_rows(int factors, int interaction) { return factors == 1 ? 2 : interaction ? 4 : 3; }

uint16_t stat_store_anova(const BcdReal* table, int factors, int interaction, int32_t n) {
  const int rows = stat_anova_rows(factors, interaction);
  if (const uint16_t e = stat_error_scan(table, rows * kColumns)) return stat_store_fail(e);
  var_mat_delete_ans();
  if (var_mat_create(kAnswerMatrix, static_cast<uint32_t>(rows), kColumns, 1) != 0 ||
      var_mat_store_run(kAnswerMatrix, 1, 1, static_cast<uint32_t>(rows * kColumns), table[0].bytes, 1) != 0)
    return stat_store_fail(kStatStoreMemory);
  if (n == 0) return 0;
  if (n >= 27 && n <= 100) return stat_store_fail(kStatStoreBadList);
  // The five lists at once or none: room for all of them first.
  if (mm_free_space() < kColumns * stat_new_list_bytes(static_cast<uint32_t>(rows)))
    return stat_store_fail(kStatStoreMemory);
  std::vector<BcdReal> column(static_cast<size_t>(rows));
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < rows; ++r) column[static_cast<size_t>(r)] = table[r * kColumns + c];
    if (const uint16_t e = stat_fill_list(n + c, column.data(), static_cast<uint32_t>(rows))) {
      for (int done = 0; done < c; ++done) stat_delete_list(n + done);
      return stat_store_fail(e);
    }
  }
  return 0;
}
