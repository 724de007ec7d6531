// STAND-IN for the matrix editor's row routines until the matrix editor
// lands: each reports the item missing (77). Delete this file then.
#include "firmware/expr/statement/row_services.h"

namespace {
constexpr int kNoData = 77;
int scale(uint8_t, const CalcValue*, uint32_t) { return kNoData; }
int scale_add(uint8_t, const CalcValue*, uint32_t, uint32_t) { return kNoData; }
int add(uint8_t, uint32_t, uint32_t) { return kNoData; }
int swap(uint8_t, uint32_t, uint32_t) { return kNoData; }
}  // namespace

MatRowServices g_mat_rows = {scale, scale_add, add, swap};
