// The colour a graph's label is printed in: the one colour all its parts
// share, or 0 when they differ.
#include <algorithm>
#include <initializer_list>

#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/plot/sgraph_points.h"
#include "firmware/storage/lists/lists.h"

namespace {
constexpr int kMixed = 1;
constexpr int kHistArea = 28, kHistStyle = 29, kHistNoBorder = 30;

int answer(const SgraphCommonColour& common, uint8_t* colour) {
  *colour = common.mixed ? 0 : common.colour;
  return common.mixed ? kMixed : 0;
}

// Entries 1..n of the companions of `first` and (when `second` is not 0)
// `second`, which must agree entry by entry.
int companion_run(uint8_t file, uint8_t first, uint8_t second, uint32_t n, uint8_t* colour) {
  SgraphCommonColour common;
  for (uint32_t i = 1; i <= n && !common.mixed; ++i) {
    uint8_t a = 0, b = 0;
    if (var_list_companion_get(file, first, i, &a) ||
        (second && (var_list_companion_get(file, second, i, &b) || a != b))) {
      common.fail();
      break;
    }
    common.take(a);
  }
  return answer(common, colour);
}

// Companions must exist: 1 present; 0 with colour 0 (and *code 0 missing,
// or the lookup's code).
bool companions_present(uint8_t file, uint8_t a, uint8_t b, uint8_t* colour, int* code) {
  for (uint8_t list : {a, b}) {
    if (!list) continue;
    const int e = sgraph_companion_exists(file, list);
    if (e == 1) continue;
    *colour = 0;
    *code = e < 0 ? -e : 0;
    return false;
  }
  return true;
}

// Link off: the colour list's entries, 253 or the Grph Color when it does
// not exist yet.
int colour_list_run(uint8_t dclist, uint32_t n, const uint8_t* extended, bool examine, uint8_t* colour) {
  int found = 0;
  if (int c = var_dclist_find(dclist, &found)) {
    *colour = sgraph_graph_colour(extended);
    return c;
  }
  if (!found) {
    *colour = sgraph_auto_colours(extended) ? kLabelColourAuto : sgraph_graph_colour(extended);
    return 0;
  }
  if (!examine) {
    *colour = 0;
    return kMixed;
  }
  SgraphCommonColour common;
  for (uint32_t i = 1; i <= n && !common.mixed; ++i) {
    uint8_t c = 0;
    if (var_dclist_get(dclist, i, &c))
      common.fail();
    else
      common.take(c);
  }
  return answer(common, colour);
}

int hist_colour_off(const uint8_t* ex, uint8_t* colour) {
  const uint8_t area = ex ? ex[kHistArea] >> 4 : 0;
  const bool agree = !ex || (ex[kHistNoBorder] & 0x0F) != 0 || (ex[kHistStyle] >> 4) == area;
  *colour = agree ? area : 0;
  return agree ? 0 : kMixed;
}
}  // namespace

int sgraph_label_colour_xy(int slot, const uint8_t* cond, const uint8_t* extended, uint8_t* colour) {
  const uint16_t type = sgraph_rec_word(cond, kCondType);
  const SgraphLists l = sgraph_lists_of(cond);
  if (sgraph_type_is_regression(type)) {
    if (var_list_dim(0, l.x) == 0 || (l.y && var_list_dim(0, l.y) == 0)) return kSgNoData;
    *colour = sgraph_graph_colour(extended);
    return 0;
  }
  const uint8_t xs = sgraph_stat(slot, 5), ys = sgraph_stat(slot, 6);
  const uint32_t n = std::min(var_list_dim(kStatListFileStat, xs), var_list_dim(kStatListFileStat, ys));
  if (n == 0) return kSgNoData;
  if (sgraph_link_on(extended)) {
    int code = 0;
    if (!companions_present(kStatListFileStat, xs, ys, colour, &code)) return code;
    switch (sgraph_link_mode(extended)) {
      case kLinkOnlyX:
        return companion_run(kStatListFileStat, xs, 0, n, colour);
      case kLinkOnlyY:
        return companion_run(kStatListFileStat, ys, 0, n, colour);
      default:
        return companion_run(kStatListFileStat, xs, ys, n, colour);
    }
  }
  const SgraphColourList list = type == kSgXyLine ? kClXyLine : kClScatter;
  return colour_list_run(sgraph_dclist_number(list, slot), n, extended, true, colour);
}

int sgraph_label_colour_data(int slot, const uint8_t* cond, const uint8_t* extended, uint8_t* colour) {
  const uint16_t type = sgraph_rec_word(cond, kCondType);
  const SgraphLists l = sgraph_lists_of(cond);
  uint32_t n = var_list_dim(0, l.x);
  if (l.freq) n = std::min(n, var_list_dim(0, l.freq));
  if (n == 0) return kSgNoData;
  if (type == kSgNDist) {
    *colour = sgraph_graph_colour(extended);
    return 0;
  }
  if (sgraph_link_on(extended)) {
    int code = 0;
    if (!companions_present(0, l.x, l.freq, colour, &code)) return code;
    // "OnlyY" has no y list to follow here: it reads as "OnlyX".
    const bool both = sgraph_link_mode(extended) == kLinkBoth;
    return companion_run(0, l.x, both ? l.freq : 0, n, colour);
  }
  if (type == kSgHist) return hist_colour_off(extended, colour);
  const uint32_t n0 = var_list_dim(kStatListFileStat, sgraph_stat(slot, 0));
  const uint32_t n1 = var_list_dim(kStatListFileStat, sgraph_stat(slot, 1));
  if (n0 == 0 || n1 == 0) return kSgNoData;
  const SgraphColourList list = type == kSgBroken ? kClBroken : kClNpPlot;
  // Work lists that differ in count cannot be matched to the entries.
  return colour_list_run(sgraph_dclist_number(list, slot), n0, extended, n0 == n1, colour);
}
