// List items: reading ranges and names, adopting computed list values, the
// memory thresholds and the companion entry helpers.
#include "tests/storage/listitem_fixture.h"

namespace {
using ListItems = ListItemTest;

TEST_F(ListItems, ReadRangeDeliversWhatTheListHolds) {
  ASSERT_EQ(var_list_create(1, 1, 4), 0);
  CalcValue v = value("2", "3");
  ASSERT_EQ(var_list_store_element(1, 1, 2, &v), 0);
  struct Case {
    // The number delivered is the smaller of largest and 4 - first + 1. From element 4 with room
    // for 9 that is 1. A first element of 0 or of 5 lies outside the list and gives -1, not an
    // empty range.
    uint32_t first, largest;
    int delivered;
  } cases[] = {{1, 10, 4}, {2, 2, 2}, {4, 9, 1}, {0, 3, -1}, {5, 1, -1}};
  for (const Case& c : cases) {
    CalcValue out[10];
    uint8_t re[120], im[120];
    std::memset(out, 0xEE, sizeof out);
    EXPECT_EQ(var_list_read_range(1, 1, c.first, c.largest, out, re, im), c.delivered) << c.first;
    // Delivery starts at the element asked for, so out[0] is element 2, with both halves of the
    // complex value.
    if (c.first == 2 && c.delivered > 0) {
      EXPECT_EQ(std::memcmp(out[0].b, v.b, 24), 0);
    }
  }
  // List 9 does not exist, and the answer comes before the null buffers are touched.
  EXPECT_EQ(var_list_read_range(1, 9, 1, 1, nullptr, nullptr, nullptr), -1);
  // a real list gives zero imaginary halves
  ASSERT_EQ(var_list_create(1, 2, 1), 0);
  CalcValue out[1];
  uint8_t re[12], im[12];
  // The fill makes sure that the zeros checked below were written by the read and were not there
  // before.
  std::memset(out, 0xEE, sizeof out);
  EXPECT_EQ(var_list_read_range(1, 2, 1, 1, out, re, im), 1);
  EXPECT_EQ(std::vector<uint8_t>(out[0].b + 12, out[0].b + 24), std::vector<uint8_t>(12, 0));
}

TEST_F(ListItems, HeaderNamesAndTheSearchByName) {
  // A name keeps at most 8 bytes and a two-byte character is not split: in the third case \xE5\x41
  // would take bytes 8 and 9, so both go and 7 bytes stay.
  struct Case {
    const char* text;
    const char* kept;
  } cases[] = {{"SALES", "SALES"},
               {"NINECHARS", "NINECHAR"},
               {"ABCDEFG\xE5\x41", "ABCDEFG"},
               {"", ""},
               // a lead byte before the terminator is no character: not stored
               {"AB\xE5", "AB"},
               {"ABCDE\xE7", "ABCDE"},
               {"\xF9", ""},
               {"AB\xE5\x41", "AB\xE5\x41"}};
  for (const Case& c : cases) {
    ASSERT_EQ(var_list_write_header(3, c.text), 0);
    char name[9];
    EXPECT_EQ(var_list_read_header(3, name), 1u);
    EXPECT_STREQ(name, c.kept);
  }
  ASSERT_EQ(var_list_write_header(3, "SALES"), 0);
  // The result says whether the name was found and is not the list number: SALES belongs to list
  // 3, yet the answer is 1. The next check shows that a leading part of a name does not match.
  EXPECT_EQ(var_list_find_by_name("SALES"), 1);
  EXPECT_EQ(var_list_find_by_name("SALE"), 0);
  // an absent list carries no name, so the empty name is found at once
  EXPECT_EQ(var_list_find_by_name(""), 1);
  // With lists 1 to 27 all named, LAST sits on list 27 and is not found, so the search ends before
  // it. The empty name is no longer found either, because no list within the search is absent or
  // unnamed.
  for (uint8_t n = 1; n <= 27; ++n) var_list_write_header(n, n == 27 ? "LAST" : "X");
  EXPECT_EQ(var_list_find_by_name("LAST"), 0);
  EXPECT_EQ(var_list_find_by_name(""), 0);
  char name[9] = "junk";
  EXPECT_EQ(var_list_read_header(99, name), 0u);
  EXPECT_STREQ(name, "");
}

TEST_F(ListItems, EnsureAlwaysReplaces) {
  ASSERT_EQ(var_list_create(1, 1, 5), 0);
  CalcValue v = value("7");
  ASSERT_EQ(var_list_store_element(1, 1, 1, &v), 0);
  ASSERT_EQ(var_list_companion_create(1, 1, 5), 0);
  ASSERT_EQ(var_list_ensure(1, 1, 3), 0);
  // The new item has a 16-byte header with the count in byte 8 and then 3 * 12 zero bytes, 52 in
  // all. The stored 7 is gone although the list existed and was only made shorter.
  EXPECT_EQ(item("1LIST1"), std::vector<uint8_t>({0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                   0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(item("C1LIST1").empty());
}

TEST_F(ListItems, StoreValueAdoptsTheWorkBlock) {
  ASSERT_EQ(var_list_write_header(1, "KEEP"), 0);
  ASSERT_EQ(var_list_companion_create(1, 1, 1), 0);
  ListRef v = list_value({"1", "2", "3"});
  // The low byte of the handle is the work block's slot. It is taken before the store, to look the
  // slot up afterwards.
  uint32_t slot = listref_handle(v) & 0xFF;
  ASSERT_EQ(var_list_store_value(&v, 1, 1), 0);
  std::vector<uint8_t> bytes = item("1LIST1");
  // 16 header bytes and 3 * 12 for the elements make 52. Element 3 therefore starts at 16 + 2 * 12
  // = 40, and the name written earlier is still at the front.
  ASSERT_EQ(bytes.size(), 52u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "KEEP");
  EXPECT_EQ(bytes[8], 3);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 40, bytes.begin() + 52), real("3"));
  EXPECT_EQ(g_work_block_addr[slot], 0u);  // the slot went with the block
  EXPECT_TRUE(item("C1LIST1").empty());    // an old list with elements loses its companion

  // a list that exists with no elements keeps its companion
  ASSERT_EQ(var_list_create(1, 2, 0), 0);
  ASSERT_EQ(var_list_companion_create(1, 2, 1), 0);
  ListRef w = list_value({"5"});
  ASSERT_EQ(var_list_store_value(&w, 1, 2), 0);
  EXPECT_EQ(item("1LIST2").size(), 28u);
  EXPECT_FALSE(item("C1LIST2").empty());
}

TEST_F(ListItems, StoreValueRefusesHandlesItCannotAdopt) {
  ASSERT_EQ(var_list_create(1, 1, 2), 0);
  std::vector<uint8_t> before = item("1LIST1");
  ListRef v = list_value({"1"});
  ListRef in_memory = v;
  listref_set_handle(in_memory, 32768 + 4000);  // a main-memory reference
  ListRef unknown = v;
  listref_set_handle(unknown, 0x12345678);
  ListRef error = v;
  val_set_error(error.b, 3);
  // The first two references carry handles that stand for no work block. The third has a real
  // handle but an error as its value. Each refusal must come before the old list is touched.
  for (ListRef* r : {&in_memory, &unknown, &error}) {
    EXPECT_EQ(var_list_store_value(r, 1, 1), LIST_NO_MEMORY);
    EXPECT_EQ(item("1LIST1"), before);
  }
  // too short a block for its count
  v.b[2] = 5;
  EXPECT_EQ(var_list_store_value(&v, 1, 1), LIST_NO_MEMORY);
  EXPECT_EQ(item("1LIST1"), before);
}

TEST_F(ListItems, ThresholdsRefuseBeforeWriting) {
  ASSERT_EQ(var_list_create(1, 1, 3), 0);
  ASSERT_EQ(var_list_create(1, 2, 3), 0);
  // Both lists now take 16 + 3 * 12 = 52 bytes. Where an operation replaces a whole item, the old
  // 52 count together with the 8 free bytes, which gives the 60 in the sums below.
  leave_free(8);
  CalcValue real_value = value("4"), complex_value = value("1", "1");
  std::vector<uint8_t> before = item("1LIST1");
  EXPECT_EQ(var_list_store_element(1, 1, 0, &real_value), LIST_NO_MEMORY);           // needs 12
  EXPECT_EQ(var_list_insert_element(&complex_value, 1, 1, 1), LIST_NO_MEMORY);       // needs 12 (n + 4)
  // A complex value turns a real list complex, so each of the 3 elements grows from 12 to 24
  // bytes.
  EXPECT_EQ(var_list_store_element(1, 1, 1, &complex_value), VAR_NO_ROOM);           // growth of 36 bytes
  // Five reals need 16 + 5 * 12 = 76 bytes.
  EXPECT_EQ(var_list_ensure(1, 1, 5), LIST_NO_ROOM_COPY);                            // 8 + 52 < 76
  // Three complex elements need 16 + 3 * 24 = 88 bytes.
  EXPECT_EQ(var_list_fill_create(&complex_value, 1, 1, 3), LIST_NO_ROOM_FILL);      // 8 + 52 < 88
  EXPECT_EQ(var_list_copy(1, 1, 2, 0), 0);                                           // same size fits
  EXPECT_EQ(item("1LIST1"), before);
  EXPECT_EQ(var_list_store_element(1, 1, 2, &real_value), 0);                       // an overwrite needs nothing
}

TEST_F(ListItems, CompanionEntryHelpers) {
  // Byte 2 holds the count of 5 and the entries follow from byte 4, two to a byte with the high
  // half first. Entry n is in byte 4 + (n - 1) / 2, so entry 3 is the high half of byte 5.
  uint8_t block[8] = {0, 0, 5, 0, 0x12, 0x34, 0x50, 0};
  struct Case {
    uint32_t index;
    int code;
    uint32_t byte;
    int low, value;
  } cases[] = {{1, 0, 4, 0, 1}, {2, 0, 4, 1, 2}, {3, 0, 5, 0, 3}, {4, 0, 5, 1, 4},
               {0, LIST_RANGE, 0, 0, 0}, {1000, LIST_RANGE, 0, 0, 0}, {9, LIST_RANGE, 0, 0, 0}};
  for (const Case& c : cases) {
    uint32_t byte = 0;
    int low = -1;
    uint8_t v = 0xFF;
    EXPECT_EQ(var_companion_locate(block, 8, c.index, &byte, &low, &v), c.code) << c.index;
    if (c.code) continue;
    EXPECT_EQ(byte, c.byte);
    EXPECT_EQ(low, c.low);
    EXPECT_EQ(v, c.value);
  }
  EXPECT_EQ(var_companion_locate(nullptr, 8, 1, nullptr, nullptr, nullptr), LIST_MISSING);
  ASSERT_EQ(var_companion_put(block, 8, 3, 0xF), 0);
  EXPECT_EQ(block[5], 0xF4);  // only its own half changes
  // Entries 2 to 5 move up by one and entry 2 keeps its old value as well. The last one lands in
  // place 6, beyond the count, so the block needs room for it beforehand.
  ASSERT_EQ(var_companion_shift(block, 8, 5, 2, 1), 0);
  EXPECT_EQ(std::vector<uint8_t>(block + 4, block + 8), std::vector<uint8_t>({0x12, 0x2F, 0x45, 0}));  // 1 2 2 F 4 5
  // With the count still 5, entries 1 to 4 take over entries 2 to 5. Entry 5 keeps its old 4, and
  // the 5 in place 6 does not move.
  ASSERT_EQ(var_companion_shift(block, 8, 5, 1, -1), 0);
  EXPECT_EQ(std::vector<uint8_t>(block + 4, block + 8), std::vector<uint8_t>({0x22, 0xF4, 0x45, 0}));  // 2 2 F 4 (4 5)
}

TEST_F(ListItems, CompanionGrowthCountsHalfBytes) {
  ASSERT_EQ(var_list_create(1, 1, 1), 0);
  // Growth is the difference of the sizes rounded up to whole bytes. Seven entries already take 4
  // bytes, so an eighth costs nothing. Going from 8 to 17 entries takes 9 - 4 = 5 bytes.
  struct Case {
    uint32_t entries, more, bytes;
  } cases[] = {{0, 1, 1}, {8, 1, 1}, {7, 1, 0}, {8, 9, 5}};
  for (const Case& c : cases) {
    // The companion of the round before is removed first, so that each case starts with its own
    // number of entries.
    var_list_companion_delete(1, 1);
    ASSERT_EQ(var_list_companion_create(1, 1, c.entries), 0);
    uint32_t bytes = 99;
    EXPECT_EQ(var_list_companion_growth(1, 1, c.more, &bytes), 0);
    EXPECT_EQ(bytes, c.bytes) << c.entries << "+" << c.more;
  }
  // The companion of the last round still exists, so here the null result pointer alone leads to
  // this answer.
  EXPECT_EQ(var_list_companion_growth(1, 1, 1, nullptr), LIST_MISSING);
  EXPECT_EQ(var_list_companion_growth(12, 26, 1, nullptr), LIST_MISSING);
}

TEST_F(ListItems, CopiesAndTheUnnamedList) {
  EXPECT_EQ(var_list_copy(1, 5, 6, 0), VAR_NO_ITEM);  // neither exists
  ASSERT_EQ(var_list_create(0, 0, 2), 0);
  // STATV1 must already exist with as many elements as the unnamed list. It is absent here, too
  // long by one below, and accepted once it has 2.
  EXPECT_EQ(var_list_copy_unnamed_to_statv(), VAR_NO_ITEM);
  ASSERT_EQ(var_list_create(254, 1, 3), 0);
  EXPECT_EQ(var_list_copy_unnamed_to_statv(), LIST_SIZE_MISMATCH);
  ASSERT_EQ(var_list_ensure(254, 1, 2), 0);
  CalcValue v = value("6");
  ASSERT_EQ(var_list_store_element(0, 0, 2, &v), 0);
  EXPECT_EQ(var_list_copy_unnamed_to_statv(), 0);
  EXPECT_EQ(item("STATV1"), item("0LIST0"));
  // companion copies: an absent source changes nothing
  ASSERT_EQ(var_list_create(1, 1, 2), 0);
  ASSERT_EQ(var_list_companion_create(1, 1, 2), 0);
  ASSERT_EQ(var_list_companion_set(1, 1, 2, 7), 0);
  EXPECT_EQ(var_list_companion_copy(1, 3, 1, 1), 0);
  EXPECT_FALSE(item("C1LIST1").empty());
  // List 2 was never created in this test, so the copy makes a companion without needing its list.
  EXPECT_EQ(var_list_companion_copy(1, 1, 1, 2), 0);
  EXPECT_EQ(item("C1LIST2"), item("C1LIST1"));
  // clearing a name clears the companion's flag as well
  ASSERT_EQ(var_list_companion_set_flag(1, 9), 0);
  ASSERT_EQ(var_list_write_header(1, "NAME"), 0);
  ASSERT_EQ(var_list_clear_name(1), 0);
  EXPECT_EQ(item("C1LIST1")[0], 0);
  EXPECT_EQ(item("1LIST1")[0], 0);
  // The fill overwrites existing entries: entry 2 was set to 7 above and reads 5 below.
  ASSERT_EQ(var_list_companion_fill(1, 5), 0);
  uint8_t code = 0;
  EXPECT_EQ(var_list_companion_get(1, 1, 2, &code), 0);
  EXPECT_EQ(code, 5);
}
}  // namespace
