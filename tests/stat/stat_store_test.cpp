// Where the statistics results go: Ans, "0LIST0", the Save Res lists, the
// answer matrix and the residual list, and what a failing store leaves.
#include <cstring>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "firmware/number/text/num_text.h"
#include "firmware/stat/lists/stat_lists.h"
#include "firmware/stat/record/stat_record.h"
#include "firmware/stat/record/stat_record_services.h"
#include "firmware/statapp/store/stat_store.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/matrices/matrices.h"
#include "registry/error_codes.h"
#include "tests/stat/stat_fixture.h"

namespace {
BcdReal real(const char* text) { return num_real_from_text(text); }
// The stored form of an error has 0xF0 in the first byte, the code in the second and zeros after
// that. The stores answer such a value with its code, so error_value(16) comes back as 16.
BcdReal error_value(uint8_t code) {
  BcdReal e = {};
  e.bytes[0] = 0xF0;
  e.bytes[1] = code;
  return e;
}
// Compares the 12 stored bytes, not the numeric value, so a result must also have the same
// encoding.
bool same(const BcdReal& a, const BcdReal& b) { return std::memcmp(a.bytes, b.bytes, 12) == 0; }

// List elements count from 1, the vector from 0. An empty list gives an empty vector, so tests
// assert the size before they index.
std::vector<BcdReal> list_of(int32_t n) {
  std::vector<BcdReal> out(stat_list_length(n));
  for (uint32_t i = 0; i < out.size(); ++i) EXPECT_EQ(stat_get_list_element(n, i + 1, &out[i]), 0);
  return out;
}

BcdReal answer() {
  uint8_t v[kLetterValueSize];
  var_get_letter_raw(0xC0, v);
  BcdReal r;
  std::memcpy(r.bytes, v, 12);
  return r;
}

class StatStoreTest : public StatReportTest {
 protected:
  // List 26 made as long as leaves at least `leave` bytes free (and less
  // than 12 more).
  void fill_memory(uint32_t leave) {
    // Binary search for the longest List 26 that fits. mid rounds up so that every turn shrinks
    // the range: with lo = 0 and hi = 1 it is 1, while rounding down would give 0 and repeat
    // forever once that fits.
    uint32_t lo = 0, hi = 0xFFFF;
    while (lo < hi) {
      const uint32_t mid = (lo + hi + 1) / 2;
      // The free space is read while the trial list still exists, hence the create call comes
      // first in the condition.
      const bool fits = var_list_create(0, 26, mid) == 0 && mm_free_space() >= leave;
      // Removing the trial list lets each probe start from the same free memory.
      var_list_delete(0, 26);
      if (fits)
        lo = mid;
      else
        hi = mid - 1;
    }
    ASSERT_EQ(var_list_create(0, 26, lo), 0);
    // One more element takes 12 bytes, so with leave + 12 bytes free the search would have stopped
    // too early.
    ASSERT_LT(mm_free_space(), leave + 12);
  }
  const BcdReal v[3] = {real("1.5"), real("2.5"), real("3.5")};
};
TEST_F(StatStoreTest, ValuesGoToAnsTheUnnamedListAndSaveRes) {
  // Three values: "0LIST0" and List 5 element by element in order.
  ASSERT_EQ(stat_store_results(1, v, 5, 3), 0);
  for (int32_t n : {0, 5}) {
    const std::vector<BcdReal> got = list_of(n);
    ASSERT_EQ(got.size(), 3u) << "list " << n;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(same(got[i], v[i])) << "list " << n << " element " << i + 1;
  }
  // One value: Ans and the one element of List 5.
  ASSERT_EQ(stat_store_results(1, &v[1], 5, 1), 0);
  EXPECT_TRUE(same(answer(), v[1]));
  const std::vector<BcdReal> five = list_of(5);
  // List 5 held three elements after the first store, so a size of 1 shows that a store replaces
  // the whole list.
  ASSERT_EQ(five.size(), 1u);
  EXPECT_TRUE(same(five[0], v[1]));
  // The several values of Variable data: the first into Ans, all into Save Res.
  ASSERT_EQ(stat_store_result_values(v, 2, 7), 0);
  EXPECT_TRUE(same(answer(), v[0]));
  EXPECT_EQ(list_of(7).size(), 2u);
}

// 26 and 27 lie on either side of the last plain list. 100 is still refused with 23, and 101 is
// accepted and lands in file 255 as list 1.
TEST_F(StatStoreTest, SaveResListNumbers) {
  struct Case {
    int32_t n;
    uint16_t code;
    uint8_t file, number;  // where the list lands
  } cases[] = {
      {101, 0, 255, 1},  // "STAT1"
      {26, 0, 0, 26},
      {27, 23, 0, 0},
      {100, 23, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stat_store_results(0, v, c.n, 2), c.code) << c.n;
    // The refused rows carry 0, 0 only as filler, and that pair names "0LIST0", so the landing
    // place is checked for accepted numbers alone.
    if (c.code == 0) {
      EXPECT_EQ(var_list_dim(c.file, c.number), 2u) << c.n;
    }
  }
}

TEST_F(StatStoreTest, AnErrorValueStopsEveryStoreAndCleansUp) {
  const BcdReal before = real("7");
  uint8_t ans[kLetterValueSize] = {};
  std::memcpy(ans, before.bytes, 12);
  var_store_letter(0xC0, ans);
  ASSERT_EQ(stat_store_results(1, v, 0, 3), 0);  // "0LIST0" holds three
  // Fills "STATV0" as well, so that its zero length below shows a deletion and not a list that
  // never existed.
  ASSERT_EQ(stat_record_results(68, 0, 0, 3, v, 0), 0);
  // The error sits behind a good value: a store that wrote as it went would already have put v[0]
  // into List 5.
  const BcdReal bad[3] = {v[0], error_value(16), v[2]};
  EXPECT_EQ(stat_store_results(1, bad, 5, 3), 16);
  EXPECT_EQ(reported(), std::vector<uint32_t>{16}) << "reported once";
  EXPECT_EQ(var_list_dim(0, 0), 0u) << "0LIST0 deleted";
  EXPECT_EQ(var_list_dim(254, 0), 0u) << "STATV0 deleted";
  EXPECT_EQ(stat_list_length(5), 0u) << "Save Res not written";
  // Starting at bad + 1 makes the error the first value, the one meant for Ans.
  EXPECT_EQ(stat_store_result_values(bad + 1, 1, 0), 16);
  EXPECT_TRUE(same(answer(), before)) << "Ans untouched";
  // An error element of "0LIST0" stops the copy the same way.
  ASSERT_EQ(stat_result_list_make(0, 0, 2), 0);
  stat_result_list_put(0, 0, 1, &v[0]);
  stat_result_list_put(0, 0, 2, &bad[1]);
  EXPECT_EQ(stat_save_result_list(5), 16);
  EXPECT_EQ(stat_list_length(5), 0u);
  // A missing result list is no data.
  const ResultList apst[2] = {{0, 0}, {251, 2}};
  // Gives "0LIST0" good values again, so the error element left in it cannot be what stops the
  // next copy.
  ASSERT_EQ(stat_store_results(1, v, 0, 3), 0);
  EXPECT_EQ(stat_save_result_lists(5, apst, 2), ERR_NO_DATA);
}

// The two result lists overlap in v[1] but differ at both positions, so swapped or repeated copies
// would show. The targets run on from the Save Res number: 3 for the first list, 4 for the second.
TEST_F(StatStoreTest, ResultListsAreCopiedInOrder) {
  ASSERT_EQ(stat_result_list_make(0, 0, 2), 0);
  ASSERT_EQ(stat_result_list_make(251, 2, 2), 0);
  for (uint32_t i = 1; i <= 2; ++i) {
    stat_result_list_put(0, 0, i, &v[i - 1]);
    stat_result_list_put(251, 2, i, &v[i]);
  }
  const ResultList lists[2] = {{0, 0}, {251, 2}};
  ASSERT_EQ(stat_save_result_lists(3, lists, 2), 0);
  const std::vector<BcdReal> a = list_of(3), b = list_of(4);
  ASSERT_EQ(a.size(), 2u);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_TRUE(same(a[0], v[0]) && same(a[1], v[1]));
  EXPECT_TRUE(same(b[0], v[1]) && same(b[1], v[2]));
  // Save Res None: checked, nothing copied.
  EXPECT_EQ(stat_save_result_list(0), 0);
}

TEST_F(StatStoreTest, ARefusedSaveResListKeepsItsContents) {
  // List 5 must be filled before fill_memory takes the room it needs.
  ASSERT_EQ(stat_fill_list(5, v, 3), 0);
  fill_memory(100);
  std::vector<BcdReal> many(500, v[0]);
  // 500 values of 12 bytes need 6000 bytes, while fewer than 112 are free.
  EXPECT_EQ(stat_store_results(0, many.data(), 5, 500), kStatStoreMemory);
  const std::vector<BcdReal> kept = list_of(5);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_TRUE(same(kept[2], v[2]));
}

// The row count is one per factor, one for the interaction if present, and one more: 2 + 1 + 1 = 4
// for the last case.
TEST_F(StatStoreTest, AnovaTableShapes) {
  struct Case {
    int factors, interaction, rows;
  } cases[] = {{1, 0, 2}, {2, 0, 3}, {2, 1, 4}};
  std::vector<BcdReal> table(20);
  for (int i = 0; i < 20; ++i) table[i] = real(std::to_string(i + 1).c_str());
  for (const Case& c : cases) {
    ASSERT_EQ(stat_store_anova(table.data(), c.factors, c.interaction, 10), 0);
    uint32_t rows = 0, columns = 0;
    ASSERT_EQ(var_mat_dims(0, &rows, &columns, 1), 0);
    EXPECT_EQ(rows, static_cast<uint32_t>(c.rows));
    EXPECT_EQ(columns, 5u);
    CalcValue last = {};
    ASSERT_EQ(var_mat_get(0, &last, rows, 5, 1), 0);
    // The table is read row by row, five values to a row. With two rows the last cell is table[9],
    // which holds 10.
    EXPECT_TRUE(same(*reinterpret_cast<const BcdReal*>(last.b), table[c.rows * 5 - 1]));
    // Column k into list 10 + k: the F column (k = 3) of row 1 is value 4.
    const std::vector<BcdReal> f = list_of(13);
    ASSERT_EQ(f.size(), static_cast<size_t>(c.rows));
    EXPECT_TRUE(same(f[0], table[3]));
  }
  // Index 7 is row 2, column 3, so it lies inside even the smallest table, the two rows of one
  // factor.
  table[7] = error_value(40);
  EXPECT_EQ(stat_store_anova(table.data(), 1, 0, 10), 40);
}

// A residual is y - (a + b x). The fitted values are 2, 3.5 and 5, which leaves 0, 1 and 0. With a
// and b exchanged they would be 2, 2.5 and 3, so the test also fixes which one is the slope.
TEST_F(StatStoreTest, Residuals) {
  const BcdReal xs[3] = {real("1"), real("2"), real("3")}, ys[3] = {real("2"), real("4.5"), real("5")};
  ASSERT_EQ(stat_fill_list(1, xs, 3), 0);
  ASSERT_EQ(stat_fill_list(2, ys, 3), 0);
  const BcdReal a = real("0.5"), b = real("1.5");
  // Setting 0: no residual list.
  EXPECT_EQ(stat_store_residuals(1, 2, &a, &b, 3), 0);
  EXPECT_EQ(stat_list_length(9), 0u);
  g_setup_record[45] = 9;
  ASSERT_EQ(stat_store_residuals(1, 2, &a, &b, 3), 0);
  const std::vector<BcdReal> r = list_of(9);
  ASSERT_EQ(r.size(), 3u);
  for (const auto& [i, want] : {std::pair{0, "0"}, {1, "1"}, {2, "0"}})
    EXPECT_TRUE(same(r[i], real(want))) << "residual " << i + 1;
}

TEST_F(StatStoreTest, ResidualRoom) {
  EXPECT_EQ(stat_resid_room(10, 5), 1);
  g_setup_record[45] = 9;
  fill_memory(200);
  // Each list of ten takes 36 + 10 x 12 = 156 bytes, together 468, and at most 211 are free.
  EXPECT_EQ(stat_resid_room(10, 5), 0) << "0LIST0, List 5 and List 9 need 3 x 156 bytes";
  EXPECT_EQ(stat_resid_room(1, 0), 1) << "one point, only the residual list: 48 bytes";
}
}  // namespace
