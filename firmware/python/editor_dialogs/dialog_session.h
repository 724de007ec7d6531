#pragma once
// What the full-screen dialogs (search text, SAVE-AS name) change and give
// back: the family mask, application menu 0 and a level on it, the colour
// request, the status word, the text cursor and the shift state.
#include <cstdint>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/fkey_bar/fkey.h"

struct PyeditDialogSession {
  uint16_t families;
  const FkeyMenu* menu0;
  uint8_t full_colour;
  CursorState cursor;
  uint8_t shift;
};

// Installs `menu` as menu 0 under the family mask and opens a level on it.
void pyedit_dialog_enter(PyeditDialogSession& s, uint16_t families, const FkeyMenu& menu, uint16_t colour_request);
void pyedit_dialog_leave(const PyeditDialogSession& s);
