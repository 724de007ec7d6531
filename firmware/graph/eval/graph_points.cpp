// The plotted-point pool behind the background image in the graph work block.
#include "firmware/graph/eval/graph_points.h"

#include <cstring>

#include "firmware/graph/eval/graph_state.h"
#include "firmware/graph/items/graph_item.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "registry/error_codes.h"

namespace {
// Keeps plotted points as packed records behind the background image in one heap block, and
// reaches them through lists of a start offset and a count. The block is taken first; points are
// then appended to one list at a time at the fill offset, or to several lists at once, each in a
// share reserved beforehand, which graph_points_join packs together. The fill offset and the
// block's handle are shared through g_graph_state, and graph_work_block resets both once the
// heap's generation has changed.
constexpr uint32_t kBreakBit = 1u << 23;

void encode(uint8_t* r, int32_t column, int32_t row, bool brk, uint8_t colour, uint8_t colour2) {
  const uint32_t word =
      (static_cast<uint32_t>(column) & 0xFFF) | (static_cast<uint32_t>(row) & 0x7FF) << 12 | (brk ? kBreakBit : 0);
  // Low byte first, as graph_point_decode reads it: column -1 and row 2 make the word 0x002FFF,
  // stored as FF 2F 00.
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
  // The second colour is not compared, so a point that differs only there counts as a repeat.
  return !p.brk && p.column == column && p.row == row && p.colour == colour;
}

// Room for one more record at the fill offset: its address, or null.
uint8_t* next_record() {
  uint8_t* block = graph_work_block();
  if (!block || g_graph_state.fill < kGraphImageSize || g_graph_state.fill + kGraphPointRecord > kGraphWorkBlockSize)
    return nullptr;
  return block + g_graph_state.fill;
}

// Breaks are never merged. A last record that is a break must not match either, because it decodes
// as column 0, row 0, colour 0 and would swallow a real point there.
bool repeats_last(const GraphPointList* list, int32_t column, int32_t row, bool brk, uint8_t colour) {
  GraphPoint last;
  return !brk && list->count > 0 && graph_points_get(list, list->count - 1, &last) && !last.brk &&
         last.column == column && last.row == row && last.colour == colour;
}

int add(GraphPointList* list, int32_t column, int32_t row, bool brk, uint8_t colour, uint8_t colour2) {
  if (repeats_last(list, column, row, brk, colour)) return 0;
  uint8_t* r = next_record();
  if (!r) return ERR_MEMORY;
  // Records go to the fill offset; the drawers fill one list at a time.
  if (list->count == 0) list->first = g_graph_state.fill;
  encode(r, column, row, brk, colour, colour2);
  // Readers find record k at first + 8 * k, so a record added to another list in between would be
  // read as part of this one.
  g_graph_state.fill += kGraphPointRecord;
  ++list->count;
  return 0;
}

// Within a reserved share: the records stay where the share lies.
int add_share(GraphPointList* list, uint32_t capacity, int32_t column, int32_t row, bool brk, uint8_t colour,
              uint8_t colour2) {
  if (repeats_last(list, column, row, brk, colour)) return 0;
  uint8_t* block = graph_work_block();
  // Computed in 64 bits so that a large count cannot wrap round and pass the size check below.
  const uint64_t at = list->first + uint64_t{list->count} * kGraphPointRecord;
  if (!block || list->count >= capacity || list->first < kGraphImageSize ||
      at + kGraphPointRecord > kGraphWorkBlockSize)
    return ERR_MEMORY;
  encode(block + at, column, row, brk, colour, colour2);
  // The fill offset stays put: graph_points_reserve has already moved it past the share.
  ++list->count;
  return 0;
}
}  // namespace

GraphState g_graph_state = {0, kGraphImageSize, 1};

namespace {
// The heap's generation when the block was taken: an application start
// frees every heap block, and the handle kept here would then name
// whatever block takes its slot next.
uint32_t g_block_generation = 0;
}  // namespace

int graph_work_block_take() {
  // A block from an earlier heap generation is dropped by this call and replaced; a current one is
  // kept together with its fill offset.
  if (graph_work_block()) return 0;
  void* p = host_heap_alloc(kGraphWorkBlockSize);
  if (!p) return ERR_MEMORY;
  g_graph_state.work_block = hnd_from_ptr(p);
  g_graph_state.fill = kGraphImageSize;
  // Has to be recorded with the handle, or the next graph_work_block would forget the new block.
  g_block_generation = host_heap_generation();
  return 0;
}

