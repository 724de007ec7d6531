// The Spreadsheet's statistics items: repairs of stored codes, the Start and
// Width store with its range checks, the extended records made on first
// read, and the statistics' own validation passing the values on.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "firmware/sheet/conditems/cond_items.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"

namespace {
using Bytes = std::vector<uint8_t>;

// Returns a copy of the item's bytes, or nothing when the item is missing. The copy does not
// follow later writes, so the tests fetch it again after each store.
Bytes item(const char* name) {
  MmItemInfo info;
  if (mm_find_item("@SSHEET", name, &info) != MM_OK) return {};
  return Bytes(mm_area() + info.data, mm_area() + info.data + info.size);
}

// Stored reals: digit x 10^exponent.
void real(uint8_t* r, uint8_t digit, int exponent = 0) {
  // The exponent plus 100 is stored as three decimal digits, one per half byte, followed by the
  // digit. For 2, 100 gives the bytes 0x10 0x02; for 1 x 10^98, 198 gives 0x19 0x81.
  std::memset(r, 0, 12);
  const int x = exponent + 100;
  r[0] = static_cast<uint8_t>((x / 100) << 4 | (x / 10) % 10);
  r[1] = static_cast<uint8_t>((x % 10) << 4 | digit);
}

class CondItems : public testing::Test {
 protected:
  void SetUp() override { var_reset_all(); }
};

TEST_F(CondItems, StoredCodesAreRepairedOnRead) {
  uint8_t calc[kSheetCalcCondSize] = {};
  EXPECT_EQ(sheet_read_calc_cond(calc), VAR_NO_ITEM);
  struct Case {
    uint16_t stored, read;
  };
  // The code is 16 bits, low byte first. The repair is not a plain upper limit: 22 reads as 20,
  // while 26 and the two highest values pass unchanged.
  for (Case c : {Case{0, 20}, Case{0xFFFE, 0xFFFE}, Case{0xFFFF, 0xFFFF}, Case{9, 9}, Case{22, 20}, Case{26, 26}}) {
    calc[0] = static_cast<uint8_t>(c.stored), calc[1] = static_cast<uint8_t>(c.stored >> 8);
    ASSERT_EQ(sheet_write_calc_cond(calc), 0);
    uint8_t out[kSheetCalcCondSize];
    ASSERT_EQ(sheet_read_calc_cond(out), 0);
    EXPECT_EQ(out[0] | out[1] << 8, c.read) << c.stored;
  }
  uint8_t records[kSheetGraphSlots * kSheetGraphCondRecord] = {};
  const uint16_t types[5] = {19, 27, 32, 20, 33};
  // The type is a 16-bit value at +2 of each 32-byte record. These types fit its low byte, and the
  // high byte is already 0.
  for (int k = 0; k < 5; ++k) records[k * 32 + 2] = static_cast<uint8_t>(types[k]);
  ASSERT_EQ(sheet_write_graph_cond(records, 0), 0);
  uint8_t out[sizeof records];
  ASSERT_EQ(sheet_read_graph_cond(out, nullptr), 0);
  // Types 19, 27 and 33 fall back to 1, although 27 lies between the accepted 20 and 32.
  const uint16_t read[5] = {1, 1, 32, 20, 1};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(out[k * 32 + 2] | out[k * 32 + 3] << 8, read[k]) << k;
}

TEST_F(CondItems, StartAndWidthAreCheckedApart) {
  uint8_t two[12], three[12], one[12], huge[12], negative[12];
  real(two, 2), real(three, 3), real(one, 1), real(huge, 1, 98), real(negative, 1);
  // The leading digit goes from 1 to 6, which marks the number as negative.
  negative[0] += 0x50;                                      // -1
  EXPECT_EQ(sheet_store_start_width(two, three, 0, 0), 4);  // missing and not to be made
  EXPECT_TRUE(item(kSheetGraphCondItem).empty());
  ASSERT_EQ(sheet_store_start_width(two, three, 1, 0), 0);
  EXPECT_EQ(item(kSheetGraphCondItem).size(), kSheetGraphCondItemSize);
  // A result of 28 does not mean that nothing changed: each value is checked alone, and the good
  // one is stored even when the other is refused.
  EXPECT_EQ(sheet_store_start_width(huge, one, 1, 0), 28);
  Bytes g = item(kSheetGraphCondItem);
  EXPECT_EQ(0, std::memcmp(g.data(), two, 12));       // the Start stays
  EXPECT_EQ(0, std::memcmp(g.data() + 12, one, 12));  // the Width is written
  EXPECT_EQ(sheet_store_start_width(one, negative, 1, 0), 28);
  g = item(kSheetGraphCondItem);
  EXPECT_EQ(0, std::memcmp(g.data(), one, 12));
  // The Width is still the 1 from the call before, as the negative one was refused.
  EXPECT_EQ(0, std::memcmp(g.data() + 12, one, 12));
  // The statistics' own check passes the values on to an item that exists.
  sheet_gcnd_write = sheet_store_start_width;
  EXPECT_EQ(var_gcnd_validate(three, two, 0), 0);
  g = item(kSheetGraphCondItem);
  EXPECT_EQ(0, std::memcmp(g.data(), three, 12));
  EXPECT_TRUE(item(kSheetGraphCondExItem).empty());  // never made by that path
  // The hook is global and would stay set for later tests. The checks since it was set are all
  // EXPECTs, so a failed one still reaches this line.
  sheet_gcnd_write = nullptr;
}

TEST_F(CondItems, FirstExtendedReadMakesTheDefaults) {
  uint8_t two[12], three[12];
  real(two, 2), real(three, 3);
  ASSERT_EQ(sheet_store_start_width(two, three, 1, 0), 0);
  uint8_t records[kSheetGraphSlots * kSheetGraphCondRecord];
  uint8_t extended[kSheetGraphSlots * kSheetGraphCondExRecord];
  // The filler shows up in the comparison below if the read leaves any byte of the buffer
  // unwritten.
  std::memset(extended, 0xEE, sizeof extended);
  ASSERT_EQ(sheet_read_graph_cond(records, extended), 0);
  const Bytes x = item(kSheetGraphCondExItem);
  ASSERT_EQ(x.size(), kSheetGraphCondExItemSize);
  // The records begin at +24 and take 204 bytes each, so 24 + 5 x 204 = 1044 is the first byte
  // after the fifth.
  EXPECT_EQ(x[1044], 32);
  uint8_t defaults[sizeof extended];
  sheet_graph_cond_ex_defaults(defaults);
  EXPECT_EQ(0, std::memcmp(x.data() + 24, defaults, sizeof defaults));
  EXPECT_EQ(0, std::memcmp(extended, defaults, sizeof defaults));
  // Four 16-bit values, low byte first: 2, 1, 2 and 5. They stand at +2 of the fourth record.
  const uint8_t bar[8] = {2, 0, 1, 0, 2, 0, 5, 0};
  EXPECT_EQ(0, std::memcmp(defaults + 204 * 3 + 2, bar, 8));
  // A record written with something at +72 keeps 0 there.
  std::memset(extended + 72, 0x5A, 4);
  // The 1 selects the extended records, where the write of the plain ones above passes 0.
  ASSERT_EQ(sheet_write_graph_cond(extended, 1), 0);
  EXPECT_EQ(item(kSheetGraphCondExItem)[24 + 72], 0);
  // A short item reads as missing.
  var_delete_named("@SSHEET", kSheetGraphCondItem);
  // 100 bytes are fewer than the item's full size, and the read refuses it whole instead of
  // returning the part that is there.
  ASSERT_EQ(var_create_in_folder("@SSHEET", kSheetGraphCondItem, 100, nullptr), 0);
  EXPECT_EQ(sheet_read_graph_cond(records, nullptr), VAR_NO_ITEM);
}
}  // namespace
