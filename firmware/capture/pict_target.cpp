// Names, folder, room and overwrite checks of the numbered picture files
// that the capture and the graphs' picture memories store.
#include <cstdio>
#include <cstring>

#include "firmware/capture/capture.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "registry/error_codes.h"

namespace {
const char* folder_text(int folder_kind) { return folder_kind == 1 ? "\\\\fls0\\Capt" : "\\\\fls0\\Pict"; }
}  // namespace

int pict_make_folder(int folder_kind) {
  auto path = fls_path_from_text(folder_text(folder_kind));
  StorageFileInfo info;
  if (fls_stat(path.data(), &info) == 0) return 0;
  int r = fls_create(path.data(), kStorageModeFolder, nullptr);
  return r == FLS_EXISTS ? 0 : r;
}

void pict_file_name(int n, int folder_kind, int format, StorageUnit* out) {
  char number[4];
  if (n <= 0) {
    std::snprintf(number, sizeof number, "_%d", (-n) % 10);
  } else {
    std::snprintf(number, sizeof number, "%02d", n % 100);
  }
  char text[64];
  std::snprintf(text, sizeof text, "%s\\%s%s.%s",  // path: fixed folder and number
                folder_text(folder_kind), folder_kind == 1 ? "Capt" : "Pict", number, format == 0 ? "bmp" : "g3p");
  fls_narrow_to_wide(text, out, static_cast<int>(std::strlen(text)) + 1);  // path: fixed folder and number
}

int pict_prepare_target(StoragePath path, int* answer, int ask) {
  if (answer) *answer = 1;
  StorageFileInfo info;
  if (fls_stat(path, &info) != 0) return 1;
  int attributes = fls_get_attributes(path);
  if (attributes >= 0 && attributes != 0x80 && (attributes & 0x01)) {
    err_report(ERR_DATA_PROTECTED);
    return 0;
  }
  if (ask && popup_overwrite_question(path) != 1) {
    if (answer) *answer = 0;
    return 0;
  }
  // The old file is replaced only once the new one is complete.
  return 1;
}
