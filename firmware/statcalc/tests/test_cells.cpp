/*
 * Each access looks at the one recorded code first and then adds its own failure to it, so a
 * formula can chain many reads and stores and ask for code() once at the end.
 */
#include "firmware/statcalc/tests/test_cells.h"

#include <cstring>

#include "firmware/stat/lists/stat_lists.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/tests/test_real.h"
#include "firmware/storage/matrices/matrices.h"
#include "registry/error_codes.h"

BcdReal TestCells::at(uint8_t matrix, uint32_t i, uint32_t j) {
  BcdReal v{};
  if (!code_) fail(stat_get_matrix_element(matrix, i, j, &v));
  return v;
}

void TestCells::put(uint8_t matrix, uint32_t i, uint32_t j, const BcdReal& v) {
  // fail(0) records nothing and returns false while code_ is 0, so a plain value goes on to the
  // store and an error value stops here.
  if (code_ || fail(test_real::error_of(v))) return;
  CalcValue c{};
  std::memcpy(c.b, v.bytes, sizeof v.bytes);
  if (var_mat_store_element(matrix, i, j, &c, 1)) code_ = ERR_MEMORY;
}

BcdReal TestCells::item(int32_t list, uint32_t i) {
  BcdReal v{};
  if (!code_) fail(stat_get_list_element(list, i, &v));
  return v;
}

void TestCells::set(int32_t list, uint32_t i, const BcdReal& v) {
  if (code_ || fail(test_real::error_of(v))) return;
  if (stat_put_list_element(list, i, &v)) code_ = ERR_MEMORY;
}

bool TestCells::poll() {
  if (!code_ && dist_poll()) code_ = ERR_BREAK;
  return code_ != 0;
}

bool TestCells::fail(uint16_t code) {
  if (!code_) code_ = code;
  return code_ != 0;
}
