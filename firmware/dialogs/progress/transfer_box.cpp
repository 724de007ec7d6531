/*
 * Forwards transfer progress to the progress popup and remembers that it has done so, which lets a
 * total of 0 pop a level only after an earlier report.
 */
#include "firmware/dialogs/progress/transfer_box.h"

#include "firmware/dialogs/popup/popup.h"
#include "firmware/dialogs/progress/progress.h"
#include "host/core/calc_ram.h"

char g_transfer_name[kTransferNameSize];

void progress_transfer_box(uint32_t current, uint32_t total) {
  static bool open = false;
  // Converters also run where there is no screen (tools, tests).
  if (!g_video_memory) return;
  if (total == 0) {
    if (open) popup_close();
    open = false;
    return;
  }
  popup_progress(static_cast<int32_t>(current), g_transfer_name, static_cast<int32_t>(total), 0, nullptr);
  open = true;
}
