// The browser screens' message popups and the storage errors they show.
#include "firmware/browser/ops/browse_ops.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/msgbox/msgbox.h"

void browse_popup_invalid_name() { popup_message_lines(674, 675, 676, 2); }
void browse_popup_storage_full() { popup_message_lines(704, 705, 706, 2); }
void browse_popup_protected() { popup_message_lines(720, 721, 722, 2); }

void browse_report_storage_error(int code) {
  switch (code) {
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
      err_report(4);  // " Memory ERROR"
      break;
  }
}

// Whether the mode's bar delivers `code` (a key's code, not its label).
bool browse_menu_has(uint32_t code) {
  const BrowseMode& m = kBrowseModes[g_browse.mode >= 1 && g_browse.mode <= 12 ? g_browse.mode : 0];
  for (const FkeyEntry& e : m.menu.entry)
    if (e.action == FKEY_CTRL && e.value == code) return true;
  return false;
}

bool browse_entry_path_bytes(const BrowseEntry* entry, char* out, StorageUnit* wide) {
  if (!entry || !browse_compose(entry->full_name, wide)) return false;
  int n = fls_wlen(wide);
  fls_wide_to_narrow(n + 1, out, wide);
  out[n] = 0;
  return true;
}
