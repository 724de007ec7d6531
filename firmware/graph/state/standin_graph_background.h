#pragma once
// STAND-IN for the graph picture state until the background pictures land:
// only the two fields that the state clean-up changes.
#include <cstdint>

struct GraphBackgroundStandin {
  uint8_t loaded;  // 1 once the background picture has been read
  uint8_t fade;    // fade percent
};
extern GraphBackgroundStandin g_graph_background;
