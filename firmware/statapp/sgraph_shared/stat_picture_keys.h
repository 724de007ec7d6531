#pragma once
// The picture keys of the statistics graph screens (the statistical graph
// screen and the distribution graph): picture memories, picture files and
// the background picture, all through the graph engine's commands, which
// check every name and report a missing or damaged picture themselves.
#include <cstdint>

struct GraphScreen;

// What the key left for its screen to do.
enum StatPictureKeyResult : int {
  STAT_PICT_NOT_TAKEN = 0,  // not a picture key
  STAT_PICT_DONE = 1,       // done; the screen is refreshed as usual
  STAT_PICT_BACKGROUND = 2  // the background may have changed: redraw it
};

// 30260 and 31085 store the graph screen as a picture memory, 30261
// recalls one; 31082 adjusts the background's fade; 31083 and 31084 open a
// picture file as the background, 31086 saves the screen as one; 31087
// and 31088 (only with the current background set, after the confirmation)
// copy the background to a chosen file or store the view window into it.
int stat_graph_picture_key(GraphScreen* screen, uint32_t key);
