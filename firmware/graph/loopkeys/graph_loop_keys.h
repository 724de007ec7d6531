#pragma once
// The keys the graph screen's cursor, trace and selection loops share:
// FORMAT, V-WIN, SET UP, PASTE, the picture memory keys and the picture
// file commands. Each loop hands them here with what differs for it.
#include <cstdint>

struct GraphScreen;

// How one loop takes the shared keys.
struct GraphLoopKeys {
  GraphScreen* screen;
  void* loop;                     // handed to the actions below
  void (*redraw)(void* loop);     // after a command that changed nothing; null: none
  void (*format)(void* loop);     // FORMAT's action; null: FORMAT is not taken here
  bool store_recall;              // 30260/30261 (store, recall) taken here; else the loop's own
  bool vwin_change_clears_items;  // a changed view window also clears the screen's state items
};

enum class GraphLoopKey {
  kNotShared,  // not one of the shared keys: the loop's own
  kGoOn,       // handled; the loop goes on
  kResult,     // the loop ends with *result
};

// A shared key: GLOOP_CHANGED after a setting screen changed something,
// GLOOP_PASTE for PASTE on the graph application's full screen, or under
// the picture plot V-WIN and SET UP themselves as results.
GraphLoopKey graph_loop_shared_key(const GraphLoopKeys& keys, uint32_t key, int* result);
