#pragma once
// What a calculation line asks of the statistics application, filled at
// start-up (firmware/boot/install_list.cpp).

// The re-check popup of the discrete inverses: shows the second answer the
// line's inverse left, when it left one; 1 when shown. Null: nothing.
extern int (*stat_dist_result_popup)();

// After each calculation line: the popup when the line left a second answer.
void stat_show_dist_result();
