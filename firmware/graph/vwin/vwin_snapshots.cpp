// The view-window snapshots of "@APLWORK": "PREVWIN" (the window before the
// last zoom) and "ORIGVWIN" (the window a statistics graph set).
#include <cstring>

#include "firmware/graph/items/graph_item.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/graph/vwin/vwin_internal.h"
#include "registry/error_codes.h"

namespace {
// Stores whole window records under two names in the work folder and reads them back. Saving the
// previous window is split into a read and a store, so that a caller can read before changing the
// window and store afterwards; vwin_save_previous does both at once.
const char kPrevious[] = "PREVWIN", kOriginal[] = "ORIGVWIN";

int store(const char* name, const uint8_t* record) {
  return gitem_store(kGraphWorkFolder, name, kGraphTypeWork, record, kViewWindowSize);
}
// When the item is missing, the caller's record is left untouched.
bool read(const char* name, uint8_t* record) {
  const uint8_t* item = gitem_data(kGraphWorkFolder, name, kViewWindowSize);
  if (item) std::memcpy(record, item, kViewWindowSize);
  return item != nullptr;
}
}  // namespace

int vwin_read_for_previous(int right, uint8_t* record) {
  // `right` counts only while a "PREVWIN" already exists; otherwise the window comes from "VWIN".
  const bool from_right = right && gitem_data(kGraphWorkFolder, kPrevious, 0);
  return (from_right ? vwin_read_right(record) : vwin_read(record)) != 0 ? ERR_MEMORY : 0;
}

int vwin_store_previous(const uint8_t* record) { return store(kPrevious, record); }

int vwin_save_previous(int right) {
  uint8_t record[kViewWindowSize];
  if (const int r = vwin_read_for_previous(right, record)) return r;
  return vwin_store_previous(record);
}

int vwin_read_previous(uint8_t* record) { return read(kPrevious, record) ? 0 : ERR_MEMORY; }

int vwin_save_original() {
  uint8_t record[kViewWindowSize];
  // The INITIAL window made here goes only into the snapshot; "VWIN" itself stays missing.
  if (vwin_read(record) != 0) vwin_make_initial(record, false);
  return store(kOriginal, record);
}

int vwin_read_original(uint8_t* record) { return read(kOriginal, record) ? 0 : -1; }
