/*
 * Writes a selection as its menu code, 0 for none, and then its record; reading takes the code and
 * answers null with an error set.
 */
#include "firmware/geometry/ui/annotations/standin_geo_selection_io.h"

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/document/geo_selection.h"

void geo_selection_write(CPWriteFile& file, GeometrySelection* selection) {
  file.write_u32(selection ? static_cast<uint32_t>(selection->menu_code()) : 0);
  if (selection) selection->write(file);
}

GeometrySelection* geo_selection_read(CPReadFile& file) {
  file.read_u32();
  // An earlier error keeps its code.
  if (!file.error()) file.set_error(25);
  return nullptr;
}
