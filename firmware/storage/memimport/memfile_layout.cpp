/*
 * Turns the raw bytes of a memory file into checked headers and records. memfile_check_header
 * comes first, then memfile_check_records walks the groups; memfile_record_at tests no bounds and
 * relies on that walk. Only the header is stored inverted, while groups and records are read as
 * they stand.
 */
#include "firmware/storage/memimport/memfile_layout.h"

#include <cstring>

#include "firmware/storage/memimport/memimport.h"

uint32_t memfile_be32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}
uint16_t memfile_be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

int memfile_check_header(const uint8_t* bytes, size_t length, MemFileHeader* out) {
  uint8_t h[kMemFileHeaderSize] = {};
  // A file shorter than its header holds no magic.
  if (length < kMemFileHeaderSize) return kImportBadMagic;
  for (uint32_t i = 0; i < kMemFileHeaderSize; ++i) h[i] = static_cast<uint8_t>(~bytes[i]);
  if (std::memcmp(h, "DOROvovo", 8) != 0) return kImportBadMagic;
  char generation = static_cast<char>(h[8]);
  if (generation != '1' && generation != 'b' && generation != 'u') return kImportBadMagic;
  if (generation != '1' && h[12] != 0x10) return kImportBadHeader;
  uint32_t stored = memfile_be32(h + 16);
  if (stored != length) return kImportDamaged;
  // The sum is cut to one byte: length 0x164 needs 0x64 + 0x41 = 0xA5, length 0x1FF needs 0x40.
  if (h[14] != static_cast<uint8_t>((stored & 0xFF) + 0x41)) return kImportBadCheck;
  uint32_t count = memfile_be16(h + 30);
  if (count == 0) return kImportDamaged;
  out->generation = generation;
  out->item_count = count;
  return 0;
}

int memfile_check_records(const uint8_t* bytes, size_t length, uint32_t item_count) {
  // 64 bits wide, so adding a 32-bit record size cannot wrap round and pass the length check.
  uint64_t at = kMemFileHeaderSize;
  uint32_t done = 0;
  while (done < item_count) {
    if (at + kMemGroupHeaderSize > length) return kImportDamaged;
    uint32_t records = memfile_be16(bytes + at + 18);
    at += kMemGroupHeaderSize;
    // The walk stops at item_count even inside a group; a group without records still advances 20
    // bytes, so the loop ends.
    for (uint32_t r = 0; r < records && done < item_count; ++r, ++done) {
      if (at + kMemRecordHeaderSize > length) return kImportDamaged;
      uint64_t size = memfile_be32(bytes + at + 17);
      at += kMemRecordHeaderSize;
      if (at + size > length) return kImportDamaged;
      at += size;
    }
  }
  return 0;
}

MemRecord memfile_record_at(const uint8_t* bytes, size_t at) {
  MemRecord r;
  std::memcpy(r.folder, bytes + at, 8);
  std::memcpy(r.name, bytes + at + 8, 8);
  r.kind = static_cast<int8_t>(bytes[at + 16]);
  r.size = memfile_be32(bytes + at + 17);
  // Points into the caller's buffer, which must outlive the record.
  r.data = bytes + at + kMemRecordHeaderSize;
  return r;
}

uint8_t memfile_kind_type(int8_t kind) {
  static const uint8_t kTypes[] = {212, 211, 130, 199, 200, 213, 133, 138, 140, 206, 0, 0, 205};
  if (kind < -2 || kind > 10) return 0;
  // Kind -2 is index 0 and gives 212; kind 10 is index 12 and gives 205.
  return kTypes[kind + 2];
}
