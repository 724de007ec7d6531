#include "firmware/statgraph/data/sgraph_list_element.h"

#include <cstring>

#include "firmware/number/stored/num_stored.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/storage/lists/lists.h"
#include "registry/error_codes.h"

namespace {
constexpr uint16_t kRelEqual = 5, kRelGreater = 7, kRelAtMost = 10;
constexpr int kComplex = 25;
// The relation with its tolerance, as Equation and Finance compare.
bool holds(const BcdReal* p, const BcdReal* q, uint16_t relation) { return num_compare(p, q, relation) == 1; }
bool at_most(const BcdReal* p, const BcdReal* q) { return num_compare_exact(p, q, kRelAtMost) == 1; }
}  // namespace

int sgraph_list_element(uint8_t code, uint8_t number, uint32_t index, uint8_t* out) {
  CalcValue v{};
  if (var_list_get(code, number, index, &v) != 0) return ERR_MEMORY;
  // An error element goes on as a value; its first byte also has bit 7 set.
  if (!val_is_error(v.b) && val_is_complex(v.b)) return kComplex;
  std::memcpy(out, v.b, 12);
  return 0;
}

int sgraph_compare_reals(const BcdReal* p, const BcdReal* q) {
  if (holds(p, q, kRelEqual)) return 0;
  return holds(p, q, kRelGreater) ? -1 : 1;
}

// Plain decimal order: the box's whisker walk asks it of data, which the
// relation's tolerance would join where they agree in 13 places.
int sgraph_value_between(const BcdReal* a, const BcdReal* b, const BcdReal* x) {
  const bool a_low = at_most(a, b);
  const BcdReal* low = a_low ? a : b;
  const BcdReal* high = a_low ? b : a;
  return at_most(low, x) && at_most(x, high) ? 1 : 0;
}
