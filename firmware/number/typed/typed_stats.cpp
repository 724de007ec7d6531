// Normal probabilities and regression estimates in place, and MOD_Exp with
// a list of exponents.
#include <cstring>
#include <initializer_list>

#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/workblock/work_blocks.h"

namespace {

using InPlace = int (*)(BcdReal* x);

InPlace prob_function(uint16_t code) {
  static const InPlace kByCode[] = {num_prob_p, num_prob_q, num_prob_r, num_prob_t, num_reg_x_hat, num_reg_y_hat};
  // Code 58 selects index 2, num_prob_r; a code outside 56 to 61 gives null, which the caller must
  // handle.
  return code >= 56 && code <= 61 ? kByCode[code - 56] : nullptr;
}

int set_error(CalcValue* x, uint16_t code) {
  std::memset(x->b, 0, 12);
  val_set_err(x, code);
  return 0;
}

// Works in place: a nonzero return means x holds the result, 0 means x holds an error. An error
// operand is left as it came.
int prob_entry(CalcValue* x, uint16_t code) {
  switch (val_kind(x)) {
    case ValKind::Error: return 0;
    case ValKind::Matrix:
      // The matrix block is released while x still holds its handle; set_error then clears the
      // record.
      val_free_temp(x);
      return set_error(x, 62);
    case ValKind::List: return val_list_prob(code, x);
    case ValKind::Scalar: break;
  }
  if (val_is_complex(x->b)) return set_error(x, 67);
  BcdReal v;
  std::memcpy(v.bytes, x->b, 12);
  // The null case does not arise here, as the six wrappers below pass 56 to 61. On failure v
  // carries the error, so it is copied back either way.
  int ok = prob_function(code)(&v);
  std::memcpy(x->b, v.bytes, 12);
  return ok;
}

}  // namespace

int val_list_prob(uint16_t code, CalcValue* list) {
  if (val_is_complex(list->b)) {
    val_free_temp(list);
    return set_error(list, 25);
  }
  InPlace fn = prob_function(code);
  const uint32_t n = val_count(list);
  const uint8_t* src = val_block(list);
  if (!src) return set_error(list, 4);
  uint32_t h = val_handle(list);
  if (var_pointer_kind(h) != 0) {  // a stored list is never overwritten
    // An empty list still asks for room for one element, so the request is not for zero bytes.
    uint32_t copy = var_alloc((n ? n : 1) * 12);
    if (!copy) {
      val_free_temp(list);
      return set_error(list, 4);
    }
    std::memcpy(var_work_block_ptr(copy), src, n * 12);
    h = copy;
  }
  if (!fn) {
    var_free(h);
    return set_error(list, 3);
  }
  auto* p = static_cast<uint8_t*>(var_work_block_ptr(h));
  for (uint32_t k = 0; k < n; ++k) {
    BcdReal x;
    std::memcpy(x.bytes, p + 12 * k, 12);
    if (!fn(&x)) {
      // Earlier elements have already been overwritten, so the whole block is dropped and the
      // record becomes the error value.
      var_free(h);
      std::memset(list->b, 0, 12);
      std::memcpy(list->b, x.bytes, 12);  // the failing element's error
      return 0;
    }
    std::memcpy(p + 12 * k, x.bytes, 12);
  }
  val_set_ref(list, kValListKind, static_cast<uint16_t>(n), 0, h, false);
  return 1;
}

int val_prob_p(CalcValue* x) { return prob_entry(x, 56); }
int val_prob_q(CalcValue* x) { return prob_entry(x, 57); }
int val_prob_r(CalcValue* x) { return prob_entry(x, 58); }
int val_prob_t(CalcValue* x) { return prob_entry(x, 59); }
int val_reg_x_hat(CalcValue* x) { return prob_entry(x, 60); }
int val_reg_y_hat(CalcValue* x) { return prob_entry(x, 61); }

CalcValue* val_list_pow_mod(const CalcValue* a, const CalcValue* list, const CalcValue* m, CalcValue* r) {
  if (val_is_aggregate(a) || val_is_aggregate(m) || val_is_complex(a->b) || val_is_complex(m->b) ||
      val_kind(list) != ValKind::List || val_is_complex(list->b))
    return val_fail(list, nullptr, r, 3);
  const uint8_t* src = val_block(list);
  if (!src) return val_fail(list, nullptr, r, 4);
  const uint32_t n = val_count(list);
  // The list's own block is written over when list is the result record and its handle is a work
  // block; otherwise the results go to a new block.
  uint32_t h = list == r && var_pointer_kind(val_handle(list)) == 0 ? val_handle(list) : var_alloc((n ? n : 1) * 12);
  if (!h) return val_fail(list, nullptr, r, 4);
  BcdReal base, mod;
  std::memcpy(base.bytes, a->b, 12);
  std::memcpy(mod.bytes, m->b, 12);
  for (uint32_t k = 0; k < n; ++k) {
    BcdReal e, out;
    std::memcpy(e.bytes, src + 12 * k, 12);  // src is the result block when reused
    // With base 2, modulus 5 and exponents {3, 4}, the results are 8 mod 5 = 3 and 16 mod 5 = 1.
    num_pow_mod(&base, &e, &mod, &out);
    if (num_is_error_value(&out)) {
      var_free(h);
      std::memset(r->b, 0, 12);
      std::memcpy(r->b, out.bytes, 12);
      return r;
    }
    std::memcpy(static_cast<uint8_t*>(var_work_block_ptr(h)) + 12 * k, out.bytes, 12);
  }
  val_set_ref(r, kValListKind, static_cast<uint16_t>(n), 0, h, false);
  return r;
}

CalcValue* val_pow_mod(const CalcValue* a, const CalcValue* b, const CalcValue* m, CalcValue* r) {
  // Every refusal consumes the operand that is the result record.
  auto fail = [&](uint16_t code) {
    // a and m are given up before val_fail, which takes care of b and writes the error into r.
    val_consume(a, r);
    if (m != a) val_consume(m, r);
    return val_fail(b, nullptr, r, code);
  };
  for (const CalcValue* v : {a, b, m})
    if (val_kind(v) == ValKind::Error) {
      // The first error in the order a, b, m wins. It is copied before anything is consumed,
      // because v may be the result record.
      CalcValue e = *v;
      for (const CalcValue* o : {a, b, m}) val_consume(o, r);
      *r = e;
      return r;
    }
  for (const CalcValue* v : {a, b, m})
    if (val_kind(v) == ValKind::Matrix) return fail(62);
  if (val_kind(a) == ValKind::List || val_kind(m) == ValKind::List) return fail(62);
  if (val_kind(b) == ValKind::List) {
    if (val_is_complex(b->b)) return fail(25);
    if (val_is_complex(a->b) || val_is_complex(m->b)) return fail(67);
    // The kinds were checked above, so the error 3 test in val_list_pow_mod does not trigger from
    // here.
    return val_list_pow_mod(a, b, m, r);
  }
  if (val_is_complex(a->b) || val_is_complex(b->b) || val_is_complex(m->b)) return fail(67);
  BcdReal x, y, z, out;
  std::memcpy(x.bytes, a->b, 12);
  std::memcpy(y.bytes, b->b, 12);
  std::memcpy(z.bytes, m->b, 12);
  num_pow_mod(&x, &y, &z, &out);
  // An error value from num_pow_mod is stored in r just as a number is.
  std::memcpy(r->b, out.bytes, 12);
  return r;
}
