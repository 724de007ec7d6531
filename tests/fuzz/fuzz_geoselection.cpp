// Selection records as a Geometry document brings them (a measurement
// keeps the selection it shows): any bytes as an item of "@GEOM", read as
// an object list followed by one selection record. A selection that reads
// is measured and written in every kind, written back in two passes and
// read again: the reader must refuse unknown codes and objects of the
// wrong class instead of reading on, and what it accepted must read back
// as the same class and kind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/model/objects/gobject_factory.h"
#include "firmware/geometry/numerics/kernel/geo_point.h"
#include "firmware/geometry/ui/selection/geo_selection_archive.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
struct Read {
  gob_list objects;
  GeometrySelection* selection = nullptr;
  std::vector<CPSequenceableObject*> made;
  int32_t error = 0;
  ~Read() {
    geo_selection_release(selection);
    for (CPSequenceableObject* o : made) delete o;
  }
};

void read_item(const char* name, Read& r) {
  CPReadMainMemFile reader(name);
  reader.factory().add(new (std::nothrow) gobject_factory);
  r.objects.read(reader, false);
  r.selection = geo_selection_read(reader);
  r.error = reader.error();
  for (int32_t i = 1; i < reader.object_table_size(); ++i)
    if (reader.object_at(i)) r.made.push_back(reader.object_at(i));
}

void use(GeometrySelection* s) {
  SelectionText text;
  BcdWork v;
  GeoPoint p;
  for (int32_t kind = 0; kind <= 27; ++kind) {
    s->value(&v, kind);
    s->value_text(&text, kind);
    s->kind_label(kind);
  }
  s->position(&p);
  s->description_text(&text);
  s->name_text(&text);
  s->kind_is_numeric();
  s->kind_is_coordinates();
  s->entity_marked();
  s->entity(0);
  s->entity(1);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool formatted = (mm_format(), mm_create_folder(kGeoDocumentFolder, nullptr), true);
  (void)formatted;
  fuzz_put_geo_item("FUZZ", data, size);
  Read first;
  read_item("FUZZ", first);
  if (!first.selection) return 0;
  use(first.selection);
  {
    CPWriteMainMemFile file("BACK");
    for (int pass = 0; pass < 2; ++pass) {
      first.objects.write(file);
      geo_selection_write(file, first.selection);
      if (pass == 0) file.begin_write_pass();
    }
  }
  if (first.error != 0) return 0;
  Read again;
  read_item("BACK", again);
  if (!again.selection || again.selection->menu_code() != first.selection->menu_code() ||
      again.selection->kind != first.selection->kind)
    std::abort();
  return 0;
}
