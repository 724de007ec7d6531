#pragma once
// The normal-distribution curve (type 7) and the regression curves (the
// regression kinds): their parameters prepared into the slot's STAT(10s)
// and one plotter that evaluates the model at every pixel column.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

struct GraphScreen;

// Mean and population standard deviation of XList into STAT(10s); the
// list's minimum and maximum into min and max. 0, 16 a negative
// frequency, or the code of a failed statistic or store.
int sgraph_prepare_ndist(int slot, const uint8_t* cond, BcdReal* min, BcdReal* max);
// The regression of the slot's type into STAT(10s) (the type recorded in
// the list): 0, the data check's code, or that of the regression or store.
int sgraph_prepare_regression(int slot, const uint8_t* cond);
// 0, 1 on break, a parameter's read code, or the data check's code.
int sgraph_plot_curve(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen);

// How a curve's point at one column lies, and how it is joined to the
// previous column's.
enum SgraphCurvePlace : int { kCurveInside, kCurveAbove, kCurveBelow, kCurveUndefined };
enum SgraphCurveJoin : int {
  kJoinNothing,
  kJoinLine,       // from the previous point
  kJoinPoint,      // the current point alone
  kJoinFromAbove,  // from the previous column at row -190
  kJoinFromBelow,  // from the previous column at row 392
};
SgraphCurveJoin sgraph_curve_join(SgraphCurvePlace previous, SgraphCurvePlace current);
