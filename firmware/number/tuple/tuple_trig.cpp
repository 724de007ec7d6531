// Local tuples of the circular and hyperbolic functions. K is one radian in
// the current angle unit; conv turns a derivative per radian into one per
// unit.
#include "firmware/number/tuple/tuple_math.h"
#include "firmware/number/tuple/tuple_ops.h"

using namespace tuple_math;

namespace {

// Gives the circular and hyperbolic functions and their inverses as local tuples, with derivatives
// written in terms of values already computed. Angles follow the caller's unit: sine, cosine and
// tangent divide by K once for each derivative, while the inverse circular functions convert their
// derivatives into the unit instead. The hyperbolic functions ignore the unit. Inverse functions
// of large arguments work with the reciprocal so that squares stay in range.
R angle(uint16_t code, const R& x, int unit) {
  R r;
  num_func_angle(code, &x, static_cast<uint16_t>(unit), &r);
  return r;
}
R conv(const R& v, int unit) { return angle(39, v, unit); }
R one_radian(int unit) { return conv(small(1), unit); }
const R& x0_of(const TupleValue* x) { return *tuple_part(x, 0); }

// 1 / (1 - x0^2) and 1 / (1 + x0^2) and their kin.
R inv_one_minus_sq(const R& x0) { return dvd(small(1), sub(small(1), mul(x0, x0))); }

// asinh (plus) and acosh (minus): m and w keep m^2 small.
void inverse_hyperbolic(const TupleValue* x, TupleValue* r, uint16_t code, bool plus) {
  const R x0 = x0_of(x);
  R a;
  num_func_exact(27, &x0, &a);
  const R one = small(1);
  // Above 1 the reciprocal is squared instead of a: for a = 1E60 the square would be 1E120, beyond
  // the range of the numbers, while m * m is only 1E-120.
  const bool small_a = num_compare3(&a, &one) != kNum3FirstGreater;
  const R m = small_a ? a : dvd(small(1), a), w = small_a ? small(1) : a;
  const R q = dvd(small(1), plus ? add(small(1), mul(m, m)) : sub(small(1), mul(m, m)));
  R s;
  num_func_exact(11, &q, &s);
  // For asinh at 2, m is 0.5, q is 1 / 1.25 = 0.8 and w is 2, so d is sqrt(0.8) / 2, about 0.4472,
  // which equals 1 / sqrt(5).
  const R d = dvd(s, w);
  component_loop(x, nullptr, r, [&](int i) {
    if (i == 0) return func(code, x0);
    // Dividing by w twice avoids forming w * w, which could overflow.
    return i == 1 ? d : neg(mul(mul(dvd(dvd(q, w), w), d), x0));
  });
}

}  // namespace

void tuple_sin(const TupleValue* x, TupleValue* r, int unit) {
  const R K = one_radian(unit), s = angle(15, x0_of(x), unit);
  component_loop(x, nullptr, r, [&](int i) {
    // In degrees K is about 57.2958, so at 30 the slope is 0.8660 / 57.2958, about 0.0151 per
    // degree.
    return i == 0 ? s : i == 1 ? dvd(angle(16, x0_of(x), unit), K) : dvd(dvd(neg(s), K), K);
  });
}

void tuple_cos(const TupleValue* x, TupleValue* r, int unit) {
  const R K = one_radian(unit), c = angle(16, x0_of(x), unit);
  component_loop(x, nullptr, r, [&](int i) {
    return i == 0 ? c : i == 1 ? dvd(neg(angle(15, x0_of(x), unit)), K) : dvd(dvd(neg(c), K), K);
  });
}

void tuple_tan(const TupleValue* x, TupleValue* r, int unit) {
  const R K = one_radian(unit), t = angle(17, x0_of(x), unit);
  // x0 / K is the angle in radians, hence unit 1 in this call.
  const R c = angle(16, dvd(x0_of(x), K), 1);
  const R d = dvd(dvd(small(1), mul(c, c)), K);
  component_loop(x, nullptr, r, [&](int i) {
    // d already holds one division by K, so the second derivative needs just one more.
    return i == 0 ? t : i == 1 ? d : dvd(mul(mul(t, d), small(2)), K);
  });
}

