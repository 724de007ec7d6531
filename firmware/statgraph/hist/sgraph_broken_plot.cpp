// The broken line: the tops of the classes (their middles at their
// frequencies) joined in the colour of each later point.
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statgraph/hist/sgraph_hist.h"
#include "firmware/statgraph/hist/sgraph_hist_classes.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"
#include "firmware/storage/lists/lists.h"

namespace {
struct Point {
  uint8_t colour;
  bool mixed;
};

// Context handed through sgraph_ensure_dclist to auto_entry; colours must hold an entry for each
// element asked for.
struct AutoFill {
  const SgraphClasses* classes;
  const SgraphClassData* data;
  std::vector<uint8_t> colours;
};
uint8_t auto_entry(uint32_t k, const void* context) { return static_cast<const AutoFill*>(context)->colours[k - 1]; }

// The automatic colours: the cycle advances past a class with a frequency,
// or with data of frequency 0 in it; a last empty class repeats the one
// before it.
int auto_colours(const SgraphClasses& classes, const SgraphClassData& data, std::vector<uint8_t>* out) {
  const auto n = static_cast<uint32_t>(classes.edges.size());
  uint32_t position = 0;
  for (uint32_t k = 1; k <= n; ++k) {
    // The k > 1 test guarantees that out already has an entry to repeat; a single empty class
    // takes the first colour of the cycle instead.
    if (classes.empty(k) && k == n && k > 1) {
      out->push_back(out->back());
      break;
    }
    // With frequencies 3, 0, 5, 0 and no data in the empty classes, the positions used are 0, 1,
    // 1, and the last class repeats the third one's colour.
    out->push_back(sgraph_point_cycle_colour(position));
    bool advance = !classes.empty(k);
    if (!advance) {
      SgraphClassWalk walk;
      // Only classes of frequency 0 need the walk, and only its count matters, so the cell colours
      // are not read.
      if (int c = sgraph_class_walk(data, classes.edges[k - 1], classes.right_of(k), false, &walk)) return c;
      advance = walk.values > 0;
    }
    if (advance) ++position;
  }
  return 0;
}

// The common colour of a class's data; `decided` false when none lies in it.
int class_colour(const SgraphClasses& classes, const SgraphClassData& data, bool both, uint32_t k, bool* decided,
                 Point* p) {
  SgraphClassWalk walk;
  if (int c = sgraph_class_walk(data, classes.edges[k - 1], classes.right_of(k), true, &walk)) return c;
  *decided = walk.values > 0;
  // Without data *p stays untouched, so whatever the caller put there beforehand stands.
  if (!*decided) return 0;
  // When both lists are linked, a frequency cell that differs from its data cell makes the class
  // mixed even if the data cells share one colour.
  const bool mixed = walk.data.mixed || (both && !walk.cells_agree);
  *p = {mixed ? uint8_t{0} : walk.data.colour, mixed};
  return 0;
}

int linked_colour(int slot, const SgraphClasses& classes, const SgraphClassData& data, bool both, uint32_t k,
                  const Point& before, Point* p) {
  uint8_t c = 0, f = 0;
  // The colours stored with the slot's lists come first as a fallback; class_colour then replaces
  // them if the class still has data in it.
  const bool read = var_list_companion_get(kStatListFileStat, sgraph_stat(slot, 0), k, &c) == 0;
  const bool agree = !both || (var_list_companion_get(kStatListFileStat, sgraph_stat(slot, 1), k, &f) == 0 && f == c);
  *p = read && agree ? Point{c, false} : Point{0, true};
  bool decided = false;
  if (int e = class_colour(classes, data, both, k, &decided, p)) return e;
  if (decided || !classes.empty(k)) return 0;
  // An empty class without data takes its colour from the next class that
  // has some; none: the colour of the class before it.
  const auto n = static_cast<uint32_t>(classes.edges.size());
  // The search stops at the first later class that has a frequency or data. Only its colour is
  // taken over, not its mixed state, so a mixed class hands on colour 0.
  for (uint32_t j = k + 1; j <= n; ++j) {
    Point q{0, false};
    if (!classes.empty(j)) {
      // A failed read falls back to 0, and data found in the class still overrides it on the next
      // line.
      if (var_list_companion_get(kStatListFileStat, sgraph_stat(slot, 0), j, &q.colour)) q.colour = 0;
      if (int e = class_colour(classes, data, both, j, &decided, &q)) return e;
      *p = {q.colour, false};
      return 0;
    }
    if (int e = class_colour(classes, data, both, j, &decided, &q)) return e;
    if (decided) {
      *p = {q.colour, false};
      return 0;
    }
  }
  *p = {before.colour, false};
  return 0;
}

void draw_point(GraphScreen* screen, int32_t col, int32_t row, const Point& p) {
  if (p.mixed) {
    sgraph_draw_mark(screen, col, row, kMarkMixed, kMarkModeBroken, 0);
    return;
  }
  // A block of 4 x 4 dots, reaching one dot further to the left and up: column 100 covers 98 to
  // 101.
  for (int32_t dy = -2; dy <= 1; ++dy)
    for (int32_t dx = -2; dx <= 1; ++dx) sgraph_draw_dot(screen, col + dx, row + dy, p.colour);
}
}  // namespace

