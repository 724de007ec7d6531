#include "firmware/geometry/model/constructions/construction_list.h"

#include "firmware/geometry/model/constructions/construction.h"

construction_list::~construction_list() { delete_all(); }

void construction_list::delete_all() {
  while (CPListNode* node = head()) {
    construction* c = static_cast<construction*>(node->element);
    remove(c);
    delete c;
  }
}
