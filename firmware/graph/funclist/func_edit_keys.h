#pragma once
// What the editors of a list entry put on the keys for their duration: the
// function-reference tokens of the application on F1..F5, the CLIP menus
// and the family-disable word 0x60 (SHIFT and ALPHA menus off); the menus,
// the families, their contexts and the cursor go back when the scope ends.
#include <cstdint>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/screen/popup/popup_frame.h"

class FuncEditKeys {
 public:
  FuncEditKeys();
  ~FuncEditKeys();
  FuncEditKeys(const FuncEditKeys&) = delete;
  FuncEditKeys& operator=(const FuncEditKeys&) = delete;
  // The bar drawn again, after an editor's redraw covered it.
  void show() const;

 private:
  const FkeyMenu* saved_menu_[1];
  uint16_t saved_families_;
  int16_t saved_kinds_[FAM_COUNT];
  CursorState saved_cursor_;
  FkeyMenu menu_;
};
