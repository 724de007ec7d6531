// The Geometry screen's view as `orvantis-probe geo` calls: `V=geometry_view
// @O...` keeps a view over a list of kept objects (it takes every `@G`
// call: repaint, fit_window, geo_graph_fit_to_contents, ...), a background
// picture installed from a made-up header and pixels, and the screen's
// bottom-bar flag.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/model/view/simple_geometry_view.h"
#include "firmware/geometry/ui/frame/geo_frame.h"
#include "firmware/screen/video_memory.h"
#include "tools/orvantis-probe/geo_calls.h"
#include "tools/orvantis-probe/geo_probe_context.h"
#include "tools/orvantis-probe/geo_probe_objects.h"

namespace {

// The view, its list and what it draws; the picture's buffer.
struct ProbeView : GeoProbeGraph {
  ProbeView() : GeoProbeGraph(nullptr) {}
  ~ProbeView() override {
    delete graph;
    graph = nullptr;
  }
  gob_list list;
  std::vector<std::shared_ptr<GeoProbeObject>> drawn;
  std::vector<uint8_t> picture;
};

bool view_arg(GeoArgs& a, SimpleGeometryView*& out, ProbeView** holder = nullptr) {
  GeoProbeObject* o;
  if (!a.object(o)) return false;
  auto* v = dynamic_cast<ProbeView*>(o);
  if (!v) return false;
  out = static_cast<SimpleGeometryView*>(v->graph);
  if (holder) *holder = v;
  return true;
}

bool geometry_view(GeoArgs& a) {
  auto holder = std::make_shared<ProbeView>();
  while (!a.end()) {
    gobject* o;
    std::shared_ptr<GeoProbeObject> keep;
    if (!geo_probe_gobject_shared(a, o, keep)) return false;
    holder->drawn.push_back(keep);
    holder->list.append(o);
  }
  auto* view = new (std::nothrow) SimpleGeometryView(&holder->list);
  if (!view) return false;
  holder->graph = view;
  a.result_object(holder, "view objects=" + std::to_string(holder->list.count));
  return true;
}

std::string layout_text(const BitmapDesc& b) {
  return "x=" + std::to_string(b.x) + " y=" + std::to_string(b.y) + " srcx=" + std::to_string(b.source_x) +
         " srcy=" + std::to_string(b.source_y) + " w=" + std::to_string(b.width) + " h=" + std::to_string(b.height) +
         " format=" + std::to_string(b.format);
}

bool layout(GeoArgs& a) {
  SimpleGeometryView* v;
  int32_t w, h, rgb;
  if (!view_arg(a, v) || !a.integer(w) || !a.integer(h) || !a.integer(rgb) || !a.end()) return false;
  if (w < 0 || w > 0xFFFF || h < 0 || h > 0xFFFF) return false;
  v->picture_width = static_cast<uint16_t>(w);
  v->picture_height = static_cast<uint16_t>(h);
  geo_view_layout_backdrop(v, rgb);
  a.result_plain(layout_text(v->backdrop));
  return true;
}

// `geo_view_set_backdrop @V KIND W H SIZE RGB COLOUR`: a picture of W x H
// pixels of one RGB565 colour (4-bit pictures: palette index COLOUR) in a
// buffer of SIZE bytes; 1 when installed, then rendered once.
bool set_backdrop(GeoArgs& a) {
  SimpleGeometryView* v;
  ProbeView* holder;
  int32_t kind, w, h, size, rgb, colour;
  if (!view_arg(a, v, &holder) || !a.integer(kind) || !a.integer(w) || !a.integer(h) || !a.integer(size) ||
      !a.integer(rgb) || !a.integer(colour) || !a.end())
    return false;
  if ((kind != 1 && kind != 2) || w <= 0 || w > 2000 || h <= 0 || h > 2000 || size < 0 || size > 8000000) return false;
  const size_t need = rgb == 1 ? static_cast<size_t>(w) * h * 2 : static_cast<size_t>((w + 1) / 2) * h;
  holder->picture.assign(std::max<size_t>(need, static_cast<size_t>(size)), 0);
  for (size_t i = 0; i < need; ++i)
    holder->picture[i] = rgb == 1 ? static_cast<uint8_t>(i % 2 ? colour : colour >> 8)
                                  : static_cast<uint8_t>((colour & 15) << 4 | (colour & 15));
  uint8_t header[32] = {};
  const int first = kind == 1 ? 4 : 5;
  header[2 * first] = static_cast<uint8_t>(w >> 8);
  header[2 * first + 1] = static_cast<uint8_t>(w);
  header[2 * first + 2] = static_cast<uint8_t>(h >> 8);
  header[2 * first + 3] = static_cast<uint8_t>(h);
  const auto set = kind == 1 ? geo_view_set_backdrop_kind1 : geo_view_set_backdrop_kind2;
  const bool installed = set(v, header, holder->picture.data(), static_cast<uint32_t>(size), 0, rgb == 1 ? 1 : 0);
  if (installed) geo_view_render_backdrop(v);
  a.result_plain(installed ? "1 " + layout_text(v->backdrop) : "0");
  return true;
}

bool bar_shown(GeoArgs& a) {
  int32_t on;
  if (!a.integer(on) || !a.end()) return false;
  geo_bar_shown = static_cast<uint32_t>(on);
  a.result_int(0);
  return true;
}

// How many work-area pixels hold each RGB565 value: `HHHH:N,...` in order.
bool work_area_colours(GeoArgs& a) {
  if (!a.end()) return false;
  std::map<uint16_t, int32_t> counts;
  for (int row = kWorkTop; row < kWorkTop + kWorkHeight; ++row)
    for (int x = 0; x < kScreenWidth; ++x) ++counts[video_read(x, row)];
  std::string text;
  for (const auto& [rgb, n] : counts) {
    char item[24];
    std::snprintf(item, sizeof item, "%s%04X:%d", text.empty() ? "" : ",", rgb, n);
    text += item;
  }
  a.result_plain(text);
  return true;
}

GeoCallRegister r1("geometry_view", geometry_view, "@O... (keep it: V=geometry_view ...)");
GeoCallRegister r2("geo_view_layout_backdrop", layout, "@V W H RGB (prints x= y= srcx= srcy= w= h= format=)");
GeoCallRegister r3("geo_view_set_backdrop", set_backdrop, "@V KIND W H SIZE RGB COLOUR (1 and the layout, or 0)");
GeoCallRegister r4("geo_bar_shown", bar_shown, "0|1");
GeoCallRegister r5("work_area_colours", work_area_colours, "(prints RGB565:COUNT,...)");

}  // namespace
