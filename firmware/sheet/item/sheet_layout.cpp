// Positions inside a sheet item, the bitmap and slot helpers, and the
// soundness check that every operation runs before it trusts the item (a
// sheet may come from a memory file).
#include <bit>
#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/sheet/item/sheet_item.h"

namespace {
// Set bits of a 4-bit value.
constexpr uint8_t kNibbleBits[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
int byte_bits(uint8_t b) { return kNibbleBits[b >> 4] + kNibbleBits[b & 15]; }

uint32_t table_sum(const uint8_t* data, uint32_t table, uint32_t n) {
  uint32_t sum = 0;
  for (uint32_t k = 0; k < n; ++k) sum += sheet_get32(data + table + 4 * k);
  return sum;
}

// The length in bytes of the text at p (without its terminator), or -1
// when no terminator lies within `room` bytes.
int64_t bounded_length(const uint8_t* p, uint32_t room) {
  const int size = room > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(room);
  const int n = str_length_n(reinterpret_cast<const char*>(p), size);
  return n < size && p[n] == 0 ? n : -1;
}

// An extras record of `size` bytes: R inside the record, every slot with
// data placed just after the previous row's data, blocks inside the record.
bool extras_sound(const uint8_t* rec, uint32_t size) {
  if (size < 4 || size % 4) return false;
  uint32_t r = sheet_get32(rec);
  if (r > static_cast<uint32_t>(kSheetRows) || 4 + 4ull * r > size) return false;
  const uint8_t* blocks = rec + 4 + 4 * r;
  uint32_t room = size - 4 - 4 * r, end = 0;
  for (uint32_t row = 1; row <= r; ++row) {
    const uint8_t* slot = rec + 4 * row;
    uint8_t flags = slot[3] & (kSheetFlagLeading | kSheetFlagString);
    if (!sheet_slot_has_data(slot)) {
      if (flags) return false;
      continue;
    }
    if (!flags || sheet_slot_offset(slot) != end) return false;
    int blocks_here = ((slot[3] & kSheetFlagLeading) ? 1 : 0) + ((slot[3] & kSheetFlagString) ? 1 : 0);
    for (int k = 0; k < blocks_here; ++k) {
      uint32_t n = sheet_stored_block_size(blocks + end, room - end);
      if (!n) return false;
      end += n;
    }
  }
  return true;
}
}  // namespace

uint32_t sheet_table_offset(const uint8_t* header, int part) {
  uint32_t n = sheet_count(header, kSheetPartColumns);
  if (part == kSheetPartColumns) return kSheetHeaderSize;
  uint32_t l = sheet_count(header, kSheetPartSpare);
  if (part == kSheetPartSpare) return kSheetHeaderSize + 4 * n;
  return kSheetHeaderSize + 4 * (n + l);
}

uint32_t sheet_data_start(const uint8_t* header) {
  return sheet_table_offset(header, kSheetPartExtras) + 4 * sheet_count(header, kSheetPartExtras);
}

uint32_t sheet_record_offset(const uint8_t* data, int part, uint32_t column) {
  uint32_t at = sheet_data_start(data);
  if (part != kSheetPartColumns) at += sheet_get32(data + kSheetColumnBytesAt);
  if (part == kSheetPartExtras) at += sheet_get32(data + kSheetSpareBytesAt);
  return at + table_sum(data, sheet_table_offset(data, part), column - 1);
}

uint32_t sheet_plain_size(const uint8_t* data) {
  uint32_t h = sheet_count(data, kSheetPartExtras);
  return sheet_record_offset(data, kSheetPartExtras, h + 1);
}

int sheet_table_entry(const uint8_t* data, int table, int entry, uint32_t* size) {
  if (entry < 1 || static_cast<uint32_t>(entry) > sheet_count(data, table)) return 0;
  uint32_t v = sheet_get32(data + sheet_table_offset(data, table) + 4 * (entry - 1));
  if (size) *size = v;
  return v ? 1 : 2;
}

bool sheet_item_sound(const uint8_t* data, uint32_t size) {
  if (!data || size < kSheetHeaderSize || data[kSheetMarkerAt] != kSheetMarker) return false;
  uint32_t n = sheet_count(data, kSheetPartColumns), l = sheet_count(data, kSheetPartSpare);
  uint32_t h = sheet_count(data, kSheetPartExtras);
  if (n > kSheetColumns || h > kSheetColumns || l > kSheetColumns) return false;
  uint64_t start = kSheetHeaderSize + 4ull * (n + l + h);
  if (start > size) return false;
  uint64_t column_bytes = 0, spare_bytes = 0, extras_bytes = 0;
  for (uint32_t c = 0; c < n; ++c) column_bytes += sheet_get32(data + kSheetHeaderSize + 4 * c);
  for (uint32_t c = 0; c < l; ++c) spare_bytes += sheet_get32(data + kSheetHeaderSize + 4 * (n + c));
  for (uint32_t c = 0; c < h; ++c) extras_bytes += sheet_get32(data + kSheetHeaderSize + 4 * (n + l + c));
  if (column_bytes != sheet_get32(data + kSheetColumnBytesAt) || spare_bytes != sheet_get32(data + kSheetSpareBytesAt))
    return false;
  if (start + column_bytes + spare_bytes + extras_bytes > size) return false;
  uint64_t at = start;
  for (uint32_t c = 0; c < n; ++c) {
    uint32_t entry = sheet_get32(data + kSheetHeaderSize + 4 * c);
    if (entry) {
      const uint8_t* rec = data + at;
      // Row 1000's bit (the low bit of the last byte) lies off the sheet.
      if (entry < kSheetHeadSize || (rec[kSheetBitmapSize - 1] & 1)) return false;
      uint64_t used = 0;
      for (uint32_t k = 0; k < kSheetBitmapSize; ++k) used += byte_bits(rec[k]);
      if (entry != kSheetHeadSize + kSheetValueSize * used) return false;
    }
    at += entry;
  }
  at += spare_bytes;
  for (uint32_t c = 0; c < h; ++c) {
    uint32_t entry = sheet_get32(data + kSheetHeaderSize + 4 * (n + l + c));
    if (entry && !extras_sound(data + at, entry)) return false;
    at += entry;
  }
  return true;
}

int sheet_bits_before(const uint8_t* bitmap, int row) {
  int k = (row - 1) / 8, count = 0;
  for (int i = 0; i < k; ++i) count += byte_bits(bitmap[i]);
  // The bits of the rows before `row` inside its own byte: the high bits.
  int within = (row - 1) % 8;
  if (within) count += byte_bits(static_cast<uint8_t>(bitmap[k] & (0xFF00 >> within)));
  return count;
}

bool sheet_row_used(const uint8_t* bitmap, int row) { return (bitmap[(row - 1) / 8] >> (7 - (row - 1) % 8)) & 1; }

void sheet_row_mark(uint8_t* bitmap, int row, bool used) {
  uint8_t mask = static_cast<uint8_t>(0x80 >> ((row - 1) % 8));
  if (used)
    bitmap[(row - 1) / 8] |= mask;
  else
    bitmap[(row - 1) / 8] &= static_cast<uint8_t>(~mask);
}

int sheet_column_last_row(const SheetColumnHead* head) {
  // A byte at a time from the end: bit 7 is a byte's first row, so the
  // lowest bit set in the last byte with any is the last row. Bits past
  // the sheet's last row do not count.
  constexpr int kLastByte = (kSheetRows - 1) / 8;
  constexpr uint8_t kLastByteRows = static_cast<uint8_t>(0xFF << (8 - (kSheetRows - 8 * kLastByte)));
  for (int byte = kLastByte; byte >= 0; --byte) {
    const uint8_t bits = static_cast<uint8_t>(byte == kLastByte ? head->b[byte] & kLastByteRows : head->b[byte]);
    if (bits) return 8 * byte + 8 - std::countr_zero(bits);
  }
  return 0;
}

uint32_t sheet_cell_offset(const SheetColumnHead* head, int byte_index, int bit_index) {
  // Bit 7 is the first row of the byte.
  return sheet_row_cell_offset(head, byte_index * 8 + (7 - bit_index) + 1);
}

uint32_t sheet_row_cell_offset(const SheetColumnHead* head, int row) {
  return kSheetHeadSize + kSheetValueSize * static_cast<uint32_t>(sheet_bits_before(head->b, row));
}

uint32_t sheet_slot_offset(const uint8_t* slot) {
  return sheet_get16(slot) | ((slot[2] & kSheetOffsetBit16) ? 0x10000u : 0u);
}

bool sheet_slot_has_data(const uint8_t* slot) { return sheet_slot_offset(slot) != kSheetNoData; }

void sheet_slot_set_offset(uint8_t* slot, uint32_t offset) {
  sheet_put16(slot, offset & 0xFFFF);
  slot[2] = static_cast<uint8_t>((slot[2] & kSheetAttrMask) | ((offset & 0x10000) ? kSheetOffsetBit16 : 0));
}

void sheet_slot_clear(uint8_t* slot) {
  sheet_put16(slot, kSheetNoData);
  slot[2] = 0;
  slot[3] = 0;
}

uint32_t sheet_block_size(uint32_t length) { return (length + 4) & ~3u; }

uint32_t sheet_stored_block_size(const uint8_t* p, uint32_t room) {
  int64_t n = bounded_length(p, room);
  if (n < 0) return 0;
  uint32_t size = (static_cast<uint32_t>(n) + 4) & ~3u;
  return size <= room ? size : 0;
}
