#pragma once
// The Pie chart (graph type 30): the shares of one data list as sectors of
// a circle at the right of the graph area, and a value list of the sectors
// at its left. STAT10 holds each sector's percentage in data order. The
// circle's centre is work-area pixel (291, 102), its radius 78; a point at
// angle a (degrees, 0 at the top, clockwise) lies at column
// 291 + round(78 cos(a - 90)), row 102 + round(78 sin(a - 90)).
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

struct GraphScreen;

constexpr int32_t kPieCentreColumn = 291, kPieCentreRow = 102, kPieRadius = 78;
constexpr uint8_t kPieList = 10;       // STAT10
constexpr uint32_t kPieValueRows = 9;  // rows of the value list

// Fields of the Pie graph's extended record.
constexpr int kPieSource = 0;    // 1 spreadsheet cells
constexpr int kPieData = 8;      // word: the data list
constexpr int kPieDisplay = 10;  // word: 0 percentages, 1 data values
constexpr int kPieTarget = 12;   // word: the list that receives the percentages, 0 none
constexpr int kPieArea = 20;     // high nibble: area colour
constexpr int kPieStyle = 21;    // bit 0 Lighter, bit 1 area Auto, high nibble border colour
constexpr int kPieClear = 22;    // low nibble not 0: no border

// The sum of the data list's elements, each partial sum tidied: 0; 16 for
// a negative element, 69 for a sum that is not positive, 1 on break, 4 or
// 25 for an element that cannot be read, or an arithmetic error.
int sgraph_pie_sum(uint8_t list, BcdReal* sum);
// STAT10 = round(round(x / sum) x 100) for each element: 0; 30 when the
// data list is list 10, 4 when STAT10 cannot be written, 1 on break, or the
// code of a percentage that came out as an error value.
int sgraph_pie_percentages(uint8_t list, const BcdReal& sum);
// The sum, the percentages, their copy into the target list (4 when that
// fails) and, for a spreadsheet graph, into the sheet.
int sgraph_pie_prepare(int slot, const uint8_t* cond, const uint8_t* extended);

// Sectors, swatches, borders and labels: 0; 1 on break; 4, 22 or 25 after
// the error box (a colour store or STAT10 that cannot be made or read).
int sgraph_draw_pie(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen);
// The circle in the border colour, two pixels wide.
void sgraph_pie_circle(const uint8_t* extended, GraphScreen* screen);
// The dispatch's steps after the sectors: the circle (only when the border
// is not Clear) and the value list from the first sector; both answer 0.
int sgraph_pie_circle_step(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen);
int sgraph_pie_legend_step(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen);
// Up to nine rows of the value list from sector `first` (from 1); the
// sector `highlighted` (0 none) in reverse.
void sgraph_pie_value_list(const uint8_t* extended, int slot, uint32_t first, uint32_t highlighted,
                           GraphScreen* screen);
// The swatches of the rows shown from sector `first`: 0, or 4 after the
// error box when a linked colour cannot be read.
int sgraph_pie_swatches(uint32_t first, int slot, const uint8_t* extended, GraphScreen* screen);
// The display word of the first drawn Pie graph of slots 0-3 switched (0
// to 1, anything else to 0) in the caller's records and in the stored ones.
void sgraph_pie_toggle_values(uint8_t* conds, uint8_t* extended);
// The pixel where sector n ends (n from 1; 0 the top): 0, or the code of
// reading STAT10.
int sgraph_pie_edge_point(int32_t* column, int32_t* row, uint32_t n, const uint8_t* extended);

// Where the label of the sector from `start` to `end` (degrees) goes: 1
// with its centre (x, y) relative to the circle's centre and the widest
// label (2 rho - 4 pixels), or 0 when the inscribed circle is 15 pixels
// across or less.
int sgraph_pie_label_spot(const BcdReal& start, const BcdReal& end, int32_t* x, int32_t* y, int32_t* width);
