// The command titles and the two saved-parameter items.
#include <cstring>

#include "firmware/number/text/num_text.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "tests/stat/stat_fixture.h"

namespace {
// The list editor's commands with their title messages, menu by menu.
TEST(StatCodes, TitlesOfEveryCommand) {
  // Each pair is a command code and its title message. The order follows the menus, so codes 82
  // and 90 to 98 stand between the others with titles outside the 253 to 283 run.
  const uint32_t expected[][2] = {{53, 253}, {54, 254}, {55, 255}, {56, 256}, {57, 257}, {58, 258}, {59, 259},
                                  {50, 260}, {82, 810}, {51, 261}, {52, 262}, {61, 263}, {62, 264}, {63, 265},
                                  {64, 266}, {65, 267}, {66, 268}, {67, 269}, {68, 270}, {69, 271}, {70, 272},
                                  {71, 273}, {90, 796}, {72, 274}, {73, 275}, {91, 797}, {74, 276}, {75, 277},
                                  {92, 798}, {76, 278}, {77, 279}, {93, 799}, {78, 280}, {79, 281}, {94, 800},
                                  {80, 282}, {81, 283}, {95, 801}, {96, 802}, {97, 803}, {98, 804}};
  for (const auto& e : expected) EXPECT_EQ(stat_command_title(e[0]), e[1]) << e[0];
  // Zero means no title; 60, 83, 86 and 89 lie in gaps between the table's runs of codes.
  for (uint32_t none : {0u, 49u, 60u, 83u, 86u, 89u, 99u}) EXPECT_EQ(stat_command_title(none), 0u) << none;
  // The table itself runs 53-59, 50, 82, 51, 52, 61-81, 90-98.
  EXPECT_EQ(kStatCommandTitles[0].code, 53u);
  EXPECT_EQ(kStatCommandTitles[7].code, 50u);
  EXPECT_EQ(kStatCommandTitles[8].code, 82u);
  // The first four runs hold 7 + 1 + 1 + 2 = 11 entries, so 61 stands at index 11; the 21 codes up
  // to 81 then put 90 at index 32.
  EXPECT_EQ(kStatCommandTitles[11].code, 61u);
  EXPECT_EQ(kStatCommandTitles[31].code, 81u);
  EXPECT_EQ(kStatCommandTitles[32].code, 90u);
}

class StatParamsTest : public StatTest {
 protected:
  // Gives -1 for a missing item, which no real size can equal.
  static int item_size(const char* name) {
    MmItemInfo info;
    return mm_find_item(kStatParamsFolder, name, &info) == MM_OK ? static_cast<int>(info.size) : -1;
  }
};

TEST_F(StatParamsTest, MissingItemsReadAsFourAndLeaveTheRecords) {
  StatParams q;
  StatParamsX y;
  // Two different fills, so that a read which touches either record before it fails changes a byte
  // that is compared below.
  std::memset(&q, 0xAB, sizeof q);
  std::memset(&y, 0xCD, sizeof y);
  EXPECT_EQ(stat_params_read(&q, &y), 4);
  EXPECT_EQ(q.bytes[100], 0xAB);
  EXPECT_EQ(y.bytes[100], 0xCD);
}

TEST_F(StatParamsTest, WriteThenReadGivesTheSameBytesAndWordThirtyTwo) {
  stat_set(&p, STAT_SAVE_RES, 7);
  std::memcpy(stat_slot(&p, SLOT_MU), num_real_from_text("-2.5").bytes, 12);
  x.bytes[kStatXWord] = 99;  // whatever it held
  ASSERT_EQ(stat_params_write_all(&p, &x), 0);
  // The write puts 32 into the caller's own record as well as the saved item, which is why the
  // whole-record comparison with x below holds.
  EXPECT_EQ(x.bytes[kStatXWord], 32);
  StatParams q = {};
  StatParamsX y = {};
  ASSERT_EQ(stat_params_read(&q, &y), 0);
  EXPECT_EQ(std::memcmp(&q, &p, sizeof p), 0);
  EXPECT_EQ(std::memcmp(&y, &x, sizeof x), 0);
  // Overwriting keeps one item of each.
  stat_set(&p, STAT_SAVE_RES, 8);
  ASSERT_EQ(stat_params_write_all(&p, &x), 0);
  ASSERT_EQ(stat_params_read(&q, &y), 0);
  EXPECT_EQ(stat_get(&q, STAT_SAVE_RES), 8);
}

TEST_F(StatParamsTest, AnItemOfAnotherSizeCountsAsMissingAndIsReplaced) {
  // One size below and one above the 312 bytes of a proper item, so neither a short nor a long one
  // may be accepted or kept.
  for (uint32_t size : {100u, 400u}) {
    // The second round finds the good item written by the first, so it is removed before one of
    // the wrong size is created.
    var_delete_named(kStatParamsFolder, kStatParamsItem);
    ASSERT_EQ(var_create_in_folder(kStatParamsFolder, kStatParamsItem, size, nullptr), 0);
    ASSERT_EQ(stat_params_write_all(&p, &x), 0);
    EXPECT_EQ(item_size(kStatParamsItem), 312) << size;
    StatParams q = {};
    StatParamsX y = {};
    EXPECT_EQ(stat_params_read(&q, &y), 0) << size;
  }
}

// A value slot holding a list or matrix reference (whose handle would be
// followed into memory by the form's value text) makes its item damaged:
// read as 4, the record untouched; a number there is kept.
TEST_F(StatParamsTest, AReferenceInAValueSlotIsDamage) {
  ASSERT_EQ(stat_params_write_all(&p, &x), 0);
  // Value slots are 12 bytes each, hence 12 times the slot number. Kinds 0x20 and 0x30 are
  // refused, also with the top bit set as 0xA0 and 0xB0; the last row, kind 0x10, is a number and
  // must read back with 0.
  const struct {
    const char* item;
    uint32_t at;
    uint8_t kind;
    int code;
  } cases[] = {{kStatParamsItem, kStatSlotsAt, 0x20, 4},
               {kStatParamsItem, kStatSlotsAt + 12 * SLOT_NUMTRIAL, 0x30, 4},
               {kStatParamsItem, kStatSlotsAt + 12 * SLOT_MU, 0xA0, 4},
               {kStatParamsXItem, kStatXLambda, 0x30, 4},
               {kStatParamsXItem, kStatXHyperN, 0xB0, 4},
               {kStatParamsItem, kStatSlotsAt, 0x10, 0}};
  for (const auto& c : cases) {
    // Writes both items afresh in each round; otherwise the damage of an earlier case would remain
    // and the last one could not return 0.
    ASSERT_EQ(stat_params_write_all(&p, &x), 0);
    // A reference to 65535 elements at the start of main memory.
    const uint8_t ref[12] = {c.kind, 0, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_LE(var_write_named_bytes(kStatParamsFolder, c.item, ref, c.at, 12), VAR_GREW);
    StatParams q;
    StatParamsX y;
    std::memset(&q, 0xAB, sizeof q);
    std::memset(&y, 0xCD, sizeof y);
    EXPECT_EQ(stat_params_read(&q, &y), c.code) << c.item << " " << c.at;
    // A successful read fills the records, so the check for untouched bytes applies to the damaged
    // cases only.
    if (c.code == 0) continue;
    // Compares addresses, not text: the rows take their item straight from the two constants.
    if (c.item == kStatParamsItem)
      EXPECT_EQ(q.bytes[c.at], 0xAB) << c.at;
    else
      EXPECT_EQ(y.bytes[c.at], 0xCD) << c.at;
  }
}

TEST_F(StatParamsTest, DefaultsLeaveCodeAndGraphFlag) {
  StatParams q;
  // A fill of 0x77 makes each untouched 16-bit field read 0x7777. The command code and the graph
  // flag must keep it, so a caller with a new record has to set those two itself.
  std::memset(&q, 0x77, sizeof q);
  stat_params_defaults(&q);
  EXPECT_EQ(stat_get(&q, STAT_CODE), 0x7777);
  EXPECT_EQ(stat_get(&q, STAT_GRAPH_OK), 0x7777);
  EXPECT_EQ(stat_get(&q, STAT_TAIL), -1);
  // Values are compared as their 12 stored bytes, so a default must have exactly the encoding that
  // parsing its text gives.
  EXPECT_EQ(std::memcmp(stat_slot(&q, SLOT_CLEVEL), num_real_from_text("0.95").bytes, 12), 0);
  EXPECT_EQ(std::memcmp(stat_slot(&q, SLOT_SX2), num_real_from_text("1").bytes, 12), 0);
  EXPECT_EQ(std::memcmp(stat_slot(&q, SLOT_SPARE), num_real_from_text("0").bytes, 12), 0);
}
}  // namespace
