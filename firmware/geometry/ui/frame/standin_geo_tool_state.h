#pragma once
// Stand-in for the tool state and the repaint switch of the Geometry
// workspace (the menus and handlers' change, branch wt-gu1b) until it
// lands; that change deletes this file and switches the frame to its own.
#include <cstdint>

struct GeoToolState {
  int16_t x = -1, y = -1;  // anchor pixel, -1 when none
  int16_t second[2] = {-1, -1};
  int16_t third[2] = {-1, -1};
  uint16_t mode = 0;
  uint16_t sub_mode_a = 0;
  uint16_t sub_mode_b = 0;
  uint16_t flag = 0;
};

// The current tool.
extern GeoToolState geo_tool;
// Nonzero when a redraw shall also ask the host to repaint the whole screen.
extern uint32_t geo_host_repaint;
