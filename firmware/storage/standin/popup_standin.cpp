/*
 * Counts progress calls and error boxes in one shared record that lives for the whole run.
 */
#include "firmware/storage/standin/popup_standin.h"

StandinShown& standin_shown() {
  static StandinShown shown;
  return shown;
}

void standin_popup_progress(uint32_t, uint32_t) { ++standin_shown().progress_calls; }
void standin_popup_close() {}
void standin_err_show_box(int error) {
  standin_shown().last_error_box = error;
  ++standin_shown().error_boxes;
}
