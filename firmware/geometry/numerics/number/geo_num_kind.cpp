// The four kinds of a geometry number and the values this layer writes.
#include <cstring>

#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/number/stored/bcd_real.h"

int geo_num_kind(const BcdWork& x) {
  const unsigned tag = bcd_tag(&x);
  if (tag == kBcdTagNumber) return kGeoFinite;
  // fixed: the exponent word's sign bit gives an infinity's sign, no size
  if (tag == kBcdTagInfinity) return bcd_exp_word(&x) > kBcdSignBit ? kGeoMinusInf : kGeoPlusInf;
  return kGeoOther;
}

namespace {
BcdWork tagged(uint8_t byte0, uint16_t word) {
  BcdWork x;
  std::memset(x.bytes, 0, sizeof x.bytes);
  x.bytes[0] = byte0;
  bcd_set_exp_word(&x, word);
  return x;
}
}  // namespace

// The digits of an infinity carry no meaning; zeros keep saved documents
// byte for byte the same from one run to the next.
BcdWork geo_num_plus_inf() { return tagged(kBcdTagInfinity << 4, kBcdExpOne); }
BcdWork geo_num_minus_inf() { return tagged(kBcdTagInfinity << 4, kBcdExpOne + kBcdSignBit); }
BcdWork geo_num_undefined() { return tagged(kBcdTagUndefined << 4, 0); }
BcdWork geo_num_zero() { return tagged(0, 0); }

BcdWork geo_num_error(uint16_t code) {
  BcdWork x = geo_num_zero();
  num_work_set_error(&x, code);
  return x;
}
