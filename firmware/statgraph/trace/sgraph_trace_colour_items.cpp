// The colour items of the traced element, by graph type.
#include "firmware/statgraph/trace/sgraph_trace_colour_items.h"

#include "firmware/statgraph/cond/sgraph_cond.h"

// Within each role the three slots take consecutive items, so roles start three apart: Hist in
// slot 2 gives area 16, paint 19, border 22 and clear 25.
SgraphTraceColourItems sgraph_trace_colour_items(uint16_t type, int slot, int series) {
  constexpr int n = kNoColourItem;
  const int s = slot;
  switch (type) {
    case kSgScatter:
      return {s - 1, n, n, n, n};
    case kSgXyLine:
      return {s + 2, s - 1, n, n, n};
    case kSgNpPlot:
      return {s + 5, n, n, n, n};
    case kSgBroken:
      return {s + 8, n, n, n, n};
    case kSgHist:
      return {s + 14, n, s + 17, s + 20, s + 23};
    case kSgPie:
      return {s + 62, n, s + 65, n, n};
    case kSgBar: {
      const int k = series >= 1 && series <= 3 ? series : 1;
      // Bar items depend on the series alone, not on the slot. Each series starts 12 items after
      // the one before: series 2 gives base 39, paint 42, border 45 and clear 48.
      const int base = 12 * (k - 1) + 27;
      return {base, n, base + 3, base + 6, base + 9};
    }
    default:
      return {n, n, n, n, n};
  }
}
