// Complex values to and from a pair of working records, and the joining of
// two stored parts into a value.
#include "firmware/number/stored/stored_frame.h"

namespace {
constexpr uint8_t kComplexMark = 0x80;
}

// A value without the mark leaves im all zeros, so its imaginary part loads as zero.
void cplx_to_work_pair(const CalcValue* value, CplxWork* pair) {
  BcdReal re, im{};
  std::memcpy(re.bytes, value->b, 12);
  // The error test comes first because an error's first byte, 0xF0, has the mark's bit set too.
  if (!num_is_error_value(&re) && (re.bytes[0] & kComplexMark)) {
    re.bytes[0] &= static_cast<uint8_t>(~kComplexMark);
    std::memcpy(im.bytes, value->b + 12, 12);
  }
  num_to_work_exact(&re, &pair->re);
  num_to_work_exact(&im, &pair->im);
}

uint16_t cplx_make(const BcdReal* re, const BcdReal* im, CalcValue* value) {
  std::memset(value->b, 0, sizeof value->b);
  for (const BcdReal* part : {re, im}) {
    // The real part's error wins over the imaginary part's, and the second half stays zero.
    if (num_is_error_value(part)) {
      std::memcpy(value->b, part->bytes, 12);
      return part->bytes[1];
    }
  }
  std::memcpy(value->b, re->bytes, 12);
  std::memcpy(value->b + 12, im->bytes, 12);
  // A zero imaginary part sets no mark, so the value reads back as real.
  if (num_sign(im) != kNum3Equal) value->b[0] |= kComplexMark;
  return 0;
}

uint16_t cplx_from_work_pair(const CplxWork* pair, CalcValue* value) {
  BcdReal re, im;
  num_from_work(&pair->re, &re);
  num_from_work(&pair->im, &im);
  return cplx_make(&re, &im, value);
}
