#pragma once
// The storage file browser: the one dialog through which applications pick,
// open, create or save a file of the storage memory. It lists one folder
// (six rows with icons, short names and sizes), walks into sub-folders up
// to three levels below the root and hands back the key that ended it and
// a full storage path.
#include <cstdint>

#include "firmware/browser/name_collation.h"
#include "firmware/storage/fls/fls.h"

// Key codes that end the dialog (function-key label ids double as codes).
enum BrowseCode : uint32_t {
  BROWSE_OPEN = 945,
  BROWSE_RUN = 947,
  BROWSE_SHELL = 948,
  BROWSE_NEW = 390,
  BROWSE_SAVE_AS = 946,
  BROWSE_SAVE = 770,
  BROWSE_LOAD = 951,
  BROWSE_TRANSMIT = 141,
  BROWSE_MEMO = 1136,
  BROWSE_MAIN = 791,
  BROWSE_DELETE = 56,
  BROWSE_SEARCH = 391,
  BROWSE_SELECT = 55,
  BROWSE_ALL = 920,
  BROWSE_COPY = 909,
  BROWSE_MKFLDR = 910,
  BROWSE_RENFLDR = 944,
  BROWSE_DETAIL = 1170,
};

// Bits of BrowseEntry::packed.
enum BrowsePackedBits : uint32_t {
  BROWSE_HEADER = 1u << 24,
  BROWSE_FOLDER = 1u << 25,
  BROWSE_MARKED = 1u << 26,
  BROWSE_CHANGED = 1u << 31,  // cleared whenever the mark changes
};
// Digit values of the packed size: 10 K, 11 M, 12 G, 15 blank.
enum BrowseSizeUnit : uint32_t { BROWSE_UNIT_K = 10, BROWSE_UNIT_M = 11, BROWSE_UNIT_G = 12, BROWSE_BLANK = 15 };

constexpr int kBrowseRows = 6;
constexpr int kBrowseEntries = 201;       // a listing keeps at most 200 of them
constexpr int kBrowseRowText = 48;
constexpr int kBrowseNameBytes = 256;
constexpr uint16_t kBrowseNoRow = 0xFFFF;

struct BrowseEntry {
  uint32_t packed;        // size digits (bits 0-23), header, folder, marked
  char folder_label[12];  // the short name for a folder, empty for a file
  char short_name[13];    // 8.3-style display name
  char full_name[kBrowseNameBytes];  // the name on the device, as bytes
  uint8_t pad[3];
};
static_assert(sizeof(BrowseEntry) == 288, "a browser entry is 288 bytes");

struct BrowseList {
  uint8_t kind;          // low nibble 1: a listing of the storage memory
  uint16_t cursor;
  char folder_short[13]; // the folder last entered, empty at the start
  uint16_t rows[kBrowseRows];  // entry shown in each row, kBrowseNoRow empty
  uint16_t count;        // entries listed (before a listing: the capacity)
  BrowseEntry* entries;  // a firmware-heap block
  uint32_t free_space;
  uint8_t rows_per_page;
};

// The dialog. `default_name` is a 12-byte record (may be null); `path` a
// buffer of 266 units, in: empty or a folder to start in (a file name
// after the last "\" puts the cursor on it), out: the chosen path.
uint32_t browse_select_file(const uint8_t* default_name, StorageUnit* path, int mode, int flag1, int flag2);
// Clears the path and runs the save flavour (flag 1 = 1, flag 2 = 0).
uint32_t browse_select_save(StorageUnit* path, int mode);
// The picture chooser: mode 4 from the root, or from "\\fls0\Pict" for
// request code 31084.
uint32_t pict_choose_file(uint32_t request, StorageUnit* path);

// Pieces of the listing, for the dialog and its operation screens.
// Lists the current folder into the list: 0, or -1 when the capacity cut
// it short.
int browse_list_folder(BrowseList* list, int show_progress);
// Packs a size into the low 24 bits of the packed word.
uint32_t browse_pack_size(uint32_t bytes);
// The 48-byte row text of an entry (a 0-ended string).
void browse_row_text(const BrowseEntry* entry, char* out);
// The 8.3-style short name of entries[index] against the whole list.
void browse_short_name(BrowseEntry* entries, int count, int index);
// The last "." of a 0-ended name that is a character of its own (the
// partner byte of a two-byte character, such as Ř's 0x2E, is none), or null.
const char* browse_last_dot(const char* name);

// The Noterra document probe behind the Memo key: 0 when a strip of the
// document at `path` carries a memo, -1 when none does (or the file is not
// a sound document). Installed by the notebook; until then no file has one.
using BrowseMemoProbe = int32_t (*)(const StorageUnit* path);
void browse_set_memo_probe(BrowseMemoProbe probe);
