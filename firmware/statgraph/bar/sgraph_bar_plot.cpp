// The Bar graph's bars: each series in its colours (per-bar stores, or the
// data list's own colours with Color Link), with its progress label.
#include <cstring>

#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statgraph/bar/sgraph_bar.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/data/sgraph_list_element.h"
#include "firmware/statgraph/hist/sgraph_hist.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/storage/lists/lists.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr int kNameMode = 0x8011;
constexpr uint8_t kCurrentFile = 0;
constexpr int kCreateNoRoom = 48;
constexpr char kSheetFolder[] = "@SSHEET";

// Series n's nibbles in the extended record.
struct SeriesLook {
  uint8_t area, paint, border, clear;
  bool automatic;
};
// Neighbouring series share a byte. Series 1 has its area colour in the high half of byte 22,
// paint and border in byte 23 and Clear in the low half of byte 24, whose high half is the area
// colour of series 2. A write to one must preserve the other half.
SeriesLook look_of(const uint8_t* ex, int index) {
  const int n = index + 1;
  return {static_cast<uint8_t>(ex[20 + 2 * n] >> 4), static_cast<uint8_t>(ex[21 + 2 * n] & 1),
          static_cast<uint8_t>(ex[21 + 2 * n] >> 4), static_cast<uint8_t>(ex[22 + 2 * n] & 0x0F),
          (ex[21 + 2 * n] & 2) != 0};
}

// DCLIST 12 (n - 1) + 27 / 30 / 33 / 36: area, paint, border, Clear.
uint8_t store_of(int index, int kind) { return static_cast<uint8_t>(12 * index + 27 + 3 * kind); }
// store_of multiplies these by 3 and ensure_stores loops from the first to the last, so they must
// stay consecutive. The border of series 2 is store 12 + 27 + 6 = 45.
constexpr int kArea = 0, kPaint = 1, kBorder = 2, kClear = 3;

// The automatic setting replaces the area colour alone. Bars count from 1 and the colour cycle
// from 0, hence i - 1.
uint8_t default_entry(const SeriesLook& s, int kind, uint32_t i) {
  switch (kind) {
    case kArea:
      return s.automatic ? sgraph_hist_cycle_colour(i - 1) : s.area;
    case kPaint:
      return s.paint;
    case kBorder:
      return s.border;
    default:
      return s.clear;
  }
}

// Lack of room becomes the memory code, and every other failure is reported as an application
// error.
int creation_code(int c) { return c == kCreateNoRoom ? kSgNoMemory : ERR_APPLICATION; }

// The four stores of a series, made and filled when absent.
int ensure_stores(int index, const SeriesLook& s, uint32_t n) {
  // A store that exists is kept as it is, even if its length differs from n, so colours set for
  // single bars survive a redraw. A failure leaves the stores made before it in place.
  for (int kind = kArea; kind <= kClear; ++kind) {
    const uint8_t number = store_of(index, kind);
    int found = 0;
    if (var_dclist_find(number, &found)) return kSgNoMemory;
    if (found) continue;
    if (int c = var_dclist_create(number, n)) return creation_code(c);
    for (uint32_t i = 1; i <= n; ++i)
      if (int c = var_dclist_set(number, i, default_entry(s, kind, i))) return creation_code(c);
  }
  return 0;
}

// An entry that cannot be read, such as one past the end of a shorter store, falls back to the
// series' setting from the record.
uint8_t store_entry(int index, int kind, uint32_t i, uint8_t fallback) {
  uint8_t v = 0;
  return var_dclist_get(store_of(index, kind), i, &v) ? fallback : v;
}

// The list whose companion holds a linked series' colours.
uint8_t linked_list(const uint8_t* ex, uint8_t list, uint8_t first_list) {
  // The compared length includes the terminating zero, so the whole folder name must match and not
  // just its beginning.
  const bool sheet = std::strncmp(g_kern_app_folder, kSheetFolder, sizeof kSheetFolder) == 0;  // ascii: folder
  if (sheet && ex[kBarSource] == 1 && sgraph_link_mode(ex) == kLinkOnlyX && first_list > 0)
    return static_cast<uint8_t>(first_list - 1);
  return list;
}

