// The TEST and INTR bodies' rows read back against the commands' tables
// (form rows and result lines), and executions that need no keys: the
// Pooled switch of 2-Sample tTest and the shapes of the two-factor ANOVA
// table.
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "firmware/number/text/num_text.h"
#include "firmware/stat/lists/stat_lists.h"
#include "firmware/stat/record/stat_record_services.h"
#include "firmware/statapp/store/stat_store.h"
#include "firmware/statapp/tests/stat_test_body.h"
#include "firmware/statcalc/tests/records/test_records.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/statresult/statresult.h"
#include "tests/stat/stat_fixture.h"

namespace {
BcdReal real(const char* text) { return num_real_from_text(text); }

std::string joined(const uint32_t* v, int n) {
  std::ostringstream s;
  for (int i = 0; i < n; ++i) s << (i ? " " : "") << v[i];
  return s.str();
}

class StatTestBodiesTest : public StatReportTest {
 protected:
  void list(int32_t n, std::vector<const char*> values) {
    std::vector<BcdReal> v;
    for (const char* t : values) v.push_back(real(t));
    ASSERT_EQ(stat_fill_list(n, v.data(), static_cast<uint32_t>(v.size())), 0);
  }
  // The form rows and result ids of one Data setting (or factor count).
  void read_back(const TestBodyRow& row, int16_t second, std::string* rows, std::string* ids) {
    stat_set(&p, STAT_DATA, second);
    stat_set(&p, STAT_HOW_MANY, static_cast<int16_t>(second ? 2 : 1));
    uint32_t kinds[kTestRowsMax];
    *rows = joined(kinds, stat_test_form_rows(row, &p, kinds));
    TestTurn t;
    t.data = stat_test_data(row, &p);
    stat_test_results(row, &p, &t);
    *ids = joined(t.ids, static_cast<int>(t.results.count));
  }
};

// The rows (Variable; List) and the result lines (Variable; List) of every
// command, Pooled Off; ANOVA's rows are those of one and two factors.
TEST_F(StatTestBodiesTest, FormRowsAndResultLinesOfEveryCommand) {
  struct Case {
    uint32_t code;
    const char *var_rows, *list_rows, *var_ids, *list_ids;
    int column;
    bool graph;
  } cases[] = {
      {53, "1 59 53 20 23 17 61 75 62", "1 59 53 20 35 26 61 75 62", "1 4 5 6 12", "1 4 5 6 9 12", 1, true},
      {54, "1 60 21 22 24 18 25 19 61 75 62", "1 60 21 22 36 37 40 41 61 75 62", "2 4 5 7 8 13 14",
       "2 4 5 7 8 10 11 13 14", 0, true},
      {55, "57 2 13 17 61 75 62", "57 2 13 17 61 75 62", "3 4 5 15 12", "3 4 5 15 12", 1, true},
      {56, "58 14 18 15 19 61 75 62", "58 14 18 15 19 61 75 62", "32 4 5 16 17 15 13 14", "32 4 5 16 17 15 13 14", 3,
       true},
      {57, "1 59 53 23 43 17 61 75 62", "1 59 53 35 26 61 75 62", "1 26 5 6 9 12", "1 26 5 6 9 12", 1, true},
      {58, "1 60 24 44 18 25 45 19 12 61 75 62", "1 60 36 37 40 41 12 61 75 62", "2 26 5 21 7 8 10 11 13 14",
       "2 26 5 21 7 8 10 11 13 14", 0, true},
      {59, "51 38 39 26 61 63", "51 38 39 26 61 63", "25 26 5 21 27 28 29 30 31", "25 26 5 21 27 28 29 30 31", 2,
       false},
      {50, "49 50 61 75 62", "49 50 61 75 62", "24 5 21", "24 5 21", 3, true},
      {82, "70 71 9 72 61 75 62", "70 71 9 72 61 75 62", "24 5 21 45", "24 5 21 45", 3, true},
      {51, "1 34 44 18 45 19 61 75 62", "1 34 36 37 40 41 61 75 62", "22 23 5 10 11 13 14", "22 23 5 7 8 10 11 13 14",
       0, true},
      {52, "29 27 28 65 63", "29 30 31 28 65 75 62", "", "", 0, true},
      {61, "1 11 20 23 17 61 63", "1 11 20 35 26 61 63", "19 20 6 12", "19 20 6 9 12", 0, false},
      {62, "1 11 21 22 24 18 25 19 61 63", "1 11 21 22 36 37 40 41 61 63", "19 20 7 8 13 14", "19 20 7 8 10 11 13 14",
       0, false},
      {63, "11 13 17 61 63", "11 13 17 61 63", "19 20 15 12", "19 20 15 12", 0, false},
      {64, "11 14 18 15 19 61 63", "11 14 18 15 19 61 63", "19 20 16 17 13 14", "19 20 16 17 13 14", 0, false},
      {65, "1 11 23 43 17 61 63", "1 11 35 26 61 63", "19 20 6 9 12", "19 20 6 9 12", 0, false},
      {66, "1 11 24 44 18 25 45 19 12 61 63", "1 11 36 37 40 41 12 61 63", "19 20 21 7 8 10 11 13 14",
       "19 20 21 7 8 10 11 13 14", 0, false},
  };
  ASSERT_EQ(std::size(cases), std::size(kTestBodyRows));
  stat_set(&p, STAT_POOLED, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const TestBodyRow* row = stat_test_row(c.code);
    ASSERT_NE(row, nullptr);
    std::string rows, ids;
    read_back(*row, 0, &rows, &ids);
    EXPECT_EQ(rows, c.var_rows);
    EXPECT_EQ(ids, c.var_ids);
    read_back(*row, 1, &rows, &ids);
    EXPECT_EQ(rows, c.list_rows);
    EXPECT_EQ(ids, c.list_ids);
    EXPECT_EQ(row->label_column, c.column);
    EXPECT_EQ(row->graph, c.graph);
    EXPECT_EQ(row->interval, c.code >= 61 && c.code <= 66);
  }
}

// The record is built from the saved values: setup19 first, the condition
// word sign-extended, list numbers as 32-bit words, the slots copied.
TEST_F(StatTestBodiesTest, RecordFilledFromTheSavedValues) {
  const TestBodyRow& row = *stat_test_row(53);
  stat_set(&p, STAT_ALT, -1);
  stat_set(&p, STAT_LIST1, 101);
  const BcdReal mu0 = real("2.5");
  std::memcpy(stat_slot(&p, SLOT_MU0), mu0.bytes, 12);
  g_setup_record[19] = 0xFF;
  uint8_t record[kTestRecordMax];
  std::memset(record, 0xAA, sizeof record);
  stat_test_fill_record(row, &p, record);
  const auto* r = reinterpret_cast<const OneSampleZRecord*>(record);
  EXPECT_EQ(r->setup19.i32(), -1);
  EXPECT_EQ(r->cond.i32(), -1);
  EXPECT_EQ(r->list.i32(), 101);
  EXPECT_EQ(std::memcmp(r->mu0.bytes, mu0.bytes, 12), 0);
  EXPECT_EQ(r->z.bytes[0], 0) << "the outputs start cleared";
  g_setup_record[19] = 0;
}

// 2-Sample tTest on typed values: Pooled Off stores nine values, On ten
// (sp before n1), and the record's layout tag a2 follows the switch.
TEST_F(StatTestBodiesTest, TwoSampleTPooledOnAndOff) {
  const TestBodyRow& row = *stat_test_row(58);
  const struct {
    int slot;
    const char* value;
  } typed[] = {{SLOT_XBAR, "5"}, {SLOT_XBAR2, "4"}, {SLOT_SX, "1"}, {SLOT_SX2, "2"}, {SLOT_N, "10"}, {SLOT_N2, "12"}};
  for (const auto& v : typed) {
    const BcdReal r = real(v.value);
    std::memcpy(stat_slot(&p, v.slot), r.bytes, 12);
  }
  stat_set(&p, STAT_DATA, 0);
  stat_set(&p, STAT_SAVE_RES, 0);
  for (int pooled : {0, 1}) {
    SCOPED_TRACE(pooled);
    stat_set(&p, STAT_POOLED, static_cast<int16_t>(pooled));
    TestTurn t;
    ASSERT_TRUE(row.execute(row, &p, &x, &t));
    EXPECT_EQ(t.results.count, pooled ? 11u : 10u);
    EXPECT_EQ(stat_list_length(0) /* "0LIST0" */, pooled ? 10u : 9u);
    if (pooled) {
      EXPECT_EQ(t.ids[8], 37u) << "sp before n1";
    }
    int command = 0, a1 = 0, a2 = 0;
    EXPECT_EQ(var_stat_result_ref(&command, &a1, &a2), pooled ? 10 : 9) << "values recorded";
    EXPECT_EQ(command, 58);
    EXPECT_EQ(a2, pooled);
  }
}

// Two factors: replicated cells give the A, B, AB and ERR rows, one
// observation per cell A, B and ERR.
TEST_F(StatTestBodiesTest, TwoFactorAnovaTableShapes) {
  const TestBodyRow& row = *stat_test_row(52);
  stat_set(&p, STAT_HOW_MANY, 2);
  stat_set(&p, STAT_FACTOR_A, 1);
  stat_set(&p, STAT_FACTOR_B, 2);
  stat_set(&p, STAT_DEP_LIST, 3);
  stat_set(&p, STAT_SAVE_RES, 0);
  struct Case {
    std::vector<const char*> a, b, y;
    uint32_t rows;
  } cases[] = {
      {{"1", "1", "1", "1", "2", "2", "2", "2"},
       {"1", "1", "2", "2", "1", "1", "2", "2"},
       {"3", "4", "5", "7", "6", "6", "9", "12"},
       4},
      {{"1", "1", "2", "2", "3", "3"}, {"1", "2", "1", "2", "1", "2"}, {"3", "5", "4", "7", "6", "10"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    list(1, c.a);
    list(2, c.b);
    list(3, c.y);
    TestTurn t;
    ASSERT_TRUE(row.execute(row, &p, &x, &t)) << (reported().empty() ? 0 : reported()[0]);
    uint32_t rows = 0, columns = 0;
    ASSERT_EQ(var_mat_dims(kMatAns, &rows, &columns, 1), 0);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(columns, 5u);
    EXPECT_EQ(t.interaction, c.rows == 4 ? 1 : 0);
  }
}
}  // namespace
