// The stores of the FORMAT editors while Color Link is off.
#include "firmware/statgraph/format/sgraph_format_store.h"

#include <vector>

#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/format/sgraph_format_classes.h"
#include "firmware/statgraph/format/sgraph_format_tables.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/storage/lists/lists.h"

namespace {
constexpr uint8_t kCurrentFile = 0;
constexpr uint8_t kAutoNibble = 13;  // the area nibble of an Auto or mixed Pie
constexpr int kNoRoom = 48, kNotMade = 22;

// Keeps the lack of room apart from other causes, which all become 22, for items of both kinds.
int creation_code(int c) { return c == kNoRoom ? kNoRoom : kNotMade; }

int fill_dclist(uint8_t number, uint32_t n, uint8_t value) {
  return sgraph_fill_colours(kFmtDclistCode, number, n, [value](uint32_t) { return value; });
}
int fill_auto(uint8_t number, uint32_t n, AutoColourSequence sequence) {
  return sgraph_fill_colours(kFmtDclistCode, number, n,
                             [sequence](uint32_t i) { return sgraph_auto_colour(sequence, i); });
}

// The bar values of STAT(10s+1): true for a bar above 0 (an unreadable
// bar counts as holding data).
std::vector<bool> bars_with_data(int slot, uint32_t n) {
  // Starts with every bar true, so a bar that can't be read or holds an error value keeps counting
  // as data.
  std::vector<bool> out(n, true);
  for (uint32_t i = 1; i <= n; ++i) {
    BcdReal v{};
    if (sgraph_read_real(kStatListFileStat, sgraph_stat(slot, 1), i, &v) == 0 && !reg::is_error(v))
      out[i - 1] = reg::holds(v, reg::kRelGt, reg::integer(0));
  }
  return out;
}

// The colours of a run of bars by Auto: bar i takes the current entry,
// which advances after each bar that holds data.
std::vector<uint8_t> auto_by_data(const std::vector<bool>& data, AutoColourSequence sequence) {
  std::vector<uint8_t> out(data.size());
  uint32_t k = 1;
  for (size_t i = 0; i < data.size(); ++i) {
    // The colour is taken before the advance, so an empty bar shares the colour of the next bar.
    // With data, none, data, data the entries are 1, 2, 2, 3.
    out[i] = sgraph_auto_colour(sequence, k);
    if (data[i]) ++k;
  }
  return out;
}
int fill_list(uint8_t number, const std::vector<uint8_t>& colours) {
  // The fill counts from 1 and the vector from 0. Its size is the fill's count, so the index stays
  // inside it.
  return sgraph_fill_colours(kFmtDclistCode, number, static_cast<uint32_t>(colours.size()),
                             [&colours](uint32_t i) { return colours[i - 1]; });
}

// The common value of a DCLIST over 1..n, `missing` for an entry that
// cannot be read; `mixed` when two differ.
uint8_t common(uint8_t number, uint32_t n, uint8_t mixed, uint8_t missing) {
  return sgraph_dclist_current(number, n, mixed, missing);
}
}  // namespace

// The common write loop for both kinds of item, with colour called once per entry in ascending
// order. It can stop part way on a break or a failed write, and the entries before that point keep
// their new values.
int sgraph_fill_colours(uint8_t code, uint8_t number, uint32_t n, const std::function<uint8_t(uint32_t)>& colour) {
  // Nothing to colour is a success, and no item is made for it.
  if (n == 0) return 0;
  if (code == kFmtDclistCode) {
    int found = 0;
    if (var_dclist_find(number, &found)) return kFmtUnreadable;
    // An existing item is kept at the size it has; n sets the size only when a new one is made.
    if (!found)
      if (const int c = var_dclist_create(number, n)) return creation_code(c);
  } else if (const int c = sgraph_ensure_companion(code, number)) {
    return creation_code(c);
  }
  for (uint32_t i = 1; i <= n; ++i) {
    // Polled before each write, so a long list can be interrupted between entries but not within
    // one.
    if (reg_poll()) return kFmtBreak;
    const uint8_t value = colour(i);
    const int c =
        code == kFmtDclistCode ? var_dclist_set(number, i, value) : var_list_companion_set(code, number, i, value);
    if (c == LIST_RANGE) break;  // a short item: nothing past its end
    if (c) return kFmtUnreadable;
  }
  return 0;
}

