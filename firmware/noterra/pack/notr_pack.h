#pragma once
// Noterra packs: whole folders of main memory and the calculator state
// moved into one block and back, in the containers of the pack modes
// (firmware/storage/notrpack/pack_regions.h). Results are 0 or an error-box
// code: 4 memory, 23 system, 36 version, 39 invalid card, 40 no card, 41
// card full, 42 storage full, 43 data, 44 invalid name, 45 protected, 46 too
// much data.
#include <cstdint>

#include "firmware/storage/fls/fls.h"
#include "firmware/storage/notrpack/pack_regions.h"

// The strip word in front of an application strip's data.
constexpr uint32_t kStripStarted = 0xABCDEF89;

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
