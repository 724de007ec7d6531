// Color Link colours of the FORMAT editors: the companions of the data and
// of the slot's work lists.
#include "firmware/statgraph/format/sgraph_format_link.h"

#include <vector>

#include "firmware/kernel/kern_screen_services.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/format/sgraph_format_classes.h"
#include "firmware/statgraph/format/sgraph_format_store.h"
#include "firmware/statgraph/format/sgraph_format_tables.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/plot/sgraph_points.h"
#include "firmware/statgraph/shared/sgraph_shared.h"
#include "firmware/storage/lists/lists.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kCurrentFile = 0;
constexpr int kMemoryFailed = 103;
constexpr uint8_t kStat = kStatListFileStat;

// True when the record's source is 1; a null record counts as not being from cells.
bool cells(const uint8_t* ex) { return ex && ex[kCondExSource] == 1; }
bool regression(uint16_t t) { return sgraph_type_is_regression(t) != 0; }

// An index past the companion's end counts as stored, so a companion shorter than its list doesn't
// stop the caller's loop. Other failures become the unreadable code.
int set_entry(uint8_t code, uint8_t number, uint32_t i, uint8_t colour) {
  if (const int c = var_list_companion_set(code, number, i, colour)) return c == LIST_RANGE ? 0 : kFmtUnreadable;
  return 0;
}
// Lack of room keeps its own code; whatever else went wrong while making the companion is reported
// as 22.
int ensure(uint8_t code, uint8_t number) {
  const int c = sgraph_ensure_companion(code, number);
  return c == 0 ? 0 : c == LIST_NO_ROOM_FILL ? LIST_NO_ROOM_FILL : 22;
}

// One link of a data list to its work list.
struct Link {
  uint8_t list;  // list of the current list file
  int k;         // STAT(10s + k)
};
// The links of a slot's graph, as the drawing copies them.
int links_of(const uint8_t* cond, const uint8_t* ex, bool to_work, Link* out) {
  const SgraphLists l = sgraph_lists_of(cond);
  const uint16_t t = sgraph_cond_type(cond);
  const uint8_t mode = sgraph_link_mode(ex);
  int n = 0;
  if (t == kSgScatter || t == kSgXyLine || (!to_work && regression(t))) {
    // Each axis is left out only when the mode names the other one. A Y list number of 0 means
    // there is none, so it gives no link.
    if (mode != kLinkOnlyY) out[n++] = {l.x, 7};
    if (mode != kLinkOnlyX && l.y) out[n++] = {l.y, 8};
  } else if (t == kSgPie) {
    out[n++] = {sgraph_link_pie_list(ex), 7};
  } else if (t == kSgHist || t == kSgBroken || (!to_work && t >= kSgHist && t <= kSgBroken)) {
    out[n++] = {l.x, 7};
    if (mode == kLinkBoth && l.freq) out[n++] = {l.freq, 9};
  } else {
    out[n++] = {l.x, 7};
  }
  return n;
}
}  // namespace

uint8_t sgraph_link_pie_list(const uint8_t* ex) {
  const auto list = static_cast<uint8_t>(sgraph_rec_word(ex, kCondExPieList));
  // The step to the next list needs both conditions: with data list 3, a spreadsheet Pie in mode 2
  // gives 4, while any other source or mode gives 3.
  return cells(ex) && sgraph_link_mode(ex) == kLinkOnlyX ? static_cast<uint8_t>(list + 1) : list;
}

