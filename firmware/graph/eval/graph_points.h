#pragma once
// Plotted points. The graph work block (249,856 bytes of the firmware
// heap) holds the 384 x 192 background image (147,456 bytes) first and the
// pool of 8-byte point records after it, at most 12,800 records a drawing
// run. A record: bits 0-11 column and bits 12-22 row (two's complement, so
// the wide conversions' -381..765 and -189..381 fit), bit 23 a segment
// break, byte 3 the colour, byte 4 the second colour. Results are 0, or 4
// ("Memory ERROR") when the pool or a list is full.
#include <cstdint>

#include "firmware/graph/eval/graph_func_table.h"

constexpr uint32_t kGraphWorkBlockSize = 249856;
constexpr uint32_t kGraphImageSize = 147456;
constexpr uint32_t kGraphPointRecord = 8;
constexpr uint32_t kGraphPoolRecords = (kGraphWorkBlockSize - kGraphImageSize) / kGraphPointRecord;  // 12,800

struct GraphPoint {
  int32_t column, row;
  bool brk;
  uint8_t colour, colour2;
};

// Takes a fresh graph work block from the heap when the state holds none
// (after an application start the caller takes it again): 0 or 4.
int graph_work_block_take();
// The work block, or null.
uint8_t* graph_work_block();
// Forgets the work block (the heap was emptied) or gives it back.
void graph_work_block_forget();
void graph_work_block_release();
// Puts the pool's fill offset just behind the image.
void graph_points_restart();

// Appends a point to a list in the pool unless it repeats the list's last
// record (same column, row and colour, no break).
int graph_points_append(GraphPointList* list, int32_t column, int32_t row, uint8_t colour, uint8_t colour2);
// Appends a segment break.
int graph_points_break(GraphPointList* list);
// Graphs drawn side by side fill their lists at once, so each takes a share
// of the pool first: `records` records reserved at the fill offset, the
// list emptied at the share's start (0, or 4 when the share does not fit).
// The share form of append and break writes within the first `capacity`
// records of the share (4 when it is full).
int graph_points_reserve(GraphPointList* list, uint32_t records);
int graph_points_append_share(GraphPointList* list, uint32_t capacity, int32_t column, int32_t row, uint8_t colour,
                              uint8_t colour2);
int graph_points_break_share(GraphPointList* list, uint32_t capacity);
// Moves the lists of shares reserved one after the other (each at least one
// record longer than its list) together at the first one's start, with a
// break between two nonempty pieces, into *into.
void graph_points_join(GraphPointList* into, const GraphPointList* pieces, int n);
// The same for a list of fixed capacity of its own: records is its block.
struct GraphPointStore {
  uint8_t* records;
  uint32_t capacity;
  uint32_t count;
};
int graph_points_store(GraphPointStore* list, int32_t column, int32_t row, uint8_t colour, uint8_t colour2);

// Record k of a list in the pool (false beyond its count or the pool).
bool graph_points_get(const GraphPointList* list, uint32_t k, GraphPoint* out);
void graph_point_decode(const uint8_t* record, GraphPoint* out);

// Whether the drawers record the points of an entry, and the save of every
// recording entry's list header into "GRPPNT" items after a run.
int graph_records_points(const GraphFuncTableEntry* entry, const GraphScreen* screen);
void graph_points_save(const GraphScreen* screen);
