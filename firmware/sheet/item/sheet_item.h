#pragma once
// The layout of a sheet item of "@SSHEET" (and of the condition container,
// which uses the same layout in a work buffer). Every field is read and
// written at its fixed offset, little-endian, through the helpers below.
//
//   0  marker (1)          1  packed (0 plain, 1 compressed streams follow)
//   2  i16 column count N  4  i16 spare count L   6  i16 extras count H
//   8  u32 column bytes   12  u32 spare bytes
//  16  u32 column table[N], spare table[L], extras table[H]
//  then the column records of columns 1..N, the spare records, the extras
//  records of columns 1..H, each table entry giving its record's size
//  (0: no record).
//
// Column record: 125-byte used-row bitmap (row r is bit 7 - (r-1)%8 of byte
// (r-1)/8), 3 zero bytes, then 12 bytes a used row in row order.
// Extras record: u32 R, R four-byte slots for rows 1..R, then the data
// blocks of the rows that have data, in row order. A slot: u16 low offset
// (0xFFFF: no data), byte 2 bit 7 offset bit 16 and bits 0-6 attribute
// bits, byte 3 flags. A row's data: the leading block (formula text or
// conditional-format record) when flags has 4 or 16, then the string block
// when flags has 2; each a 0-terminated text padded to (length + 4) & ~3.
#include <cstdint>

#include "firmware/storage/cellref/sheet_cell_ref.h"

constexpr uint32_t kSheetHeaderSize = 16;
constexpr int kSheetColumns = 26;
constexpr int kSheetRows = 999;
constexpr uint32_t kSheetBitmapSize = 125;
constexpr uint32_t kSheetHeadSize = 128;
constexpr uint32_t kSheetValueSize = 12;
constexpr uint32_t kSheetSlotSize = 4;
constexpr uint32_t kSheetContainerSize = 102400;
constexpr uint32_t kSheetNoData = 0xFFFF;

// Header fields.
constexpr uint32_t kSheetMarkerAt = 0;
constexpr uint32_t kSheetPackedAt = 1;
constexpr uint32_t kSheetColumnCountAt = 2;
constexpr uint32_t kSheetSpareCountAt = 4;
constexpr uint32_t kSheetExtrasCountAt = 6;
constexpr uint32_t kSheetColumnBytesAt = 8;
constexpr uint32_t kSheetSpareBytesAt = 12;
constexpr uint8_t kSheetMarker = 1;

// The three tables (and record families) in the order the item holds them,
// numbered as the callers name them.
enum SheetPart : int { kSheetPartColumns = 0, kSheetPartExtras = 1, kSheetPartSpare = 2 };

// Flags byte of an extras slot, and the attribute bits of byte 2.
constexpr uint8_t kSheetFlagString = 2;
constexpr uint8_t kSheetFlagFormula = 4;
constexpr uint8_t kSheetFlagCondition = 16;
constexpr uint8_t kSheetFlagErrorMark = 128;
constexpr uint8_t kSheetFlagLeading = kSheetFlagFormula | kSheetFlagCondition;
constexpr uint8_t kSheetAttrMask = 0x7F;
constexpr uint8_t kSheetOffsetBit16 = 0x80;

inline uint16_t sheet_get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t sheet_get32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
inline void sheet_put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void sheet_put32(uint8_t* p, uint32_t v) {
  for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(v >> (8 * k));
}
// Counts are signed 16-bit fields; a negative one reads as a huge count, so
// that the soundness check refuses it.
inline uint32_t sheet_count(const uint8_t* header, int part) {
  static constexpr uint32_t at[] = {kSheetColumnCountAt, kSheetExtrasCountAt, kSheetSpareCountAt};
  int16_t n = static_cast<int16_t>(sheet_get16(header + at[part]));
  return n < 0 ? 0xFFFFu : static_cast<uint32_t>(n);
}
inline void sheet_set_count(uint8_t* header, int part, uint32_t n) {
  static constexpr uint32_t at[] = {kSheetColumnCountAt, kSheetExtrasCountAt, kSheetSpareCountAt};
  sheet_put16(header + at[part], n);
}

// A copy of the 16-byte header.
struct SheetHeader {
  uint8_t b[kSheetHeaderSize];
};

// A copy of a column record's head: the bitmap and three zero bytes.
struct SheetColumnHead {
  uint8_t b[kSheetHeadSize];
};

// What `sheet_cell_info` tells about a cell, 28 bytes at fixed offsets.
struct SheetCellInfo {
  uint8_t b[28];
};
constexpr uint32_t kInfoColumnAt = 0;       // i16, given
constexpr uint32_t kInfoRowAt = 2;          // i16, given
constexpr uint32_t kInfoValueSizeAt = 4;    // u32: 12 or 0
constexpr uint32_t kInfoFormulaSizeAt = 8;  // u32: leading block size
constexpr uint32_t kInfoStringSizeAt = 12;  // u32: string block size
constexpr uint32_t kInfoColumnCountAt = 16;
constexpr uint32_t kInfoExtrasCountAt = 18;
constexpr uint32_t kInfoLastRowAt = 20;    // u16: last used row of the column
constexpr uint32_t kInfoSlotCountAt = 22;  // u16: R of the column's extras
constexpr uint32_t kInfoAttrAt = 24;
constexpr uint32_t kInfoFlagsAt = 25;
constexpr uint32_t kInfoLastDataRowAt = 26;  // u16

// Table positions inside the item (the header must be sound).
uint32_t sheet_table_offset(const uint8_t* header, int part);
uint32_t sheet_data_start(const uint8_t* header);
// Offset of record `column` (1-based) of a part from the item start; the
// entry number must lie inside its table.
uint32_t sheet_record_offset(const uint8_t* data, int part, uint32_t column);
// End of the plain part: header, tables and every record.
uint32_t sheet_plain_size(const uint8_t* data);

// Entry `entry` (1-based) of a table of the item at `data` (header and
// tables): 0 when the number is below 1 or beyond the table; otherwise the
// entry's size in *size and 1 when it is not 0, 2 when it is 0.
int sheet_table_entry(const uint8_t* data, int table, int entry, uint32_t* size);

// Whether `size` bytes at `data` form a sheet this code can work on: marker
// 1, counts in range, tables and records inside the item, column entries
// that match their bitmaps, extras slots and blocks inside their records.
bool sheet_item_sound(const uint8_t* data, uint32_t size);

// Bitmap helpers over a head (or the record itself).
int sheet_bits_before(const uint8_t* bitmap, int row);
bool sheet_row_used(const uint8_t* bitmap, int row);
void sheet_row_mark(uint8_t* bitmap, int row, bool used);
int sheet_column_last_row(const SheetColumnHead* head);
uint32_t sheet_cell_offset(const SheetColumnHead* head, int byte_index, int bit_index);
uint32_t sheet_row_cell_offset(const SheetColumnHead* head, int row);

// Slots.
uint32_t sheet_slot_offset(const uint8_t* slot);
bool sheet_slot_has_data(const uint8_t* slot);
void sheet_slot_set_offset(uint8_t* slot, uint32_t offset);
void sheet_slot_clear(uint8_t* slot);

// Size of a stored block holding a text of `length` bytes: the text and its
// terminator, padded to a multiple of 4.
uint32_t sheet_block_size(uint32_t length);
// Size of the stored block that starts at `p`, with at most `room` bytes
// readable; 0 when no terminator lies in the room or the block overruns it.
uint32_t sheet_stored_block_size(const uint8_t* p, uint32_t room);
