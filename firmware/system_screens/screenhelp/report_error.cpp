// Messages for storage error codes and for the outcome of a copy or move.
#include <vector>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/storage/fls/fls_replace.h"
#include "firmware/system_screens/screenhelp/screenhelp.h"
#include "firmware/system_screens/screenhelp/screenhelp_internal.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"
#include "registry/message_ids.h"

namespace {
void lines(uint32_t first) { popup_message_lines(first, first + 1, first + 2, MSG_PRESS_EXIT); }

// The "yes" of the overwrite question: the target is checked as a delete
// would be and recorded for the next copy, which replaces it only once the
// new file is complete.
void allow_replace(StoragePath source, StoragePath target) {
  std::vector<StorageUnit> path(kStoragePathLimit, 0);
  fls_target_path(source, target, path.data());
  fls_take_replace_permission(path.data());  // any earlier agreement ends here
  StorageFileInfo info;
  if (fls_stat(path.data(), &info) == FLS_NOT_FOUND) return;  // already gone: a copy makes it anew
  StorageReplace r;
  int code = fls_replace_open(path.data(), &r);
  if (code == 0) {
    fls_replace_abandon(&r);
    fls_allow_replace(path.data());
    return;
  }
  if (code == FLS_ACCESS_DENIED)
    lines(MSG_PROTECTED1);
  else if (code != FLS_NOT_FOUND) err_report(ERR_MEMORY);
}
}  // namespace

int fls_report_error(int code) {
  switch (code) {
    case 0: return 1;
    case -1:
    case -3:
    case -13:
    case -34:
      lines(MSG_INVALID_NAME_BOX);
      break;
    case -8: case -14: err_report(ERR_CARD_PROTECTED); break;
    case -17: case -31: case -33: err_report(ERR_NO_CARD); break;
    case -42: err_report(ERR_INVALID_CARD); break;
    default: err_report(ERR_CARD); break;
  }
  return 0;
}

int fls_report_file_error(int code, int device, StoragePath source, StoragePath target) {
  switch (code) {
    case -45: err_report(ERR_VERSION); break;
    case -44: err_report(ERR_DATA); break;
    case -43:
      lines(MSG_COPY_PROTECTION_ERROR);
      break;
    case -42: case -33: case -31: case -24: case -23: case -17: case -8: case -5: case -3: case -1:
      fls_report_error(code);
      break;
    case -34:
      lines(MSG_ERR_INVALID_TYPE);
      break;
    case 0:
    case -16:
      lines(MSG_BLANK_371);
      break;
    case -14:
      lines(MSG_PROTECTED1);
      break;
    case -13: {
      const StorageUnit* name = source ? fls_wrfind(source, '\\') : nullptr;
      int answer = popup_overwrite_file(name ? name + 1 : source);
      if (answer == KEY_F1) {
        allow_replace(source, target);
        return fls_replace_allowed_pending();
      }
      if (answer == KEY_AC) err_report(ERR_BREAK);
      break;
    }
    case -4:
      err_report(device == 2 ? ERR_STORAGE_MEMORY_FULL : ERR_MEMORY_FULL);
      break;
    default: err_report(device == 3 ? ERR_CARD : ERR_MEMORY); break;
  }
  return 0;
}
