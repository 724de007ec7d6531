// Layout edge cases of the byte-order conversion: counts that follow the
// data (complex lists and matrices), package versions, sheets with and
// without their trailer, and walks that must stay inside their span.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "firmware/storage/byteorder/byteorder.h"
#include "firmware/storage/docconvert/docconvert.h"

namespace {

using Bytes = std::vector<uint8_t>;

void put16(Bytes& b, size_t at, uint16_t v) {
  b[at] = v & 0xFF;
  b[at + 1] = v >> 8;
}
void put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}
uint16_t be16(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] << 8 | b[at + 1]); }
uint32_t be32(const Bytes& b, size_t at) {
  return static_cast<uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}
ConvertSpan span(Bytes& b) { return ConvertSpan{b.data(), static_cast<uint32_t>(b.size())}; }

// A list reference (kind 0x20, complex 0xA0) at `at` with a count and handle.
void list_ref(Bytes& b, size_t at, uint16_t count, uint32_t handle, bool complex = false) {
  b[at] = complex ? 0xA0 : 0x20;
  put16(b, at + 2, count);
  put32(b, at + 8, handle);
}

// A list item of `n` elements, each a list reference so every one shows
// whether it was converted; `complex_at` marks one element complex.
Bytes list_item(uint16_t n, int complex_at = -1) {
  Bytes b(16 + 24 * n, 0);
  put16(b, 8, n);
  for (int i = 0; i < 2 * n; ++i) list_ref(b, 16 + 12 * i, 0x0102, 0x0A0B0C0D, i == complex_at);
  return b;
}

TEST(ItemLayouts, ListConvertsItsElementsAndTheImaginaryPartsOnlyWhenComplex) {
  struct Case {
    int complex_at;
    int converted;
  } cases[] = {{-1, 3}, {1, 6}};
  for (const Case& c : cases) {
    Bytes b = list_item(3, c.complex_at);
    ASSERT_EQ(sfile_convert_item(span(b), 10, 1, nullptr), kConvertComplete);
    EXPECT_EQ(be16(b, 8), 3);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(be32(b, 16 + 12 * i + 8) == 0x0A0B0C0D, i < c.converted) << "element " << i;
    ASSERT_EQ(sfile_convert_item(span(b), 10, 0, nullptr), kConvertComplete);
    EXPECT_EQ(b, list_item(3, c.complex_at));
  }
}

TEST(ItemLayouts, BackgroundPathStopsAtTheFirstZeroWord) {
  Bytes b(16, 0);
  for (int i = 0; i < 5; ++i) put16(b, 2 * i, static_cast<uint16_t>(0x4100 + i));
  put16(b, 12, 0x1234);  // after the zero word: left alone
  ASSERT_EQ(sfile_convert_item(span(b), sfile_classify_item("main", "BACKGROU", 0x85), 1, nullptr), kConvertComplete);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(be16(b, 2 * i), 0x4100 + i);
  EXPECT_EQ(b[12], 0x34);
}

TEST(ItemLayouts, DamagedCountsStopInsideTheItem) {
  Bytes matrix(16 + 12, 0);
  put16(matrix, 8, 0xFFFF);
  put16(matrix, 10, 0xFFFF);
  EXPECT_EQ(sfile_convert_item(span(matrix), 19, 1, nullptr), kConvertStopped);
  Bytes background(6, 0x41);  // no zero word before the end
  EXPECT_EQ(sfile_convert_item(span(background), 69, 1, nullptr), kConvertStopped);
  Bytes short_stat(10, 0);
  EXPECT_EQ(sfile_convert_item(span(short_stat), 41, 1, nullptr), kConvertStopped);
}

TEST(ItemLayouts, ItemsThatNeedNoConversionStayAsTheyAre) {
  Bytes b(32, 0x5A);
  for (ItemTypeId id : {ItemTypeId{0x8000}, ItemTypeId{68}, ItemTypeId{0x8041}}) {
    ASSERT_EQ(sfile_convert_item(span(b), id, 1, nullptr), kConvertComplete);
    EXPECT_EQ(b, Bytes(32, 0x5A));
  }
}

// A package: mark, length, state length, block count, version, word 18,
// a 4-byte state record and one "@REV2" block with a CAPT1 item.
Bytes package(uint16_t version) {
  Bytes b(24 + 16 + 20 + 8, 0);
  put32(b, 0, 1);
  put32(b, 4, static_cast<uint32_t>(b.size() - 4));
  put32(b, 8, 4);
  put16(b, 12, 1);
  put16(b, 14, version);
  put16(b, 18, 0x1122);
  size_t blk = 24;
  std::memcpy(&b[blk], "@REV2", 5);
  put16(b, blk + 10, 1);
  put32(b, blk + 12, 28);
  std::memcpy(&b[blk + 16], "CAPT1", 5);
  put32(b, blk + 16 + 8, 20);
  put32(b, blk + 16 + 12, 8);
  put16(b, blk + 36, 0x0304);
  return b;
}

TEST(Packages, VersionDecidesWordEighteenAndTheRoundTripGivesTheInput) {
  for (uint16_t version : {uint16_t{0x1FF}, uint16_t{0x200}}) {
    Bytes b = package(version), original = b;
    uint32_t length = 0;
    ConvertContext context;
    ASSERT_EQ(sfile_convert_package(span(b), 1, &context, &length), kConvertComplete);
    EXPECT_EQ(length, b.size());
    EXPECT_EQ(be16(b, 14), version);
    EXPECT_EQ(b[18] == 0x11, version >= 0x200) << std::hex << version;
    EXPECT_EQ(be16(b, 24 + 36), 0x0304);  // the CAPT1 item's first word
    ASSERT_EQ(sfile_convert_package(span(b), 0, &context, &length), kConvertComplete);
    EXPECT_EQ(b, original);
  }
  Bytes empty(8, 0);
  uint32_t length = 0;
  EXPECT_EQ(sfile_convert_package(span(empty), 1, nullptr, &length), kConvertComplete);
  EXPECT_EQ(length, 4u);
  EXPECT_EQ(empty, Bytes(8, 0));
}