uint32_t sgraph_format_elements(int slot, const uint8_t* cond, const uint8_t* ex) {
  // The count comes from where each type keeps its points: work list 5 for Scatter and xyLine, the
  // X list itself for NPPlot, the bars for Hist and Broken, and the data list for Pie. Types
  // without such colours, and a Pie without its extended record, give 0.
  switch (sgraph_rec_word(cond, kCondType)) {
    case kSgScatter:
    case kSgXyLine:
      return var_list_dim(kStatListFileStat, sgraph_stat(slot, 5));
    case kSgNpPlot:
      return var_list_dim(kCurrentFile, sgraph_lists_of(cond).x);
    case kSgHist:
    case kSgBroken:
      return sgraph_slot_dim1(slot);
    case kSgPie:
      return ex ? var_list_dim(kCurrentFile, static_cast<uint8_t>(sgraph_rec_word(ex, kCondExPieList))) : 0;
    default:
      return 0;
  }
}

uint8_t sgraph_dclist_current(uint8_t number, uint32_t n, uint8_t mixed, uint8_t missing) {
  uint8_t first = missing;
  for (uint32_t i = 1; i <= n; ++i) {
    uint8_t c = missing;
    // A failed read is put back to missing, so it takes part in the comparison. Entries 2, 2 and
    // one unreadable give 2 if missing is 2, but mixed if missing is 5.
    if (var_dclist_get(number, i, &c)) c = missing;
    if (i == 1)
      first = c;
    else if (c != first)
      return mixed;
  }
  // With n of 0 the loop never runs and missing itself is the answer, which is how the colour from
  // the record gets through.
  return first;
}

// f is passed by value but holds a pointer to the record, so the setters change the caller's
// record. The choice goes there first, then into one or two lists.
int sgraph_store_marks(SgraphColourFields f, uint8_t number, uint8_t also, uint32_t n, uint8_t colour) {
  const bool automatic = colour == kFmtAuto;
  if (automatic)
    f.set_graph_auto();
  else
    f.set_graph_colour(colour);
  for (const uint8_t item : {number, also}) {
    // Callers with a single list pass kNoFormatItem for the other, and it is skipped here.
    if (item == kNoFormatItem) continue;
    const int e = automatic ? fill_auto(item, n, AutoColourSequence::kFive) : fill_dclist(item, n, colour);
    if (e) return e;
  }
  return 0;
}

int sgraph_store_broken(SgraphColourFields f, int slot, uint8_t xlist, uint8_t colour) {
  const uint32_t n = sgraph_slot_dim1(slot);
  // One fixed colour needs no knowledge of the data, so it takes the common path. What follows is
  // for Auto alone.
  if (colour != kFmtAuto) return sgraph_store_marks(f, sgraph_dclist_broken(slot), kNoFormatItem, n, colour);
  f.set_graph_auto();
  std::vector<bool> data = bars_with_data(slot, n);
  // A point of 0 that is not the last advances when X data lie in its class.
  SgraphClassIndex index;
  bool loaded = false;
  std::vector<uint32_t> members;
  // The last point is left out on purpose; it has its own rule after the loop.
  for (uint32_t i = 1; i + 1 <= n; ++i) {
    // A bar above 0 already advances the colour. The X list is read and sorted only when the first
    // bar without data turns up, and then reused for the rest.
    if (data[i - 1]) continue;
    if (!loaded) {
      if (const int e = sgraph_class_index_load(xlist, &index)) return e;
      loaded = true;
    }
    sgraph_class_members(index, i, &members);
    // A value of 0 can still have X elements in its class, for instance when their frequencies are
    // 0; such a point then advances the colour.
    data[i - 1] = !members.empty();
  }
  std::vector<uint8_t> colours = auto_by_data(data, AutoColourSequence::kFive);
  // A last point without data takes the colour of the one before it: three points with data, data,
  // none would get entries 1, 2, 3 and end as 1, 2, 2. A single point has none before it and keeps
  // its own.
  if (n >= 2 && !data[n - 1]) colours[n - 1] = colours[n - 2];
  return fill_list(sgraph_dclist_broken(slot), colours);
}

