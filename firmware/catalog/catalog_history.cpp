// The History: the last six commands taken, newest first, in two lists:
// one kept during examination mode and one otherwise.
#include <cstring>

#include "firmware/catalog/catalog.h"
#include "host/core/host_settings.h"

CatalogPosition g_catalog_position = {};

namespace {
CatalogHistoryRecord g_lists[2][kCatalogHistorySize];

// Looked up anew on each call, so a change of the examination state switches lists without copying
// a record.
CatalogHistoryRecord* current_list() { return g_lists[host_exam_state.load() == EXAM_ON ? 1 : 0]; }

void clear_list(CatalogHistoryRecord* list) {
  for (int i = 0; i < kCatalogHistorySize; ++i) list[i] = CatalogHistoryRecord{0, 0, 0, 0, ""};
}

// b is the new record. If it has a message, the message alone decides; otherwise a must have no
// message either and the same token. An empty record equals nothing.
bool same(const CatalogHistoryRecord& a, const CatalogHistoryRecord& b) {
  if (a.token == 0) return false;
  if (b.message != 0) return a.message == b.message;
  return a.message == 0 && a.token == b.token;
}
}  // namespace

int catalog_history(int op, CatalogHistoryRecord* record, int index) {
  CatalogHistoryRecord* list = current_list();
  switch (op) {
    case CATHIST_CLEAR:
      clear_list(g_lists[0]);
      clear_list(g_lists[1]);
      return 0;
    case CATHIST_CLEAR_EXAM:
      clear_list(g_lists[1]);
      return 0;
    case CATHIST_COUNT: {
      int n = 0;
      for (int i = 0; i < kCatalogHistorySize; ++i)
        if (list[i].token != 0) ++n;
      return n;
    }
    case CATHIST_READ:
      if (!record) return 0;
      *record = index >= 0 && index < kCatalogHistorySize ? list[index] : CatalogHistoryRecord{0, 0, 0, 0, ""};
      // The lists start zeroed, with null display pointers, until a clear or a put; callers get ""
      // instead.
      if (!record->display) record->display = "";
      return record->token != 0 ? 1 : 0;
    case CATHIST_PUT: {
      if (!record || record->token == 0) return 0;
      // The place it leaves: an equal record's, else the last one's.
      int from = kCatalogHistorySize - 1;
      for (int i = 0; i < kCatalogHistorySize; ++i)
        if (same(list[i], *record)) {
          from = i;
          break;
        }
      // Runs from the back so that each record is copied before it is overwritten. With A B C D E
      // F, putting C gives C A B D E F; putting a new G drops F. Filled records therefore stay
      // together at the front.
      for (int i = from; i > 0; --i) list[i] = list[i - 1];
      list[0] = *record;
      if (!list[0].display) list[0].display = "";
      return 1;
    }
    default: return -1;
  }
}