// A document of a value strip and a calculation strip after it.
Bytes value_then_calculation(uint8_t kind, uint16_t rows, uint16_t columns, bool complex) {
  uint32_t k = (kind == 0x30 ? rows * columns : rows) * (complex ? 2 : 1);
  uint32_t value = 44 + 12 * k;
  Bytes b(4 + 12 + value + 8, 0);
  put32(b, 0, 2);
  put32(b, 4, 0x04000000);
  put32(b, 8, 0x03000000 | value);
  put32(b, 12, value + 8);
  b[16] = static_cast<uint8_t>(kind | (complex ? 0x80 : 0));
  put16(b, 18, rows);
  put16(b, 20, columns);
  for (uint32_t i = 0; i < k; ++i) list_ref(b, 16 + 44 + 12 * i, 1, 2);
  put16(b, 16 + value, 0x0506);
  return b;
}

TEST(Documents, ValueStripAdvancesByItsElements) {
  Bytes b = value_then_calculation(0x30, 3, 4, true), original = b;
  ASSERT_EQ(sfile_convert_notr_document(span(b), 1, nullptr), kConvertComplete);
  EXPECT_EQ(be16(b, 16 + 44 + 288), 0x0506);  // the calculation strip after 44 + 288 bytes
  EXPECT_EQ(be32(b, 16 + 44 + 12 * 23 + 8), 2u);
  ASSERT_EQ(sfile_convert_notr_document(span(b), 0, nullptr), kConvertComplete);
  EXPECT_EQ(b, original);
}

TEST(Documents, ValueStripLargerThanItsDirectorySizeStops) {
  Bytes b = value_then_calculation(0x20, 2, 0, false);
  put32(b, 8, 0x03000000 | 40);  // the directory gives the value strip 40 bytes
  EXPECT_EQ(sfile_convert_notr_document(span(b), 1, nullptr), kConvertStopped);
}

TEST(Documents, EntryCountsThatPassTheEndStop) {
  for (uint32_t n : {0xFFFFFFFFu, 0x40000000u, 3u}) {
    Bytes b(16, 0);
    put32(b, 0, n);
    EXPECT_EQ(sfile_convert_notr_document(span(b), 1, nullptr), kConvertStopped) << n;
    EXPECT_EQ(sfile_convert_rovuv_history(span(b), 1, nullptr), kConvertStopped) << n;
  }
}

// A sheet with one A block of two reals, one C block of two entries and a
// trailer whose t1 names the 16 bytes at t3 + 16 before the end.
Bytes sheet(bool trailer) {
  const uint32_t a_size = 128 + 24, c_size = 4 + 8;
  Bytes b(16 + 8 + a_size + c_size + (trailer ? 32 : 0), 0);
  b[1] = trailer ? 1 : 0;
  put16(b, 2, 1);
  put16(b, 6, 1);
  put32(b, 8, a_size);
  put32(b, 16, a_size);
  put32(b, 20, c_size);
  size_t a = 24;
  list_ref(b, a + 128, 1, 0x01020304);
  list_ref(b, a + 140, 1, 0x01020304);
  size_t c = a + a_size;
  put32(b, c, 2);
  put16(b, c + 4, 0x0A0B);
  put16(b, c + 8, 0x0C0D);
  if (trailer) {
    size_t end = b.size();
    put32(b, end - 16 + 4, 1);   // t1
    put32(b, end - 16 + 12, 16);  // t3: the block right before the trailer words
    put32(b, end - 32, 0x11223344);
  }
  return b;
}

TEST(Sheets, BlocksAndTrailerConvertWhenTheSizeIsKnown) {
  Bytes b = sheet(true), original = b;
  ConvertContext context;
  context.size_known = true;
  context.item_size = static_cast<uint32_t>(b.size());
  ASSERT_EQ(sfile_convert_sheet(span(b), 1, &context), kConvertComplete);
  EXPECT_EQ(be16(b, 2), 1);
  EXPECT_EQ(be32(b, 16), 152u);
  EXPECT_EQ(be32(b, 24 + 128 + 8), 0x01020304u);
  EXPECT_EQ(be16(b, 24 + 152 + 4), 0x0A0B);
  EXPECT_EQ(be32(b, b.size() - 32), 0x11223344u);
  ASSERT_EQ(sfile_convert_sheet(span(b), 0, &context), kConvertComplete);
  EXPECT_EQ(b, original);
}

TEST(Sheets, WithoutAKnownSizeOutsideMainMemoryTheTrailerKeepsItsOrder) {
  Bytes b = sheet(true);
  Bytes trailer(b.end() - 32, b.end());
  ConvertContext context;  // size not known, and the sheet is not in main memory
  ASSERT_EQ(sfile_convert_sheet(span(b), 1, &context), kConvertComplete);
  EXPECT_EQ(Bytes(b.end() - 32, b.end()), trailer);
  Bytes plain = sheet(false), original = plain;
  ASSERT_EQ(sfile_convert_sheet(span(plain), 1, &context), kConvertComplete);
  ASSERT_EQ(sfile_convert_sheet(span(plain), 0, &context), kConvertComplete);
  EXPECT_EQ(plain, original);
}

TEST(Sheets, BlockSizesPastTheEndStop) {
  Bytes b = sheet(false);
  put32(b, 16, 0x7FFFFFFF);
  EXPECT_EQ(sfile_convert_sheet(span(b), 1, nullptr), kConvertStopped);
}

}  // namespace