// Area, paint and border are stored one after another, each to the record and to its lists. An
// error in one stops those after it, and a mixed part leaves its lists alone.
int sgraph_store_hist(SgraphColourFields f, int slot, const SgraphAreaChoice& c) {
  const uint32_t n = sgraph_slot_dim1(slot);
  int e = 0;
  if (c.area == kFmtAuto) {
    // The nibble and the Auto bit are set together; a plain colour below replaces the one and
    // clears the other.
    f.set_hist_area(kAutoNibble);
    f.set_hist_area_auto(true);
    e = fill_list(sgraph_dclist_hist_area(slot), auto_by_data(bars_with_data(slot, n), AutoColourSequence::kSix));
  } else if (c.area == kFmtMixed) {
    f.set_hist_area_auto(true);  // every bar keeps its colour
  } else {
    f.set_hist_area(c.area);
    f.set_hist_area_auto(false);
    e = fill_dclist(sgraph_dclist_hist_area(slot), n, c.area);
  }
  if (!e && c.paint != kFmtMixed) {
    f.set_hist_paint(c.paint == 1);
    e = fill_dclist(sgraph_dclist_hist_paint(slot), n, c.paint);
  }
  if (e || c.border == kFmtMixed) return e;
  if (c.border == kFmtClear) {
    // Only the clear list is written, so the border list keeps its colours beneath the flag.
    f.set_hist_clear();
    return fill_dclist(sgraph_dclist_hist_clear(slot), n, 1);
  }
  f.set_hist_border(c.border);
  e = fill_dclist(sgraph_dclist_hist_border(slot), n, c.border);
  // Choosing a border colour must also reset the clear entries to 0, or bars cleared earlier would
  // stay marked as clear.
  return e ? e : fill_dclist(sgraph_dclist_hist_clear(slot), n, 0);
}

SgraphAreaChoice sgraph_hist_current(SgraphColourFields f, int slot) {
  const uint32_t n = sgraph_slot_dim1(slot);
  // The area is read from the list, with the record's nibble for entries that can't be read. Paint
  // and border come from the record alone, so these two are never reported as mixed.
  return {common(sgraph_dclist_hist_area(slot), n, kFmtMixed, f.hist_area()),
          static_cast<uint8_t>(f.hist_paint() ? 1 : 0), f.hist_clear() ? kFmtClear : f.hist_border()};
}

int sgraph_store_pie(SgraphColourFields f, int slot, uint32_t n, const SgraphAreaChoice& c) {
  int e = 0;
  if (c.paint != kFmtMixed) f.set_pie_paint(c.paint == 1);
  if (c.area == kFmtAuto || c.area == kFmtMixed) {
    // Auto and mixed look the same in the record: nibble 13 with the bit set. They differ only in
    // the list, which Auto rewrites and mixed leaves as it is.
    f.set_pie_area_auto();
    if (c.area == kFmtAuto) e = fill_auto(sgraph_dclist_pie_area(slot), n, AutoColourSequence::kSix);
  } else {
    f.set_pie_area(c.area);
    e = fill_dclist(sgraph_dclist_pie_area(slot), n, c.area);
  }
  if (!e && c.paint != kFmtMixed) e = fill_dclist(sgraph_dclist_pie_paint(slot), n, c.paint);
  // A Pie has one border for the whole chart, kept in the record only, so no list is filled.
  if (c.border == kFmtClear)
    f.set_pie_clear();
  else if (c.border != kFmtMixed)
    f.set_pie_border(c.border);
  return e;
}

