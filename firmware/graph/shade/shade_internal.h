#pragma once
// Shared by the shading operations: the pen counter kept round each call,
// the inequality pen, the protected label band and the busy indicator.
#include <cstdint>

#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/layer/graph_layer.h"

// Saves graph_pen_counter, zeroes it for the shading and puts it back.
class ShadePenKeep {
 public:
  ShadePenKeep() : saved_(graph_pen_counter) { graph_pen_counter = 0; }
  ~ShadePenKeep() { graph_pen_counter = saved_; }
  ShadePenKeep(const ShadePenKeep&) = delete;
  ShadePenKeep& operator=(const ShadePenKeep&) = delete;

 private:
  uint32_t saved_;
};

// Entry `index` of the screen's table and the drawing layer; null when
// either is missing or the index lies outside the table.
GraphFuncTableEntry* graph_shade_entry(GraphScreen* screen, int index, uint8_t** layer);

// What an inequality does at its count: shade its region with a pen, erase
// the complement of its region (the intersection drawing's second and later
// graphs), or nothing.
enum class IneqAction : uint8_t { region, complement, none };
struct IneqPen {
  IneqAction action;
  int style;
};
IneqPen graph_shade_ineq_pen(const GraphScreen* screen, const GraphFuncTableEntry& entry);

// The last row of the label band at the top of the area.
constexpr int32_t kShadeBandLastRow = 17;
// The flag word for the label band: layers only while the label mode is on
// and the entry has a label, else shown on the screen.
uint32_t graph_shade_band_flags(const GraphScreen* screen, const GraphFuncTableEntry& entry);

// Notes that shading was erased (graph_shade_take_erased).
void graph_shade_note_erased();

// The busy indicator near the end of a shaded graph, unless the kernel
// asks for none.
void graph_shade_busy();
