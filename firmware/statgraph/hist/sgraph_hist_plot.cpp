// The histogram's bars, coloured per class by its four colour lists or,
// with Color Link on, by the colours of the class's data cells.
#include "firmware/kernel/setup_record.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statgraph/hist/sgraph_hist.h"
#include "firmware/statgraph/hist/sgraph_hist_classes.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"
#include "firmware/storage/lists/lists.h"

namespace {
constexpr int kHistArea = 28, kHistStyle = 29, kHistNoBorder = 30;
// A colour entry that selects kMixedLook. look_linked also sets it itself when the edge cell and
// the frequency cell have different colours.
constexpr uint8_t kMixedEntry = 10;

struct Look {
  uint8_t area, border;
  int style;
  bool no_border;
};
// Also the look that sgraph_plot_histogram starts with, so leading classes with no colour entry
// and no data are drawn this way.
constexpr Look kMixedLook{0, 0, 2, false};

// Context handed to the fill functions as a void pointer. Both members are borrowed from
// sgraph_plot_histogram's locals and arguments and must not be kept after the call.
struct Defaults {
  const uint8_t* ex;
  const SgraphClasses* classes;
};
uint8_t area_entry(uint32_t k, const void* context) {
  const Defaults* d = static_cast<const Defaults*>(context);
  // With bit 1 of the style byte clear, every class gets the same colour, the high half of the
  // area byte. With it set, the colour follows the number of non-empty classes before k, so an
  // empty class uses up no colour: frequencies 3, 0, 5 give the counts 0, 1, 1.
  if (!(d->ex[kHistStyle] & 2)) return d->ex[kHistArea] >> 4;
  uint32_t filled = 0;
  for (uint32_t j = 1; j < k; ++j) filled += d->classes->empty(j) ? 0 : 1;
  return sgraph_hist_cycle_colour(filled);
}
uint8_t pattern_entry(uint32_t, const void* c) { return static_cast<const Defaults*>(c)->ex[kHistStyle] & 1; }
uint8_t border_entry(uint32_t, const void* c) { return static_cast<const Defaults*>(c)->ex[kHistStyle] >> 4; }
uint8_t no_border_entry(uint32_t, const void* c) { return static_cast<const Defaults*>(c)->ex[kHistNoBorder] & 1; }

constexpr SgraphColourList kLists[4] = {kClHistArea, kClHistPattern, kClHistBorder, kClHistNoBorder};
// Parallel to kLists: entry j fills list j. look_off's v and fallback use the same order, so a
// change here has to be made in all of them.
uint8_t (*const kFills[4])(uint32_t, const void*) = {area_entry, pattern_entry, border_entry, no_border_entry};

Look look_off(int slot, const uint8_t* ex, uint32_t k) {
  uint8_t v[4];
  const uint8_t fallback[4] = {static_cast<uint8_t>(ex[kHistArea] >> 4), static_cast<uint8_t>(ex[kHistStyle] & 1),
                               static_cast<uint8_t>(ex[kHistStyle] >> 4), static_cast<uint8_t>(ex[kHistNoBorder] & 1)};
  // A list entry that cannot be read is replaced by the setting in the extended record, so a
  // failed read changes the look of a bar but does not stop the plot.
  for (int j = 0; j < 4; ++j)
    if (var_dclist_get(sgraph_dclist_number(kLists[j], slot), k, &v[j])) v[j] = fallback[j];
  // The lists run area, pattern, border, no-border while Look runs area, border, style, no-border,
  // hence v[2] before v[1]. Any non-zero pattern gives style 1, but only exactly 1 drops the
  // border.
  return {v[0], v[2], v[1] ? 1 : 0, v[3] == 1};
}

// Color Link on. `previous` is the look of the class drawn before; a class
// whose entry is 0 and that holds no data keeps it.
int look_linked(int slot, const uint8_t* ex, const SgraphClasses& classes, const SgraphClassData& data, uint32_t k,
                Look* look) {
  // The frequency cells have a say only when the link mode covers both and the data came with a
  // frequency list.
  const bool both = sgraph_link_mode(ex) == kLinkBoth && data.lists.freq;
  uint8_t c = 0, f = 0;
  if (int e = var_list_companion_get(kStatListFileStat, sgraph_stat(slot, 0), k, &c)) return e;
  // Unlike the edge's colour, a frequency colour that cannot be read is no error: the edge's
  // colour then decides alone.
  if (both && var_list_companion_get(kStatListFileStat, sgraph_stat(slot, 1), k, &f) == 0 && f != c) c = kMixedEntry;
  if (c == kMixedEntry) {
    *look = kMixedLook;
  } else if (c != 0) {
    *look = {c, c, 1, false};
  } else {
    // Entry 0 names no colour, so it is worked out from the data that lie between the class's two
    // edges.
    SgraphClassWalk walk;
    if (int e = sgraph_class_walk(data, classes.edges[k - 1], classes.right_of(k), true, &walk)) return e;
    if (walk.values == 0) return 0;
    // One colour is used only if the data cells agree and, in the both mode, the frequency cells
    // agree among themselves and with the data. Anything else gets the mixed look.
    const bool agree = !walk.data.mixed && (!both || (walk.cells_agree && !walk.freq.mixed));
    *look = agree ? Look{walk.data.colour, walk.data.colour, 1, false} : kMixedLook;
  }
  return 0;
}

SgraphBar bar_of(GraphScreen* screen, const BcdReal& left, const BcdReal& right, const BcdReal& count, int32_t base,
                 uint16_t base_flags, const Look& look) {
  SgraphBar b{};
  b.left_flags = sgraph_x_to_col_clamped(screen, &left, &b.left);
  b.right_flags = sgraph_x_to_col_clamped(screen, &right, &b.right);
  b.count_flags = sgraph_y_to_row_clamped(screen, &count, &b.count);
  b.base = base, b.base_flags = base_flags;
  b.style = look.style, b.area = look.area, b.border = look.border, b.no_border = look.no_border;
  return b;
}
}  // namespace

