#pragma once
// The small dialogs of the script editor: the save question, the search
// text, Go To line, the SAVE-AS name and the overwrite question. Each one
// saves what it changes (menus, family mask, shift state, text cursor,
// screen) and gives it back before it returns a key code.
#include <cstdint>

#include "registry/message_ids.h"

constexpr int kPyeditSearchSize = 256;  // 255 bytes of text and the terminator
constexpr int kPyeditNameSize = 267;

// Codes of the dialogs' own function keys.
enum PyeditDialogCodes : uint32_t { PYEDIT_DLG_CASE = 1, PYEDIT_DLG_CHAR = 2 };

// "Save this file?": 30004 F1, 30002 F6, 30015 EXIT / QUIT (and AC with Cancel).
uint32_t pyedit_ask_save(int with_cancel);
// The text to search for: 30004 accepted, 30002 / 30029 with the text emptied.
uint32_t pyedit_search_input(char* text);
// Go To: the number typed (its leading digits, 0 without), -1 when cancelled.
int pyedit_ask_line();
// A new name for SAVE-AS: 30004 with name + ".py" in `out`, 30002 when
// cancelled or without room, 30029 for QUIT.
uint32_t pyedit_save_as_name(char* out);
// "Already Exists / Overwrite OK?": 30004, 30002, or 30015 for EXIT / QUIT.
uint32_t pyedit_ask_overwrite(const char* name);

// Case toggle of the dialogs: ALPHA <-> lower-case ALPHA and the locks.
uint8_t pyedit_toggled_case(uint8_t shift_state);
// The name a field accepts a character into (digits, a-z, and A-Z unless `lower_only`).
bool pyedit_name_char_ok(uint32_t code, bool lower_only);
// The number Go To reads from a text: its leading digits, 0 without.
int pyedit_leading_number(const char* text);
