// The program graph list: "COMGRAPH" (ring start and count) and the ring of
// 30 "COM" items that the graph commands of calculation lines fill.
#include <cstdio>
#include <string>

#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/items/graph_item.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/storage/vars/vars.h"

namespace {
// Start (1..30) and count (0..30) of the list; false when it is missing or
// holds values no list can have.
bool list_head(int* start, int* count) {
  uint32_t size = 0;
  const uint8_t* item = gitem_data(kGraphWorkFolder, "COMGRAPH", 0, &size);
  if (!item || size < 2 || item[0] < 1 || item[0] > kGscrProgramGraphs || item[1] > kGscrProgramGraphs) return false;
  *start = item[0];
  *count = item[1];
  return true;
}
int wrap(int i) { return i > kGscrProgramGraphs ? i - kGscrProgramGraphs : i; }

// The item of program graph k with at least its 4-byte header, or null.
const uint8_t* graph_item(int k, uint32_t* size) {
  char name[12];
  if (gscr_comgraph_item_name(k, name) != 0) return nullptr;
  return gfunc_item(kGraphWorkFolder, name, size);
}
}  // namespace

int gscr_comgraph_count() {
  int start = 0, count = 0;
  return list_head(&start, &count) ? count : 0;
}

int gscr_comgraph_item_name(int k, char* out, bool direct) {
  int s = 0, c = 0;
  if (!list_head(&s, &c) || k > c || k < 0) return 1;
  int i;
  if (direct && k >= 1)
    i = wrap(k);
  else if (k <= 1)
    i = wrap(s + c - 1);
  else if (c < kGscrProgramGraphs)
    i = k - 1;
  else
    i = wrap(s + k - 2);
  // i lies in 0..29 (wrap and the count keep it there).
  std::snprintf(out, 9, "COM%u", static_cast<unsigned>(i) % 100u);
  return 0;
}

uint16_t gscr_comgraph_type(int k) {
  uint32_t size = 0;
  const uint8_t* item = graph_item(k, &size);
  return item ? static_cast<uint16_t>(item[0] | item[1] << 8) : 0;
}

uint8_t gscr_comgraph_style(int k) {
  uint32_t size = 0;
  const uint8_t* item = graph_item(k, &size);
  return item ? item[3] : 0;
}

int gscr_comgraph_text_ptr(int k, const uint8_t** out) {
  char name[12];
  // Only a text that ends inside its item is handed out, read as the list
  // reads it.
  *out = gscr_comgraph_item_name(k, name) == 0 ? gfunc_sealed_text(kVarKindWork, name) : nullptr;
  return *out ? 0 : -1;
}

uint8_t* gscr_comgraph_read_text(int k, uint8_t* buffer) {
  char name[12];
  buffer[0] = 0;
  return gscr_comgraph_item_name(k, name) == 0 ? gfunc_copy_text(kGraphWorkFolder, name, buffer) : buffer;
}

void gscr_comgraph_clear() {
  gitem_delete(kGraphWorkFolder, "COMGRAPH");
  for (int i = 1; i <= kGscrProgramGraphs; ++i) gitem_delete(kGraphWorkFolder, ("COM" + std::to_string(i)).c_str());
  gitem_delete(kGraphWorkFolder, "GPROGCMD");
  gscr_comobcd_delete();
  gscr_tangent_delete();
}
