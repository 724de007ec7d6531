// The selection loop: the chosen graph blinks in its highlight colour
// until EXE takes it; UP and DOWN move to the previous or next graph with
// a point on the screen.
#include <cstring>

#include "firmware/exam/exam.h"
#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/draw/graph_draw.h"
#include "firmware/graph/eval/graph_points.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/loopkeys/graph_loop_keys.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/select/graph_select.h"
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"

namespace {
// Indexed by gscr_graph_colour; the number of entries is also the modulus there, so a longer cycle
// needs both changed.
constexpr uint8_t kListCycle[5] = {1, 4, 2, 5, 0};

// The highlighted copy of the drawing layer; the selection never nests.
uint8_t g_highlight[kGraphLayerSize];

struct Graph {
  int index, sub;
  bool operator==(const Graph& o) const { return index == o.index && sub == o.sub; }
};

// The state one selection carries through its searches, drawing and keys. Eligibility goes by
// masks, while the point search, the hints and the two-graph test go by command, and the two may
// differ. first is meaningful only once second_phase is set.
struct Selection {
  GraphScreen* s;
  uint32_t command;
  uint32_t masks;  // the command whose masks apply
  Graph current, first;
  int hint;
  bool second_phase;
};

GraphFuncTableEntry& entry(const Selection& l, const Graph& g) { return graph_func_table(l.s)[g.index]; }

uint8_t xor_highlight(uint8_t colour) { return colour == 0 ? 6 : colour ^ 7; }
uint8_t base_colour(const GraphFuncTableEntry& e, int sub) { return gscr_graph_colour(&e, sub); }

// 0 with a graph that has a point to show, the step's failure (-2), or -6
// when the search comes back to where it started.
int find_selectable(Selection& l, Graph* g, uint32_t key, bool step_first) {
  const Graph start = *g;
  bool moved = false;
  for (int guard = 0; guard < 512; ++guard) {
    if (step_first || moved) gscr_step_graph(l.s, &g->index, &g->sub, key, l.masks);
    moved = true;
    // Coming back to the start ends the search. When stepping first, this is tested from the first
    // round, so a lone eligible graph gives GLOOP_NOTHING. Otherwise round 0 tries the starting
    // graph itself, and only later rounds compare.
    if ((step_first || guard > 0) && *g == start) return GLOOP_NOTHING;
    int32_t column = 0, row = 0;
    const int r = gscr_find_visible_point(l.s, &column, &row, g->index, g->sub, l.command);
    if (r < 0) return GLOOP_EXIT;
    if (r == 0) return 0;
  }
  return GLOOP_NOTHING;
}

// Every piece of an entry's recorded points, replayed in one colour.
void replay(GraphScreen* s, int index, int colour) {
  const GraphFuncTableEntry& e = graph_func_table(s)[index];
  // Each point marked brk opens another piece, so two marks among the points give three replays,
  // numbered 1 to 3.
  int pieces = 1;
  for (uint32_t k = 0; k < e.points.count; ++k) {
    GraphPoint p;
    if (graph_points_get(&e.points, k, &p) && p.brk) ++pieces;
  }
  for (int piece = 1; piece <= pieces; ++piece) graph_replay_points(s, index, piece, colour);
}

// The screen's layer with the selected graph (and in the second-graph phase
// the first one) in its highlight colour, into the copy.
void build_highlight(Selection& l) {
  uint8_t* layer = graph_screen_layer(l.s);
  if (!layer) return;
  // The plain picture is saved before the replays, because they draw on the screen's own layer;
  // the exchange at the end depends on this copy.
  std::memcpy(g_highlight, layer, kGraphLayerSize);
  const GraphFuncTableEntry& e = entry(l, l.current);
  const uint8_t own = base_colour(e, l.current.sub);
  uint8_t colour = xor_highlight(own);
  if (l.second_phase) {
    const uint8_t first = base_colour(entry(l, l.first), l.first.sub);
    const uint8_t first_colour = xor_highlight(first);
    // Two graphs sharing the colour 0, 1 or 6 are both shown in 4. Any other pair keeps the XOR
    // colours, so two graphs of colour 2 both show in 5.
    if (first == own && (own == 6 || own == 1 || own == 0)) colour = 4;
    replay(l.s, l.first.index, first == own && (own == 6 || own == 1 || own == 0) ? 4 : first_colour);
  }
  replay(l.s, l.current.index, colour);
  // The layer drawn on becomes the copy; the screen's own comes back.
  for (uint32_t k = 0; k < kGraphLayerSize; ++k) {
    const uint8_t t = layer[k];
    layer[k] = g_highlight[k];
    g_highlight[k] = t;
  }
}

void show_decorations(Selection& l) {
  if (gscr_title_allowed(l.command, l.s)) gscr_show_command_title(l.command, l.s);
  if (l.s->arrangement & 0x30) graph_show_formula(l.s, l.current.index, 1, 1);
  if (fkey_top_menu() != fkey_level_base()) fkey_draw_bar();
}

// One key, the tick keys handled in between by blinking.
uint32_t read_key(Selection& l) {
  // Taken once on entry and written back after each tick key, so that a blink leaves the shift
  // state as it was.
  const uint8_t shift = setup_shift_state();
  bool highlighted = true;
  uint32_t key = 0;
  for (;;) {
    // Called on every round: it does nothing while the timer runs, and starts it again if it has
    // stopped.
    gscr_blink_timer_start();
    // The added 1 keeps context 0 distinct from the 0 written after the read.
    g_key_tick_reader = static_cast<uint8_t>(g_kern_context + 1);
    key_read(&key, 0, nullptr);
    g_key_tick_reader = 0;
    if (key != kGscrBlinkKey) break;
    g_setup_record[SETUP_SHIFT_STATE] = shift;
    sbar_mark_dirty();
    if (shift == 1) key_shift_menu_show();
    // The caller has just drawn the highlight, so the first tick shows the plain layer and the
    // second the highlighted copy again.
    highlighted = !highlighted;
    gscr_draw_layer(highlighted ? g_highlight : graph_screen_layer(l.s), l.s->flags);
    show_decorations(l);
  }
  // The timer ends before the key is handled, so no new ticks are queued while the loop searches
  // and redraws.
  gscr_blink_timer_stop();
  return key;
}

bool two_graphs(const Selection& l) {
  if (l.command == KEY_GSOLVE_INTSECT) return true;
  // The mixed integral asks for two graphs only when the first two table slots are both in use;
  // otherwise one EXE finishes it.
  if (l.command != KEY_INTEGRAL_MIXED) return false;
  const GraphFuncTableEntry* t = graph_func_table(l.s);
  return t[0].style && t[1].style;
}

// A key of the loop: kGoOn, or the loop's result.
constexpr int kGoOn = 1;
void refresh(void* screen) { graph_refresh_screen(static_cast<GraphScreen*>(screen)); }

int handle(Selection& l, uint32_t key, GscrSelection* out) {
  GraphScreen* s = l.s;
  // FORMAT is not taken here; store and recall (30260, 30261) are results.
  const GraphLoopKeys shared = {s, s, refresh, nullptr, false, false};
  int result = kGoOn;
  switch (graph_loop_shared_key(shared, key, &result)) {
    case GraphLoopKey::kResult:
      return result;
    case GraphLoopKey::kGoOn:
      return kGoOn;
    case GraphLoopKey::kNotShared:
      break;
  }
  switch (key) {
    case KEY_EXE:
      if (!two_graphs(l)) {
        out->index1 = static_cast<uint32_t>(l.current.index), out->sub1 = static_cast<uint32_t>(l.current.sub);
        return 0;
      }
      // The first EXE of a pair fixes the first graph and moves on to the next selectable one. If
      // there is none, the failed search's result ends the loop.
      if (!l.second_phase) {
        l.first = l.current;
        out->index1 = static_cast<uint32_t>(l.first.index), out->sub1 = static_cast<uint32_t>(l.first.sub);
        l.second_phase = true;
        l.hint = 2;
        const int r = find_selectable(l, &l.current, KEY_DOWN, true);
        return r == 0 ? kGoOn : r;
      }
      // The two graphs must differ: EXE on the one already taken is ignored until UP or DOWN moves
      // away.
      if (l.current == l.first) return kGoOn;
      out->index2 = static_cast<uint32_t>(l.current.index), out->sub2 = static_cast<uint32_t>(l.current.sub);
      return 0;
    case KEY_UP:
    case KEY_DOWN: {
      const int r = find_selectable(l, &l.current, key, true);
      // GLOOP_NOTHING here means the search went all the way round, so the same graph stays
      // selected; only an evaluation error leaves the loop.
      return r == GLOOP_EXIT ? GLOOP_EXIT : kGoOn;
    }
    case KEY_EXIT:
      return GLOOP_EXIT;
    case KEY_AC:
      return KEY_AC_BREAK;
    case KEY_QUIT:
      return GLOOP_QUIT;
    case KEY_GRAPH_TABLE:
      return GLOOP_ERROR;
    case KEY_EXAM_LOCKED:
      popup_stack_guard(0);
      return kGoOn;
    case KEY_LISTMEM:
    case 0:
      return kGoOn;
    default:
      if (key >= 30000 && key <= 30199) return kGoOn;
      return static_cast<int>(key);
  }
}

int run(Selection& l, GscrSelection* out, uint32_t start_key) {
  GraphScreen* s = l.s;
  graph_refresh_screen(s);
  if (gscr_first_eligible(s, l.masks, &l.current.index, &l.current.sub)) return GLOOP_NOTHING;
  // From the first eligible graph, UP wraps to the last one. The search that follows still runs
  // downwards, and tries this graph before stepping.
  if (start_key == KEY_UP) gscr_step_graph(s, &l.current.index, &l.current.sub, KEY_UP, l.masks);
  if (const int r = find_selectable(l, &l.current, KEY_DOWN, false)) return r;
  // The result is filled in before any key is read, so the early return below already has its
  // answer.
  out->index1 = static_cast<uint32_t>(l.current.index), out->sub1 = static_cast<uint32_t>(l.current.sub);
  Graph last = l.current;
  if (two_graphs(l)) {
    Graph second = l.current;
    if (const int r = find_selectable(l, &second, KEY_DOWN, true)) return r;
    out->index2 = static_cast<uint32_t>(second.index), out->sub2 = static_cast<uint32_t>(second.sub);
    last = second;
  }
  // A single selectable graph (or pair) is the answer without asking.
  Graph next = last;
  // Looks for one more choice beyond the answer so far. With graphs A and B for a pair, the search
  // after B comes to A and the pair is returned; with a third graph C it stops at C and the loop
  // asks.
  if (find_selectable(l, &next, KEY_DOWN, true) != 0 || next == l.current) return 0;
  if (g_gscr_redraw_request == 1) {
    // Cleared before the redraw, so a redraw that fails is not tried again by the next selection.
    g_gscr_redraw_request = 0;
    if (const int r = gscr_redraw_graphs_plain(s)) {
      gscr_report_error(r);
      return GLOOP_NOTHING;
    }
  }
  l.hint =
      (l.command == KEY_GSOLVE_INTSECT || l.command == KEY_INTEGRAL_INTSECT || l.command == KEY_INTEGRAL_MIXED) ? 1 : 0;
  for (;;) {
    int flag = 0;
    if (gscr_hint_allowed(l.command, &flag, 0, s)) gscr_show_hint(l.hint, l.command);
    build_highlight(l);
    gscr_draw_layer(g_highlight, s->flags);
    show_decorations(l);
    const uint32_t key = read_key(l);
    graph_refresh_screen(s);
    // The handles are reloaded before handle runs, because its searches evaluate the expressions
    // and do not reload them.
    gscr_refresh_func_flags(s);
    if (gscr_shift_menu_on_top()) return GLOOP_NOTHING;
    const int r = handle(l, key, out);
    // kGoOn is 1, so 0 leaves the loop as a finished selection.
    if (r != kGoOn) return r;
  }
}
}  // namespace

