#pragma once
// The picture keys the graph screens and the statistics graph screens map
// alike onto the picture commands: the picture memories (store 30260 and
// 31085, recall 30261) and the picture files (31083 and 31084 open one as
// the background, 31086 saves the screen as one). Each screen names the
// groups it takes; what it does after the command stays its own.
#include <cstdint>

struct GraphScreen;

// Groups of picture keys, to be combined.
enum GraphPictKeys : unsigned {
  GPICT_KEYS_STORE_RECALL = 1,  // 30260 store, 30261 recall
  GPICT_KEYS_MEMORY = 2,        // 31085 store
  GPICT_KEYS_FILES = 4,         // 31083, 31084, 31086
  GPICT_KEYS_ALL = GPICT_KEYS_STORE_RECALL | GPICT_KEYS_MEMORY | GPICT_KEYS_FILES,
};

// The command of `key` when its group is among `taken`: true once it has
// run (its failure shown in the error box); false for any other key.
bool graph_picture_key(GraphScreen* screen, uint32_t key, unsigned taken);
