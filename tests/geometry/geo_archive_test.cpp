// The archive of Geometry documents: bit-field blocks, the primitives and
// object references of both archives, the two-pass write into a main-memory
// item, the main-memory file system's errors and the factory chain.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/archive/docformat/geo_doc_format.h"
#include "firmware/geometry/model/archive/docformat/geo_doc_guard.h"
#include "firmware/geometry/model/objects/gobject_factory.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "tests/geometry/geo_test_items.h"
#include "tests/geometry/geo_test_numbers.h"

namespace {
// Collects the bytes a bit writer hands on.
struct ByteSink : CPFlagWriter {
  std::vector<uint8_t> bytes;
  void put_byte(uint8_t b) override { bytes.push_back(b); }
};

struct ByteSource : CPFlagReader {
  std::vector<uint8_t> bytes;
  size_t next = 0;
  uint8_t get_byte() override { return next < bytes.size() ? bytes[next++] : 0; }
};

// A field list: block size, then (bits, value) pairs; -1 bits aligns.
struct BitCase {
  int32_t block;
  std::vector<std::pair<int32_t, uint32_t>> fields;
  const char* bytes;
};

TEST(GeoArchive, BitFieldsPackIntoBlocksAndReadBackThroughThePadding) {
  const BitCase cases[] = {
      {2, {{12, 0xABC}, {5, 0x1F}}, "AB C0 F8 00"},  // the 5-bit field starts the next block
      {2, {{6, 0x3F}, {3, 5}}, "FE 80"},             // the 3-bit field straddles two bytes
      {1, {{2, 3}, {2, 1}}, "D0"},
      {2, {{16, 0xFFFF}, {1, 1}}, "FF FF 80 00"},
      {1, {{3, 7}, {8, 0xA5}}, "E0 A5"},
  };
  for (const BitCase& c : cases) {
    ByteSink sink;
    CPBitFieldWriteBuffer w(&sink);
    w.begin_block(c.block);
    for (const auto& [bits, value] : c.fields) w.write_field(bits, value);
    w.align();
    EXPECT_EQ(geo_test_hex(sink.bytes), c.bytes);

    ByteSource source;
    source.bytes = sink.bytes;
    CPBitFieldReadBuffer r(&source);
    r.set_block_size(c.block);
    r.align();
    for (const auto& [bits, value] : c.fields) EXPECT_EQ(r.read_field(bits), value) << c.bytes;
    r.align();
    EXPECT_EQ(source.next, sink.bytes.size()) << c.bytes;
  }
}

TEST(GeoArchive, ReferencesWriteEachRecordOnceAndNullAsZero) {
  geo_test_fresh_memory();
  gpoint p;
  p.set_name("A");
  CPWriteMainMemFile file("REFS");
  file.write_object(nullptr);
  file.write_object(&p);
  file.write_object(&p);
  EXPECT_EQ(file.byte_counter(), 2u + 2u + 49u + 2u);
  file.begin_write_pass();
  ASSERT_TRUE(file.writing());
  file.write_object(nullptr);
  file.write_object(&p);
  file.write_object(&p);
  EXPECT_EQ(file.error(), 0);
  const std::vector<uint8_t> item = geo_test_item_bytes("REFS");
  ASSERT_EQ(item.size(), 56u);  // 55 rounded up to 4
  EXPECT_EQ(geo_test_hex(item, 6), "00 00 00 01 00 07");
  EXPECT_EQ(geo_test_hex({item.begin() + 53, item.end()}), "00 01 00");
}

TEST(GeoArchive, PointRecordIsTheStoredFormByteForByte) {
  geo_test_fresh_memory();
  gpoint p({geo_test_number("1"), geo_test_number("2")});
  p.set_name("A");
  CPWriteMainMemFile file("T");
  file.write_object(&p);
  file.begin_write_pass();
  file.write_object(&p);
  const std::vector<uint8_t> item = geo_test_item_bytes("T");
  ASSERT_EQ(item.size(), 52u);
  EXPECT_EQ(geo_test_hex(item),
            "00 01 00 07 88 48 20 06 C0 30 00 01 41 00 07 "
            "01 00 00 00 00 00 00 00 00 00 10 00 02 00 00 00 00 00 00 00 00 00 10 00 "
            "00 00 00 00 00 00 00 00 00 00 00 00 00");
  MmItemInfo info;
  ASSERT_EQ(mm_find_item(kGeoDocumentFolder, "T", &info), MM_OK);
  EXPECT_EQ(info.type, kGeoItemType);

  CPReadMainMemFile reader("T");
  reader.factory().add(new (std::nothrow) gobject_factory);
  gobject* q = static_cast<gobject*>(reader.read_object());
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->class_tag(), 7);
  EXPECT_STREQ(q->name, "A");
  EXPECT_EQ(q->flags1, 0x9064);
  EXPECT_EQ(q->flags2, 0x0C06);
  EXPECT_TRUE(geo_test_same(q->point().y, geo_test_number("2")));
  EXPECT_EQ(reader.error(), 0);
  delete q;
}

