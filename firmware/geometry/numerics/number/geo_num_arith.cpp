// + - x / of geometry numbers: the kinds of the two operands pick a rule
// from a table; only the rule Lib hands the (finite) operands to the library.
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/number/work/num_work.h"

namespace {

enum class Rule : uint8_t {
  Lib,        // the library on copies of a and b
  A,          // a, copied
  B,          // b, copied
  Undef,      // the undefined value
  PlusInf,    // plus infinity
  MinusInf,   // minus infinity
  Zero,       // zero
  InfBByA,    // finite a times infinite b: undefined when a is zero, else b, negated when a < 0
  InfAByB,    // infinite a by finite b: undefined when b is zero, else a, negated when b < 0
  InfByInf,   // a, negated when b is minus infinity
  DivFinite,  // b zero: undefined when a is zero too, else the infinity of a's sign; else Lib
};

using Table = Rule[4][4];  // [kind of a][kind of b]: finite, +inf, -inf, other

int column(const BcdWork& x) {
  switch (geo_num_kind(x)) {
    case kGeoFinite:
      return 0;
    case kGeoPlusInf:
      return 1;
    case kGeoMinusInf:
      return 2;
    default:
      return 3;
  }
}

using R = Rule;
constexpr Table kAdd = {
    {R::Lib, R::B, R::B, R::B},
    {R::A, R::A, R::Undef, R::Undef},
    {R::A, R::Undef, R::A, R::Undef},
    {R::A, R::A, R::A, R::A},
};
constexpr Table kSub = {
    {R::Lib, R::MinusInf, R::PlusInf, R::B},
    {R::A, R::Undef, R::A, R::Undef},
    {R::A, R::A, R::Undef, R::Undef},
    {R::A, R::A, R::A, R::A},
};
constexpr Table kMul = {
    {R::Lib, R::InfBByA, R::InfBByA, R::B},
    {R::InfAByB, R::InfByInf, R::InfByInf, R::Undef},
    {R::InfAByB, R::InfByInf, R::InfByInf, R::Undef},
    {R::A, R::A, R::A, R::A},
};
constexpr Table kDiv = {
    {R::DivFinite, R::Zero, R::Zero, R::B},
    {R::InfAByB, R::Undef, R::Undef, R::Undef},
    {R::InfAByB, R::Undef, R::Undef, R::Undef},
    {R::A, R::A, R::A, R::A},
};
constexpr Table kDivPlain = {
    {R::Lib, R::Zero, R::Zero, R::B},
    {R::InfAByB, R::Undef, R::Undef, R::Undef},
    {R::InfAByB, R::Undef, R::Undef, R::Undef},
    {R::A, R::A, R::A, R::A},
};

using LibOp = uint16_t (*)(BcdWork*, const BcdWork*);

BcdWork lib(LibOp op, const BcdWork& a, const BcdWork& b) {
  BcdWork r = a;
  const BcdWork second = b;
  op(&r, &second);
  return r;
}

BcdWork negated_if(const BcdWork& inf, bool negate) { return negate ? geo_num_neg(inf) : inf; }

BcdWork apply(const Table& table, LibOp op, const BcdWork& a, const BcdWork& b) {
  switch (table[column(a)][column(b)]) {
    case R::Lib:
      return lib(op, a, b);
    case R::A:
      return a;
    case R::B:
      return b;
    case R::Undef:
      return geo_num_undefined();
    case R::PlusInf:
      return geo_num_plus_inf();
    case R::MinusInf:
      return geo_num_minus_inf();
    case R::Zero:
      return geo_num_zero();
    case R::InfBByA:
      if (geo_num_is_zero(a)) return geo_num_undefined();
      return negated_if(b, geo_num_is_negative(a));
    case R::InfAByB:
      if (geo_num_is_zero(b)) return geo_num_undefined();
      return negated_if(a, geo_num_is_negative(b));
    case R::InfByInf:
      return negated_if(a, geo_num_kind(b) == kGeoMinusInf);
    case R::DivFinite:
      if (!geo_num_is_zero(b)) return lib(op, a, b);
      if (geo_num_is_zero(a)) return geo_num_undefined();
      return geo_num_is_negative(a) ? geo_num_minus_inf() : geo_num_plus_inf();
  }
  return geo_num_undefined();
}

}  // namespace

BcdWork geo_num_add(const BcdWork& a, const BcdWork& b) { return apply(kAdd, num_work_add, a, b); }
BcdWork geo_num_add2(const BcdWork& a, const BcdWork& b) { return apply(kAdd, num_work_add_alt, a, b); }
BcdWork geo_num_sub(const BcdWork& a, const BcdWork& b) { return apply(kSub, num_work_sub, a, b); }
BcdWork geo_num_sub2(const BcdWork& a, const BcdWork& b) { return apply(kSub, num_work_sub_alt, a, b); }
BcdWork geo_num_mul(const BcdWork& a, const BcdWork& b) { return apply(kMul, num_work_mul, a, b); }
BcdWork geo_num_div(const BcdWork& a, const BcdWork& b) { return apply(kDiv, num_work_div, a, b); }
BcdWork geo_num_div_plain(const BcdWork& a, const BcdWork& b) { return apply(kDivPlain, num_work_div, a, b); }

int geo_num_add_to(BcdWork& a, const BcdWork& b) {
  a = geo_num_add(a, b);
  return 1;
}

BcdWork geo_num_reciprocal(const BcdWork& x) {
  switch (geo_num_kind(x)) {
    case kGeoFinite:
      if (geo_num_is_zero(x)) return geo_num_is_negative(x) ? geo_num_minus_inf() : geo_num_plus_inf();
      return lib(num_work_div, kGeoOne, x);
    case kGeoPlusInf:
    case kGeoMinusInf:
      return geo_num_zero();
    default:
      return x;
  }
}

BcdWork geo_num_neg(const BcdWork& x) {
  switch (geo_num_kind(x)) {
    case kGeoFinite: {
      BcdWork r = x;
      num_work_negate(&r);
      return r;
    }
    case kGeoPlusInf:
      return geo_num_minus_inf();
    case kGeoMinusInf:
      return geo_num_plus_inf();
    default:
      return x;
  }
}

BcdWork geo_num_abs(const BcdWork& x) { return geo_num_is_negative(x) ? geo_num_neg(x) : x; }

BcdWork geo_num_max(const BcdWork& a, const BcdWork& b) { return geo_num_less(a, b) ? b : a; }