int sgraph_plot_histogram(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen) {
  SgraphClasses classes;
  const int loaded = sgraph_classes_load(slot, &classes);
  // The negative code for lists of different length becomes 0: nothing is drawn and the caller
  // sees no error. Positive codes go through.
  if (loaded) return loaded < 0 ? 0 : loaded;
  // Without an extended record an all-zero one stands in, so the code below can read its bytes
  // without testing for null.
  uint8_t none[kCondExSize] = {};
  const uint8_t* ex = extended ? extended : none;
  const bool link = sgraph_link_on(ex);
  const auto n = static_cast<uint32_t>(classes.edges.size());
  SgraphClassData data;
  if (link) {
    // Only a break keeps its own code; any other failure to load the data is reported as no data.
    if (int c = sgraph_class_data_load(sgraph_lists_of(cond), &data)) return c == kSgBreak ? c : kSgNoData;
  } else {
    const Defaults d{ex, &classes};
    // The four lists are ensured for all n classes before the first bar, because look_off reads
    // them class by class.
    for (int j = 0; j < 4; ++j)
      if (int c = sgraph_ensure_dclist(sgraph_dclist_number(kLists[j], slot), n, kFills[j], &d)) return c;
  }
  const BcdReal zero = reg::integer(0);
  int32_t base = 0;
  const uint16_t base_flags = sgraph_y_to_row_clamped(screen, &zero, &base);
  // Declared outside the loop because look_linked may leave it untouched, and the class then takes
  // the look of the one drawn before.
  Look look = kMixedLook;
  reg_arm_break();
  for (uint32_t k = 1; k <= n; ++k) {
    if (reg_poll()) return kSgBreak;
    // Empty classes are drawn only with the axes setting at 1. A skipped class does not reach
    // look_linked, so the look carried forward is unchanged.
    if (classes.empty(k) && g_setup_record[SETUP_AXES] != 1) continue;
    if (link) {
      if (int c = look_linked(slot, ex, classes, data, k, &look)) return c;
    } else {
      look = look_off(slot, ex, k);
    }
    sgraph_draw_hist_bar(
        bar_of(screen, classes.edges[k - 1], classes.right_of(k), classes.frequencies[k - 1], base, base_flags, look),
        screen);
  }
  return 0;
}
