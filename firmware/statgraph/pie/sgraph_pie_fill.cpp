#include "firmware/statgraph/pie/sgraph_pie_fill.h"

#include <cstdlib>
#include <utility>

#include "firmware/statgraph/services/sgraph_plot_services.h"
#include "host/core/heap.h"

namespace {
constexpr int kWhite = 7;
constexpr int32_t kNone = -1;

// One edge, in the firmware heap; rows top..bottom - 1 are its own. x moves
// by quotient each row and by one more step whenever the remainder adds up
// to a whole row.
struct PieEdge {
  int32_t top, bottom, x, quotient, remainder, dy, error, step, next;
};
static_assert(sizeof(PieEdge) == 36);

PieEdge* at(int32_t handle) { return handle == kNone ? nullptr : static_cast<PieEdge*>(host_heap_block_at(handle)); }

void free_list(int32_t head) {
  while (PieEdge* e = at(head)) {
    head = e->next;
    host_heap_free(e);
  }
}

// Inserts by (top, x) into the list whose head is *head.
void insert(int32_t* head, int32_t handle, bool by_row) {
  PieEdge* e = at(handle);
  int32_t* link = head;
  while (PieEdge* o = at(*link)) {
    if (by_row ? (o->top > e->top || (o->top == e->top && o->x > e->x)) : o->x > e->x) break;
    link = &o->next;
  }
  e->next = *link;
  *link = handle;
}

// The edge table of the polygon: kNone and 0 when a record was refused.
int build(const std::vector<PiePoint>& polygon, int32_t* table) {
  *table = kNone;
  for (size_t k = 0; k + 1 < polygon.size(); ++k) {
    PiePoint a = polygon[k], b = polygon[k + 1];
    if (a.row == b.row) continue;
    if (a.row > b.row) std::swap(a, b);
    auto* e = static_cast<PieEdge*>(host_heap_alloc(sizeof(PieEdge)));
    if (!e) {
      free_list(*table);
      *table = kNone;
      return 0;
    }
    const int32_t dx = b.column - a.column, dy = b.row - a.row;
    *e = {a.row, b.row, a.column, dx / dy, std::abs(dx % dy), dy, 0, dx < 0 ? -1 : 1, kNone};
    insert(table, host_heap_slot_of(e), true);
  }
  return 1;
}
}  // namespace

void sgraph_pie_span(int32_t left, int32_t right, int32_t row, int colour, int paint, GraphScreen* screen) {
  if (left > right) std::swap(left, right);
  if (paint != kPiePaintLighter) {
    sgraph_draw_line(screen, left, row, right, row, colour);
    return;
  }
  for (int32_t c = left; c <= right; ++c) sgraph_draw_dot(screen, c, row, ((c ^ row) & 1) == 0 ? colour : kWhite);
}

int sgraph_pie_fill(const std::vector<PiePoint>& polygon, int colour, int paint, GraphScreen* screen) {
  int32_t table = kNone, active = kNone;
  if (!build(polygon, &table)) return 0;
  for (int32_t row = at(table) ? at(table)->top : 0; at(table) || at(active); ++row) {
    while (PieEdge* e = at(table)) {
      if (e->top != row) break;
      const int32_t handle = table;
      table = e->next;
      insert(&active, handle, false);
    }
    // Edges that end on this row leave before it is drawn.
    for (int32_t* link = &active; PieEdge* e = at(*link);) {
      if (e->bottom > row) {
        link = &e->next;
        continue;
      }
      *link = e->next;
      host_heap_free(e);
    }
    for (PieEdge* e = at(active); e && at(e->next); e = at(at(e->next)->next))
      sgraph_pie_span(e->x, at(e->next)->x, row, colour, paint, screen);
    // Step every edge to the next row and sort the list again by column.
    int32_t stepped = kNone;
    while (PieEdge* e = at(active)) {
      const int32_t handle = active;
      active = e->next;
      e->x += e->quotient;
      e->error += e->remainder;
      if (e->error >= e->dy) e->error -= e->dy, e->x += e->step;
      insert(&stepped, handle, false);
    }
    active = stepped;
  }
  return 1;
}
