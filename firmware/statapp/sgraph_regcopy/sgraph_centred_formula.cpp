#include "firmware/statapp/sgraph_regcopy/sgraph_centred_formula.h"

#include <cstring>
#include <initializer_list>

#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/gsolv/written_letters.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/statcalc/regress/fine_linear.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/regress.h"
#include "firmware/statgraph/data/sgraph_list_element.h"
#include "firmware/statgraph/model/sgraph_centred.h"
#include "firmware/storage/lists/lists.h"

namespace {
constexpr uint8_t kX = 0x90, kPlus = 0x89, kMinus = 0x99, kDivide = 0xB9, kPower = 0xA8, kSquare = 0x8B, kLn = 0x85,
                  kAtanh = 0xB3;
constexpr size_t kNumberText = 128;

// The text's share of the fit's spread it may miss by: 1E-10 of it.
constexpr uint32_t kMissUlps = num_digits_ulps(10);

bool element(uint16_t list, uint32_t i, BcdReal* x) {
  return sgraph_list_element(0, static_cast<uint8_t>(list), i, x->bytes) == 0 && !num_is_error_value(x);
}

// The fit (its centred form) at the i-th x of its data; false where either
// has no value.
bool fit_at(int kind, const RegCentred& form, uint16_t list, uint32_t i, BcdReal* x, BcdReal* y) {
  return element(list, i, x) && sgraph_centred_form_value(static_cast<uint16_t>(kind), form, *x, y) &&
         !num_is_error_value(y);
}

uint32_t list_size(uint16_t list) { return list == 0 || list > 255 ? 0 : var_list_dim(0, static_cast<uint8_t>(list)); }

// How far a text may miss the fit: the tolerance's share of the fit's
// spread over the x of the list; false when no x there has a fit value.
bool allowed_miss(int kind, const RegCentred& form, uint16_t list, BcdExt* most) {
  const uint32_t n = list_size(list);
  bool any = false;
  BcdExt low{}, high{};
  for (uint32_t i = 1; i <= n; ++i) {
    BcdReal x, y;
    if (!fit_at(kind, form, list, i, &x, &y)) continue;
    const BcdExt v = fine::of_real(y);
    if (!any || fine::less(v, low)) low = v;
    if (!any || fine::greater(v, high)) high = v;
    any = true;
  }
  if (!any) return false;
  BcdExt scale = fine::sub(high, low);
  if (fine::is_zero(scale)) scale = fine::abs(high);
  *most = fine::of_real(reg::tolerance(fine::to_real(scale), kMissUlps));
  return true;
}

// Whether the table's text, X stored as the graphs store it, stays within
// `most` of the fit at every x of the list.
bool table_holds(int kind, const RegCentred& form, const uint8_t* table, uint16_t list, const BcdExt& most) {
  const uint32_t n = list_size(list);
  const WrittenLetters letters;
  bool holds = true;
  for (uint32_t i = 1; i <= n && holds; ++i) {
    BcdReal x, y;
    if (!fit_at(kind, form, list, i, &x, &y)) continue;
    CalcValue at{}, text{};
    std::memcpy(at.b, x.bytes, sizeof x.bytes);
    var_set_letter('X', at.b);
    BcdReal t;
    if (graph_eval_expr(&text, table, kGraphCtxX) != 0 || val_is_error(text.b) || val_is_complex(text.b)) {
      holds = false;
      break;
    }
    std::memcpy(t.bytes, text.b, sizeof t.bytes);
    holds = !fine::greater(fine::abs(fine::sub(fine::of_real(t), fine::of_real(y))), most);
  }
  letters.restore();
  return holds;
}

// The token text being written, refused past its room.
struct Writer {
  uint8_t* out;
  size_t size;
  size_t n = 0;
  bool full = false;
  void put(uint8_t t) {
    if (n + 1 >= size)
      full = true;
    else
      out[n++] = t;
  }
  void number(const BcdReal& v) {
    char text[kNumberText];
    val_to_text_plain(&v, text);
    for (const char* p = text; *p; ++p) put(static_cast<uint8_t>(*p));
  }
  void number(const BcdExt& v) { number(fine::to_real(v)); }
};

// The form moved onto its centre as the text writes it (rounded to a stored
// real), so that X-c in the text is the distance the coefficients belong to.
BcdReal stored_centre(int kind, RegCentred* form) {
  const BcdReal c = fine::to_real(form->centre);
  const BcdExt to = fine::of_real(c);
  if (kind == kRegLog) {
    // ln(x ÷ c) = ln(x ÷ c') + ln(c' ÷ c)
    form->q[0] = fine::add(form->q[0], fine::mul(form->q[1], fine::ln(fine::div(to, form->centre))));
  } else {
    // p(u + d) about the new centre, d = c' - c (Horner's shift)
    const BcdExt d = fine::sub(to, form->centre);
    for (int i = 0; i < form->degree; ++i)
      for (int j = form->degree - 1; j >= i; --j) form->q[j] = fine::add(form->q[j], fine::mul(d, form->q[j + 1]));
  }
  form->centre = to;
  return c;
}

// LogReg's q0 + q1 ln (X÷c), or where X÷c lies so close to 1 that its 15
// digits lose the fit (x a few steps apart at 7E9), the same distance as
// q0 + 2q1 tanh⁻¹ ((X-c)÷(X+c)), whose quotient keeps them.
void write_log(const RegCentred& form, const BcdReal& c, bool near_one, Writer* w) {
  w->number(form.q[0]);
  w->put(kPlus);
  if (!near_one) {
    w->number(form.q[1]);
    for (uint8_t t : {kLn, uint8_t('('), kX, kDivide}) w->put(t);
    w->number(c);
    w->put(')');
    return;
  }
  w->number(fine::add(form.q[1], form.q[1]));
  for (uint8_t t : {kAtanh, uint8_t('('), uint8_t('('), kX, kMinus}) w->put(t);
  w->number(c);
  for (uint8_t t : {uint8_t(')'), kDivide, uint8_t('('), kX, kPlus}) w->put(t);
  w->number(c);
  w->put(')');
  w->put(')');
}

void write_centred(int kind, RegCentred form, bool near_one, Writer* w) {
  const BcdReal c = stored_centre(kind, &form);
  if (kind == kRegLog) return write_log(form, c, near_one, w);
  for (int k = form.degree; k >= 1; --k) {
    w->number(form.q[k]);
    for (uint8_t t : {uint8_t('('), kX, kMinus}) w->put(t);
    w->number(c);
    w->put(')');
    if (k == 2) w->put(kSquare);
    if (k > 2) w->put(kPower), w->put(static_cast<uint8_t>('0' + k));
    w->put(kPlus);
  }
  w->number(form.q[0]);
}
}  // namespace

int sgraph_centred_formula(int kind, const BcdReal* coefficients, const uint8_t* table, uint8_t* out, size_t size) {
  RegCentred form;
  uint16_t list = 0;
  if (!sgraph_centred_form(static_cast<uint16_t>(kind), coefficients, &form, &list)) return 0;
  return sgraph_centred_formula_of(kind, form, list, table, out, size);
}

int sgraph_centred_formula_of(int kind, const RegCentred& form, uint16_t list, const uint8_t* table, uint8_t* out,
                              size_t size) {
  BcdExt most;
  if (size == 0 || !allowed_miss(kind, form, list, &most) || table_holds(kind, form, table, list, most)) return 0;
  for (bool near_one : {false, true}) {
    Writer w{out, size};
    write_centred(kind, form, near_one, &w);
    out[w.full ? 0 : w.n] = 0;
    if (w.full) return -1;
    if (near_one || kind != kRegLog || table_holds(kind, form, out, list, most)) return static_cast<int>(w.n);
  }
  return -1;
}
