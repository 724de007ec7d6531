#pragma once
// The FORMAT editors while Color Link is on: the colours belong to the
// data, held in the "C" companions of the data lists, and while the
// graphs are drawn in those of the slot's work lists STAT(10s+7) (X or the
// Pie's data), STAT(10s+8) (Y) and STAT(10s+9) (frequencies). Answers as
// the stores': 0, 1 break, 4 a failed read or write, 48/22 a companion
// that could not be made, 77 no bars.
#include <cstdint>

// The Pie chart's colour list: a spreadsheet Pie in mode 2 keeps its
// colours with the list after its data.
uint8_t sgraph_link_pie_list(const uint8_t* ex);
// The colour the graph's data share: the X companion for NPPlot, Hist and
// Broken (0 when they differ; with a linked frequency list its first entry
// must agree too), the data list's for the Pie chart (252 when they differ).
uint8_t sgraph_link_current(const uint8_t* cond, const uint8_t* ex);
// NPPlot: every X companion entry (link modes 1 and 2) the colour, or
// entry (i - 1) mod 5 with Auto.
int sgraph_link_store_npplot(const uint8_t* cond, const uint8_t* ex, uint8_t colour);
// Histogram (six colours) and Broken graph (five): bar by bar over
// STAT(10s+1), the X elements of the bar's class (and their frequency
// entries in mode 1) and the bar's own entries in the companions of
// STAT(10s) and, in mode 1, STAT(10s+1).
int sgraph_link_store_bars(int slot, const uint8_t* cond, const uint8_t* ex, uint8_t colour);
// Pie chart: every entry of the data list's companion; 252 changes nothing.
int sgraph_link_store_pie(const uint8_t* ex, uint8_t colour);
// Every entry of a list's companion (list file 0): the colour, or with
// Auto entry (i - 1) mod 6 of the six-colour sequence (a Bar series).
int sgraph_link_store_list(uint8_t list, uint8_t colour);

// Scatter and xyLine: the colour the companions of the point work lists
// share (STAT(10s+5) and STAT(10s+6) in mode 1, +5 in mode 2, +6 in mode
// 3); 0 when they differ.
uint8_t sgraph_link_points_current(int slot, const uint8_t* ex);
// Points 1..n (n the smaller count of X and Y, points of frequency 0
// skipped and kept) take the colour, or with Auto the k-th coloured point
// entry (k - 1) mod 5, in the companions of the X and Y lists and of
// STAT(10s+5) and STAT(10s+6) as the link mode says.
int sgraph_link_store_points(int slot, const uint8_t* cond, const uint8_t* ex, uint8_t colour);
// The point work lists of every drawn Scatter or xyLine slot 1-3 made
// again from their data (their companions deleted first).
int sgraph_rebuild_point_lists(const uint8_t* conds, const uint8_t* extended);

// The data lists' companions copied to the work lists of every drawn slot
// 0-3 with Color Link on: 0, or 103 after the box for code 4.
int sgraph_link_colours_to_work(const uint8_t* extended, const uint8_t* conds);
// The other way for slots 1-3 (types 1-30): each data list's companion
// replaced by its work list's. With `clean_up` the linked work lists'
// companions are deleted afterwards. 0, or the code of a failed copy.
int sgraph_copy_link_colours(const uint8_t* extended, const uint8_t* conds, int clean_up);
int sgraph_copy_link_colours_all(const uint8_t* extended, const uint8_t* conds);