// draw_bars takes this by value and moves position from bar to bar, so the caller's copy keeps the
// series' start.
struct SeriesRun {
  uint8_t list, colour_list;
  int index;
  BcdReal position, width, step;
};

int bar_look(const uint8_t* ex, const SeriesRun& r, const SeriesLook& s, uint32_t i, uint32_t n, SgraphBar* b) {
  // With link value 1 the companion of colour_list gives one colour for both area and border, and
  // the series' own stores are not consulted.
  if ((ex[kCondExLink] & 0x0F) == 1) {
    // A negative answer is a failure and 0 means absent. The companion is then made with n
    // entries, which happens at the first bar, as later bars find it.
    const int e = sgraph_companion_exists(kCurrentFile, r.colour_list);
    if (e < 0) return kSgNoMemory;
    if (e == 0)
      if (int c = var_list_companion_create(kCurrentFile, r.colour_list, n)) return creation_code(c);
    uint8_t c = s.area;
    if (var_list_companion_get(kCurrentFile, r.colour_list, i, &c)) c = s.area;
    b->area = b->border = c, b->style = 1, b->no_border = false;
    return 0;
  }
  b->area = store_entry(r.index, kArea, i, s.area);
  b->style = store_entry(r.index, kPaint, i, s.paint) ? 1 : 0;
  b->border = store_entry(r.index, kBorder, i, s.border);
  b->no_border = store_entry(r.index, kClear, i, s.clear) != 0;
  return 0;
}

int draw_bars(GraphScreen* screen, const uint8_t* ex, SeriesRun r) {
  const uint32_t n = var_list_dim(kCurrentFile, r.list);
  const SeriesLook s = look_of(ex, r.index);
  // The stores are made for link value 0 alone. With a value other than 0 or 1, bar_look still
  // reads them and relies on the fallbacks where they are absent.
  if ((ex[kCondExLink] & 0x0F) == 0)
    if (int c = ensure_stores(r.index, s, n)) return c;
  const bool vertical = ex[kBarDirection] == 0;
  const BcdReal zero = reg::integer(0);
  reg_arm_break();
  for (uint32_t i = 1; i <= n; ++i) {
    // A break returns its code and leaves the bars drawn so far on the screen.
    if (reg_poll()) return kSgBreak;
    BcdReal value;
    if (int c = sgraph_list_element(kCurrentFile, r.list, i, value.bytes)) return c;
    const BcdReal right = reg::fx(reg::kFnTrim, reg::add(r.position, r.width));
    SgraphBar b{};
    // Vertical bars take their columns from the category and their rows from zero and the value.
    // Horizontal bars exchange the two, so base and count then hold the edges of the category.
    if (vertical) {
      b.left_flags = sgraph_x_to_col_clamped(screen, &r.position, &b.left);
      b.right_flags = sgraph_x_to_col_clamped(screen, &right, &b.right);
      b.base_flags = sgraph_y_to_row_clamped(screen, &zero, &b.base);
      b.count_flags = sgraph_y_to_row_clamped(screen, &value, &b.count);
    } else {
      b.left_flags = sgraph_x_to_col_clamped(screen, &zero, &b.left);
      b.right_flags = sgraph_x_to_col_clamped(screen, &value, &b.right);
      b.base_flags = sgraph_y_to_row_clamped(screen, &r.position, &b.base);
      b.count_flags = sgraph_y_to_row_clamped(screen, &right, &b.count);
    }
    if (int c = bar_look(ex, r, s, i, n, &b)) return c;
    sgraph_draw_bar_rect(b, screen);
    // The next bar of the same series lies one category further: series 2 of two starts at 0.9,
    // 2.5 and 4.1.
    r.position = reg::fx(reg::kFnTrim, reg::add(r.position, r.step));
  }
  return 0;
}