int sgraph_plot_broken(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen) {
  SgraphClasses classes;
  const int loaded = sgraph_classes_load(slot, &classes);
  // A negative result means there is nothing to draw and counts as success; positive codes go back
  // to the caller.
  if (loaded) return loaded < 0 ? 0 : loaded;
  const auto n = static_cast<uint32_t>(classes.edges.size());
  const bool link = sgraph_link_on(extended);
  const bool both = sgraph_link_mode(extended) == kLinkBoth && sgraph_lists_of(cond).freq;
  const uint8_t dclist = sgraph_dclist_number(kClBroken, slot);
  const uint8_t graph_colour = sgraph_graph_colour(extended);
  SgraphClassData data;
  // The source data is read only for linked or automatic colours. In the remaining case data stays
  // empty and must not be walked.
  if (link || sgraph_auto_colours(extended)) {
    if (int c = sgraph_class_data_load(sgraph_lists_of(cond), &data)) {
      // A break is passed on without a message; any other failure is shown and returned as
      // kSgNoData.
      if (c != kSgBreak) kglue_error_box(kSgNoData);
      return c == kSgBreak ? c : kSgNoData;
    }
  }
  if (!link) {
    AutoFill fill{&classes, &data, {}};
    if (sgraph_auto_colours(extended)) {
      int found = 0;
      // The automatic colours can cost a walk per empty class, so they are worked out only when
      // the lookup finds no DCLIST.
      if (var_dclist_find(dclist, &found) == 0 && !found)
        if (int c = auto_colours(classes, data, &fill.colours)) return c;
    }
    // Pads with the graph colour up to n entries, so auto_entry has one for each k from 1 to n.
    // After auto_colours has filled the vector this changes nothing.
    fill.colours.resize(n, graph_colour);
    if (int c = sgraph_ensure_dclist(dclist, n, auto_entry, &fill)) return c;
  }
  const BcdReal half = reg::div(classes.width, reg::integer(2));
  reg_arm_break();
  bool chain = false;
  int32_t last_col = 0, last_row = 0;
  // Starts with the graph colour, which an empty first class takes if no later class can give it
  // one.
  Point before{graph_colour, false};
  for (uint32_t k = 1; k <= n; ++k) {
    if (reg_poll()) return kSgBreak;
    Point p{graph_colour, false};
    if (link) {
      if (int c = linked_colour(slot, classes, data, both, k, before, &p)) return c;
      // Only the low four bits of a linked cell colour are used for drawing. The masked value is
      // also the one carried on in before.
      p.colour &= 0x0F;
    } else if (var_dclist_get(dclist, k, &p.colour)) {
      p.colour = graph_colour;
    }
    // Set ahead of the position check, so a point that cannot be drawn still passes its colour on
    // to an empty class after it.
    before = p;
    const BcdReal x = reg::fx(reg::kFnTrim, reg::add(classes.edges[k - 1], half));
    int32_t col = 0, row = 0;
    // The single | runs both conversions whatever the first returns. If either fails, the point is
    // skipped and the chain is cut, so the next point is not joined across the gap.
    if (sgraph_x_to_col_clamped(screen, &x, &col) |
        sgraph_y_to_row_clamped(screen, &classes.frequencies[k - 1], &row)) {
      chain = false;
      continue;
    }
    draw_point(screen, col, row, p);
    // A mixed point has colour 0, so the segment leading to it is drawn in colour 0.
    if (chain) sgraph_draw_line(screen, last_col, last_row, col, row, p.colour);
    chain = true, last_col = col, last_row = row;
  }
  return 0;
}
