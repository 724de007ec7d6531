/*
 * Walks lists of boxed objects, either to find the largest count or to empty the list and free
 * what it owns.
 */
#include "firmware/geometry/model/view/geo_front_lists.h"

namespace {

GeoListedObject* object_of(const CPListNode* node) {
  auto* const* box = static_cast<GeoListedObject* const*>(node->element);
  return box ? *box : nullptr;
}

}  // namespace

int32_t geo_list_max_count(const CPList& list) {
  int32_t most = 0;
  const CPListNode* node = list.head();
  for (int32_t i = 0; node && i < list.count; ++i, node = node->next)
    if (const GeoListedObject* o = object_of(node)) most = o->list_count() > most ? o->list_count() : most;
  return most;
}

void geo_list_delete_all(CPList* list) {
  while (CPListNode* node = list->head()) {
    delete object_of(node);
    // The box address is taken before remove, as the node must not be used afterwards.
    auto** box = static_cast<GeoListedObject**>(node->element);
    list->remove(node->element);
    geo_heap_free(box);
  }
}
