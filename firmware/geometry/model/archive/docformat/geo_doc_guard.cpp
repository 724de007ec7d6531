#include "firmware/geometry/model/archive/docformat/geo_doc_guard.h"

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/archive/cp_item_name.h"
#include "firmware/geometry/model/archive/docformat/geo_doc_format.h"
#include "firmware/storage/mainmem/mainmem.h"

namespace {
// One item at a time: the application works on one document.
char g_item[9] = {};
int32_t g_error = 0;

bool same_item(const char* a, const char* b) { return cp_item_name_same(a, b); }

void forget() {
  g_item[0] = 0;
  g_error = 0;
}
}  // namespace

void geo_doc_guard_note_load(const char* item_name, int32_t error) {
  if (error) {
    cp_item_name_copy(g_item, item_name);
    g_error = error;
  } else if (same_item(g_item, item_name)) {
    forget();
  }
}

void geo_doc_guard_note_missing(const char* item_name) {
  if (item_name && same_item(g_item, item_name)) forget();
}

int32_t geo_doc_save_refusal(const char* item_name) {
  if (!g_item[0] || !item_name || !same_item(g_item, item_name)) return 0;
  // The damaged bytes are what the guard keeps: once the item is deleted
  // there is nothing left to keep.
  MmItemInfo info;
  if (mm_find_item(kGeoDocumentFolder, g_item, &info) != MM_OK) {
    forget();
    return 0;
  }
  return g_error;
}
