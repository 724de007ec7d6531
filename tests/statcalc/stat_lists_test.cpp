// Statistics list access: one numbering over the current list file and the
// work lists, element reads with the statistics' codes, result lists, and
// the deletes.
#include "firmware/stat/lists/stat_lists.h"

#include "firmware/storage/matrices/matrices.h"
#include "registry/error_codes.h"
#include "tests/storage/listitem_fixture.h"

namespace {

class StatLists : public ListItemTest {
 protected:
  // Takes the 12 bytes of the fixture's real number as a BcdReal, the form the statistics calls
  // read and write, so that results can be compared byte for byte.
  static BcdReal stored(const char* text) {
    BcdReal r;
    std::memcpy(r.bytes, real(text).data(), 12);
    return r;
  }
  // Starts from an empty list and stores each value at index 0, which appends, so the elements
  // keep the order of the vector. The delete first lets a list be remade under a number already in
  // use. A failed ASSERT leaves this helper but not the test that called it.
  static void make(uint8_t code, uint8_t number, const std::vector<CalcValue>& values) {
    var_list_delete(code, number);
    ASSERT_EQ(var_list_create(code, number, 0), 0);
    for (const CalcValue& v : values) ASSERT_EQ(var_list_store_element(code, number, 0, &v), 0);
  }
  static bool same(const BcdReal& a, const BcdReal& b) { return std::memcmp(a.bytes, b.bytes, 12) == 0; }
};

// 26 still counts as a list of the current list file, while work lists are numbered 100 above
// their own number: 101 is code 255 list 1, and 355 is code 255 list 255. 27 and 100 lie in the
// gap between the two ranges, 356 is just past the end, and the last case is the lowest int32_t.
TEST_F(StatLists, NumbersNameFileListsAndWorkLists) {
  make(0, 3, {value("1"), value("2"), value("3")});
  make(255, 1, {value("5")});
  make(255, 255, {value("6")});
  make(0, 0, {value("7"), value("8")});
  struct Case {
    int32_t n;
    uint32_t length;  // 23 for a number that names no list
    const char* item;
  } cases[] = {{3, 3, "1LIST3"},
               {101, 1, "STAT1"},
               {355, 1, "STAT255"},
               {0, 2, "0LIST0"},
               {26, 0, nullptr},
               {27, 23, nullptr},
               {100, 23, nullptr},
               {356, 23, nullptr},
               {10100, 23, nullptr},
               {-1, 23, nullptr},
               {-2147483647 - 1, 23, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(stat_list_length(c.n), c.length);
    BcdReal v = stored("9");
    const uint16_t read = stat_get_list_element(c.n, 1, &v);
    if (c.length == 23) {
      EXPECT_EQ(read, ERR_SYSTEM);
      EXPECT_EQ(stat_put_list_element(c.n, 1, &v), ERR_SYSTEM);
      EXPECT_EQ(stat_make_list(c.n, 2), ERR_SYSTEM);
      stat_delete_list(c.n);  // nothing to delete, nothing deleted
    } else if (c.length == 0) {
      // 26 is a valid number whose list was not made, which ERR_NO_DATA tells apart from an
      // invalid number with its ERR_SYSTEM.
      EXPECT_EQ(read, ERR_NO_DATA);
    } else {
      EXPECT_EQ(read, 0);
      EXPECT_FALSE(item(c.item).empty());
    }
  }
  // the invalid numbers touched nothing
  EXPECT_EQ(item("1LIST3").size(), 16u + 36u);
  // An item is 16 bytes plus 12 for each element: 36 for the three elements above, 24 for the two
  // here.
  EXPECT_EQ(item("0LIST0").size(), 16u + 24u);
}

TEST_F(StatLists, ElementsReadAsPlainRealsWithTheStatisticsCodes) {
  CalcValue err{};
  val_set_error(err.b, 3);
  make(0, 4, {err, value("2"), value("1", "1")});
  BcdReal v = stored("9");
  EXPECT_EQ(stat_get_list_element(4, 1, &v), 0);  // an error travels on as a value
  EXPECT_EQ(v.bytes[0], kValErrorByte);
  EXPECT_EQ(v.bytes[1], 3);
  EXPECT_EQ(stat_get_list_element(4, 2, &v), 0);
  EXPECT_TRUE(same(v, stored("2")));
  // Set again after the successful read, to show that the refused complex element writes nothing
  // to v.
  v = stored("9");
  EXPECT_EQ(stat_get_list_element(4, 3, &v), ERR_COMPLEX_IN_LIST);
  EXPECT_TRUE(same(v, stored("9")));  // left as it was
  EXPECT_EQ(stat_get_list_element(4, 4, &v), ERR_NO_DATA);
  EXPECT_EQ(stat_get_list_element(4, 0, &v), ERR_NO_DATA);
  EXPECT_EQ(stat_get_list_element(9, 1, &v), ERR_NO_DATA);
}

TEST_F(StatLists, StoresAppendAndCreate) {
  const BcdReal five = stored("5"), six = stored("6"), seven = stored("7");
  EXPECT_EQ(stat_put_list_element(102, 1, &five), 0);   // creates STAT2
  EXPECT_EQ(stat_put_list_element(102, 0, &six), 0);    // index 0 appends
  // The list holds 5 and 6 here, so index 9 adds a third element and leaves no gap; the next store
  // turns 5, 6, 7 into 7, 6, 7.
  EXPECT_EQ(stat_put_list_element(102, 9, &seven), 0);  // past the end appends
  EXPECT_EQ(stat_put_list_element(102, 1, &seven), 0);  // inside overwrites
  ASSERT_EQ(stat_list_length(102), 3u);
  BcdReal v;
  const BcdReal* expected[] = {&seven, &six, &seven};
  for (uint32_t i = 1; i <= 3; ++i) {
    ASSERT_EQ(stat_get_list_element(102, i, &v), 0);
    EXPECT_TRUE(same(v, *expected[i - 1])) << i;
  }
  EXPECT_EQ(stat_make_list(5, 4), 0);
  EXPECT_EQ(stat_list_length(5), 4u);
  // Comes last, because from here on memory is too short to make a list: neither list 6 nor the
  // list 7 that a store would have to create can be had.
  leave_free(8);
  EXPECT_EQ(stat_make_list(6, 100), ERR_MEMORY);
  EXPECT_EQ(stat_put_list_element(7, 1, &five), ERR_MEMORY);
}

TEST_F(StatLists, DeleteTakesTheCompanionAndIsSilentWhenAbsent) {
  make(0, 3, {value("1"), value("2")});
  ASSERT_EQ(var_list_companion_create(0, 3, 2), 0);
  make(255, 4, {value("1")});
  ASSERT_EQ(var_list_companion_create(255, 4, 1), 0);
  // Proves that the companion was there; otherwise its absence after the delete would show
  // nothing.
  ASSERT_FALSE(item("C1LIST3").empty());
  stat_delete_list(3);
  stat_delete_list(104);
  for (const char* name : {"1LIST3", "C1LIST3", "STAT4", "CSTAT4"}) EXPECT_TRUE(item(name).empty()) << name;
  stat_delete_list(3);
  stat_delete_list(104);
}

TEST_F(StatLists, ResultListsAreMadeAnewAndRefusedWhenTheyNameNothing) {
  make(251, 2, {value("1"), value("2"), value("3")});
  ASSERT_EQ(var_list_companion_create(251, 2, 3), 0);
  // Making the list anew replaces the 3 elements with 2 and drops the old companion, whose 3
  // entries would no longer match.
  EXPECT_EQ(stat_result_list_make(251, 2, 2), 0);
  EXPECT_EQ(var_list_dim(251, 2), 2u);
  EXPECT_TRUE(item("CAPST2").empty());
  const BcdReal four = stored("4");
  EXPECT_EQ(stat_result_list_put(251, 2, 2, &four), 0);
  EXPECT_EQ(stat_result_list_make(31, 1, 2), ERR_MEMORY);  // file code 31 names no list
  EXPECT_EQ(stat_result_list_put(31, 1, 1, &four), ERR_MEMORY);
  stat_result_list_delete(251, 2);
  EXPECT_TRUE(item("APST2").empty());
}

TEST_F(StatLists, MatrixElementsAndDelete) {
  ASSERT_EQ(var_mat_create(1, 2, 2, 1), 0);
  CalcValue err{};
  val_set_error(err.b, 17);
  const CalcValue two = value("2"), complex = value("1", "1");
  ASSERT_EQ(var_mat_store_element(1, 1, 2, &two, 1), 0);
  ASSERT_EQ(var_mat_store_element(1, 2, 1, &err, 1), 0);
  ASSERT_EQ(var_mat_store_element(1, 2, 2, &complex, 1), 0);
  BcdReal v;
  EXPECT_EQ(stat_get_matrix_element(1, 1, 2, &v), 0);
  EXPECT_TRUE(same(v, stored("2")));
  EXPECT_EQ(stat_get_matrix_element(1, 2, 1, &v), 0);
  EXPECT_EQ(v.bytes[0], kValErrorByte);
  EXPECT_EQ(v.bytes[1], 17);
  EXPECT_EQ(stat_get_matrix_element(1, 2, 2, &v), ERR_COMPLEX_IN_MATRIX);
  // Row 3 lies outside the 2 by 2 matrix and matrix 2 was not made; both read as ERR_NO_DATA.
  EXPECT_EQ(stat_get_matrix_element(1, 3, 1, &v), ERR_NO_DATA);
  EXPECT_EQ(stat_get_matrix_element(2, 1, 1, &v), ERR_NO_DATA);
  EXPECT_EQ(stat_delete_matrix(1), 0);
  // Unlike stat_delete_list, a second delete reports that nothing was there.
  EXPECT_EQ(stat_delete_matrix(1), 64);
}

}  // namespace