SgraphAreaChoice sgraph_pie_current(SgraphColourFields f, int slot, uint32_t n) {
  return {common(sgraph_dclist_pie_area(slot), n, kFmtMixed, f.pie_area()), static_cast<uint8_t>(f.pie_paint() ? 1 : 0),
          f.pie_clear() ? kFmtClear : f.pie_border()};
}

// The lists are written first and the record only after they have all succeeded, so a failed fill
// leaves the record describing the earlier choice.
int sgraph_store_bar(SgraphColourFields f, int series, uint32_t bars, const SgraphAreaChoice& c) {
  const uint8_t area = sgraph_dclist_bar(series, 0), paint = sgraph_dclist_bar(series, 1),
                border = sgraph_dclist_bar(series, 2), clear = sgraph_dclist_bar(series, 3);
  int e = 0;
  if (c.area == kFmtAuto)
    e = fill_auto(area, bars, AutoColourSequence::kSix);
  else if (c.area != kFmtMixed)
    e = fill_dclist(area, bars, c.area);
  if (!e && c.paint != kFmtMixed) e = fill_dclist(paint, bars, c.paint);
  if (!e && c.border == kFmtClear) {
    e = fill_dclist(clear, bars, 1);
  } else if (!e && c.border != kFmtMixed) {
    // The clear flags are reset before the border colours are written, so a stored colour isn't
    // left hidden under an old Clear.
    e = fill_dclist(clear, bars, 0);
    if (!e) e = fill_dclist(border, bars, c.border);
  }
  if (e) return e;
  // A mixed area keeps the Auto bit it had, while a plain colour ends Auto. The old bits must be
  // read here, because set_bar_flags overwrites the whole nibble.
  const bool automatic = c.area == kFmtAuto || (c.area == kFmtMixed && f.bar_auto(series));
  const bool lighter = c.paint == kFmtMixed ? f.bar_paint(series) : c.paint == 1;
  f.set_bar_flags(series, lighter, automatic);
  // Auto and mixed leave the area nibble alone, so the last plain colour remains in the record.
  if (c.area != kFmtAuto && c.area != kFmtMixed) f.set_bar_area(series, c.area);
  // A border left mixed writes nothing: 12 (the low nibble of 252) is no colour.
  if (c.border == kFmtClear)
    f.set_bar_clear(series);
  else if (c.border != kFmtMixed)
    f.set_bar_border(series, c.border);
  return 0;
}

SgraphAreaChoice sgraph_bar_current(SgraphColourFields f, int series, uint32_t bars) {
  // With the Auto bit set the area is reported as mixed without reading the list, even if the bars
  // happen to share one colour.
  const uint8_t area =
      f.bar_auto(series) ? kFmtMixed : common(sgraph_dclist_bar(series, 0), bars, kFmtMixed, f.bar_area(series));
  const uint8_t paint =
      common(sgraph_dclist_bar(series, 1), bars, kFmtMixed, static_cast<uint8_t>(f.bar_paint(series) ? 1 : 0));
  // Clear in the record takes precedence over the border list, which may still hold older colours.
  const uint8_t border =
      f.bar_clear(series) ? kFmtClear : common(sgraph_dclist_bar(series, 2), bars, kFmtMixed, f.bar_border(series));
  return {area, paint, border};
}

// A box plot has no colour per element, so the record is the only store and nothing here can fail.
void sgraph_store_box(SgraphColourFields f, const SgraphBoxChoice& c) {
  f.set_box(c.box, c.whisker);
  f.set_outlier(c.outlier);
  f.set_box_paint(c.paint == 1);
  // Auto only sets its bit and leaves the inside colour as it was; storing a colour clears the bit
  // again.
  if (c.inside == kFmtAuto)
    f.set_inside_auto();
  else
    f.set_inside(c.inside);
}

SgraphBoxChoice sgraph_box_current(SgraphColourFields f) {
  // The Auto bit is tested first, since the inside nibble may still hold an earlier colour.
  return {f.box(), f.whisker(), f.outlier(), f.inside_auto() ? kFmtAuto : f.inside(),
          static_cast<uint8_t>(f.box_paint() ? 1 : 0)};
}
