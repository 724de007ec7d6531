#pragma once
// A group of a memory file is taken whole or not at all. Before the group
// changes anything (its decision may already delete the entry it replaces)
// everything its records can change is kept: main memory's image, the
// letter variables, the SETUP record and the current item. A group that
// fails part way puts them all back, so the user keeps the lists, graph
// memories and items the file was to replace.
#include <cstdint>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/letter_values.h"
#include "firmware/storage/vars/vars.h"

class GroupUndo {
 public:
  // Keeps the state as it is now, before a group.
  void keep();
  // Puts back what keep() kept.
  void undo() const;

 private:
  std::vector<uint8_t> image_;
  uint8_t letters_[kLetterCount][24] = {};
  uint8_t setup_[kSetupSize] = {};
  CurrentItem current_ = {};
};
