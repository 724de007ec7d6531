// The pixel path cache as `orvantis-probe geo` calls: `C=pixcache_new`
// keeps an empty cache; segments go in with pixcache_add_segment (or a
// curve drawn with the cache); pixcache_dump prints its strokes.
#include <memory>
#include <string>
#include <vector>

#include "firmware/geometry/numerics/graph/pixel_path_cache.h"
#include "tools/orvantis-probe/geo_calls.h"
#include "tools/orvantis-probe/geo_probe_context.h"
#include "tools/orvantis-probe/geo_probe_objects.h"

// Lets probe calls build, fill, inspect and replay a pixel path cache that is kept between calls
// as a named object. `pixcache_new` creates the object, and every other call starts by turning its
// `@C` argument back into a pointer to that same cache, so the effect of one call is seen by the
// next. The reading position is part of this shared state: listing the segments moves it. The
// pointer handed out points into the kept object and must not be freed by the caller.
bool geo_probe_cache_arg(GeoArgs& a, PixelPathCache*& out) {
  GeoProbeObject* o;
  if (!a.object(o)) return false;
  auto* c = dynamic_cast<GeoProbeCache*>(o);
  if (!c) return false;
  out = &c->cache;
  return true;
}

namespace {

bool cache_new(GeoArgs& a) {
  if (!a.end()) return false;
  // The cache is handed over as a shared_ptr, so it can outlive this call and be found again under
  // its name.
  a.result_object(std::make_shared<GeoProbeCache>(), "cache");
  return true;
}

bool add_segment(GeoArgs& a) {
  PixelPathCache* c;
  std::vector<int32_t> s;
  if (!geo_probe_cache_arg(a, c) || !geo_probe_ints(a, 4, s) || !a.end()) return false;
  pixcache_add_segment(c, {s[0], s[1]}, {s[2], s[3]});
  a.result_plain("added");
  return true;
}

// Strokes of points `(x,y)` joined by `|`; then how many points and
// blocks the cache holds and each block's capacity.
bool dump(GeoArgs& a) {
  PixelPathCache* c;
  if (!geo_probe_cache_arg(a, c) || !a.end()) return false;
  std::string strokes, capacities;
  int32_t points = 0;
  for (int32_t b = 0; b < c->blocks.size(); ++b) {
    const auto* block = static_cast<const PixelPathBlock*>(c->blocks.at(b));
    capacities += (b ? "," : "") + std::to_string(block->capacity);
    // `last` is the index of the last used entry, not a count, hence `<=`; a `last` of -1 makes
    // the loop skip the block.
    for (int32_t k = 0; k <= block->last; ++k) {
      const uint32_t e = block->entries[k];
      const GeoPixel p = pixcache_unpack(e);
      // `points` runs on across blocks, so the first point printed never gets a leading bar, and a
      // stroke continuing into the next block is not split. Two strokes come out as
      // `(1,2)(3,4)|(9,9)(8,9)`.
      if ((e & kPixcacheStrokeStart) && points) strokes += "|";
      strokes += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
      ++points;
    }
  }
  // A lone `-` stands for an empty cache, so the result is never blank.
  a.result_plain(strokes.empty() ? "-" : strokes);
  a.out_int("points", points);
  a.out_int("blocks", c->blocks.size());
  a.out_text("capacities", capacities.empty() ? "-" : capacities);
  return true;
}

// The segments a replay draws, as x1,y1,x2,y2 joined by `;`.
bool segments(GeoArgs& a) {
  PixelPathCache* c;
  if (!geo_probe_cache_arg(a, c) || !a.end()) return false;
  // pixcache_next_segment continues from the position stored in the cache, so it is set back to
  // the start first; otherwise a second listing could begin where the last one stopped.
  c->read_block = c->read_pos = 0;
  std::string out;
  int32_t s[4], n = 0;
  while (pixcache_next_segment(c, s)) {
    out += (n++ ? ";" : "") + std::to_string(s[0]) + "," + std::to_string(s[1]) + "," + std::to_string(s[2]) + "," +
           std::to_string(s[3]);
  }
  a.result_plain(out.empty() ? "-" : out);
  a.out_int("count", n);
  return true;
}

bool draw(GeoArgs& a) {
  PixelPathCache* c;
  int32_t colour;
  if (!geo_probe_cache_arg(a, c) || !geo_probe_ctx_arg(a) || !a.integer(colour) || !a.end()) return false;
  pixcache_draw(c, geo_probe_context(), colour);
  a.result_plain("drawn");
  return true;
}

using CacheOp = void (*)(PixelPathCache*);
// Common body of the calls that take only a cache and return nothing; the operation is passed in
// as a plain function pointer.
bool run(GeoArgs& a, CacheOp op) {
  PixelPathCache* c;
  if (!geo_probe_cache_arg(a, c) || !a.end()) return false;
  op(c);
  a.result_plain("done");
  return true;
}
bool rewind(GeoArgs& a) { return run(a, pixcache_rewind); }
bool trim(GeoArgs& a) { return run(a, pixcache_trim); }
bool clear(GeoArgs& a) { return run(a, pixcache_clear); }

// The only call here without `@C`, since it makes the cache the others need.
GeoCallRegister r_new("pixcache_new", cache_new, "(keep it: C=pixcache_new)");
GeoCallRegister r_add("pixcache_add_segment", add_segment, "@C X1,Y1,X2,Y2");
GeoCallRegister r_dump("pixcache_dump", dump, "@C (prints points= blocks= capacities=)");
GeoCallRegister r_segments("pixcache_segments", segments, "@C (prints count=)");
GeoCallRegister r_draw("pixcache_draw", draw, "@C ctx COLOUR");
GeoCallRegister r_rewind("pixcache_rewind", rewind, "@C");
GeoCallRegister r_trim("pixcache_trim", trim, "@C");
GeoCallRegister r_clear("pixcache_clear", clear, "@C");

}  // namespace