uint8_t sgraph_link_current(const uint8_t* cond, const uint8_t* ex) {
  const uint16_t t = sgraph_cond_type(cond);
  const bool pie = t == kSgPie;
  const uint8_t list = pie ? sgraph_link_pie_list(ex) : sgraph_lists_of(cond).x;
  uint8_t colour = 0;
  int differ = 0;
  sgraph_list_common_nibble(kCurrentFile, list, var_list_dim(kCurrentFile, list), &colour, &differ);
  // The Pie editor has a mixed choice to show; the other types answer 0 for no common colour.
  if (differ) return pie ? kFmtMixed : 0;
  const uint8_t freq = sgraph_lists_of(cond).freq;
  if ((t == kSgHist || t == kSgBroken) && sgraph_link_mode(ex) == kLinkBoth && freq) {
    uint8_t first = 0;
    // Only the first frequency entry is compared, not the whole list. When it can't be read, the X
    // colour stands.
    if (var_list_companion_get(kCurrentFile, freq, 1, &first) == 0 && first != colour) return 0;
  }
  return colour;
}

int sgraph_link_store_npplot(const uint8_t* cond, const uint8_t* ex, uint8_t colour) {
  // With only Y linked, the X companion isn't the graph's to colour, so nothing is written and the
  // call succeeds.
  if (sgraph_link_mode(ex) == kLinkOnlyY) return 0;
  const uint8_t x = sgraph_lists_of(cond).x;
  return sgraph_fill_colours(kCurrentFile, x, var_list_dim(kCurrentFile, x), [colour](uint32_t i) {
    // The Auto colour follows the element number, not a count of plotted points: elements 1 and 6
    // both take the first of the five colours.
    return colour == kFmtAuto ? sgraph_auto_colour(AutoColourSequence::kFive, i) : colour;
  });
}

// Works from bars to data: the class index turns each bar number into the X elements counted in
// it, and those elements and the bar's own entries take one colour. A failure part way through
// returns at once, and the bars already done keep their new colour.
int sgraph_link_store_bars(int slot, const uint8_t* cond, const uint8_t* ex, uint8_t colour) {
  const uint32_t bars = sgraph_slot_dim1(slot);
  if (bars == 0) return ERR_NO_DATA;
  const SgraphLists l = sgraph_lists_of(cond);
  const bool with_freq = sgraph_link_mode(ex) == kLinkBoth && l.freq;
  const auto sequence = sgraph_cond_type(cond) == kSgHist ? AutoColourSequence::kSix : AutoColourSequence::kFive;
  // The companions are made before any entry is written, so a lack of room is reported while the
  // existing colours are still unchanged. Each step runs only if the ones before it succeeded.
  int e = ensure(kCurrentFile, l.x);
  if (!e && with_freq) e = ensure(kCurrentFile, l.freq);
  if (!e) e = ensure(kStat, sgraph_stat(slot, 0));
  if (!e && with_freq) e = ensure(kStat, sgraph_stat(slot, 1));
  if (e) return e;
  SgraphClassIndex index;
  if ((e = sgraph_class_index_load(l.x, &index))) return e;
  std::vector<uint32_t> members;
  // Counts bars with members, not bar numbers, and so picks the Auto colour.
  uint32_t k = 1;
  for (uint32_t i = 1; i <= bars; ++i) {
    const uint8_t c = colour == kFmtAuto ? sgraph_auto_colour(sequence, k) : colour;
    sgraph_class_members(index, i, &members);
    for (const uint32_t m : members) {
      if ((e = set_entry(kCurrentFile, l.x, m, c))) return e;
      // X and frequency lists run in parallel, so the same element number m addresses both.
      if (with_freq && (e = set_entry(kCurrentFile, l.freq, m, c))) return e;
    }
    // A class without X data keeps its bar entries and uses up no Auto colour: if bar 2 of three
    // is empty, bars 1 and 3 take the first and second colours.
    if (members.empty()) continue;
    if ((e = set_entry(kStat, sgraph_stat(slot, 0), i, c))) return e;
    if (with_freq && (e = set_entry(kStat, sgraph_stat(slot, 1), i, c))) return e;
    ++k;
  }
  return 0;
}

int sgraph_link_store_pie(const uint8_t* ex, uint8_t colour) {
  // A mixed choice means the user kept differing colours, so the companion isn't touched.
  return colour == kFmtMixed ? 0 : sgraph_link_store_list(sgraph_link_pie_list(ex), colour);
}

