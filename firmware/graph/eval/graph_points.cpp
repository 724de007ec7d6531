// The plotted-point pool behind the background image in the graph work block.
#include "firmware/graph/eval/graph_points.h"

#include <cstring>

#include "firmware/graph/eval/graph_state.h"
#include "firmware/graph/items/graph_item.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"

namespace {
constexpr uint32_t kBreakBit = 1u << 23;

void encode(uint8_t* r, int32_t column, int32_t row, bool brk, uint8_t colour, uint8_t colour2) {
  const uint32_t word =
      (static_cast<uint32_t>(column) & 0xFFF) | (static_cast<uint32_t>(row) & 0x7FF) << 12 | (brk ? kBreakBit : 0);
  r[0] = static_cast<uint8_t>(word);
  r[1] = static_cast<uint8_t>(word >> 8);
  r[2] = static_cast<uint8_t>(word >> 16);
  r[3] = colour;
  r[4] = colour2;
  r[5] = r[6] = r[7] = 0;
}

bool repeats(const uint8_t* last, int32_t column, int32_t row, uint8_t colour) {
  GraphPoint p;
  graph_point_decode(last, &p);
  return !p.brk && p.column == column && p.row == row && p.colour == colour;
}

// Room for one more record at the fill offset: its address, or null.
uint8_t* next_record() {
  uint8_t* block = graph_work_block();
  if (!block || g_graph_state.fill < kGraphImageSize || g_graph_state.fill + kGraphPointRecord > kGraphWorkBlockSize)
    return nullptr;
  return block + g_graph_state.fill;
}

int add(GraphPointList* list, int32_t column, int32_t row, bool brk, uint8_t colour, uint8_t colour2) {
  GraphPoint last;
  if (!brk && list->count > 0 && graph_points_get(list, list->count - 1, &last) && !last.brk && last.column == column &&
      last.row == row && last.colour == colour)
    return 0;
  uint8_t* r = next_record();
  if (!r) return kGraphErrMemory;
  // Records go to the fill offset; the drawers fill one list at a time.
  if (list->count == 0) list->first = g_graph_state.fill;
  encode(r, column, row, brk, colour, colour2);
  g_graph_state.fill += kGraphPointRecord;
  ++list->count;
  return 0;
}
}  // namespace

GraphState g_graph_state = {0, kGraphImageSize, 1};

int graph_work_block_take() {
  if (graph_work_block()) return 0;
  void* p = host_heap_alloc(kGraphWorkBlockSize);
  if (!p) return kGraphErrMemory;
  g_graph_state.work_block = hnd_from_ptr(p);
  g_graph_state.fill = kGraphImageSize;
  return 0;
}

uint8_t* graph_work_block() {
  return g_graph_state.work_block ? static_cast<uint8_t*>(hnd_to_ptr(g_graph_state.work_block)) : nullptr;
}

void graph_work_block_forget() {
  g_graph_state.work_block = 0;
  g_graph_state.fill = kGraphImageSize;
}

void graph_work_block_release() {
  if (uint8_t* p = graph_work_block()) host_heap_free(p);
  graph_work_block_forget();
}

void graph_points_restart() { g_graph_state.fill = kGraphImageSize; }

int graph_points_append(GraphPointList* list, int32_t column, int32_t row, uint8_t colour, uint8_t colour2) {
  return add(list, column, row, false, colour, colour2);
}

int graph_points_break(GraphPointList* list) { return add(list, 0, 0, true, 0, 0); }

int graph_points_store(GraphPointStore* list, int32_t column, int32_t row, uint8_t colour, uint8_t colour2) {
  if (list->count > 0 && repeats(list->records + (list->count - 1) * kGraphPointRecord, column, row, colour)) return 0;
  if (!list->records || list->count >= list->capacity) return kGraphErrMemory;
  encode(list->records + list->count * kGraphPointRecord, column, row, false, colour, colour2);
  ++list->count;
  return 0;
}

void graph_point_decode(const uint8_t* r, GraphPoint* out) {
  const uint32_t word = r[0] | r[1] << 8 | r[2] << 16;
  // Sign-extend the 12-bit column and the 11-bit row.
  out->column = static_cast<int32_t>((word & 0xFFF) ^ 0x800) - 0x800;
  out->row = static_cast<int32_t>(((word >> 12) & 0x7FF) ^ 0x400) - 0x400;
  out->brk = word & kBreakBit;
  out->colour = r[3];
  out->colour2 = r[4];
}

bool graph_points_get(const GraphPointList* list, uint32_t k, GraphPoint* out) {
  const uint8_t* block = graph_work_block();
  if (!block || k >= list->count || list->first < kGraphImageSize) return false;
  const uint64_t at = list->first + uint64_t{k} * kGraphPointRecord;
  if (at + kGraphPointRecord > kGraphWorkBlockSize) return false;
  graph_point_decode(block + at, out);
  return true;
}
