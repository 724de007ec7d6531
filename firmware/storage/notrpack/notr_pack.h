#pragma once
// Noterra packs: whole folders of main memory and the calculator state
// moved into one block and back, in four containers by mode:
//   0x8000  the work file "NOTRWORK.tmp" (firmware/storage/workfile)
//   0x4000  a Noterra document file (storage-file type 0x49)
//   0x1000  the current application strip's data in "NOTR1" of "@NOTR"
//   0x800   the item "EDIT_PAC" of "@NOTR"
// Modes 0x4000, 0x1000 and 0x800 build the block in the work buffer, the
// 32,024-byte top block of main memory that the kernel reserves while
// Noterra runs. Results are 0 or an error-box code: 4 memory, 23 system,
// 36 version, 39 invalid card, 40 no card, 41 card full, 42 storage full,
// 43 data, 44 invalid name, 45 protected, 46 too much data.
#include <cstdint>

#include "firmware/storage/fls/fls.h"

constexpr uint32_t kPackModeWork = 0x8000;
constexpr uint32_t kPackModeFile = 0x4000;
constexpr uint32_t kPackModeStrip = 0x1000;
constexpr uint32_t kPackModeEditor = 0x800;

// The strip word in front of an application strip's data.
constexpr uint32_t kStripStarted = 0xABCDEF89;

// The descriptor slot of the work buffer (mm_reserve_top_block), 0 while
// none is reserved. Set by the kernel.
extern uint32_t g_notr_work_slot;
// The 32,024-byte block of descriptor slot `slot`, or null when the slot
// does not describe one.
uint8_t* pack_work_buffer_at(uint32_t slot);

// 0, an error code, or with `size_only` the total length T of the pack.
uint32_t sfile_pack(StoragePath target, uint32_t mode, uint32_t size_only, StoragePath previous, uint32_t heap);
// 0, 4 or 23 (a file also 36 and 43). `state_flag` nonzero restores the
// application-context screens as well.
uint32_t sfile_unpack(StoragePath source, uint32_t mode, uint32_t state_flag);
// Arms breaks, shows the busy indicator, and packs (0x8000: the work file).
uint32_t sfile_save_notr_document(StoragePath target, uint32_t mode, StoragePath previous, uint32_t heap);
uint32_t sfile_save_notr_mode(uint32_t mode);

// The 32-byte header of a document file, inverted as on disk.
void sfile_notr_header_make(uint8_t* header, uint32_t total_length, uint8_t document_flag);
// Inverts `header` back; 43 unless it is a document header of `file_length`,
// 36 when the (converted) pack header's version is above 0x0400, else 0.
uint32_t sfile_notr_header_check(uint8_t* header, const uint8_t* pack_header, uint32_t file_length);
// 0 for 0 and -13, 42 for -4 and -12, else 4.
uint32_t sfile_notr_error(int storage_result);

// R: the region bytes of the folders that a pack of `mode` lists.
uint32_t sfile_pack_regions(uint32_t mode, uint32_t* out_r);
// A folder's region length and item count: 0, a lookup code, or 255 when its
// table addresses are not multiples of 4.
uint32_t sfile_folder_region(const char* folder, uint32_t* out_length, uint32_t* out_count);
// The region of folder entry `index`: area offset and length; false when its
// bounds are unsound.
bool sfile_folder_region_at(uint32_t index, uint32_t* out_start, uint32_t* out_length);
// Creates "PACKDUMY" in "@NOTR": 0 or 4.
uint32_t sfile_pack_reserve();
