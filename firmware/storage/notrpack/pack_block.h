#pragma once
// The pack block shared by the pack and the unpack: its 16-byte header, the
// folder records, and the work buffer the block is built in.
#include <cstdint>

#include "firmware/storage/appfolders/appfolders.h"
#include "firmware/storage/fls/fls.h"

constexpr uint32_t kPackHeaderSize = 16;
constexpr uint32_t kFolderRecordSize = 16;
constexpr uint32_t kPackSlack = 256;  // kept free in the work buffer and main memory
constexpr uint16_t kPackVersion = 0x0400;
constexpr uint32_t kDocumentHeaderSize = 32;

// Little-endian fields, as main memory and the strip records keep them.
inline uint16_t pack_get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t pack_get32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
inline void pack_put16(uint8_t* p, uint16_t v) { p[0] = static_cast<uint8_t>(v), p[1] = static_cast<uint8_t>(v >> 8); }
inline void pack_put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The header as in memory (all numbers little-endian there).
struct PackBlock {
  uint32_t total;         // T
  uint32_t state_length;  // S
  uint16_t folders;       // f
  uint16_t version;       // 0x0400, or 0x0100 / 0x0200 for the earlier file names
  uint8_t mark[4];        // 02 96 and the region word, or "Pack"
};

// Whether the header and the state records fit in the block's T bytes; read
// from a file, S may be anything, so nothing here adds it to another length.
inline bool pack_block_state_fits(const PackBlock& b) {
  return b.total >= kPackHeaderSize && b.state_length <= b.total - kPackHeaderSize;
}

void pack_block_write(const PackBlock& block, uint8_t* out16);
PackBlock pack_block_read(const uint8_t* in16);
// The header of a new pack; `version` by pack_version_for.
PackBlock pack_block_make(uint32_t total, uint32_t state_length, uint16_t folders, uint16_t version);
// 0x0100 or 0x0200 when the character two places after the last "." of the
// file name is '1' or '2', else 0x0400.
uint16_t pack_version_for(StoragePath path);
// That character, or 0 when the name has no "." (or nothing there).
StorageUnit pack_extension_digit(StoragePath path);

// The work buffer, or null while no top block is reserved.
uint8_t* pack_work_buffer();

// The listed folders of a pack of `mode` (8-byte names) and their count.
struct PackFolderList {
  uint8_t names[kFolderListRoom][8];
  int count = 0;
};
void pack_folder_list(uint32_t mode, PackFolderList* out);
// Writes a folder record and region for each listed folder at `at` of the
// work buffer: 0 or 23; `out_f` gets the bytes written.
uint32_t sfile_pack_folders(const PackFolderList& list, uint32_t at, uint32_t* out_f);