void tuple_asin(const TupleValue* x, TupleValue* r, int unit) {
  const R x0 = x0_of(x), q = inv_one_minus_sq(x0);
  R s;
  num_func_exact(11, &q, &s);
  const R d = conv(s, unit);
  component_loop(x, nullptr, r, [&](int i) {
    // For x0 = 0.6 in radians, q is 1 / 0.64 = 1.5625, d is 1.25 and the second derivative is
    // 1.5625 * 1.25 * 0.6 = 1.171875.
    return i == 0 ? angle(18, x0, unit) : i == 1 ? d : mul(mul(q, d), x0);
  });
}

void tuple_acos(const TupleValue* x, TupleValue* r, int unit) {
  const R x0 = x0_of(x), q = inv_one_minus_sq(x0);
  R s;
  num_func_exact(11, &q, &s);
  // The sign is put into d, so the second derivative turns negative through the same formula as
  // for asin.
  const R d = conv(neg(s), unit);
  component_loop(x, nullptr, r, [&](int i) {
    return i == 0 ? angle(19, x0, unit) : i == 1 ? d : mul(mul(q, d), x0);
  });
}

void tuple_atan(const TupleValue* x, TupleValue* r, int unit) {
  const R x0 = x0_of(x), sq = mul(x0, x0);
  const R one = small(1);
  const bool within = num_compare3(&sq, &one) != kNum3FirstGreater;
  // Both branches equal 1 / (1 + x0^2). For x0 = 2 the second one gives (1 / 1.25) / 4 = 0.2 and
  // keeps the sum near 1 for large x0.
  const R g = within ? dvd(dvd(small(1), add(sq, small(1))), small(1))
                     : dvd(dvd(small(1), add(dvd(small(1), sq), small(1))), sq);
  component_loop(x, nullptr, r, [&](int i) {
    if (i == 0) return angle(20, x0, unit);
    // The second derivative is formed in radians and converted once, because only the result is an
    // angle; x0 has no unit.
    return i == 1 ? conv(g, unit) : conv(neg(mul(mul(mul(g, g), x0), small(2))), unit);
  });
}

void tuple_sinh(const TupleValue* x, TupleValue* r, int) {
  const R s = func(21, x0_of(x)), c = func(22, x0_of(x));
  // Component 2 repeats the value, since sinh and cosh return to themselves after two derivatives.
  component_loop(x, nullptr, r, [&](int i) { return i == 1 ? c : s; });
}

void tuple_cosh(const TupleValue* x, TupleValue* r, int) {
  const R s = func(21, x0_of(x)), c = func(22, x0_of(x));
  component_loop(x, nullptr, r, [&](int i) { return i == 1 ? s : c; });
}

void tuple_tanh(const TupleValue* x, TupleValue* r, int) {
  const R t = func(23, x0_of(x)), c = func(22, x0_of(x));
  const R d = dvd(small(1), mul(c, c));
  // d is 1 / cosh^2, and its own derivative is -2 * tanh * d.
  component_loop(x, nullptr, r, [&](int i) { return i == 0 ? t : i == 1 ? d : neg(mul(mul(t, d), small(2))); });
}

void tuple_asinh(const TupleValue* x, TupleValue* r, int) { inverse_hyperbolic(x, r, 24, true); }
void tuple_acosh(const TupleValue* x, TupleValue* r, int) { inverse_hyperbolic(x, r, 25, false); }

void tuple_atanh(const TupleValue* x, TupleValue* r, int) {
  const R x0 = x0_of(x), d = inv_one_minus_sq(x0);
  component_loop(x, nullptr, r, [&](int i) {
    // For x0 = 0.5, d is 1 / 0.75, about 1.3333, and the second derivative is d * d * 0.5 * 2,
    // about 1.7778.
    return i == 0 ? func(26, x0) : i == 1 ? d : mul(mul(mul(d, d), x0), small(2));
  });
}
