// Collecting the graphs of a pass, their shares of the point pool and the
// lists made of the shares afterwards.
#include "firmware/graph/simul/simul_graphs.h"

#include "firmware/graph/eval/graph_points.h"
#include "firmware/graph/eval/graph_state.h"
#include "firmware/graph/items/graph_item.h"
#include "registry/error_codes.h"

namespace {
// The kinds as the sequential drawing tells them apart.
SimulKind kind_of(const GraphFuncTableEntry& e, bool* drawn) {
  *drawn = true;
  // The order of the tests decides when several bits are set: a type with 0x900 counts as a plot,
  // not as Y-based.
  if (e.type & 0x800) return SimulKind::plot;
  if (e.type & 0x100) return SimulKind::y;
  if (e.type & 0x400) return SimulKind::param;
  if (e.type & 0x200) return SimulKind::x;
  *drawn = false;
  // A filler kind. simul_collect also tests drawn, so such an entry does not slip into the Y pass.
  return SimulKind::y;
}

bool list_valued(const GraphFuncTableEntry& e) { return graph_entry_graphs(e) > 1; }
}  // namespace

int simul_collect(GraphScreen* s, SimulKind kind, std::vector<SimulGraph>* graphs) {
  graphs->clear();
  GraphFuncTableEntry* table = graph_func_table(s);
  if (!table) return 0;
  // The first entry with style 0 ends the table, even if later slots are filled.
  for (int k = 0; k < kGraphTableMax && table[k].style != 0; ++k) {
    bool drawn = false;
    if (kind_of(table[k], &drawn) != kind || !drawn) continue;
    const int count = kind == SimulKind::plot ? 1 : graph_entry_graphs(table[k]);
    // A list-valued entry adds its graphs one after another; simul_join_pieces relies on them
    // staying neighbours.
    for (int g = 1; g <= count; ++g) {
      SimulGraph sg{};
      int code = 0;
      if (!graph_drawing_begin(&sg.st.d, s, k, g, graph_entry_colour(table[k], g), &code)) return code;
      sg.st.d.broken = false;
      sg.st.d.slot = static_cast<int>(graphs->size()) + 1;
      graphs->push_back(sg);
    }
  }
  return 0;
}

uint32_t simul_free_records() {
  // Testing the fill first keeps the unsigned subtraction below from wrapping. The division rounds
  // down, so a partial record is not counted.
  if (!graph_work_block() || g_graph_state.fill > kGraphWorkBlockSize) return 0;
  return (kGraphWorkBlockSize - g_graph_state.fill) / kGraphPointRecord;
}

int simul_share(std::vector<SimulGraph>* graphs, uint32_t records) {
  // The list pointers are set once the vector no longer moves.
  for (SimulGraph& g : *graphs) {
    g.st.d.list = &g.piece;
    // The capacity leaves out the extra record reserved below for a list-valued entry, which stays
    // free for the join.
    g.st.d.capacity = records;
    g.piece = GraphPointList{};
    if (!g.st.d.recording) continue;
    // An early return leaves later graphs with the empty piece from simul_collect, so the join can
    // still run.
    if (records == 0) return ERR_MEMORY;
    const uint32_t room = records + (list_valued(*g.st.d.entry) ? 1 : 0);
    if (const int e = graph_points_reserve(&g.piece, room)) return e;
  }
  return 0;
}

void simul_join_pieces(std::vector<SimulGraph>* graphs) {
  std::vector<GraphPointList> pieces;
  for (size_t k = 0; k < graphs->size();) {
    GraphDrawing& d = (*graphs)[k].st.d;
    pieces.clear();
    size_t j = k;
    // A run of graphs with the same entry pointer forms one list, and the run's first graph tells
    // whether the entry records.
    for (; j < graphs->size() && (*graphs)[j].st.d.entry == d.entry; ++j) pieces.push_back((*graphs)[j].piece);
    if (d.recording) graph_points_join(&d.entry->points, pieces.data(), static_cast<int>(pieces.size()));
    k = j;
  }
}
