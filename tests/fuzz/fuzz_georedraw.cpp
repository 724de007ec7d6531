// A Geometry document as main memory may bring it, drawn: any bytes as item
// "FUZZ" of "@GEOM", loaded as the application loads its document, then the
// whole view repainted as every command ends (graph, axes, objects, marks),
// every object drawn selected, highlighted and with its extras, and the
// view refitted to the area of the bottom bar and repainted once more. The
// object-by-object drawing is not repeated in the refitted view: it is the
// same code at a few rows' other scale: over the corpus and some 800
// inputs grown from it the runs without it covered as many edges, and it
// cost about a ninth of an input's run. The stored window may be as narrow as
// the reader allows and the objects lie anywhere, so pixel positions
// saturate: no pixel sum may overflow and nothing may be written outside
// the screen.
#include <cstddef>
#include <cstdint>

#include "firmware/geometry/model/editor/geo_redraw.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/ui/view/view_window.h"
#include "host/core/calc_ram.h"
#include "tests/geometry/geo_doc_roundtrip.h"

namespace {
void draw_each(GeoDrawContext& view) {
  for (gobject* o : geo_document->store.all_objects.members()) {
    o->draw(view, 0);
    o->draw_selected(view);
    o->draw_highlight(view, 0);
    o->draw_highlight(view, 1);
    o->draw_extras(view);
    NumRect r;
    o->bounding_rect(&r, view);
  }
}
}  // namespace

// An input frees some 20 KB: under the default quarantine (256 MB) every
// block of a short run would be fresh memory, first touched (a page fault,
// the allocator's fill); with 4 MB a freed block still stays poisoned for
// some 200 inputs after its own.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=4"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = calc_memory_create() && (mm_format(), true);
  if (!ready) return 0;
  const size_t n = size < 16384 ? size : 16384;
  mm_create_folder(kGeoDocumentFolder, nullptr);
  if (n == 0 || !geo_test_put_item("FUZZ", std::vector<uint8_t>(data, data + n))) return 0;
  if (geo_doc_roundtrip::open_document("FUZZ").loaded && geo_editor->holder && geo_editor->holder->context) {
    geo_redraw(geo_editor);
    draw_each(*geo_editor->holder->context);
    // The narrower area of the bottom bar refits the view.
    view_window_set_area(geo_editor->holder, CPRect{0, 0, 383, kGeoBarAreaBottom});
    geo_redraw(geo_editor);
  }
  geo_doc_roundtrip::close_document();
  return 0;
}
