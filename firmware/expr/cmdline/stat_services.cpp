// The calculation line's way to the statistics application's re-check popup.
#include "firmware/expr/cmdline/stat_services.h"

int (*stat_dist_result_popup)() = nullptr;

void stat_show_dist_result() {
  if (stat_dist_result_popup) stat_dist_result_popup();
}
