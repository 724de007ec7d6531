// LogReg, ExpReg (a e^bx and a b^x) and PowerReg: the linear core on the
// natural logarithms of x, y or both, its slope s and intercept t mapped back
// to the model's a and b; the logarithms, the line and e^t in 23 digits.
// Every point is transformed, also one whose frequency is 0, so such a point
// with x or y <= 0 still fails.
#include "firmware/statcalc/regress/fine_linear.h"
#include "firmware/statcalc/regress/fit_centred.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statcalc/regress/reg_shared.h"
#include "firmware/statcalc/regress/regress.h"
#include "firmware/storage/workblock/workblock.h"

namespace {

enum class Model { Log, ExpE, Power, ExpB };

bool log_x(Model m) { return m == Model::Log || m == Model::Power; }
bool log_y(Model m) { return m != Model::Log; }

// A work-block list of n elements: the list's values, or the natural
// logarithms of their quotients by *first, the first value, each taken in
// 23 digits and rounded once (*first 1 without logarithms). Data clustered
// near 1E6-1E10 keep in these logarithms of quotients near 1 the digits
// that 15-digit logarithms cut and a difference of two 23-digit logarithms
// of 22 blurs. 0 with the error value in *error.
uint32_t transformed_copy(const ListRef& list, uint32_t n, bool take_log, ListRef* out, BcdExt* first, BcdReal* error) {
  const uint32_t h = reg_new_list(n, out);
  if (!h) return *error = reg::error(4), 0;
  *first = fine::of(1);
  for (uint32_t i = 0; i < n; ++i) {
    BcdReal t = reg::elem(list, i);
    // the library's logarithm gives the error codes (0, negative, an error element)
    if (take_log && !reg::is_error(t = reg::fn(reg::kFnLn, t))) {
      const BcdExt v = fine::of_real(reg::elem(list, i));
      if (i == 0) *first = v;
      t = fine::to_real(fine::ln(fine::div(v, *first)));
    }
    if (reg::is_error(t)) return var_free(h), *error = t, 0;
    static_cast<BcdReal*>(var_work_block_ptr(h))[i] = t;
    if (reg_poll()) return var_free(h), *error = reg::error(1), 0;
  }
  return h;
}

// The line v = s u + t on the unshifted logarithms: from the centred
// 23-digit form the line's fit noted, else from the core's coefficients.
void line_of(const BcdReal* core, const BcdExt& shift_u, const BcdExt& shift_v, BcdExt* s, BcdExt* t) {
  RegCentred form;
  if (reg_centred_noted(&form) && form.degree == 1) {
    *s = form.q[1];
    *t = fine::sub(form.q[0], fine::mul(form.q[1], form.centre));
  } else {
    *s = fine::of_real(core[0]);
    *t = fine::of_real(core[1]);
  }
  *t = fine::sub(fine::add(*t, shift_v), fine::mul(*s, shift_u));
}

// LogReg's curve about its centre for the graphs: the line's form on
// ln(x ÷ first) moved to y = q0 + q1 ln(x ÷ x̄) with x̄ = first·e^centre.
void note_log_form(const BcdExt& first) {
  RegCentred form;
  if (!reg_centred_noted(&form) || form.degree != 1) return;
  form.centre = fine::mul(first, fine::exp(form.centre));
  reg_centred_note(form);
}

BcdExt log_of(const BcdExt& first, bool taken) { return taken ? fine::ln(first) : fine::of(0); }

// e^v rounded once: 3 below 1E-99, which the stored form would flush to a 0
// that is no fit, as past 9.99E99.
BcdReal positive_exp(const BcdExt& v) {
  static const BcdExt least = fine::of_real(reg::parse("1E-99"));
  const BcdExt e = fine::exp(v);
  return fine::less(e, least) ? reg::error(3) : fine::to_real(e);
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
  BcdExt first_x, first_y;
  const uint32_t hx = transformed_copy(*x, n, log_x(model), &tx, &first_x, &error);
  if (!hx) return reg_fail_with(slot, error);
  const uint32_t hy = transformed_copy(*y, n, log_y(model), &ty, &first_y, &error);
  if (!hy) return var_free(hx), reg_fail_with(slot, error);
  reg_centred_clear();
  const int ok = reg_linear_core(&tx, &ty, freq, slot);
  var_free(hy);
  var_free(hx);
  if (!ok) return 0;
  BcdReal* e = reg_list_elements(slot);
  BcdExt s, t;
  line_of(e, log_of(first_x, log_x(model)), log_of(first_y, log_y(model)), &s, &t);
  switch (model) {
    case Model::Log:
      e[0] = fine::to_real(t), e[1] = fine::to_real(s);
      note_log_form(first_x);
      break;
    case Model::ExpE:
    case Model::Power:
      e[1] = fine::to_real(s), e[0] = positive_exp(t);
      break;
    case Model::ExpB:
      e[0] = positive_exp(t), e[1] = positive_exp(s);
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
