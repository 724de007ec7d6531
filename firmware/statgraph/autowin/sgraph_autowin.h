#pragma once
// Before the statistical graphs are drawn: each enabled graph's data
// prepared into its work lists and, with "Stat Wind" automatic (SETUP byte
// 32 = 0), one view window fitted to them all and stored in "VWIN".
// Histograms and broken lines get their class Start and Width ("G_CND"),
// which the "Histogram Setting" popup lets the user confirm.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

constexpr int kHistSettingLeft = -2;     // EXIT (or QUIT) in the popup

// quiet 1: nothing shown, the code only returned; 0: an error is reported
// in the error box (after the work lists are deleted) and the popup may
// show. stored 1: Start and Width taken from "G_CND" as they stand.
// conds: the five condition records (the Frequency word of NPPlot, Sin and
// Logistic graphs is set to 0); extended: the five extended records (null:
// a drawn graph gives 30); view_window: the caller's eleven reals, refilled
// from "VWIN" after a fit. *status is 0, or -2 when the popup was left.
int sgraph_auto_view_window(int quiet, uint8_t* conds, int* status, int stored, const uint8_t* extended,
                            uint8_t* view_window);
// The default classes of a histogram from its XList: Start the Intg of the
// minimum, Width (maximum - Start) / 9 to 4 significant digits, 0 read as
// 1. 0 or the list's read code (outputs as far as computed).
int sgraph_hist_default_range(BcdReal* start, BcdReal* width, const uint8_t* cond);

// "Histogram Setting": 0 EXE, -2 EXIT, -1 QUIT; the values edited in place.
int sgraph_hist_setting_popup(BcdReal* start, BcdReal* width);
// The two value rows, row `selected` (1 Start, 2 Width) in reverse video.
void sgraph_hist_setting_rows(int selected, const BcdReal& start, const BcdReal& width);
// The edit of the selected value started by `key` (first_key 0: no key):
// 0 when both values were stored, -2 when the edit was left.
int sgraph_hist_setting_edit(BcdReal* start, int first_key, uint32_t key, int row, BcdReal* width);
