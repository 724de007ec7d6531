// Saving the current document: the whole item is written under a temporary
// name, then put in place of the old item. Main memory does not rewrite an
// item of this type wholesale, so the old item is first resized (which
// checks the room before it changes a byte) and then overwritten, which
// cannot fail once the resize has succeeded. Any failure deletes the
// temporary and leaves the old item as it was.
#include <cstring>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/archive/docformat/geo_doc_format.h"
#include "firmware/geometry/model/archive/docformat/geo_doc_guard.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/storage/mainmem/mainmem.h"

namespace {
// A name no one can type on the calculator (a control byte leads it).
const char kTemporaryItem[] = "\x01GEOSAVE";

// The stored item's own refusals: another type (51) or protected (50).
int32_t check_target(const char* item) {
  MmItemInfo info;
  if (mm_find_item(kGeoDocumentFolder, item, &info) != MM_OK) return 0;
  if (info.type != kGeoItemType) return kCPErrorWrongType;
  if (info.flags & 1u) return kCPErrorProtected;
  return 0;
}

// The temporary's bytes in place of the item's.
int32_t replace_item(const char* item) {
  MmItemInfo old_item, temp;
  if (mm_find_item(kGeoDocumentFolder, item, &old_item) != MM_OK)
    return mm_copy_item(kGeoDocumentFolder, kTemporaryItem, kGeoDocumentFolder, item);
  if (int32_t code = mm_find_item(kGeoDocumentFolder, kTemporaryItem, &temp)) return code;
  if (temp.size > old_item.size) {
    if (int32_t code = mm_insert_bytes(kGeoDocumentFolder, item, old_item.size, temp.size - old_item.size, nullptr))
      return code;
    // Growing the item moved the temporary's data.
    if (int32_t code = mm_find_item(kGeoDocumentFolder, kTemporaryItem, &temp)) return code;
  }
  if (int32_t code = mm_overwrite_bytes(kGeoDocumentFolder, item, 0, temp.size, mm_area() + temp.data)) return code;
  if (temp.size < old_item.size) return mm_remove_bytes(kGeoDocumentFolder, item, temp.size, old_item.size - temp.size);
  return 0;
}

int32_t save_document(GeoEditorState* editor, const char* item) {
  if (int32_t refused = geo_doc_save_refusal(item)) return refused;
  if (kern_ready_word != 1) sbar_busy_show();
  mm_create_folder(kGeoDocumentFolder, nullptr);
  if (int32_t refused = check_target(item)) return refused;
  mm_delete_item(kGeoDocumentFolder, kTemporaryItem);
  int32_t error = 0;
  {
    CPWriteMainMemFile file(kTemporaryItem);
    geo_doc_write_passes(file, editor);
    error = file.error();
    if (!error && (!file.writing() || file.position() != file.byte_counter())) error = kCPErrorNoRoomToWrite;
  }
  if (!error) error = replace_item(item);
  mm_delete_item(kGeoDocumentFolder, kTemporaryItem);
  return error;
}
}  // namespace

void geo_doc_write_passes(CPWriteMainMemFile& file, GeoEditorState* editor) {
  GeometryDocument* doc = editor->document;
  if (const view_window* holder = editor->holder) {
    doc->display_mode = holder->axes_mode;
    if (holder->view) doc->view_window = view_window_document_window(holder);
  }
  file.write_object(doc);
  file.begin_write_pass();
  if (file.writing() && !file.error()) file.write_object(doc);
}

bool geo_doc_save(const char* item_name, int32_t* error_out) {
  int32_t error = MM_EMPTY_NAME;
  if (!geo_editor || !geo_editor->document)
    error = kCPErrorNoRoomToWrite;  // nothing to save
  else if (item_name && *item_name)
    error = save_document(geo_editor, item_name);
  if (error_out) *error_out = error;
  return error == 0;
}
