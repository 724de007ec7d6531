// The file types by extension: the type message of the details page.
#include <cstring>
#include <strings.h>

#include "firmware/browser/ops/browse_ops.h"
#include "registry/message_ids.h"

namespace {
struct TypeRow {
  const char* extension;
  uint32_t message;
};
constexpr TypeRow kTypes[] = {
    {"g1m", MSG_MEMORY_FILE},         {"g2m", MSG_MEMORY_FILE},       {"g3m", MSG_MEMORY_FILE},
    {"g1r", MSG_MEMORY_FILE},         {"g2r", MSG_MEMORY_FILE},       {"g1e", MSG_NOTERRA_FILE},
    {"g2e", MSG_NOTERRA_FILE},        {"g3e", MSG_NOTERRA_FILE},      {"g3a", MSG_ADDIN_FILE},
    {"g3l", MSG_ADDIN_LANGUAGE_FILE}, {"g3p", MSG_PICTURE_PLOT_FILE}, {"g3b", MSG_PICTURE_PLOT_FILE_BACKGROUND},
    {"bmp", MSG_BITMAP_FILE},         {"txt", MSG_TEXT_FILE},         {"csv", MSG_CSV_FILE},
    {"py", MSG_PYTHON_FILE},
};
constexpr uint32_t kUnavailable = MSG_UNAVAILABLE_FILE;
}  // namespace

// Returns 0 with message 0 for a folder, which a non-empty label marks, and 1 for a file, known
// type or not. The message pointer may be null.
int browse_file_type(const char* folder_label, const char* full_name, uint32_t* message) {
  if (folder_label && folder_label[0]) {
    if (message) *message = 0;
    return 0;
  }
  // Stays in force when the name is null, has no dot or ends in one, or has an extension outside
  // the table.
  uint32_t found = kUnavailable;
  // Only the last dot counts: "A.TXT.PY" is looked up as "PY" and matches "py" whatever its case.
  const char* dot = full_name ? browse_last_dot(full_name) : nullptr;
  if (dot)
    for (const TypeRow& row : kTypes)
      if (strcasecmp(dot + 1, row.extension) == 0) found = row.message;  // ascii: file extensions
  if (message) *message = found;
  return 1;
}