uint8_t gscr_graph_colour(const GraphFuncTableEntry* e, int sub) {
  if (!(e->type & 0xA000)) return e->colour;
  // The added 5 keeps the index from going negative when number is 0. For number 1, element 1
  // gives index 0 and colour 1, element 2 gives index 1 and colour 4, and element 6 is back at
  // colour 1.
  return kListCycle[((sub - 1) % 5 - 1 + e->number + 5) % 5];
}

uint8_t gscr_highlight_colour(const GraphFuncTableEntry* e, int sub) {
  return xor_highlight(gscr_graph_colour(e, sub));
}

int gscr_select_graph(GraphScreen* s, GscrSelection* out, uint32_t command, int32_t mask_command, uint32_t start_key) {
  GraphFuncTableEntry* t = graph_func_table(s);
  if (!t) return GLOOP_NOTHING;
  // Styles 5 and 8 blink badly: drawn as 2 for the selection.
  uint8_t styles[kGraphTableSlots] = {};
  // The saved styles also mark where the table ends: the first 0 stops the restoring loop. That
  // loop runs after every result of run, so run must not be left by another way.
  for (int k = 0; k < kGraphTableMax && t[k].style; ++k) {
    styles[k] = t[k].style;
    if (t[k].style == 5 || t[k].style == 8) t[k].style = 2;
  }
  *out = {};
  Selection l = {};
  l.s = s;
  l.command = command;
  l.masks = mask_command < 0 ? 0 : static_cast<uint32_t>(mask_command);
  if (mask_command < 0) l.masks = 0;
  const int r = run(l, out, start_key);
  for (int k = 0; k < kGraphTableMax && styles[k]; ++k) t[k].style = styles[k];
  return r;
}
