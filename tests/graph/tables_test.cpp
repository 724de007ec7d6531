// The Table range and the Recursion items.
#include "firmware/graph/recur/recur_items.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/tablerange/table_range.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "tests/graph/graph_fixture.h"

namespace {
using Tables = GraphTest;

TEST_F(Tables, TheRangeIsWrittenPlainAndDiscardsTheTable) {
  ASSERT_EQ(var_table_range_default(), 0);
  uint8_t r[kTableRangeSize];
  // The range is a row of 12-byte reals: start at 0, end at 12, step at 24.
  ASSERT_EQ(table_range_read(r), 0);
  EXPECT_TRUE(is(r, "1") && is(r + 12, "5") && is(r + 24, "1"));
  put("main", "GRAPHTBL", var_type_of_kind(6), 16);
  // The table and a nonzero mode are set up first, so their removal below can only come from the
  // range write.
  ASSERT_EQ(gscr_grpmode_write(2), 0);
  // Index 2 is the second real, the end, at offset 12. The call changes both the caller's buffer
  // and the stored range, and all 15 digits survive.
  EXPECT_EQ(table_range_set(r, 2, real("0.333333333333333").data()), 0);
  EXPECT_TRUE(is(r + 12, "0.333333333333333"));
  EXPECT_FALSE(exists("main", "GRAPHTBL"));
  EXPECT_EQ(gscr_grpmode_read(), 0);
  // Index 4 changes nothing but still writes.
  EXPECT_EQ(table_range_set(r, 4, real("9").data()), 0);
  uint8_t again[kTableRangeSize];
  ASSERT_EQ(table_range_read(again), 0);
  EXPECT_EQ(std::memcmp(again, r, kTableRangeSize), 0);
}

TEST_F(Tables, ARangeOfAnotherSizeReadsAsMissing) {
  put("@TABLE", "RANGE", 212, 40);
  uint8_t r[kTableRangeSize];
  EXPECT_NE(table_range_read(r), 0);
  // Writing the defaults replaces the 40-byte item with one of the right size.
  ASSERT_EQ(var_table_range_default(), 0);
  EXPECT_EQ(item("@TABLE", "RANGE").size(), kTableRangeSize);
}

TEST_F(Tables, RecursionSettingsStartFromTheirDefaults) {
  uint8_t v[12];
  EXPECT_EQ(recur_range_read(2, v), 0);
  EXPECT_TRUE(is(v, "5"));
  const auto record = item("@RECUR", "RECRG");
  ASSERT_EQ(record.size(), kRecurRecordSize);
  // Reading setting 2 created the whole record. Setting i lies at 12 x (i - 1), so the 5 starts at
  // byte 12 as 10 05.
  EXPECT_EQ(record[12], 0x10);
  EXPECT_EQ(record[13], 0x05);
  EXPECT_EQ(recur_range_read(3, v), 0);
  EXPECT_TRUE(is(v, "0"));
  EXPECT_EQ(recur_range_write(14, real("7").data()), 0);
  EXPECT_EQ(recur_range_read(14, v), 0);
  EXPECT_TRUE(is(v, "7"));
  // Setting 14 is the last one; 15 is refused with 4.
  EXPECT_EQ(recur_range_read(15, v), 4);
  // A settings item of another size reads as missing: the defaults again.
  put("@RECUR", "RECRG", 212, 172, 0x33);
  // The 7 written to setting 14 is gone: the read itself puts a fresh default record in place of
  // the item.
  EXPECT_EQ(recur_range_read(14, v), 0);
  EXPECT_TRUE(is(v, "0"));
  EXPECT_EQ(item("@RECUR", "RECRG").size(), kRecurRecordSize);
}

TEST_F(Tables, WorkValuesExistByTheRecursionType) {
  // Codes against types 0 (none), 1 (consecutive), 3 (two preceding).
  struct Case {
    uint16_t code;
    int type0, type1, type3;
  } cases[] = {{0x110, 2, 0, 0}, {0x111, 2, 2, 0}, {0x112, 2, 2, 2}, {0x113, 2, 0, 0}, {0x114, 2, 2, 0},
               {0x115, 2, 2, 2}, {0x116, 2, 0, 0}, {0x117, 2, 2, 0}, {0x118, 2, 2, 2}, {0x119, 0, 0, 0},
               {0x11D, 0, 0, 0}, {0x11E, 2, 2, 2}, {0x10F, 2, 2, 2}, {2, 0, 0, 0}};
  for (const auto& c : cases) {
    const int expected[3] = {c.type0, c.type1, c.type3};
    const uint8_t types[3] = {0, 1, 3};
    for (int t = 0; t < 3; ++t) {
      // The type is taken from this setup byte at each read, so it must be set before the call.
      g_setup_record[48] = types[t];
      uint8_t v[12];
      EXPECT_EQ(recur_value_read(c.code, v), expected[t]) << std::hex << c.code << " type " << int{types[t]};
    }
  }
}

TEST_F(Tables, AWorkWriteMakesZerosAroundItsSlot) {
  // Code 0x113 is the fourth slot, counted from 0x110, and so fills bytes 36 to 47. The record did
  // not exist and is created with zeros elsewhere.
  EXPECT_EQ(recur_work_write(real("7").data(), 0x113), 0);
  const auto work = item("@APLWORK", "RECRW");
  ASSERT_EQ(work.size(), kRecurRecordSize);
  for (uint32_t k = 0; k < kRecurRecordSize; ++k) {
    if (k < 36 || k >= 48) {
      ASSERT_EQ(work[k], 0) << k;
    }
  }
  EXPECT_TRUE(is(work.data() + 36, "7"));
  // Of another size it reads as missing (zeros) and is replaced.
  put("@APLWORK", "RECRW", 211, 164, 0x22);
  uint8_t v[12];
  // The read returns 0 rather than an error and leaves a record of the right size behind.
  EXPECT_EQ(recur_work_read(0x110, v), 0);
  EXPECT_TRUE(is(v, "0"));
  EXPECT_EQ(item("@APLWORK", "RECRW").size(), kRecurRecordSize);
}
}  // namespace
