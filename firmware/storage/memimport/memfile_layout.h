#pragma once
// The layout of a memory file, read from a buffer that holds the whole file:
// the header checks and a walk over groups and records that never leaves the
// buffer.
#include <cstddef>
#include <cstdint>

constexpr uint32_t kMemFileHeaderSize = 32;
constexpr uint32_t kMemGroupHeaderSize = 20;
constexpr uint32_t kMemRecordHeaderSize = 24;

struct MemFileHeader {
  char generation = 0;  // '1', 'b' or 'u'
  uint32_t item_count = 0;
};

struct MemRecord {
  char folder[9] = {};
  char name[9] = {};
  int8_t kind = 0;
  uint32_t size = 0;
  const uint8_t* data = nullptr;
};

// The header checks in their order: 0, -34, -45, -44 or -43.
int memfile_check_header(const uint8_t* bytes, size_t length, MemFileHeader* out);
// 0 when every group and record the item count needs lies inside the file,
// else -44.
int memfile_check_records(const uint8_t* bytes, size_t length, uint32_t item_count);
// Reads a record header at `at` (the caller has checked the bounds).
MemRecord memfile_record_at(const uint8_t* bytes, size_t at);
uint32_t memfile_be32(const uint8_t* p);
uint16_t memfile_be16(const uint8_t* p);
// The type byte of an item of a variable kind (0 for none).
uint8_t memfile_kind_type(int8_t kind);