int sgraph_link_store_list(uint8_t list, uint8_t colour) {
  // An empty list gives a count of 0, for which sgraph_fill_colours returns 0 without making a
  // companion.
  return sgraph_fill_colours(kCurrentFile, list, var_list_dim(kCurrentFile, list), [colour](uint32_t i) {
    return colour == kFmtAuto ? sgraph_auto_colour(AutoColourSequence::kSix, i) : colour;
  });
}

// Reads the companions of the point work lists rather than of the data lists, so these must have
// been prepared for the slot.
uint8_t sgraph_link_points_current(int slot, const uint8_t* ex) {
  const uint8_t mode = sgraph_link_mode(ex);
  const uint8_t x = sgraph_stat(slot, 5), y = sgraph_stat(slot, 6);
  const uint32_t nx = var_list_dim(kStat, x), ny = var_list_dim(kStat, y);
  uint8_t cx = 0, cy = 0;
  int dx = 0, dy = 0;
  if (mode == kLinkOnlyX) {
    sgraph_list_common_nibble(kStat, x, nx, &cx, &dx);
    return dx ? 0 : cx;
  }
  if (mode == kLinkOnlyY) {
    sgraph_list_common_nibble(kStat, y, ny, &cy, &dy);
    return dy ? 0 : cy;
  }
  // With both axes linked only complete pairs count: with 5 X and 3 Y entries, entries 4 and 5 of
  // X can't make the colours differ.
  const uint32_t n = nx < ny ? nx : ny;
  sgraph_list_common_nibble(kStat, x, n, &cx, &dx);
  sgraph_list_common_nibble(kStat, y, n, &cy, &dy);
  // Each list must be uniform and both must agree. X all 2 and Y all 3 gives 0, as no single
  // colour describes the points.
  return dx || dy || cx != cy ? 0 : cx;
}

int sgraph_link_store_points(int slot, const uint8_t* cond, const uint8_t* ex, uint8_t colour) {
  const SgraphLists l = sgraph_lists_of(cond);
  const uint8_t mode = sgraph_link_mode(ex);
  // Without a Y list its count is taken as that of X, so the minimum below doesn't drop to 0.
  const uint32_t nx = var_list_dim(kCurrentFile, l.x), ny = l.y ? var_list_dim(kCurrentFile, l.y) : nx;
  const uint32_t n = nx < ny ? nx : ny;
  struct Target {
    uint8_t code, number;
  };
  // Each linked axis adds a data list and its work list, and later writes go to the whole set,
  // which keeps the two in step.
  std::vector<Target> targets;
  if (mode != kLinkOnlyY) targets.insert(targets.end(), {{kCurrentFile, l.x}, {kStat, sgraph_stat(slot, 5)}});
  if (mode != kLinkOnlyX && l.y) targets.insert(targets.end(), {{kCurrentFile, l.y}, {kStat, sgraph_stat(slot, 6)}});
  // Companions are made for every target first, so a failure here comes before any point changes
  // colour.
  for (const Target& t : targets)
    if (const int e = ensure(t.code, t.number)) return e;
  uint32_t k = 0;
  for (uint32_t i = 1; i <= n; ++i) {
    if (l.freq) {
      // Only a frequency that reads as a true zero skips the point. One that can't be read or
      // holds an error value is coloured like the rest.
      BcdReal f{};
      // A point of frequency 0 is not drawn: it keeps its colour.
      if (sgraph_read_real(kCurrentFile, l.freq, i, &f) == 0 && !reg::is_error(f) && reg::is_zero(f)) continue;
    }
    // k advances only for points that get this far: with frequencies 1, 0, 2 and Auto, points 1
    // and 3 take the first and second colours.
    const uint8_t c = colour == kFmtAuto ? sgraph_auto_colour(AutoColourSequence::kFive, ++k) : colour;
    for (const Target& t : targets)
      if (const int e = set_entry(t.code, t.number, i, c)) return e;
  }
  return 0;
}