uint8_t* graph_work_block() {
  // Only forgotten, not freed: the heap has already freed it, and its handle may now name another
  // block.
  if (g_graph_state.work_block && g_block_generation != host_heap_generation()) graph_work_block_forget();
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

// The records are not erased, but the next appends overwrite them, so lists filled earlier no
// longer hold their points.
void graph_points_restart() { g_graph_state.fill = kGraphImageSize; }

int graph_points_append(GraphPointList* list, int32_t column, int32_t row, uint8_t colour, uint8_t colour2) {
  return add(list, column, row, false, colour, colour2);
}

int graph_points_break(GraphPointList* list) { return add(list, 0, 0, true, 0, 0); }

int graph_points_reserve(GraphPointList* list, uint32_t records) {
  const uint64_t end = g_graph_state.fill + uint64_t{records} * kGraphPointRecord;
  // On failure neither the list nor the fill offset changes. Right after a restart exactly 12,800
  // records fit.
  if (!graph_work_block() || g_graph_state.fill < kGraphImageSize || end > kGraphWorkBlockSize) return ERR_MEMORY;
  *list = GraphPointList{0, g_graph_state.fill};
  g_graph_state.fill = static_cast<uint32_t>(end);
  return 0;
}

int graph_points_append_share(GraphPointList* list, uint32_t capacity, int32_t column, int32_t row, uint8_t colour,
                              uint8_t colour2) {
  return add_share(list, capacity, column, row, false, colour, colour2);
}

int graph_points_break_share(GraphPointList* list, uint32_t capacity) {
  return add_share(list, capacity, 0, 0, true, 0, 0);
}

void graph_points_join(GraphPointList* into, const GraphPointList* pieces, int n) {
  uint8_t* block = graph_work_block();
  *into = GraphPointList{};
  if (!block || n < 1) return;
  // Holds even when the first piece is empty: the first nonempty one then moves down to this
  // start.
  into->first = pieces[0].first;
  for (int k = 0; k < n; ++k) {
    const GraphPointList& p = pieces[k];
    if (p.count == 0 || p.first < kGraphImageSize) continue;
    if (into->count > 0) {
      // Written before the next piece is moved, so it needs a free record in front of that piece;
      // hence shares one record longer than their lists. Two shares of 10 records holding 3 and 4
      // points become 3 points, a break at index 3 and 4 points, a count of 8.
      encode(block + into->first + into->count * kGraphPointRecord, 0, 0, true, 0, 0);
      ++into->count;
    }
    // Pieces only move toward the block's start, so a move never
    // overwrites records still to be moved.
    std::memmove(block + into->first + into->count * kGraphPointRecord, block + p.first, p.count * kGraphPointRecord);
    into->count += p.count;
  }
}

int graph_points_store(GraphPointStore* list, int32_t column, int32_t row, uint8_t colour, uint8_t colour2) {
  // Tested before the capacity, so repeating the last point succeeds even when the list is full.
  if (list->count > 0 && repeats(list->records + (list->count - 1) * kGraphPointRecord, column, row, colour)) return 0;
  if (!list->records || list->count >= list->capacity) return ERR_MEMORY;
  encode(list->records + list->count * kGraphPointRecord, column, row, false, colour, colour2);
  ++list->count;
  return 0;
}

void graph_point_decode(const uint8_t* r, GraphPoint* out) {
  const uint32_t word = r[0] | r[1] << 8 | r[2] << 16;
  // Sign-extend the 12-bit column and the 11-bit row.
  out->column = static_cast<int32_t>((word & 0xFFF) ^ 0x800) - 0x800;
  // Flipping the sign bit and subtracting it restores negatives: 0x7FF becomes 0x3FF, less 0x400
  // is -1.
  out->row = static_cast<int32_t>(((word >> 12) & 0x7FF) ^ 0x400) - 0x400;
  out->brk = word & kBreakBit;
  out->colour = r[3];
  out->colour2 = r[4];
}

bool graph_points_get(const GraphPointList* list, uint32_t k, GraphPoint* out) {
  const uint8_t* block = graph_work_block();
  // When the result is false, *out is left unwritten.
  if (!block || k >= list->count || list->first < kGraphImageSize) return false;
  const uint64_t at = list->first + uint64_t{k} * kGraphPointRecord;
  if (at + kGraphPointRecord > kGraphWorkBlockSize) return false;
  graph_point_decode(block + at, out);
  return true;
}
