// The list's background picture behind its rows.
#include "firmware/sheetapp/matedit/medit_backgrounds.h"
#include "firmware/sheetapp/matedit/medit_internal.h"

void medit_draw_background(int mode) {
  // A 16-bit picture switches the screen to full colour and asks the host
  // to repaint.
  pict_draw_work_area(&kMeditBackgrounds[mode == MEDIT_VECTOR ? 1 : 0]);
}