TEST(GeoArchive, RepeatedReferenceIsTheObjectReadBefore) {
  geo_test_fresh_memory();
  gpoint p;
  CPWriteMainMemFile file("TWICE");
  for (int pass = 0; pass < 2; ++pass) {
    file.write_object(&p);
    file.write_object(&p);
    if (pass == 0) file.begin_write_pass();
  }
  struct CountingFactory : gobject_factory {
    int calls = 0;
    CPSequenceableObject* create(int32_t tag) override {
      ++calls;
      return gobject_factory::create(tag);
    }
  };
  CountingFactory* factory = new (std::nothrow) CountingFactory;
  CPReadMainMemFile reader("TWICE");
  reader.factory().add(factory);
  CPSequenceableObject* first = reader.read_object();
  EXPECT_EQ(reader.read_object(), first);
  EXPECT_EQ(factory->calls, 1);
  delete first;
}

TEST(GeoArchive, CountedSizeIsRoundedUpAndTheRestIsZero) {
  geo_test_fresh_memory();
  CPWriteMainMemFile file("TEN");
  for (int i = 0; i < 5; ++i) file.write_u16(0xFFFF);
  file.begin_write_pass();
  for (int i = 0; i < 5; ++i) file.write_u16(0xFFFF);
  EXPECT_EQ(geo_test_hex(geo_test_item_bytes("TEN")), "FF FF FF FF FF FF FF FF FF FF 00 00");
  // A second write pass that disagrees with the count stores nothing more
  // and reports it.
  file.write_u32(1);
  EXPECT_EQ(file.error(), kCPErrorNoRoomToWrite);
}

TEST(GeoArchive, FileSystemErrors) {
  geo_test_fresh_memory();
  ASSERT_TRUE(geo_test_put_item("SHORT", {1, 2}));
  {
    // Two bytes of data in a 4-byte item: 4 are there, the fifth is not.
    CPMainMemFileSystem fs;
    fs.set_item_name("SHORT");
    fs.set_folder_name(kGeoDocumentFolder);
    fs.open(0, 0);
    uint8_t b[8] = {};
    EXPECT_EQ(fs.read_bytes(b, 3), 1);
    std::memset(b, 0x55, sizeof b);
    EXPECT_EQ(fs.read_bytes(b, 4), 0);
    EXPECT_EQ(fs.error, kCPErrorReadPastEnd);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[1], 0x55);  // only what remained was copied
  }
  // Another type: error 51 on open, and a save does not touch it.
  ASSERT_TRUE(geo_test_put_item("OTHER", {9, 9, 9, 9}, 1));
  {
    CPWriteMainMemFile file("OTHER");
    file.write_u32(7);
    file.begin_write_pass();
    EXPECT_EQ(file.error(), kCPErrorWrongType);
    EXPECT_FALSE(file.writing());
  }
  EXPECT_EQ(geo_test_hex(geo_test_item_bytes("OTHER")), "09 09 09 09");
  // An item of another type reads as nothing.
  {
    CPReadMainMemFile reader("OTHER");
    EXPECT_EQ(reader.read_u16(), 0);
    EXPECT_EQ(reader.error(), kCPErrorWrongType);
  }
  // A missing item: reads give 0 and set 25.
  {
    CPReadMainMemFile reader("NONE");
    EXPECT_EQ(reader.read_object(), nullptr);
  }
  // Resizing: an existing item shrinks and grows to the counted size.
  ASSERT_TRUE(geo_test_put_item("SIZE", std::vector<uint8_t>(40, 0xEE)));
  {
    CPWriteMainMemFile file("SIZE");
    file.write_u32(0x01020304);
    file.begin_write_pass();
    file.write_u32(0x01020304);
  }
  EXPECT_EQ(geo_test_hex(geo_test_item_bytes("SIZE")), "01 02 03 04");
}

