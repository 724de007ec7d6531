// The applications examination mode bars, by the record's folder name.
#include <cstring>
#include <iterator>

#include "firmware/kernel/boot/kernel.h"
#include "firmware/kernel/main_menu/app_table.h"
#include "host/core/host_settings.h"

namespace {
const char* const kAlwaysBarred[] = {"@NOTR", "@D-LOG4", "@MEMORY", "@GEOM", "@PICTPLT", "@CONV", "@TABULON", "@3DGRAPH"};
// Barred unless the region is France.
const char* const kBarredOutsideFrance[] = {"@PROG", "@PYTHON"};
constexpr uint16_t kTestedRecords = 22;

bool named(const char* folder, const char* const* list, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (std::strncmp(folder, list[i], 8) == 0) return true;  // ascii: application folder names
  return false;
}
}  // namespace

uint32_t kern_app_barred_in_exam(uint16_t index) {
  if (index >= kTestedRecords || index >= kAppRecords) return 0;
  const char* folder = g_app_table[index].folder;
  if (!folder) return 0;
  if (named(folder, kAlwaysBarred, std::size(kAlwaysBarred))) return 1;
  if (host_region.load() != REGION_FRANCE && named(folder, kBarredOutsideFrance, std::size(kBarredOutsideFrance)))
    return 1;
  return 0;
}
