// Fixes on the file bytes of items from earlier models, before they are
// stored: the function type word 0x0209 of those models is 0x0208 here, the
// graph memory's last SETUP byte moved, and "STATV0" keeps no result options.
#include <cstring>

#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/storage/oldmodel/oldmodel_internal.h"
#include "registry/setup_byte_ids.h"

namespace {
// 0x0209 → 0x0208 in the first halves of the 20 words from `at`.
void retype_functions(uint8_t* bytes, uint32_t at) {
  for (uint32_t k = 0; k < 20; ++k) {
    uint8_t* w = bytes + at + 4 * k;
    if (w[0] == 0x02 && w[1] == 0x09) w[1] = 0x08;
  }
}
}  // namespace

int mem_item_fix(uint8_t kind, const char* folder, const char* name, uint8_t* bytes, uint32_t size) {
  if (!bytes || size == 0 || !folder || !name) return 0;
  switch (old_item_class(kind, folder, name)) {
    case OldItem::GraphMemory: {
      if (size < 4) return 0;
      uint32_t at = old_gmem_headers_at(bytes);
      if (size < at + 80) return 0;
      bytes[16] = bytes[15];
      bytes[15] = setup_default_byte(SETUP_INEQ_TYPE);
      retype_functions(bytes, at);
      return 1;
    }
    case OldItem::DynaMemory:
      if (size < kOldDynaHeadersAt + 80) return 0;
      retype_functions(bytes, kOldDynaHeadersAt);
      return 1;
    case OldItem::GraphFunction:
      if (size < 2) return 0;
      if (bytes[0] == 0x02 && bytes[1] == 0x09) bytes[1] = 0x08;
      return 1;
    case OldItem::StatResult:
      if (size < 4) return 0;
      bytes[2] = bytes[3] = 0;
      return 1;
    default:
      return 1;
  }
}
