#pragma once
// The box-and-whisker graphs: MedBox (type 5: minimum, quartiles, median,
// maximum) and MedBox with outliers (type 6: whiskers end at the last data
// inside the 1.5 x IQR fences, the values beyond them marked). The slot's
// STAT(10s) holds the five or seven values, STAT(10s+1) and STAT(10s+2) the
// distinct outliers strictly between each fence and its extreme.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

struct GraphScreen;

// The figure of slot s lies on graph row 45 s.
constexpr int kBoxRowStep = 45;

// 0; 4 a list missing or not written; or the failed statistic's code.
int sgraph_prepare_box(int slot, const uint8_t* cond);
// 0; 1 on break; 4; 77 when the whisker ends cannot be stored; or a
// failed step's code. Every failure deletes the slot's lists.
int sgraph_prepare_box_outliers(int slot, const uint8_t* cond);
// Inserts a value into STAT(n) in ascending order, once: 0, 1 on break, 4
// or 25 for an element that cannot be read or is complex, or the store's
// code.
int sgraph_insert_outlier(uint8_t list, const BcdReal& value);
// Of a type-6 slot: side 0 whether the minimum lies below the lower fence,
// side 1 whether the maximum lies above the upper one; else 0.
int sgraph_box_has_outliers(int slot, int side);

int sgraph_plot_medbox(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen);
int sgraph_plot_medbox_outliers(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen);
// values: low end, Q1, median, Q3, high end. 3 when one cannot be placed
// (nothing drawn), else 0.
int sgraph_draw_box_whisker(const BcdReal values[5], int slot, const uint8_t* extended, GraphScreen* screen);
void sgraph_draw_outliers(int slot, const uint8_t* extended, GraphScreen* screen);
