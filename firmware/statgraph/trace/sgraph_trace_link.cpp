// Color Link colours of the traced element: read from and written to the
// "C" companions of the work lists and of the data lists they came from.
#include "firmware/statgraph/trace/sgraph_trace_link.h"

#include <vector>

#include "firmware/number/value/calc_value.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/hist/sgraph_class_data.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/lists/lists.h"

namespace {
constexpr int kUnreadable = 4;
constexpr uint8_t kCurrentFile = 0;

struct Entry {
  uint8_t code, number;
  uint32_t index;
};

uint8_t word8(const uint8_t* record, int offset) { return static_cast<uint8_t>(sgraph_rec_word(record, offset)); }
bool sheet_data(const uint8_t* ex) { return ex && ex[kCondExSource] == 1; }

// The data list of the Pie chart or Bar series whose companion holds the
// colours; spreadsheet data with mode 2 keep them beside the data list.
uint8_t pie_colour_list(const uint8_t* ex) {
  const uint8_t list = word8(ex, kCondExPieList);
  return sheet_data(ex) && sgraph_link_mode(ex) == kLinkOnlyX ? static_cast<uint8_t>(list + 1) : list;
}
uint8_t bar_colour_list(const uint8_t* ex, int series) {
  const int k = series >= 1 && series <= 3 ? series : 1;
  const uint8_t list = word8(ex, kCondExBarData1 + 2 * (k - 1));
  if (sheet_data(ex) && sgraph_link_mode(ex) == kLinkOnlyX) return static_cast<uint8_t>(word8(ex, kCondExBarData1) - 1);
  return list;
}

// The entries shown for element n.
int shown_entries(int slot, const uint8_t* cond, const uint8_t* ex, int series, uint32_t n, Entry* out) {
  const uint16_t type = sgraph_rec_word(cond, kCondType);
  const uint8_t m = sgraph_link_mode(ex);
  const uint8_t s5 = sgraph_stat(slot, 5), s6 = sgraph_stat(slot, 6);
  switch (type) {
    case kSgScatter:
    case kSgXyLine:
      if (m == kLinkBoth) {
        out[0] = {kStatListFileStat, s5, n};
        out[1] = {kStatListFileStat, s6, n};
        return 2;
      }
      out[0] = {kStatListFileStat, m == kLinkOnlyX ? s5 : s6, n};
      return 1;
    case kSgNpPlot:
      out[0] = {kCurrentFile, word8(cond, kCondXList), n};
      return 1;
    case kSgHist:
    case kSgBroken:
      out[0] = {kStatListFileStat, sgraph_stat(slot, 0), n};
      if (m == kLinkBoth && word8(cond, kCondFreq)) {
        out[1] = {kStatListFileStat, sgraph_stat(slot, 1), n};
        return 2;
      }
      return 1;
    case kSgPie:
      out[0] = {kCurrentFile, pie_colour_list(ex), n};
      return 1;
    case kSgBar:
      out[0] = {kCurrentFile, bar_colour_list(ex, series), n};
      return 1;
    default:
      return 0;
  }
}

// The data element of drawn point n: n without a Frequency list, else the
// n-th element whose frequency is neither 0 nor an error value.
uint32_t data_element(uint8_t freq, uint32_t n) {
  if (!freq) return n;
  const uint32_t count = var_list_dim(kCurrentFile, freq);
  uint32_t seen = 0;
  for (uint32_t i = 1; i <= count; ++i) {
    BcdReal f{};
    if (sgraph_read_real(kCurrentFile, freq, i, &f) || reg::is_error(f) || reg::is_zero(f)) continue;
    if (++seen == n) return i;
  }
  return 0;
}

// The XList elements in the class of bar n: lo <= v < hi.
int class_members(uint8_t xlist, uint32_t n, std::vector<uint32_t>* members) {
  BcdReal start{}, width{};
  if (var_gcnd_read_field(start.bytes, width.bytes)) return kUnreadable;
  // The edges the bar was counted between, in plain decimal order: data
  // differing in their last digits only lie in their own classes.
  const BcdReal lo = sgraph_class_edge(start, width, n - 1), hi = sgraph_class_edge(start, width, n);
  const uint32_t count = var_list_dim(kCurrentFile, xlist);
  for (uint32_t i = 1; i <= count; ++i) {
    BcdReal v{};
    if (sgraph_read_real(kCurrentFile, xlist, i, &v) || reg::is_error(v)) continue;
    if (!reg::above(lo, v) && reg::above(hi, v)) members->push_back(i);
  }
  return 0;
}

int write_entry(const Entry& e, uint8_t colour) {
  return var_list_companion_set(e.code, e.number, e.index, colour) ? kUnreadable : 0;
}

// Pie and Bar: a missing companion is made first.
int ensure(const Entry& e) {
  const int c = sgraph_ensure_companion(e.code, e.number);
  return c ? sgraph_report_colour_failure(c) : 0;
}
}  // namespace

int sgraph_trace_link_colour(int slot, const uint8_t* cond, const uint8_t* ex, int series, uint32_t n,
                             SgraphLinkColour* out) {
  Entry e[2];
  const int count = shown_entries(slot, cond, ex, series, n, e);
  *out = {};
  if (count == 0) return kUnreadable;
  for (int k = 0; k < count; ++k) {
    uint8_t c = 0;
    if (var_list_companion_get(e[k].code, e[k].number, e[k].index, &c)) return kUnreadable;
    if (k == 0)
      out->colour = c;
    else if (c != out->colour)
      *out = {0, 1};
  }
  return 0;
}

int sgraph_trace_link_write(int slot, const uint8_t* cond, const uint8_t* ex, int series, uint32_t n, uint8_t colour,
                            std::vector<SgraphLinkElement>* written) {
  Entry e[2];
  const int count = shown_entries(slot, cond, ex, series, n, e);
  const uint16_t type = sgraph_rec_word(cond, kCondType);
  const uint8_t m = sgraph_link_mode(ex);
  const uint8_t xs = word8(cond, kCondXList), ys = word8(cond, kCondYList), freq = word8(cond, kCondFreq);
  std::vector<Entry> data;
  if (type == kSgScatter || type == kSgXyLine) {
    const uint32_t i = data_element(freq, n);
    if (i == 0) return kUnreadable;
    if (m == kLinkBoth || m == kLinkOnlyX) data.push_back({kCurrentFile, xs, i});
    if (m != kLinkOnlyX) data.push_back({kCurrentFile, ys, i});
  } else if (type == kSgHist || type == kSgBroken) {
    std::vector<uint32_t> members;
    if (const int c = class_members(xs, n, &members)) return c;
    BcdReal bar_x{};
    if (members.empty() && sgraph_read_real(kStatListFileStat, sgraph_stat(slot, 0), n, &bar_x) == 0 &&
        !reg::is_zero(bar_x))
      return 0;  // an empty class: nothing to colour
    for (uint32_t i : members) {
      data.push_back({kCurrentFile, xs, i});
      if (m == kLinkBoth && freq) data.push_back({kCurrentFile, freq, i});
    }
  } else if (type == kSgPie || type == kSgBar) {
    if (const int c = ensure(e[0])) return c;
  }
  // NPPlot's entry is its XList's own: written once, with the data.
  const int work = type == kSgNpPlot ? 0 : count;
  for (int k = 0; k < work; ++k)
    if (const int c = write_entry(e[k], colour)) return c;
  if (type == kSgNpPlot) data.push_back(e[0]);
  for (const Entry& d : data) {
    if (const int c = write_entry(d, colour)) return c;
    if (written) written->push_back({d.number, d.index});
  }
  return 0;
}
