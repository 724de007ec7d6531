// STAND-IN for the statistics application's result of a distribution
// drawing: no drawing command sets dist_result_flag yet, so there is nothing
// to show. Delete this file when the statistics application provides it.
#include "firmware/expr/cmdline/stat_services.h"

void stat_show_dist_result() {}