TEST(GeoArchive, ReaderRefusesReferencesOutOfOrderAndUnknownClasses) {
  geo_test_fresh_memory();
  struct Case {
    std::vector<uint8_t> bytes;
    int32_t error;
  };
  const Case cases[] = {
      {{0x00, 0x02, 0x00, 0x07}, kCPErrorReadPastEnd},  // a first use must be 1
      {{0x00, 0x01, 0x00, 0x09}, kCPErrorReadPastEnd},  // tag 9 has no class
      {{0x00, 0x01, 0x00, 0xCE}, kCPErrorReadPastEnd},  // a document is no list member
      {{0x00, 0x00}, 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(geo_test_put_item("REF", c.bytes));
    CPReadMainMemFile reader("REF");
    reader.factory().add(new (std::nothrow) gobject_factory);
    EXPECT_EQ(reader.read_object(geo_accepts_object), nullptr);
    EXPECT_EQ(reader.error(), c.error) << geo_test_hex(c.bytes);
  }
}

TEST(GeoArchive, StringsAreCutWholeAndConsumed) {
  geo_test_fresh_memory();
  // 20 bytes "ABCDEFGHIJKLM" {E5}{41} "XYZWV", then u16 7.
  const std::string text = std::string("\x00\x14", 2) + "ABCDEFGHIJKLM\xE5\x41XYZWV" + std::string("\x00\x07", 2);
  ASSERT_TRUE(geo_test_put_item("STR", std::vector<uint8_t>(text.begin(), text.end())));
  CPReadMainMemFile reader("STR");
  char buffer[15];
  reader.read_string(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "ABCDEFGHIJKLM");  // the two-byte character would not fit
  EXPECT_EQ(reader.read_u16(), 7);
}

// Item names are calculator text: two that differ only after Xmin (whose
// second byte is 0) are two items, for a rename and for the guard that
// keeps a damaged document from being saved over.
TEST(GeoArchive, ItemNamesDifferingAfterXminAreTwoItems) {
  geo_test_fresh_memory();
  const char first[] = {'A', '\x7F', 0, '1', 0};
  const char second[] = {'A', '\x7F', 0, '2', 0};
  ASSERT_TRUE(geo_test_put_item(first, {1, 2, 3, 4}));
  {
    CPMainMemFileSystem fs;
    fs.set_folder_name(kGeoDocumentFolder);
    fs.set_item_name(first);
    char name[9];
    fs.get_item_name(name);
    EXPECT_EQ(std::string(name, 4), std::string(first, 4));
    EXPECT_EQ(fs.rename(second, nullptr), 0);
  }
  EXPECT_TRUE(geo_test_item_bytes(first).empty());
  EXPECT_EQ(geo_test_hex(geo_test_item_bytes(second)), "01 02 03 04");

  geo_doc_guard_note_load(second, kCPErrorReadPastEnd);
  EXPECT_EQ(geo_doc_save_refusal(second), kCPErrorReadPastEnd);
  EXPECT_EQ(geo_doc_save_refusal(first), 0);
  geo_doc_guard_note_load(first, 0);  // another item loaded well: the damaged one stays kept
  EXPECT_EQ(geo_doc_save_refusal(second), kCPErrorReadPastEnd);
  geo_doc_guard_note_load(second, 0);
  EXPECT_EQ(geo_doc_save_refusal(second), 0);
}

TEST(GeoArchive, FactoryChainKeepsOneFactoryPerId) {
  CompoundObjectFactory chain;
  chain.add(new (std::nothrow) gobject_factory);
  EXPECT_TRUE(chain.handles(2));
  chain.add(new (std::nothrow) gobject_factory);  // deleted (ASan sees a leak otherwise)
  chain.add(new (std::nothrow) GeometryModuleFactory);
  EXPECT_TRUE(chain.handles(1));
  CPSequenceableObject* p = chain.create(7);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->archive_tag(), 7);
  delete p;
  CPSequenceableObject* doc = chain.create(206);  // the module factory's document
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->archive_tag(), 206);
  delete doc;
  EXPECT_EQ(chain.create(205), nullptr);
}

TEST(GeoArchive, ObjectTableGrowth) {
  CPArray a;
  EXPECT_TRUE(a.set_size(3));
  EXPECT_EQ(a.capacity(), 3);
  int x = 0;
  a.set_at(2, &x);
  EXPECT_TRUE(a.set_size(4));
  EXPECT_EQ(a.capacity(), 7);  // grows by 4 at least
  EXPECT_EQ(a.at(2), &x);
  EXPECT_EQ(a.at(3), nullptr);
  EXPECT_TRUE(a.set_size(0));
  EXPECT_EQ(a.capacity(), 0);
}
}  // namespace
