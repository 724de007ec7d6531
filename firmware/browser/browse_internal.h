#pragma once
// The browser's state for the call that runs and the pieces its files
// share. A call opened inside a waiting one keeps the waiting call's state
// on its own frame and puts it back on leaving (browse_select_file).
#include <cstdint>

#include "firmware/browser/browse.h"
#include "firmware/kernel/fkey_bar/fkey.h"

// What each mode shows and offers.
struct BrowseMode {
  uint32_t title;            // message number, 0 none
  const char* patterns[3];   // searched in turn; null ends
  FkeyMenu menu;             // application menu 0
  FkeyMenu sub_menu;         // application menu 1 (mode 8's FOLDER menu)
  FkeyMenu empty_menu;       // the reduced keys of an empty folder
};
// Modes 1..12; index 0 unused.
extern const BrowseMode kBrowseModes[13];

struct BrowseState {
  BrowseList list;
  StorageUnit path[kStoragePathLimit];   // current folder, ending with "\"
  StorageUnit start[kStoragePathLimit];  // the starting folder
  int level;
  int max_level;
  int mode;
  int flag1;
  int flag2;
  uint16_t capacity;
  uint16_t top;          // first entry shown
  int overflow;          // the last listing was cut at the capacity
  FkeyMenu menu;         // what application menu 0 points at
  FkeyMenu sub_menu;     // application menu 1
  bool running;          // a call is between its start and its end
};
extern BrowseState g_browse;

inline bool browse_save_mode() { return g_browse.flag1 != 0; }
// Tries 201, 199, ... 1 entries; capacity 0 when the heap refuses all.
void browse_alloc_entries();
void browse_free_entries();

// Cursor and page.
void browse_cursor_up();
void browse_cursor_down();
void browse_place_cursor(int index);
int browse_letter_jump(uint32_t character);
void browse_fill_rows();
// The entry under the cursor, or null for an empty list.
BrowseEntry* browse_current();
// Index of the entry whose full name is `name`, or -1.
int browse_find_name(const char* name);

// Screen.
void browse_draw();
void browse_install_menu();
// The free space as the 7-character text of the status line.
void browse_free_space_text(uint32_t bytes, char* out);
// The icon (18 x 24 RGB565) of an entry.
const uint16_t* browse_icon_of(const BrowseEntry* entry);

// Paths: the folder path with "\" and a name; false when it would not fit.
bool browse_compose(const char* name, StorageUnit* out);
// A name the list can show and a path can hold: no control, no "\"; the
// calculator's own characters (one byte from 0x80, or a lead byte and its
// partner, whatever that byte is) count as printable.
bool browse_name_printable(const StorageUnit* name);
// True when a listed name shows "?" for a character the calculator lacks:
// no storage name holds a one-byte "?", so the name reaches nothing.
bool browse_name_stands_in(const char* name);
// True when a name as the storage lists it reads as `name` (an entry's
// full_name), byte for byte.
bool browse_listed_as(const StorageUnit* listed, const char* name);
int browse_path_units(const StorageUnit* path);

// The operation screens of the function keys (search, name entry, folder
// making and renaming, deleting, copying, details), the Noterra memo and
// document information and the transmit question. Results as their
// screens define them; the stand-ins answer "list again".
enum BrowseOpResult : int { BROWSE_OP_LIST_AGAIN = -1, BROWSE_OP_CANCEL = 0, BROWSE_OP_DONE = 1 };
int browse_op_search();
int browse_op_name_entry(uint32_t key, const uint8_t* default_name, StorageUnit* path);
uint32_t browse_op_make_folder();
uint32_t browse_op_rename_folder();
int browse_op_delete();
int browse_op_copy();
uint32_t browse_op_details();
int browse_noterra_memo(const StorageUnit* path);
int browse_transmit_question();
