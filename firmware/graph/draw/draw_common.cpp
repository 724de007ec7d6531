// The point records of a run and the set-up of one graph's drawing.
#include <cstring>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/draw/draw_internal.h"
#include "firmware/graph/items/graph_item.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "registry/error_codes.h"

// The old block is released first, so the screen owns one block at a time and its handle is 0 if
// the allocation fails. There is one record more than graphs and at least two: 3 graphs take 4
// records.
int graph_point_records_take(GraphScreen* screen, int graphs) {
  graph_point_records_release(screen);
  const uint32_t size = static_cast<uint32_t>(graphs < 1 ? 2 : graphs + 1) * sizeof(GraphPointRec);
  void* p = host_heap_alloc(size);
  if (!p) return ERR_MEMORY;
  std::memset(p, 0, size);
  screen->point_records = hnd_from_ptr(p);
  return 0;
}

void graph_point_records_release(GraphScreen* screen) {
  if (void* p = graph_point_records(screen)) host_heap_free(p);
  // Clearing the handle makes a second release harmless, since the lookup then gives null.
  screen->point_records = 0;
}

GraphPointRec* graph_point_records(const GraphScreen* screen) {
  return screen->point_records ? static_cast<GraphPointRec*>(hnd_to_ptr(screen->point_records)) : nullptr;
}

bool graph_drawing_begin(GraphDrawing* d, GraphScreen* screen, int index, int graph, int colour, int* code) {
  *code = 0;
  GraphFuncTableEntry* table = graph_func_table(screen);
  GraphPointRec* rec = graph_point_records(screen);
  // On this path *d is not filled in, so the caller must leave by the false result.
  if (!table || !rec || index < 0 || index >= kGraphTableMax) {
    *code = ERR_MEMORY;
    return false;
  }
  *d = GraphDrawing{screen, &table[index],
                    index,  graph,
                    colour, graph_screen_layer(screen),
                    rec,    false,
                    false,  &table[index].points,
                    0,      kGraphRecPrevious,
                    {},     {}};
  // Graph 1 empties the list of the last run. A later graph only marks a break, and only if points
  // are stored, so a graph that records no point adds no empty piece.
  d->recording = graph_records_points(d->entry, screen);
  if (d->recording) {
    if (graph <= 1)
      d->entry->points = GraphPointList{};
    else if (d->entry->points.count > 0)
      d->broken = true;
  }
  return true;
}

// A pending break is stored before the point, and the mark is cleared only once that has
// succeeded. An empty list needs no break because its first point starts a piece anyway. A nonzero
// capacity selects the share functions, which get that limit.
int graph_drawing_record(GraphDrawing* d, int32_t column, int32_t row) {
  if (!d->recording) return 0;
  const uint8_t colour = static_cast<uint8_t>(d->colour);
  if (d->capacity) {
    if (d->broken && d->list->count > 0)
      if (const int e = graph_points_break_share(d->list, d->capacity)) return e;
    d->broken = false;
    return graph_points_append_share(d->list, d->capacity, column, row, colour, 0);
  }
  if (d->broken && d->list->count > 0)
    if (const int e = graph_points_break(d->list)) return e;
  d->broken = false;
  return graph_points_append(d->list, column, row, colour, 0);
}

// The record also goes into the slot, where its nonzero flags keep the next point from being
// joined across the gap.
void graph_drawing_undefined(GraphDrawing* d) {
  constexpr auto kBoth = static_cast<int16_t>(PLOT_X_UNDEFINED | PLOT_Y_UNDEFINED);
  const GraphPointRec cur{0, 0, kBoth, 0, kBoth};
  d->rec[kGraphRecCurrent] = cur;
  graph_drawing_break(d);
  d->rec[d->slot] = cur;
}

// Dots need an inequality count of 0, so once an inequality has been counted the later entries are
// drawn with lines.
bool graph_drawing_plots(const GraphDrawing* d) {
  return (d->screen->arrangement & 0x40) && d->screen->inequality_count == 0 &&
         d->entry->expression != kGraphEmptyExpression;
}
