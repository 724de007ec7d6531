// The file types by extension: the type message of the details page.
#include <cstring>
#include <strings.h>

#include "firmware/browser/ops/browse_ops.h"

namespace {
struct TypeRow {
  const char* extension;
  uint32_t message;
};
constexpr TypeRow kTypes[] = {
    {"g1m", 1646}, {"g2m", 1646}, {"g3m", 1646}, {"g1r", 1646}, {"g2r", 1646}, {"g1e", 1647},
    {"g2e", 1647}, {"g3e", 1647}, {"g3a", 1648}, {"g3l", 2165}, {"g3p", 1649}, {"g3b", 1878},
    {"bmp", 1650}, {"txt", 1651}, {"csv", 1652}, {"py", 3131},
};
constexpr uint32_t kUnavailable = 1653;
}  // namespace

int browse_file_type(const char* folder_label, const char* full_name, uint32_t* message) {
  if (folder_label && folder_label[0]) {
    if (message) *message = 0;
    return 0;
  }
  uint32_t found = kUnavailable;
  const char* dot = full_name ? std::strrchr(full_name, '.') : nullptr;
  if (dot)
    for (const TypeRow& row : kTypes)
      if (strcasecmp(dot + 1, row.extension) == 0) found = row.message;
  if (message) *message = found;
  return 1;
}
