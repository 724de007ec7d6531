// Items of earlier models from memory files: the fix on their file bytes,
// then the upgrade once stored. Byte 0 picks the item; the rest are its bytes.
#include <cstring>
#include <vector>

#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/oldmodel/oldmodel.h"
#include "firmware/storage/vars/vars.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
struct Target {
  uint8_t kind, type;
  const char *folder, *name;
};
const Target kTargets[] = {
    {254, 212, "@GRAPH", "GMEM1"}, {254, 212, "@DYNA", "D_MEM"}, {254, 212, "@STAT", "G_CNDEX"},
    {2, 200, "main", "1"},         {5, 138, "main", "STATV0"},   {5, 138, "main", "VWIN"},
    {1, 199, "system", "P"},
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 8192) return 0;
  const Target& t = kTargets[data[0] % (sizeof kTargets / sizeof kTargets[0])];
  std::vector<uint8_t> bytes(data + 1, data + size);
  var_reset_all();
  mem_item_fix(t.kind, t.folder, t.name, bytes.data(), static_cast<uint32_t>(bytes.size()));
  bytes.resize((bytes.size() + 3) & ~size_t{3}, 0);
  if (bytes.empty() || mm_write_item(t.folder, t.name, t.type, static_cast<uint32_t>(bytes.size()), bytes.data()))
    return 0;
  mem_item_upgrade(t.kind, t.folder, t.name);
  return 0;
}
