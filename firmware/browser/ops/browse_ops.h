#pragma once
// Pieces shared by the browser's operation screens (search, folders,
// delete, details): the 8-character name line, the path of an entry and
// the storage layer's answers shown to the user.
#include <cstdint>

#include "firmware/browser/browse_internal.h"
#include "registry/label_ids.h"

constexpr int kBrowseNameChars = 8;

// The name line at text row 2 between brackets; `name` (9 bytes) holds the
// starting text and receives the typed one. Digits, A-Z, "~", "'", "{" and
// "}" are taken, or digits and both cases of letters in mode 12. AC also
// sets ALPHA lock again. 0 on EXE with a name, -1 QUIT, -2 EXIT.
int browse_name_line(char* name, int mode);
// The memory manager's output-mode line of SAVE-AS at y 96: "Output Mode"
// and the format, the earlier one when `earlier_format`. Only drawn: the
// test menu's message screens draw it inside a waiting SAVE-AS too, whose
// format stays the one F5/F6 chose.
void browse_output_mode_line(int earlier_format);
// A screen's own keys while its name line runs: true when taken.
using BrowseNameKeyHook = bool (*)(uint32_t key);
extern BrowseNameKeyHook g_browse_name_key_hook;
// A character the name line takes in `mode`.
bool browse_name_char_ok(uint32_t c, int mode);
// 1 when the mode's menu holds a key delivering `code`.
bool browse_menu_has(uint32_t code);

// " Invalid Name ", "Storage Memory Full", "Data is protected".
void browse_popup_invalid_name();
void browse_popup_storage_full();
void browse_popup_protected();
// The storage layer's message for a failed operation.
void browse_report_storage_error(int code);

// The folder path and the entry's full name as a byte path (0-ended);
// false when it does not fit.
bool browse_entry_path_bytes(const BrowseEntry* entry, char* out, StorageUnit* wide);

// What an operation screen takes over while it runs and gives back: the
// function-key menus and level and the family-disable bits (247 meanwhile).
// In mode 12 F5 is "A<>a" (code kBrowseCaseKey), which the name line takes.
struct BrowseScreenKeys {
  const FkeyMenu* menus[2];
  uint16_t family_disable;
  FkeyMenu menu;
};
// A key's code is its label's number.
constexpr uint32_t kBrowseCaseKey = LABEL_CASE_SWAP;
void browse_screen_begin(BrowseScreenKeys* keys);
// The g3m (F5) and g2m (F6) keys of the memory manager's SAVE-AS.
constexpr uint32_t kBrowseG3mKey = LABEL_G3M, kBrowseG2mKey = LABEL_G2M;
void browse_screen_end(BrowseScreenKeys* keys);

// The index of the first entry whose short name matches `text` + "*.*", or -1.
int browse_search_match(const char* text);
// MKFLDR's answer to a result of fls_create (messages shown): KEY_EXE
// when made, 0 when the name line stays open, else the closing key.
uint32_t browse_make_folder_answer(int r);

// 0 for a folder (no type), 1 for a file with its type message.
int browse_file_type(const char* folder_label, const char* full_name, uint32_t* message);
// Draws the picture at `path` centred in the work area (its lowest 192
// rows when taller), with its "Dimension" and "Images" lines when asked:
// 0, 43 not a readable picture, 44 not opened. `type` gets the type message
// of a picture or of a background picture.
int browse_picture_preview(const StorageUnit* path, int with_text, uint32_t* type);

// The memory-file import of one storage file into main memory, asking
// before it replaces an item: the import's result, or
// kBrowseImportRefused for a file that is not a memory file (shown).
constexpr int kBrowseImportRefused = 2;
int browse_import_file(StoragePath path);
// Imports the files of a folder and walks its sub-folders (at most 3
// deep): 0, or the import's result that stopped it.
int browse_copy_tree(const StorageUnit* folder, int action, int depth);