void draw_name(int series, uint8_t colour) {
  MsgText text{};
  msg_get(MSG_DATA, &text);
  msg_text_append_number(static_cast<uint32_t>(series), &text);
  msg_draw_text_medium_box(&text, 0, 0, kNameMode, colour);
}
}  // namespace

void sgraph_bar_series_colour(const uint8_t* extended, int index, uint8_t* colour) {
  uint8_t lists[kBarSeriesMax];
  sgraph_bar_series_lists(extended, lists);
  const uint8_t list = lists[index];
  const uint32_t n = var_list_dim(kCurrentFile, list);
  const SeriesLook s = look_of(extended, index);
  if ((extended[kCondExLink] & 0x0F) == 1) {
    const uint8_t source = extended[kBarSource] == 1 && sgraph_link_mode(extended) == kLinkOnlyX && lists[0] > 0
                               ? static_cast<uint8_t>(lists[0] - 1)
                               : list;
    if (n == 0) return;
    SgraphCommonColour common;
    for (uint32_t i = 1; i <= n; ++i) {
      // One unreadable entry makes the common colour fail, whereas drawing replaces it with the
      // area colour.
      uint8_t c = 0;
      if (var_list_companion_get(kCurrentFile, source, i, &c))
        common.fail();
      else
        common.take(c);
    }
    *colour = common.colour;
    return;
  }
  int found = 0;
  // sgraph_bar_draw_series asks for the colour before draw_bars makes the stores, so the first
  // plot of a series is answered from the record here.
  if (var_dclist_find(store_of(index, kArea), &found) || !found) {
    *colour = s.clear || s.area == s.border ? s.area : 0;
    return;
  }
  SgraphCommonColour common;
  for (uint32_t i = 1; i <= n; ++i) {
    const uint8_t area = store_entry(index, kArea, i, s.area), border = store_entry(index, kBorder, i, s.border);
    // A bar counts as one-coloured when it has no border or the border matches its area. One bar
    // with two colours makes the whole series fail.
    if (store_entry(index, kClear, i, s.clear) != 0 || area == border)
      common.take(area);
    else
      common.fail();
  }
  *colour = common.colour;
}

int sgraph_bar_draw_series(GraphScreen* screen, const uint8_t* extended) {
  uint8_t lists[kBarSeriesMax];
  const int count = sgraph_bar_series_lists(extended, lists);
  if (count == 0) return kSgCondition;
  const BarGeometry g = sgraph_bar_geometry(count);
  for (int index = 0; index < kBarSeriesMax; ++index) {
    // An absent series is skipped without closing the gap: index goes on selecting the offset, the
    // look and the number in the name.
    if (!lists[index]) continue;
    // The starting 0 matters, because an empty linked list leaves the variable untouched.
    uint8_t colour = 0;
    sgraph_bar_series_colour(extended, index, &colour);
    if (g_setup_record[SETUP_GRAPH_FUNC] == 0) draw_name(index + 1, colour);
    const SeriesRun run{lists[index], linked_list(extended, lists[index], lists[0]), index, g.offset[index], g.width,
                        g.step};
    if (int c = draw_bars(screen, extended, run)) return c;
  }
  return 0;
}

int sgraph_plot_bar(int slot, const uint8_t*, const uint8_t* extended, GraphScreen* screen) {
  // A missing record draws nothing and counts as success.
  if (!extended) return 0;
  sgraph_bar_axes(extended, screen);
  if (int c = sgraph_bar_draw_series(screen, extended)) return c;
  // The bars may have covered the axes, so they are drawn once more. A failure in the bars returns
  // before this and before the labels.
  sgraph_bar_axes(extended, screen);
  // The result can be dropped: the labels' one error is a graph without series, and the bars have
  // already returned for that case.
  sgraph_bar_labels(slot, screen, extended);
  return 0;
}
