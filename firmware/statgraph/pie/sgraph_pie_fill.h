#pragma once
// The scanline fill of a Pie sector: an edge table sorted by row, the
// active edges sorted by column, each edge stepping by the integer quotient
// and remainder of its slope. Every edge record (36 bytes) comes from the
// firmware heap and goes back when its edge ends; a refused record ends
// the fill of the polygon before any row is drawn.
#include <cstdint>
#include <vector>

#include "firmware/statgraph/pie/sgraph_pie_geometry.h"

struct GraphScreen;

// Paint styles: each span a line in the colour, or the same-parity checker
// of the colour with white.
constexpr int kPiePaintNormal = 0, kPiePaintLighter = 1;

// Fills rows from the top vertex down to the row before the lowest one.
// 1 when filled, 0 when an edge record was refused.
int sgraph_pie_fill(const std::vector<PiePoint>& polygon, int colour, int paint, GraphScreen* screen);
// One span of the fill (columns left..right of a row) in the paint style.
void sgraph_pie_span(int32_t left, int32_t right, int32_t row, int colour, int paint, GraphScreen* screen);
