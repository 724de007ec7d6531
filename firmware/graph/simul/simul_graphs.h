#pragma once
// The graphs of one pass of the simultaneous drawing: each keeps its
// previous point and its pen counter in a record slot of its own and its
// recorded points in a share of the point pool.
#include <cstdint>
#include <vector>

#include "firmware/graph/draw/draw_stepper.h"

enum class SimulKind : uint8_t { y, x, plot, param };

struct SimulGraph {
  GraphStepper st;       // st.d is the graph's drawing; st.how serves the stepped passes
  GraphPointList piece;  // its share of the point pool
};

// The graphs of the entries of one kind in table order, graph k in record
// slot k (from 1): 0, or 4 when the table or the records are missing.
int simul_collect(GraphScreen* screen, SimulKind kind, std::vector<SimulGraph>* graphs);
// The records of the pool that are still free.
uint32_t simul_free_records();
// Gives every recording graph a share of `records` records (one more for
// a graph of a list-valued entry, for the break that joins its pieces):
// 0, or 4 when a share does not fit.
int simul_share(std::vector<SimulGraph>* graphs, uint32_t records);
// After the pass, also after an error: every recording entry's list made
// of its graphs' pieces.
void simul_join_pieces(std::vector<SimulGraph>* graphs);

// A graph's own pen counter round each of its steps, so that its dashes
// run on from its previous step.
inline void simul_pen_in(const SimulGraph& g) {
  graph_pen_counter = static_cast<uint16_t>(g.st.d.rec[g.st.d.slot].pen);
}
inline void simul_pen_out(const SimulGraph& g) {
  g.st.d.rec[g.st.d.slot].pen = static_cast<int16_t>(graph_pen_counter);
}
