#pragma once
// What the regressions and list statistics take from the calculation
// functions and the list editor, which stand above this module: the
// heapsorts of plain arrays of reals, the linear system solver and the list
// lookup. The start-up list installs them; until then every call answers 4
// ("Memory ERROR"), as a missing work block would.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

struct RegServices {
  // Heapsorts in place, satellites moved with their keys: 0, or 1 for a break.
  int (*sort_reals)(uint32_t count, BcdReal* keys);
  int (*sort_pairs)(uint32_t count, BcdReal* keys, BcdReal* sat);
  int (*sort_pairs_desc)(uint32_t count, BcdReal* keys, BcdReal* sat);
  int (*sort_triples)(uint32_t count, BcdReal* keys, BcdReal* sat1, BcdReal* sat2);
  // A.x = b for an n x n matrix A: 0 with a new work block in x, or a code.
  uint16_t (*solve)(uint32_t n, const CalcValue* a, const CalcValue* b, CalcValue* x);
  // List n of list file f (0 the current one) as a list value on its stored
  // elements: 1, or 0 with an error value in out.
  int (*find_list)(uint16_t file, uint16_t number, CalcValue* out);
};
void reg_install_services(const RegServices& services);

int reg_sort_reals(uint32_t count, BcdReal* keys);
int reg_sort_pairs(uint32_t count, BcdReal* keys, BcdReal* sat);
int reg_sort_pairs_desc(uint32_t count, BcdReal* keys, BcdReal* sat);
int reg_sort_triples(uint32_t count, BcdReal* keys, BcdReal* sat1, BcdReal* sat2);
uint16_t reg_solve(uint32_t n, const CalcValue* a, const CalcValue* b, CalcValue* x);
int reg_find_list(uint16_t file, uint16_t number, CalcValue* out);
