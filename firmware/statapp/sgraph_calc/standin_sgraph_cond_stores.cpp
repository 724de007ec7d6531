// STAND-INS until their owners land; see standin_sgraph_cond_stores.h.
#include "firmware/statapp/sgraph_calc/standin_sgraph_cond_stores.h"

namespace {
constexpr int kNotStored = 64;
}  // namespace

int standin_pplot_calc_write(const uint8_t*) { return kNotStored; }
int standin_pplot_graph_write(const uint8_t*) { return kNotStored; }
int sgraph_copy_regression() { return 0; }
