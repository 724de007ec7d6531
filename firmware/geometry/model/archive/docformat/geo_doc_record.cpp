// The document record: tag 206, version 2, view settings, length scale,
// settings, background path, default style, view window, name generator,
// both object lists and the animations. Versions 0 and 1 lack the scale,
// settings, path and style and keep one bit of display flags.
#include <new>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/archive/docformat/geo_doc_format.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/model/objects/gobject_factory.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
// Every object a reader made becomes the document's, whether or not it
// reached a list, so none is lost or freed while something refers to it.
void adopt_read_objects(GeometryDocument* doc, CPReadFile& file) {
  for (int32_t i = 1; i < file.object_table_size(); ++i) {
    CPSequenceableObject* o = file.object_at(i);
    if (o && o != doc && o->archive_tag() != kGeoDocumentTag) doc->store.adopt(static_cast<gobject*>(o));
  }
}

void read_record(GeometryDocument* doc, CPReadFile& file) {
  doc->store.clear();
  const uint16_t version = file.read_u16();
  if (file.error()) return;
  if (version > kGeoDocumentVersion) {
    file.set_error(kCPErrorVersion);
    return;
  }
  file.document_version = version;
  const bool current = version == kGeoDocumentVersion;
  file.begin_fields(1);
  doc->display_mode = geo_doc_read_field(file, 2);
  doc->display_flags = current ? geo_doc_read_field(file, 2) : (geo_doc_read_field(file, 1) != 0 ? 1u : 0u);
  file.bits().align();
  doc->length_scale = current ? file.read_number() : geo_num_from_int(1);
  if (current) {
    file.begin_fields(1);
    doc->settings_byte1 = geo_doc_read_field(file, 1) != 0;
    doc->settings_byte2 = geo_doc_read_field(file, 1) != 0;
    doc->settings_word = geo_doc_read_field(file, 4);
    file.bits().align();
    file.read_string(doc->background_path, sizeof doc->background_path);
    for (GeoStyleWord& w : doc->style) w.current = static_cast<uint16_t>(file.read_u32());
  }
  NumRect& r = doc->view_window;
  r.left = file.read_number();
  r.bottom = file.read_number();
  r.right = file.read_number();
  r.top = file.read_number();
  r.valid = 1;
  file.factory().add(new (std::nothrow) gobject_factory);
  doc->name_generator.read(file);
  doc->store.read(file);
  doc->store.name_registry = &doc->name_generator;
  doc->animations.read(file);
}
}  // namespace

uint32_t geo_doc_read_field(CPReadFile& file, int32_t n) { return file.bits().read_field(n); }

void GeometryDocument::write(CPWriteFile& file) {
  file.write_u16(kGeoDocumentTag);
  file.write_u16(kGeoDocumentVersion);
  CPBitFieldWriteBuffer& bits = file.bits();
  bits.begin_block(1);
  bits.write_field(2, display_mode & 3);
  bits.write_field(2, display_flags & 3);
  bits.align();
  file.write_number(length_scale);
  bits.begin_block(1);
  bits.write_field(1, settings_byte1 ? 1 : 0);
  bits.write_field(1, settings_byte2 ? 1 : 0);
  bits.write_field(4, settings_word & 0xF);
  bits.align();
  file.write_string(background_path);
  for (const GeoStyleWord& w : style) file.write_u32(w.current);
  file.write_number(view_window.left);
  file.write_number(view_window.bottom);
  file.write_number(view_window.right);
  file.write_number(view_window.top);
  name_generator.write(file);
  store.write(file);
  animations.write(file);
}

void GeometryDocument::read(CPReadFile& file) {
  read_record(this, file);
  adopt_read_objects(this, file);
}
