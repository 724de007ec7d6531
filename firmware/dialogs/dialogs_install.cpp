/*
 * Fills the dialog tables of the kernel and of storage with this layer's functions, so that both
 * can raise boxes through them.
 */
#include "firmware/dialogs/dialogs_install.h"

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/dialogs/progress/progress.h"
#include "firmware/kernel/dialog_hooks.h"
#include "firmware/storage/dialog_hooks/storage_dialog_hooks.h"

void dialogs_install() {
  // The values go in by position, so their order must follow the members of the structure.
  g_dialog_hooks = {err_report, err_show_box,     popup_generic, popup_text_box,
                    popup_open, popup_save_state, popup_close,   popup_stack_reset};
  // Storage's progress popups and the import's overwrite question.
  g_storage_dialogs = {popup_progress, popup_progress_file, popup_overwrite_name};
}
