// Geometry document items as main memory may bring them: any bytes as item
// "FUZZ" of "@GEOM", loaded as the application loads its document and then
// saved. A load that fails must leave the item's bytes untouched by the
// save; a document that loads must save, and then its plan, drag, removal
// and clearing walks must end, and it must load back with the same objects
// and save again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "firmware/storage/mainmem/mainmem.h"
#include "tests/geometry/geo_doc_roundtrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool formatted = (mm_format(), true);
  (void)formatted;
  const size_t n = size < 16384 ? size : 16384;
  if (!geo_doc_roundtrip::holds("FUZZ", data, n, true)) std::abort();
  return 0;
}
