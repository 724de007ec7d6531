#include "firmware/geometry/ui/view/geo_table_list.h"

#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/numerics/datasets/geo_dataset.h"

void geo_table_list_remove_marked(GeomTableList* table) {
  if (!table) return;
  // Each pass takes out the first marked column; the walk starts again
  // since removing unlinks the node it stands on.
  for (bool again = true; again;) {
    again = false;
    CPListNode* node = table->head();
    for (int32_t i = 0; node && i < table->count; ++i, node = node->next) {
      if (!(node->flags & kGeoTableRemoveMark)) continue;
      DataSet* column = static_cast<DataSet*>(node->element);
      table->remove(column);
      delete column;
      again = true;
      break;
    }
  }
}
