// Sorting lists in step with their colour companions (the order itself
// comes from the calculation functions' sort).
#include "firmware/calc/list_sort.h"
#include "tests/storage/listitem_fixture.h"

namespace {
class ListSort : public ListItemTest {
 protected:
  // Reads the elements back from the work block, which has no header: element k starts at 12 * k.
  // The first two bytes are enough to tell the small numbers of these tests apart.
  static std::vector<std::string> texts(const ListRef& v) {
    std::vector<std::string> out;
    const auto* block = static_cast<const uint8_t*>(var_work_block_ptr(listref_handle(v)));
    for (uint32_t k = 0; k < listref_count(v); ++k) out.emplace_back(block + 12 * k, block + 12 * k + 2);
    return out;
  }
  static std::string two(const char* text) {
    auto r = real(text);
    return std::string(r.begin(), r.begin() + 2);
  }
};

TEST_F(ListSort, KeyOrdersTheOtherListsAndTheCompanions) {
  ASSERT_EQ(var_list_create(1, 1, 3), 0);
  ASSERT_EQ(var_list_create(1, 2, 3), 0);
  ASSERT_EQ(var_list_companion_create(1, 1, 3), 0);
  for (uint32_t i = 1; i <= 3; ++i) ASSERT_EQ(var_list_companion_set(1, 1, i, static_cast<uint8_t>(i)), 0);
  // The first list is the key, and its order is applied to everything else. Ascending, 3 1 2 is
  // taken from places 2, 3, 1, so the other list becomes 20 30 10 and the codes 2 3 1. Order 1 is
  // descending and takes places 1, 3, 2.
  struct Case {
    int order;
    std::vector<const char*> key_after, other_after;
    std::vector<uint8_t> codes;
  } cases[] = {
      {0, {"1", "2", "3"}, {"20", "30", "10"}, {2, 3, 1}},
      {1, {"3", "2", "1"}, {"10", "30", "20"}, {1, 3, 2}},
  };
  for (const Case& c : cases) {
    // The sort of the round before has moved the codes, so they are set again.
    for (uint32_t i = 1; i <= 3; ++i) var_list_companion_set(1, 1, i, static_cast<uint8_t>(i));
    ListRef values[2] = {list_value({"3", "1", "2"}), list_value({"10", "20", "30"})};
    // These numbers tell the sort whose companion goes with which value. List 2 has none, and that
    // is no failure.
    const uint8_t numbers[2] = {1, 2};
    ASSERT_EQ(var_list_sort(values, 2, c.order, numbers), 0);
    std::vector<std::string> key, other;
    for (const char* t : c.key_after) key.push_back(two(t));
    for (const char* t : c.other_after) other.push_back(two(t));
    EXPECT_EQ(texts(values[0]), key) << c.order;
    EXPECT_EQ(texts(values[1]), other) << c.order;
    for (uint32_t i = 1; i <= 3; ++i) {
      uint8_t code = 0;
      ASSERT_EQ(var_list_companion_get(1, 1, i, &code), 0);
      EXPECT_EQ(code, c.codes[i - 1]) << c.order << " entry " << i;
    }
    var_free(listref_handle(values[0]));
    var_free(listref_handle(values[1]));
  }
}

TEST_F(ListSort, FailuresShowInTheValues) {
  const uint8_t numbers[1] = {1};
  ListRef key = list_value({"2", "1"});
  EXPECT_EQ(var_list_sort(nullptr, 1, 0, numbers), LIST_SORT_ARGS);
  EXPECT_EQ(var_list_sort(&key, 1, 0, nullptr), LIST_SORT_ARGS);
  // an element that cannot be compared leaves its error in the key
  auto* block = static_cast<uint8_t*>(var_work_block_ptr(listref_handle(key)));
  // The second element starts at byte 12 and gets the mark of an error value with code 5. The call
  // still returns 0, so a caller has to look at the key to learn that sorting failed.
  block[12] = 0xF0, block[13] = 5;
  EXPECT_EQ(var_list_sort(&key, 1, 0, numbers), 0);
  EXPECT_TRUE(val_is_error(key.b));
  // an error key sorts nothing
  EXPECT_EQ(var_list_sort(&key, 1, 0, numbers), 0);
  // no block for the test of 24 bytes an element: the key says so
  ListRef big = list_value({"1"});
  // The count now claims 65535 elements although the block holds one, so the sort has to give up
  // before it reads them. At 24 bytes each the test block would need 1572840 bytes, more than the
  // 1048576 that one freed block gives back.
  big.b[2] = 0xFF, big.b[3] = 0xFF;
  uint32_t used = 0;
  std::vector<uint32_t> hogs;
  while (uint32_t h = var_alloc(0x100000)) hogs.push_back(h), used += 1;
  ASSERT_GT(used, 1u);
  var_free(hogs.back());  // room for the index array, not for the test block
  hogs.pop_back();
  EXPECT_EQ(var_list_sort(&big, 1, 0, numbers), 0);
  EXPECT_TRUE(val_is_error(big.b));
  EXPECT_EQ(big.b[1], LIST_NO_MEMORY);
  for (uint32_t h : hogs) var_free(h);
}
}  // namespace
