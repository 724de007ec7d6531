// Geometry numbers as a document brings them: any bytes, read 12 at a time
// by the stored-number reader from a document item until the data runs out. Every number, and
// every pair of neighbours, goes through the operations and the texts: each
// tag must fall into a kind, nothing may read past its 12 bytes, and no
// text may pass its capacity.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/numerics/number/geo_read_number.h"
#include "firmware/storage/mainmem/mainmem.h"

namespace {
using Binary = BcdWork (*)(const BcdWork&, const BcdWork&);
using Unary = BcdWork (*)(const BcdWork&);
using TextFn = char* (*)(char*, size_t, const BcdWork&);

constexpr Binary kBinary[] = {geo_num_add, geo_num_add2,      geo_num_sub, geo_num_sub2,    geo_num_mul,
                              geo_num_div, geo_num_div_plain, geo_num_pow, geo_num_angle_of};
constexpr Unary kUnary[] = {geo_num_reciprocal, geo_num_neg,        geo_num_abs,   geo_num_sqrt, geo_num_sin,
                            geo_num_cos,        geo_num_tan,        geo_num_sinh,  geo_num_cosh, geo_num_asinh,
                            geo_num_atan,       geo_num_rad_to_deg, geo_num_floor, geo_num_ceil, geo_num_floor_finite};
constexpr TextFn kTexts[] = {geo_num_to_text_short, geo_num_to_text, geo_num_to_text_fixed};

void texts(const BcdWork& x, size_t capacity) {
  char buffer[kGeoNumTextSize + 1];
  for (TextFn f : kTexts) {
    std::memset(buffer, 0x55, sizeof buffer);
    f(buffer, capacity, x);
    if (buffer[capacity] != 0x55 || (capacity && std::memchr(buffer, 0, capacity) == nullptr)) std::abort();
  }
  int negative = 0;
  geo_num_magnitude_text(buffer, capacity, x, &negative);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The bytes as a document item (main memory holds at most some 60 KB).
  static const bool formatted = (mm_format(), mm_create_folder(kGeoDocumentFolder, nullptr), true);
  (void)formatted;
  std::vector<uint8_t> item(data, data + (size < 16384 ? size : 16384));
  item.resize((item.size() + 3) / 4 * 4);
  mm_delete_item(kGeoDocumentFolder, "FUZZ");
  if (!item.empty())
    mm_write_item(kGeoDocumentFolder, "FUZZ", kGeoItemType, static_cast<uint32_t>(item.size()), item.data());
  CPReadMainMemFile reader("FUZZ");
  BcdWork previous = geo_num_zero();
  while (reader.error() == 0) {
    const BcdWork x = geo_read_number(reader);
    const BcdWork x_before = x;
    for (Binary f : kBinary) {
      f(previous, x);
      f(x, previous);
    }
    for (Unary f : kUnary) f(x);
    geo_num_less(previous, x);
    geo_num_equal(x, previous);
    geo_num_below_1e7(x);
    geo_num_to_int(x);
    geo_num_round_digits(x, static_cast<int32_t>(static_cast<int8_t>(x.bytes[9])));
    texts(x, x.bytes[8] % (kGeoNumTextSize + 1));
    if (std::memcmp(&x, &x_before, sizeof x) != 0) std::abort();
    previous = x;
  }
  return 0;
}
