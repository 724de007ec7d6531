// Finding an application's item list and an item's definition.
#include <strings.h>

#include "firmware/system_screens/setupscreen/setup_items.h"

const SetupItemList* setup_list_for(const char* folder) {
  if (!folder) return nullptr;
  for (const auto& l : kSetupItemLists)
    if (strcasecmp(l.folder, folder) == 0) return &l;  // ascii: app folder name
  return nullptr;
}

const SetupItemDef* setup_item_def(uint8_t item) {
  for (const auto& d : kSetupItems)
    if (d.item == item) return &d;
  return nullptr;
}
