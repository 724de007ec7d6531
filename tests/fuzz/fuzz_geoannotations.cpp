// Geometry documents with texts, expressions, measurements and angle marks
// as main memory may bring them: any bytes loaded as the application loads
// its document, then every annotation shown and asked as the screens do
// (labels in every view mode, short labels, value texts, hits, highlights,
// undo). References that go round in circles, partners of the wrong kind
// and texts without room must neither recurse for ever nor overrun.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/ui/annotations/gexpression.h"
#include "firmware/geometry/ui/annotations/gmeasurement.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "tests/geometry/geo_doc_roundtrip.h"

namespace {
void ask(gannotation* a, GeoDrawContext view) {
  char text[kGeoEvalTextSize];
  for (uint16_t mode : {uint16_t{1}, kGeoViewExprEntry, kGeoViewPicture, kGeoViewNoEval}) {
    view.mode = mode;
    a->update_display_text(view);
    a->draw(view, mode & 1);
    a->draw_highlight(view, 0);
  }
  a->reference_label(text, kGeoRefLabelMax);
  a->hit_test(view.view);
  NumRect r;
  a->bounding_rect(&r, view);
  a->save_for_undo();
  a->swap_saved_state();
  a->swap_saved_state();
  if (gmeasurement* m = dynamic_cast<gmeasurement*>(a)) {
    m->value_text(text, kGeoMeasureTextSize);
    m->copy_text();
    m->text();
    m->set_text("T");
    m->drag(m->point(), GeoPoint{view.view.left, view.view.top});
  }
  if (gexpression* e = dynamic_cast<gexpression*>(a)) {
    e->build_eval_text(text, sizeof text, false);
    e->source_text(text, sizeof text);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool formatted = (mm_format(), true);
  (void)formatted;
  const size_t n = size < 16384 ? size : 16384;
  mm_create_folder(kGeoDocumentFolder, nullptr);
  if (n == 0 || !geo_test_put_item("FUZZ", std::vector<uint8_t>(data, data + n))) return 0;
  if (geo_doc_roundtrip::open_document("FUZZ").loaded && geo_editor->holder && geo_editor->holder->context) {
    for (gobject* o : geo_document->store.all_objects.members())
      if (gannotation* a = dynamic_cast<gannotation*>(o)) ask(a, *geo_editor->holder->context);
  }
  geo_doc_roundtrip::close_document();
  return 0;
}
