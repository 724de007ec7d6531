// Statistics results: the reference of "STATV0", the result table and the
// result lists.
#include "firmware/storage/statresult/statresult.h"
#include "tests/storage/listitem_fixture.h"

namespace {
using StatResults = ListItemTest;

// The same code can sit at different positions, or at none, depending on the command and its
// options. With command 53, code 6 is at position 3 when the first option is 1 but gives 0 when it
// is 0, where code 55 holds position 3 instead.
TEST_F(StatResults, TableLooksUpPositions) {
  struct Case {
    int command, option1, option2, code, position;
  } cases[] = {
      {53, 1, 0, 6, 3},  {53, 0, 0, 6, 0},   {53, 0, 0, 55, 3},  {20, 0, 0, 27, 12}, {21, 0, 0, 9, 10},
      {52, 1, 5, 36, 6}, {52, 1, 0, 49, 0},  {52, 0, 0, 72, 18}, {52, 0, 1, 70, 13}, {52, 0, 2, 44, 0},
      {58, 0, 1, 43, 7}, {58, 7, 0, 43, 0},  {98, 0, 0, 75, 1},  {53, 1, 0, 0, 0},   {99, 0, 0, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(var_stat_result_index(c.command, c.option1, c.option2, c.code), c.position)
        << c.command << " " << c.option1 << " " << c.option2 << " code " << c.code;
  int total = 0;
  for (const StatResultEntry& e : StatResultTable) {
    // The leading 0 keeps real codes out of position 0, so a lookup that gives 0 can mean "not
    // found".
    EXPECT_EQ(e.codes[0], 0);
    total += e.count;
  }
  EXPECT_EQ(total, 370);  // 306 result codes and the 64 leading zeros
}

TEST_F(StatResults, ReferenceReadsAndRecalls) {
  ASSERT_EQ(var_stat_result_store(0, 53, 1, 0, 5), 0);
  CalcValue v = value("2.5");
  // Position 3 is where command 53 with options 1 and 0 keeps code 6, so asking for code 6 below
  // brings back this 2.5.
  ASSERT_EQ(var_statv_store(&v, 3), 0);
  int command = 0, o1 = 9, o2 = 9;
  EXPECT_EQ(var_stat_result_ref(&command, &o1, &o2), 5);
  EXPECT_EQ(command, 53);
  EXPECT_EQ(o1, 1);
  CalcValue out = {};
  EXPECT_EQ(var_stat_result_value(6, &out), 53);
  EXPECT_EQ(std::memcmp(out.b, v.b, 12), 0);
  // Code 0 names no result but still reports the command.
  EXPECT_EQ(var_stat_result_value(0, &out), 53);
  EXPECT_EQ(var_stat_result_value(57, &out), -2);
  // without "G_CND" the conditions' common values cannot be read
  EXPECT_EQ(var_stat_result_value(28, &out), -2);
  // calculation types take their options as 0
  ASSERT_EQ(var_stat_result_store(0, 12, 4, 4, 6), 0);
  EXPECT_EQ(var_stat_result_ref(&command, &o1, &o2), 6);
  // The options were stored as 4 and 4, and o1 still held 1 from the first read, so a sum of 0
  // shows that both were written as 0.
  EXPECT_EQ(o1 + o2, 0);
}

TEST_F(StatResults, InvalidReferenceDeletesTheResult) {
  ASSERT_EQ(var_stat_result_store(0, 53, 1, 0, 5), 0);
  ASSERT_EQ(var_list_companion_create(254, 0, 5), 0);
  ASSERT_EQ(var_find_by_kind(kVarKindList, "STATV0", nullptr), 0);
  uint8_t seven = 7;
  // Overwrites the first byte of the reference, the current item since the find above. Results 0
  // to 2 are all successful writes; higher ones are errors.
  ASSERT_LE(var_write_current(1, &seven, 0), 2);
  CalcValue out = {};
  // The read itself notices the invalid reference and removes both the item and its companion, so
  // a plain query can change storage.
  EXPECT_EQ(var_stat_result_value(1, &out), -2);
  EXPECT_TRUE(item("STATV0").empty());
  EXPECT_TRUE(item("CSTATV0").empty());
  int command = 0;
  EXPECT_EQ(var_stat_result_ref(&command, nullptr, nullptr), 0);
  EXPECT_EQ(command, -1);
}

TEST_F(StatResults, KeepAnswerAndStatLists) {
  // There is no list 0 yet to copy, so the call fails and must not leave an empty STATV1 behind.
  EXPECT_EQ(var_statv_keep_answer(), LIST_NO_MEMORY);
  EXPECT_TRUE(item("STATV1").empty());
  ASSERT_EQ(var_list_create(0, 0, 3), 0);
  CalcValue v = value("4");
  ASSERT_EQ(var_list_store_element(0, 0, 2, &v), 0);
  EXPECT_EQ(var_statv_keep_answer(), 0);
  EXPECT_EQ(item("STATV1"), item("0LIST0"));
  ASSERT_EQ(var_stat_list_recreate(3, 0x41, 2), 0);
  EXPECT_EQ(item("STAT3")[0], 0x41);
  EXPECT_EQ(item("STAT3").size(), 40u);
  // Deleting the statistics variables takes the kept answer with them.
  var_statv_delete();
  EXPECT_TRUE(item("STATV1").empty());
}
}  // namespace
