#pragma once
// The recipes of a document in computation order. The list owns its
// constructions (each is deleted with the list), never their objects.
#include "firmware/geometry/model/cp_list.h"

class construction;

class construction_list : public CPList {
 public:
  construction_list() = default;
  // Deletes every construction, then frees the nodes.
  ~construction_list() override;
  // Deletes every construction and empties the list.
  void delete_all();
};
