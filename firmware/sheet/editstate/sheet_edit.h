#pragma once
// The editor state of the open sheet: a colour byte per cell and the
// condition container (a sheet layout in a work buffer that holds only
// conditional-format records), both packed with zlib behind the sheet item's
// plain part; and the edit transaction that backs a sheet up in "@APLWORK".
//
// Packed item: plain part (header byte 1 = 1), stream A (colours), stream B
// (conditions), trailer {u32 A present, u32 B present, u32 A size, u32 B
// size}. A stream is a header {1, padded size, 1, 0} and the zlib data
// padded to a multiple of 4; a stream's size counts its header.
#include <cstdint>

constexpr uint32_t kSheetColourTableSize = 26 * 999;  // 25,974
constexpr uint8_t kSheetDefaultColour = 0xF0;
constexpr uint32_t kSheetStreamHeader = 16;
constexpr uint32_t kSheetTrailerSize = 16;
constexpr char kSheetBackupFolder[] = "@APLWORK";
constexpr char kSheetBackupName[] = "SHEET";

struct SheetEditState {
  char sheet_name[9];
  uint8_t* colours;  // 25,974 bytes: (row - 1) * 26 + (column - 1)
  bool colours_loaded;
  uint8_t* conditions;  // 102,400 bytes
  uint32_t conditions_size;
  bool conditions_loaded;
};
// Points at buffers of this module from the start: colours 0xF0, the
// container an empty 16-byte header.
extern SheetEditState g_sheet_edit;

// Makes `name` (empty: the current sheet) the editor's sheet and loads its
// streams; a missing or damaged stream leaves its buffer at the default and
// not loaded. 0, or 64 when the sheet item cannot be read.
int sheet_edit_open(const char* name);
// Packs the colour table (when loaded) as stream A, the container (when
// loaded) as stream B of the editor sheet's item: 0, or 4 (compression
// failed, no room, the item missing or unreadable). Without room the buffer
// is reset and filled again from the item.
int sheet_save_work();
int sheet_save_conditions();
// Inflates a stored stream B into the container (memory order); false
// (the container then empty and not loaded) when it does not make a sound
// container.
bool sheet_unpack_conditions(const uint8_t* source, uint32_t length);
// The condition container read again from the editor sheet's item (its
// stream B), or emptied when the item has none: 0, or 4 when the item
// cannot be found or read (the container then empty). The screens show
// error 4 for that themselves.
int sheet_reload_conditions_quiet();
// The container in place: 0 stored order to memory order, 1 the reverse.
// False when a count or offset passes its size.
bool sheet_swap_conditions(int direction);
bool sheet_swap_container(uint8_t* container, uint32_t size, int direction);

// Replaces the target item by a copy of the source: 0, 48 when the target
// cannot be replaced for room, the source's lookup code when it is missing,
// else the copy's code through sheet_copy_result_code.
int sheet_copy_item(const char* target_folder, const char* target_name, const char* source_folder,
                    const char* source_name);
int sheet_copy_result_code(int storage_code);
// Ends a transaction: for code 1 (Break) or 4 (memory) the sheet is
// restored from the backup; the buffers are loaded again from the current
// sheet. 1 after a restore, else 0. The backup is deleted, except when it
// could not be copied back.
int sheet_end_edit(const char* name, int code);
