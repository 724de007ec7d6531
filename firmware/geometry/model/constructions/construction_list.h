#pragma once
// The recipes of a document in computation order. The list owns its
// constructions (each is deleted with the list), never their objects. Its
// cursor walks it from `first`.
#include "firmware/geometry/model/cp_list.h"

class construction;

struct ConstructionCursor {
  CPListNode* current;  // node of the construction returned last; null at the end
  CPList* owner;
};

class construction_list : public CPList {
 public:
  construction_list() = default;
  // Deletes every construction, then frees the nodes and the cursor.
  ~construction_list() override;
  // Deletes every construction and empties the list.
  void delete_all();
  // A new walk: the first construction (null when the list is empty).
  construction* first();
  // The next one of the walk; null at its end.
  construction* next();
  // set_result_style, then attach_to_relation_end, on every construction
  // in list order.
  void style_all();
  void attach_all();

 private:
  ConstructionCursor* cursor_ = nullptr;
};
