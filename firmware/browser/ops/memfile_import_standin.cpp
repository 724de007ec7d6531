// STAND-IN until the memory-file import lands: every file is refused as
// not a memory file (" Invalid Type "), and the copy goes on.
#include "firmware/browser/ops/browse_ops.h"
#include "firmware/screen/msgbox/msgbox.h"

int sfile_import_memory_file(StoragePath, int) {
  popup_message_lines(677, 678, 677, 2);
  return kBrowseImportRefused;
}
