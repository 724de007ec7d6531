#pragma once
// The colour of a traced element while Color Link is on: the "C"
// companion entries of its data, which the trace shows and writes.
#include <cstdint>
#include <vector>

// The present colour of element n (Pie: sector n; Bar: of series k) of
// the slot's graph (cond its record, ex its extended record): the common
// value of the entries shown, 0 when they differ.
struct SgraphLinkColour {
  uint8_t colour;
  int differ;
};
int sgraph_trace_link_colour(int slot, const uint8_t* cond, const uint8_t* ex, int series, uint32_t n,
                             SgraphLinkColour* out);
// Writes the colour to every entry that holds element n's colour: the
// work-list entries shown and the data elements they stand for (Scatter,
// xyLine: the n-th drawn point's element of XList and/or YList; Hist,
// Broken: every XList element in the bar's class, and Frequency entries
// with mode 1). 0, or the code of a failed write (4 a read). `data`, when
// given, receives the data elements written (list number, element).
struct SgraphLinkElement {
  uint8_t list;
  uint32_t index;
};
int sgraph_trace_link_write(int slot, const uint8_t* cond, const uint8_t* ex, int series, uint32_t n, uint8_t colour,
                            std::vector<SgraphLinkElement>* data = nullptr);
