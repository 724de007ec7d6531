// LogReg, ExpReg (a e^bx and a b^x) and PowerReg: the linear core on the
// natural logarithms of x, y or both, its slope s and intercept t mapped back
// to the model's a and b. Every point is transformed, also one whose
// frequency is 0, so such a point with x or y <= 0 still fails.
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statcalc/regress/reg_shared.h"
#include "firmware/statcalc/regress/regress.h"
#include "firmware/storage/workblock/workblock.h"

namespace {

enum class Model { Log, ExpE, Power, ExpB };

bool log_x(Model m) { return m == Model::Log || m == Model::Power; }
bool log_y(Model m) { return m != Model::Log; }

// A work-block list of n elements: the list's values, or their logarithms.
// 0 with the error value in *error.
uint32_t transformed_copy(const ListRef& list, uint32_t n, bool take_log, ListRef* out, BcdReal* error) {
  const uint32_t h = reg_new_list(n, out);
  if (!h) return *error = reg::error(4), 0;
  for (uint32_t i = 0; i < n; ++i) {
    const BcdReal v = reg::elem(list, i);
    const BcdReal t = take_log ? reg::fn(reg::kFnLn, v) : v;
    if (reg::is_error(t)) return var_free(h), *error = t, 0;
    static_cast<BcdReal*>(var_work_block_ptr(h))[i] = t;
    if (reg_poll()) return var_free(h), *error = reg::error(1), 0;
  }
  return h;
}

int fit(Model model, const ListRef* x, const ListRef* y, const ListRef* freq, ListRef* slot) {
  reg_arm_break();
  if (uint16_t e = reg_check_lists(x, y, freq)) return reg_fail(slot, e);
  const uint32_t n = listref_count(*x);
  if (listref_count(*y) != n || (freq && listref_count(*freq) != n)) return reg_fail(slot, 9);
  if (n == 1) return reg_fail(slot, 79);
  if (log_x(model) && reg_poll()) return reg_fail(slot, 1);
  ListRef tx, ty;
  BcdReal error;
  const uint32_t hx = transformed_copy(*x, n, log_x(model), &tx, &error);
  if (!hx) return reg_fail_with(slot, error);
  const uint32_t hy = transformed_copy(*y, n, log_y(model), &ty, &error);
  if (!hy) return var_free(hx), reg_fail_with(slot, error);
  const int ok = reg_linear_core(&tx, &ty, freq, slot);
  var_free(hy);
  var_free(hx);
  if (!ok) return 0;
  BcdReal* e = reg_list_elements(slot);
  const BcdReal s = e[0], t = e[1];
  switch (model) {
    case Model::Log:
      e[0] = t, e[1] = s;
      break;
    case Model::ExpE:
    case Model::Power:
      e[1] = s, e[0] = reg::fn(reg::kFnExp, t);
      break;
    case Model::ExpB:
      e[0] = reg::fn(reg::kFnExp, t), e[1] = reg::fn(reg::kFnExp, s);
      break;
  }
  for (int k = 0; k < 2; ++k)
    if (reg::is_error(e[k])) return reg_drop_list(slot, e[k]);
  return reg_trim_list(slot);
}

}  // namespace

int reg_log(const ListRef* x, const ListRef* y, const ListRef* freq, ListRef* slot) {
  return fit(Model::Log, x, y, freq, slot);
}
int reg_exp_e(const ListRef* x, const ListRef* y, const ListRef* freq, ListRef* slot) {
  return fit(Model::ExpE, x, y, freq, slot);
}
int reg_power(const ListRef* x, const ListRef* y, const ListRef* freq, ListRef* slot) {
  return fit(Model::Power, x, y, freq, slot);
}
int reg_exp_b(const ListRef* x, const ListRef* y, const ListRef* freq, ListRef* slot) {
  return fit(Model::ExpB, x, y, freq, slot);
}
