// Geometry document items as main memory may bring them: any bytes as an
// item of "@GEOM", read as a name generator record followed by two object
// lists (the first attaching relations). Every object read is then used as
// the document uses objects (constraints, texts, hit tests, extents), the
// lists are written back in two passes and that item read again: the
// reader must stay inside the item, never follow references out of order
// or nest without bound, and what it accepted must write and read back to
// the same number of objects.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/name_generators.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/model/objects/gobject_factory.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
// Reads generator and two lists; returns the objects of the first list.
int32_t read_document(const char* name, gob_list& all, gob_list& shown, GeometryNameGenerator& names,
                      std::vector<CPSequenceableObject*>& made) {
  CPReadMainMemFile reader(name);
  reader.factory().add(new (std::nothrow) gobject_factory);
  names.read(reader);
  all.read(reader, true);
  shown.read(reader, false);
  for (int32_t i = 1; i < reader.object_table_size(); ++i)
    if (reader.object_at(i)) made.push_back(reader.object_at(i));
  return reader.error();
}

void use(gob_list& list) {
  GeoDrawContext view{};
  NumRect pick;
  geo_rect_clear(&pick);
  char text[kGeoNameTextSize];
  for (gobject* o = list.first(); o; o = list.next()) {
    o->count_constraints();
    o->name_text(text);
    o->snap_text(text);
    o->hit_test(pick);
    o->bounding_rect(&pick, view);
    o->save_for_undo();
    o->swap_saved_state();
  }
  list.undo_swap();
  list.commit();
}

int32_t count(gob_list& list) {
  int32_t n = 0;
  for (gobject* o = list.first(); o; o = list.next()) ++n;
  return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool formatted = (mm_format(), mm_create_folder(kGeoDocumentFolder, nullptr), true);
  (void)formatted;
  fuzz_put_geo_item("FUZZ", data, size);
  std::vector<CPSequenceableObject*> made;
  {
    gob_list all, shown;
    GeometryNameGenerator names;
    const int32_t error = read_document("FUZZ", all, shown, names, made);
    use(all);
    const int32_t objects = count(all);
    // Written back and read again: the same number of objects.
    {
      CPWriteMainMemFile file("BACK");
      for (int pass = 0; pass < 2; ++pass) {
        names.write(file);
        all.write(file);
        shown.write(file);
        if (pass == 0) file.begin_write_pass();
      }
    }
    if (error == 0) {
      gob_list again, again_shown;
      GeometryNameGenerator again_names;
      std::vector<CPSequenceableObject*> again_made;
      if (read_document("BACK", again, again_shown, again_names, again_made) != 0 || count(again) != objects)
        std::abort();
      for (CPSequenceableObject* o : again_made) delete o;
    }
  }
  for (CPSequenceableObject* o : made) delete o;
  return 0;
}
