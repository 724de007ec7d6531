/*
 * Keeps a traced curve as packed pixel strokes and plays it back as line segments. The write
 * cursor names the last entry stored, and appending moves it through the blocks in order, so
 * blocks with entries come before empty ones. Reading has its own cursor, which rests on the end
 * of the segment just returned so that the next can start there. A rewind lets a new trace fill
 * the same blocks again.
 */
#include "firmware/geometry/numerics/graph/pixel_path_cache.h"

#include "firmware/geometry/numerics/draw/geo_draw_lines.h"

namespace {

PixelPathBlock* block_at(const PixelPathCache* cache, int32_t index) {
  return static_cast<PixelPathBlock*>(cache->blocks.at(index));
}

void free_block(PixelPathBlock* block) {
  if (!block) return;
  geo_heap_free(block->entries);
  geo_heap_free(block);
}

bool packable(const GeoPixel& p) {
  return p.x >= kPixcacheLowest && p.x <= kPixcacheHighest && p.y >= kPixcacheLowest && p.y <= kPixcacheHighest;
}

int32_t sign_extend15(uint32_t bits) {
  // The upper half of the 15-bit range holds the negative numbers: 0x7FFF gives 32767 - 32768 =
  // -1, and 0x4000 gives -16384.
  const int32_t v = static_cast<int32_t>(bits & 0x7FFF);
  return v >= 0x4000 ? v - 0x8000 : v;
}

// Moves (b, p) onto a stored entry, into the next block when p is past the
// block's last one; false when nothing is stored there.
bool settle(const PixelPathCache* cache, int32_t& b, int32_t& p) {
  while (b < cache->blocks.size()) {
    const PixelPathBlock* block = block_at(cache, b);
    if (block && p <= block->last) return true;
    // Only a block filled to its capacity leads on to the next. With capacity 256 and last at 99,
    // position 100 ends the path, even if later blocks are kept from an earlier trace.
    if (!block || block->last < block->capacity - 1) return false;  // a part-filled block ends the path
    ++b;
    p = 0;
  }
  return false;
}

}  // namespace

uint32_t pixcache_pack(int32_t x, int32_t y, bool stroke_start) {
  // The masks keep a negative coordinate inside its own field: an x of -1 becomes 0x7FFF and does
  // not spill into y. The range is not checked here, so pixcache_add_segment tests it first.
  return (static_cast<uint32_t>(x) & 0x7FFF) | (static_cast<uint32_t>(y) & 0x7FFF) << 15 |
         (stroke_start ? kPixcacheStrokeStart : 0);
}

// The shift by 15 leaves the stroke bit just above y's field, where sign_extend15 masks it off.
GeoPixel pixcache_unpack(uint32_t entry) { return {sign_extend15(entry), sign_extend15(entry >> 15)}; }

PixelPathCache::PixelPathCache() : empty(1), write_block(-1), write_pos(-1), read_block(-1), read_pos(-1) {}

PixelPathCache::~PixelPathCache() { pixcache_destroy(this); }

int32_t pixcache_new_block(PixelPathCache* cache) {
  const int32_t n = cache->blocks.size();
  if (n >= kPixcacheMostBlocks) return -1;
  auto* block = static_cast<PixelPathBlock*>(geo_heap_alloc(sizeof(PixelPathBlock)));
  auto* entries = static_cast<uint32_t*>(geo_heap_alloc(sizeof(uint32_t) * kPixcacheBlockSize));
  // The array grows last, so a failed allocation does not leave a slot without a block.
  if (!block || !entries || !cache->blocks.set_size(n + 1)) {
    geo_heap_free(block);
    geo_heap_free(entries);
    return -1;
  }
  *block = {kPixcacheBlockSize, -1, entries};
  cache->blocks.set_at(n, block);
  return n;
}

