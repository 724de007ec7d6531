#pragma once
// Objects of the Geometry numerics that `orvantis-probe geo` keeps under a
// name and passes between calls as `@NAME`.
#include <memory>

#include "firmware/geometry/numerics/graph/pixel_path_cache.h"
#include "tools/orvantis-probe/geo_calls.h"

// A pixel path cache kept by `C=pixcache_new`.
struct GeoProbeCache : GeoProbeObject {
  PixelPathCache cache;
};

// Takes `@C`, a kept cache; false for anything else.
bool geo_probe_cache_arg(GeoArgs& a, PixelPathCache*& out);

class GeoGraph;
class gobject;

// A graph kept by `G=test_graph`, `simple_graph`, `data_plot`,
// `geometry_view` and the like; owned.
struct GeoProbeGraph : GeoProbeObject {
  explicit GeoProbeGraph(GeoGraph* g) : graph(g) {}
  ~GeoProbeGraph() override;
  GeoGraph* graph;
};

// A document object kept by `O=gfunction`, `gpointplot`, `archive_read`;
// owned.
struct GeoProbeGobject : GeoProbeObject {
  explicit GeoProbeGobject(gobject* o) : object(o) {}
  ~GeoProbeGobject() override;
  gobject* object;
};

// Takes `@G`, a kept graph (a view too); false for anything else.
bool geo_probe_graph_arg(GeoArgs& a, GeoGraph*& out);
// Keeps the graph as the call's result (`graph`); false for null.
bool geo_probe_keep_graph(GeoArgs& a, GeoGraph* g);
// Takes `@O`, a kept document object.
bool geo_probe_gobject_arg(GeoArgs& a, gobject*& out);
// The same, sharing the kept object (a view keeps what it draws).
bool geo_probe_gobject_shared(GeoArgs& a, gobject*& out, std::shared_ptr<GeoProbeObject>& keep);
