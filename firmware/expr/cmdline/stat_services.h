#pragma once
// What a calculation line asks of the statistics application.

// Shows the result of a distribution drawing when dist_result_flag is set.
void stat_show_dist_result();
