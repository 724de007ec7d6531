// The browser screens' message popups and the storage errors they show.
#include "firmware/browser/ops/browse_ops.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

// The three lines of the box are consecutive message numbers, so these messages must stay adjacent
// in the registry.
void browse_popup_invalid_name() {
  popup_message_lines(MSG_INVALID_NAME_BOX, MSG_INVALID_NAME_BOX + 1, MSG_INVALID_NAME_BOX + 2, MSG_PRESS_EXIT);
}
void browse_popup_storage_full() {
  popup_message_lines(MSG_ERR_STORAGE_MEMORY_FULL, MSG_ERR_STORAGE_MEMORY_FULL + 1, MSG_ERR_STORAGE_MEMORY_FULL + 2,
                      MSG_PRESS_EXIT);
}
void browse_popup_protected() { popup_message_lines(MSG_PROTECTED1, MSG_PROTECTED2, MSG_PROTECTED3, MSG_PRESS_EXIT); }

// Only shows a message; whether the name line stays open is the caller's decision. Codes without a
// case of their own end in the memory error.
void browse_report_storage_error(int code) {
  switch (code) {
    case FLS_NOT_FOUND:
    case FLS_EXISTS:
    case FLS_BAD_PATH:
    case FLS_TOO_MANY_FILES:
      browse_popup_invalid_name();
      break;
    case FLS_ACCESS_DENIED:
      browse_popup_protected();
      break;
    case FLS_WRITE_FAILED:
      browse_popup_storage_full();
      break;
    default:
      err_report(ERR_MEMORY);  // " Memory ERROR"
      break;
  }
}

// Whether the mode's bar delivers `code` (a key's code, not its label).
bool browse_menu_has(uint32_t code) {
  // Modes outside 1 to 12 use table entry 0: mode 12 reads entry 12, mode 13 reads entry 0.
  const BrowseMode& m = kBrowseModes[g_browse.mode >= 1 && g_browse.mode <= 12 ? g_browse.mode : 0];
  for (const FkeyEntry& e : m.menu.entry)
    if (e.action == FKEY_CTRL && e.value == code) return true;
  return false;
}

// On success the caller gets both forms, the wide path in wide and its bytes in out. On false, out
// is left untouched, so it must not be read. The buffer out needs room for the path and its
// closing 0.
bool browse_entry_path_bytes(const BrowseEntry* entry, char* out, StorageUnit* wide) {
  if (!entry || !browse_compose(entry->full_name, wide)) return false;
  int n = fls_wlen(wide);
  fls_wide_to_narrow(n + 1, out, wide);
  out[n] = 0;
  return true;
}
