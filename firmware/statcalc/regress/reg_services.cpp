/*
 * Keeps one table of function pointers and forwards each call to its entry. The entry is tested
 * for null on every call, so a table may be installed with some entries empty.
 */
#include "firmware/statcalc/regress/reg_services.h"

namespace {
RegServices g_services{};
constexpr int kNoService = 4;
}  // namespace

void reg_install_services(const RegServices& services) { g_services = services; }

int reg_sort_reals(uint32_t count, BcdReal* keys) {
  return g_services.sort_reals ? g_services.sort_reals(count, keys) : kNoService;
}
int reg_sort_pairs(uint32_t count, BcdReal* keys, BcdReal* sat) {
  return g_services.sort_pairs ? g_services.sort_pairs(count, keys, sat) : kNoService;
}
int reg_sort_pairs_desc(uint32_t count, BcdReal* keys, BcdReal* sat) {
  return g_services.sort_pairs_desc ? g_services.sort_pairs_desc(count, keys, sat) : kNoService;
}
int reg_sort_triples(uint32_t count, BcdReal* keys, BcdReal* sat1, BcdReal* sat2) {
  return g_services.sort_triples ? g_services.sort_triples(count, keys, sat1, sat2) : kNoService;
}
uint16_t reg_solve(uint32_t n, const CalcValue* a, const CalcValue* b, CalcValue* x) {
  return g_services.solve ? g_services.solve(n, a, b, x) : kNoService;
}
// Here 1 means success, so a missing entry cannot return 4 as the others do: the code goes into
// out and the result is 0.
int reg_find_list(uint16_t file, uint16_t number, CalcValue* out) {
  if (g_services.find_list) return g_services.find_list(file, number, out);
  *out = CalcValue{};
  val_set_error(out->b, kNoService);
  return 0;
}
