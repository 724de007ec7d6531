#pragma once
// What the Noterra packs (firmware/noterra/pack) take from main memory: the
// pack modes, the work buffer and the folder regions they move. The modes
// name the four containers of a pack:
//   0x8000  the work file "NOTRWORK.tmp" (firmware/storage/workfile)
//   0x4000  a Noterra document file (storage-file type 0x49)
//   0x1000  the current application strip's data in "NOTR1" of "@NOTR"
//   0x800   the item "EDIT_PAC" of "@NOTR"
// Modes 0x4000, 0x1000 and 0x800 build the block in the work buffer, the
// 32,024-byte top block of main memory that the kernel reserves while
// Noterra runs.
#include <cstdint>

constexpr uint32_t kPackModeWork = 0x8000;
constexpr uint32_t kPackModeFile = 0x4000;
constexpr uint32_t kPackModeStrip = 0x1000;
constexpr uint32_t kPackModeEditor = 0x800;

// The descriptor slot of the work buffer (mm_reserve_top_block), 0 while
// none is reserved. Set by the kernel.
extern uint32_t g_notr_work_slot;
// The 32,024-byte block of descriptor slot `slot`, or null when the slot
// does not describe one.
uint8_t* pack_work_buffer_at(uint32_t slot);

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
