#pragma once
// The view values of a graph screen's window, which the Bar graph's axes,
// tick marks and labels read. The start-up list installs the reader from
// graphing; until then every value reads as zero.
#include "firmware/number/stored/bcd_real.h"

struct GraphScreen;

struct SgraphView {
  BcdReal xmin, xmax, xscl, xdot, ymin, ymax, yscl, ydot;
};
using SgraphViewReader = void (*)(const GraphScreen* screen, SgraphView* out);
void sgraph_install_view_reader(SgraphViewReader reader);

SgraphView sgraph_view_of(const GraphScreen* screen);
