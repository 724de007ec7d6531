#pragma once
// The graph engine's one global state (firmware thread only): the graph
// work block that holds the background image and the plotted-point pool,
// the pool's fill offset, and the element number of the list element
// being drawn.
#include <cstdint>

struct GraphState {
  uint32_t work_block;  // firmware-heap handle, 0 none
  uint32_t fill;        // byte offset of the next free record in the work block
  uint16_t element;     // 1-based
};
extern GraphState g_graph_state;
