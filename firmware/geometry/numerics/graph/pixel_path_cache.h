#pragma once
// The pixel segments of a graph's last trace, kept so that a repaint at an
// unchanged canvas draws them again without evaluating the curve. Points
// are packed into 32-bit entries (bits 0-14 x and 15-29 y, each a 15-bit
// two's-complement number; bit 30 starts a stroke) in at most ten blocks
// of 256, opened as needed. A rewind keeps the blocks for the next trace; a
// trim shrinks them to their use, so a trimmed block keeps its smaller
// capacity when a later trace reuses it.
#include <cstdint>

#include "firmware/geometry/model/archive/cp_array.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/memory/geo_heap.h"

constexpr int32_t kPixcacheBlockSize = 256;
constexpr int32_t kPixcacheMostBlocks = 10;
// The pixel coordinates an entry holds; a segment with an end outside them
// is not stored (the trace drew it, a replay skips it).
constexpr int32_t kPixcacheLowest = -16384;
constexpr int32_t kPixcacheHighest = 16383;
constexpr uint32_t kPixcacheStrokeStart = 1u << 30;

struct PixelPathBlock {
  int32_t capacity;
  int32_t last;  // index of the last entry, -1 when empty
  uint32_t* entries;
};

struct PixelPathCache : GeoHeapObject {
  PixelPathCache();
  ~PixelPathCache();
  PixelPathCache(const PixelPathCache&) = delete;
  PixelPathCache& operator=(const PixelPathCache&) = delete;

  uint8_t empty;
  int32_t write_block, write_pos;
  int32_t read_block, read_pos;
  CPArray blocks;  // of PixelPathBlock*, owned
};

// P then Q: P starts a stroke unless the last entry stored is the same
// pixel. Stops at the first point the cache refuses.
void pixcache_add_segment(PixelPathCache* cache, const GeoPixel& p, const GeoPixel& q);
// 1, or 0 when the ten blocks are full (the point is dropped).
int32_t pixcache_append(PixelPathCache* cache, const GeoPixel& point, bool stroke_start);
// The index of a new empty block, or -1 when ten exist or memory is short.
int32_t pixcache_new_block(PixelPathCache* cache);
// The next segment from the read cursor as x1, y1, x2, y2: 1, or 0 at the end.
int32_t pixcache_next_segment(PixelPathCache* cache, int32_t out[4]);
// Every stored segment from the start, in the colour and the canvas's width.
void pixcache_draw(PixelPathCache* cache, const GeoDrawContext& canvas, int colour);
void pixcache_rewind(PixelPathCache* cache);
// Blocks with entries shrink to them (kept as they are when memory is
// short); empty blocks are deleted.
void pixcache_trim(PixelPathCache* cache);
// Every block deleted, the cache empty.
void pixcache_clear(PixelPathCache* cache);
void pixcache_destroy(PixelPathCache* cache);

// The packing of one entry and its way back.
uint32_t pixcache_pack(int32_t x, int32_t y, bool stroke_start);
GeoPixel pixcache_unpack(uint32_t entry);
