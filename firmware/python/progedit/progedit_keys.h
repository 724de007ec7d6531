#pragma once
// Keys that the editor, its search line and its found state treat alike:
// A<->a, CHAR, SET UP, the colour key, the unit keys and the examination
// guard. They change the shift state or the menus, queue a unit token, or
// give a code for the caller to put.
#include <cstdint>

#include "firmware/python/progedit/progedit.h"

// True when `code` is one of these keys; `*put` is the code to put (0 for none).
bool pedit_shared_key(const PeditState& e, uint32_t code, uint32_t* put);
// A<->a: ALPHA and lower-case ALPHA swap, locked or not.
void pedit_toggle_case();
void pedit_clear_shift();
// Polls the break key (dropping typed keys, turning the busy indicator);
// after a break shows the "Break" box, clears the request and returns true.
// With `blank`, the cursor's cell of that editor is blanked first.
bool pedit_broken(const PeditState* blank = nullptr);
