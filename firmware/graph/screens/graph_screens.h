#pragma once
// Small screens and popups of the graph family and its neighbours: the
// Conics form list, the Dyna speed screen, the Equation type screen, the
// status-bar icon choice, the "Too many plots" and "Delete Table?" notices,
// the list-number popup and the work-row clearer. Work-area coordinates.
#include <cstdint>

// The status-bar icon of code 0, 1 or any other value (one icon for all
// others), 36 x 22 from the right edge.
void sbar_icon_select(int code);
// "Too many plots" until EXIT or QUIT.
void popup_too_many_plots();
// "Delete Table?": 0 for F1, -2 for EXIT, F6 or QUIT.
int popup_delete_table();
// The Conics form list with forms 1 to 3 and the first one selected.
void conics_form_list_screen();
// The magenta down mark at the right edge of the form list, straight into
// the video memory (no repaint asked).
void conics_scroll_mark();
// The four Dyna speeds with their symbols.
void dyna_speed_screen();
// The Equation application's type choice over its background; its exit
// hook clears the exact-results byte of SETUP.
void equation_type_screen();
// White from text row n (n = 1: the whole work area; n above 7 as 7) down
// to y 168.
void clear_work_rows(int n);
// "Store In List Memory": 1..26, or 0 when left with EXIT or QUIT.
int graph_ask_number_1_26();
