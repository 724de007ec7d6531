#pragma once
// Stand-ins for the progress popup and the error box until the screen
// layer has them: they record what they were asked to show, for tests.
#include <cstdint>

struct StandinShown {
  int progress_calls = 0;
  int last_error_box = 0;  // error number of the last error box, 0 for none
  int error_boxes = 0;
};
StandinShown& standin_shown();

void standin_popup_progress(uint32_t value, uint32_t max);
void standin_popup_close();
// The error box of a numbered error.
void standin_err_show_box(int error);
