#pragma once
// Pieces shared by the browser's operation screens (search, folders,
// delete, details): the 8-character name line, the path of an entry and
// the storage layer's answers shown to the user.
#include <cstdint>

#include "firmware/browser/browse_internal.h"

constexpr int kBrowseNameChars = 8;

// The name line at text row 2 between brackets; `name` (9 bytes) holds the
// starting text and receives the typed one. Digits, A-Z, "~", "'", "{" and
// "}" are taken, or digits and both cases of letters in mode 12. AC also
// sets ALPHA lock again. 0 on EXE with a name, -1 QUIT, -2 EXIT.
int browse_name_line(char* name, int mode);
// A character the name line takes in `mode`.
bool browse_name_char_ok(uint32_t c, int mode);
// 1 when the mode's menu holds the key label `label`.
bool browse_menu_has(uint32_t label);

// " Invalid Name ", "Storage Memory Full", "Data is protected".
void browse_popup_invalid_name();
void browse_popup_storage_full();
void browse_popup_protected();
// The storage layer's message for a failed operation.
void browse_report_storage_error(int code);

// The folder path and the entry's full name as a byte path (0-ended);
// false when it does not fit.
bool browse_entry_path_bytes(const BrowseEntry* entry, char* out, StorageUnit* wide);
