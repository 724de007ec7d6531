/*
 * Copies the whole main-memory area, the letters, the SETUP record and the current item aside, and
 * writes them back on request; undo() before any keep() changes nothing.
 */
#include "firmware/storage/memimport/group_undo.h"

#include <cstring>

#include "firmware/storage/mainmem/mainmem.h"

void GroupUndo::keep() {
  image_.assign(mm_area(), mm_area() + kMmSize);
  std::memcpy(letters_, g_letter_vars, sizeof letters_);
  std::memcpy(setup_, g_setup_record, sizeof setup_);
  current_ = g_var_current;
}

void GroupUndo::undo() const {
  if (image_.size() != kMmSize) return;  // nothing kept
  mm_image_restore(image_.data());
  std::memcpy(g_letter_vars, letters_, sizeof letters_);
  std::memcpy(g_setup_record, setup_, sizeof setup_);
  g_var_current = current_;
}