int sgraph_rebuild_point_lists(const uint8_t* conds, const uint8_t* extended) {
  // Starts at slot 1, so the work lists of slot 0 are left as they are.
  for (int s = 1; s < kStatGraphSlotsDrawn; ++s) {
    const uint8_t* cond = sgraph_cond_of(conds, s);
    const uint16_t t = sgraph_cond_type(cond);
    if (!sgraph_cond_drawn(cond) || (t != kSgScatter && t != kSgXyLine)) continue;
    for (int k = 5; k <= 6; ++k) {
      // Both lists of the slot go before sgraph_prepare_points runs, so it starts from the data
      // and not from old points. The results of the deletes are ignored.
      var_list_companion_delete(kStat, sgraph_stat(s, k));
      var_list_delete(kStat, sgraph_stat(s, k));
    }
    if (const int e = sgraph_prepare_points(s, cond, extended)) return e;
  }
  return 0;
}

int sgraph_link_colours_to_work(const uint8_t* extended, const uint8_t* conds) {
  for (int s = 0; s < kStatGraphSlotsDrawn; ++s) {
    const uint8_t* cond = sgraph_cond_of(conds, s);
    const uint8_t* ex = sgraph_condex_of(extended, s);
    // Slots that aren't drawn or have Color Link off are passed over, so their work companions
    // aren't changed here.
    if (!sgraph_cond_drawn(cond) || !sgraph_link_on(ex)) continue;
    Link links[2];
    const int n = links_of(cond, ex, true, links);
    // The copy checks main memory before it replaces a companion.
    for (int i = 0; i < n; ++i)
      if (var_list_companion_copy(kCurrentFile, links[i].list, kStat, sgraph_stat(s, links[i].k))) {
        // The user sees the box here, and the separate code 103 tells the caller that the copy
        // failed. Copies made before the failure stay in place.
        kglue_error_box(kFmtUnreadable);
        return kMemoryFailed;
      }
  }
  return 0;
}

int sgraph_copy_link_colours(const uint8_t* extended, const uint8_t* conds, int clean_up) {
  for (int s = 1; s < kStatGraphSlotsDrawn; ++s) {
    const uint8_t* cond = sgraph_cond_of(conds, s);
    const uint8_t* ex = sgraph_condex_of(extended, s);
    const uint16_t t = sgraph_cond_type(cond);
    // The type range lets regression graphs through too; links_of, called with to_work false,
    // gives them their X and Y links.
    if (!sgraph_cond_drawn(cond) || t < kSgScatter || t > kSgPie || !sgraph_link_on(ex)) continue;
    Link links[2];
    const int n = links_of(cond, ex, false, links);
    for (int i = 0; i < n; ++i) {
      var_list_companion_delete(kCurrentFile, links[i].list);
      // A failed copy ends the whole pass, so the clean-up below isn't reached and the work
      // companions 7 to 9 still hold the colours.
      if (const int c = var_list_companion_copy(kStat, sgraph_stat(s, links[i].k), kCurrentFile, links[i].list))
        return c;
    }
    // These types also keep their points in work lists 5 and 6. They are made again only after the
    // copies above, when the data lists already have their new companions.
    if (t == kSgScatter || t == kSgXyLine) {
      var_list_delete(kStat, sgraph_stat(s, 5));
      var_list_delete(kStat, sgraph_stat(s, 6));
      if (const int c = sgraph_prepare_points(s, cond, extended)) return c;
    }
  }
  // The clean-up goes over slots 1 to 3 whatever their type and whether or not they are drawn or
  // linked. Only the companions go; the work lists themselves stay.
  if (clean_up)
    for (int s = 1; s < kStatGraphSlotsDrawn; ++s)
      for (int k = 7; k <= 9; ++k) var_list_companion_delete(kStat, sgraph_stat(s, k));
  return 0;
}

int sgraph_copy_link_colours_all(const uint8_t* extended, const uint8_t* conds) {
  return sgraph_copy_link_colours(extended, conds, 1);
}