int32_t pixcache_append(PixelPathCache* cache, const GeoPixel& point, bool stroke_start) {
  int32_t b = cache->write_block < 0 ? 0 : cache->write_block;
  int32_t p = cache->write_block < 0 ? 0 : cache->write_pos + 1;
  for (;;) {
    if (b >= cache->blocks.size() && pixcache_new_block(cache) < 0) return 0;  // the cursor stays where it was
    PixelPathBlock* block = block_at(cache, b);
    // A trimmed block is full at fewer than 256 entries, so its own capacity decides.
    if (p < block->capacity) {
      block->entries[p] = pixcache_pack(point.x, point.y, stroke_start);
      block->last = p;
      break;
    }
    ++b;
    p = 0;
  }
  cache->write_block = b;
  cache->write_pos = p;
  cache->empty = 0;
  return 1;
}

void pixcache_add_segment(PixelPathCache* cache, const GeoPixel& p, const GeoPixel& q) {
  if (!packable(p) || !packable(q)) return;
  bool continues = false;
  if (!cache->empty && cache->write_block >= 0) {
    const GeoPixel last = pixcache_unpack(block_at(cache, cache->write_block)->entries[cache->write_pos]);
    continues = last.x == p.x && last.y == p.y;
  }
  // Segments A-B and B-C are stored as A, B, C with only A marked; a segment that starts elsewhere
  // stores its first point with a new mark.
  if (!continues && !pixcache_append(cache, p, true)) return;
  pixcache_append(cache, q, false);
}

int32_t pixcache_next_segment(PixelPathCache* cache, int32_t out[4]) {
  for (;;) {
    int32_t b = cache->read_block, p = cache->read_pos;
    if (b < 0 || !settle(cache, b, p)) return 0;
    // Looks one entry ahead while b and p stay on the first end, since a segment's ends may lie in
    // different blocks.
    int32_t b2 = b, p2 = p + 1;
    if (!settle(cache, b2, p2)) {
      cache->read_block = b2;
      cache->read_pos = p2;
      return 0;
    }
    const uint32_t second = block_at(cache, b2)->entries[p2];
    cache->read_block = b2;
    cache->read_pos = p2;
    if (second & kPixcacheStrokeStart) continue;  // the first was a stroke's end or a lone point
    const GeoPixel a = pixcache_unpack(block_at(cache, b)->entries[p]);
    const GeoPixel z = pixcache_unpack(second);
    out[0] = a.x;
    out[1] = a.y;
    out[2] = z.x;
    out[3] = z.y;
    return 1;
  }
}

void pixcache_draw(PixelPathCache* cache, const GeoDrawContext& canvas, int colour) {
  cache->read_block = 0;
  cache->read_pos = 0;
  int32_t s[4];
  while (pixcache_next_segment(cache, s)) geo_draw_line_px(canvas, s[0], s[1], s[2], s[3], colour);
}

void pixcache_rewind(PixelPathCache* cache) {
  for (int32_t b = 0; b < cache->blocks.size(); ++b)
    if (PixelPathBlock* block = block_at(cache, b)) block->last = -1;
  cache->write_block = -1;
  cache->write_pos = -1;
  cache->empty = 1;
}

void pixcache_trim(PixelPathCache* cache) {
  int32_t kept = 0;
  for (int32_t b = 0; b < cache->blocks.size(); ++b) {
    PixelPathBlock* block = block_at(cache, b);
    if (!block || block->last < 0) {
      free_block(block);
      continue;
    }
    // At least 1 here, so a trim does not produce a capacity of 0.
    const int32_t used = block->last + 1;
    if (used < block->capacity) {
      if (auto* entries = static_cast<uint32_t*>(geo_heap_alloc(sizeof(uint32_t) * used))) {
        for (int32_t k = 0; k < used; ++k) entries[k] = block->entries[k];
        geo_heap_free(block->entries);
        block->entries = entries;
        block->capacity = used;
      }
    }
    // kept never passes b, so the slot written is one already read.
    cache->blocks.set_at(kept++, block);
  }
  cache->blocks.set_size(kept);
}

void pixcache_clear(PixelPathCache* cache) {
  for (int32_t b = 0; b < cache->blocks.size(); ++b) free_block(block_at(cache, b));
  cache->blocks.set_size(0);
  cache->write_block = cache->write_pos = -1;
  cache->read_block = cache->read_pos = -1;
  cache->empty = 1;
}

void pixcache_destroy(PixelPathCache* cache) { pixcache_clear(cache); }
