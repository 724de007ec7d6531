// The index quicksort and the reordering by an index array, on list records
// built by hand: small cases, complex keys, failures, a break, and a random
// table from the Python transliteration (sort_model.py).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/core/key_queue.h"
#include "tests/storage/listitem_fixture.h"

namespace {

class CalcSort : public ListItemTest {
 protected:
  void TearDown() override {
    g_breaks_armed = 0;
    g_break_request = 0;
    ListItemTest::TearDown();
  }
  static std::vector<uint16_t> sorted(ListRef* key, bool descending, int* code) {
    uint32_t n = listref_count(*key);
    std::vector<uint16_t> index(n + 1);
    *code = descending ? list_sort_desc(index.data(), n, listref_complex(*key), key)
                       : list_sort(index.data(), n, listref_complex(*key), key);
    return {index.begin() + 1, index.end()};
  }
  static std::vector<uint8_t> bytes(const ListRef& v) {
    uint32_t n = listref_count(v) * (listref_complex(v) ? 2 : 1);
    auto* b = static_cast<const uint8_t*>(var_work_block_ptr(listref_handle(v)));
    return {b, b + 12 * n};
  }
  static std::vector<uint8_t> reals(const std::vector<const char*>& texts) {
    std::vector<uint8_t> out;
    for (const char* t : texts) {
      auto r = real(t);
      out.insert(out.end(), r.begin(), r.end());
    }
    return out;
  }
};

TEST_F(CalcSort, SmallListsBothWays) {
  struct Case {
    std::vector<const char*> keys;
    std::vector<uint16_t> ascending, descending;
  } cases[] = {
      {{"3", "1", "2"}, {2, 3, 1}, {1, 3, 2}},
      {{"5"}, {1}, {1}},
      {{"2", "1"}, {2, 1}, {1, 2}},
      // seven elements: insertion alone; eight: partitioned first
      {{"7", "6", "5", "4", "3", "2", "1"}, {7, 6, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 6, 7}},
      {{"8", "1", "7", "2", "6", "3", "5", "4"}, {2, 4, 6, 8, 7, 5, 3, 1}, {1, 3, 5, 7, 8, 6, 4, 2}},
      {{"0.5", "-1E-20", "1E20", "0"}, {2, 4, 1, 3}, {3, 1, 4, 2}},
  };
  for (const Case& c : cases) {
    for (bool desc : {false, true}) {
      ListRef key = list_value(c.keys);
      auto before = bytes(key);
      int code = -1;
      EXPECT_EQ(sorted(&key, desc, &code), desc ? c.descending : c.ascending) << c.keys[0] << desc;
      EXPECT_EQ(code, 0);
      EXPECT_EQ(bytes(key), before);  // the sort leaves the list alone
      var_free(listref_handle(key));
    }
  }
}

TEST_F(CalcSort, ApplyOrderMovesRealAndImaginaryParts) {
  // {1+2i, -3, 2}: ordered by absolute value 2, |1+2i|, 3
  uint32_t h = var_alloc(72);
  auto* b = static_cast<uint8_t*>(var_work_block_ptr(h));
  auto parts = reals({"1", "-3", "2", "2", "0", "0"});
  std::memcpy(b, parts.data(), 72);
  b[0] |= 0x80;
  ListRef key = {};
  key.b[0] = kValListKind | 0x80, key.b[2] = 3;
  listref_set_handle(key, h);
  int code = -1;
  auto index = sorted(&key, false, &code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(index, (std::vector<uint16_t>{3, 1, 2}));
  index.insert(index.begin(), 0);
  ASSERT_EQ(list_apply_order(&key, 3, index.data()), 0);
  auto want = reals({"2", "1", "-3", "0", "2", "0"});
  want[12] |= 0x80;
  EXPECT_EQ(bytes(key), want);
  var_free(h);
}

TEST_F(CalcSort, FailuresLeaveTheCodeInTheKeyAndNoBlock) {
  uint32_t slots_before = 0;
  for (uint32_t s = 0; s < kWorkBlockSlots; ++s) slots_before += g_work_block_size[s] != 0;
  // an error element cannot be compared: 3
  ListRef key = list_value({"2", "1", "3"});
  const uint32_t first = listref_handle(key);
  auto* b = static_cast<uint8_t*>(var_work_block_ptr(first));
  b[12] = 0xF0, b[13] = 5;
  int code = -1;
  sorted(&key, false, &code);
  EXPECT_EQ(code, 3);
  EXPECT_TRUE(val_is_error(key.b));
  EXPECT_EQ(key.b[1], 3);
  var_free(first);
  // a break during a sort of 999 elements: 1, and the lists stay as they are
  std::vector<std::string> texts;
  for (int k = 0; k < 999; ++k) texts.push_back(std::to_string((k * 37) % 101));
  std::vector<const char*> ptrs;
  for (auto& t : texts) ptrs.push_back(t.c_str());
  key = list_value(ptrs);
  const ListRef record = key;
  auto before = bytes(key);
  g_breaks_armed = 1;
  g_break_request = 1;
  sorted(&key, false, &code);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(key.b[1], 1);
  EXPECT_EQ(bytes(record), before);
  var_free(listref_handle(record));
  uint32_t slots_after = 0;
  for (uint32_t s = 0; s < kWorkBlockSlots; ++s) slots_after += g_work_block_size[s] != 0;
  EXPECT_EQ(slots_after, slots_before);  // the range stack is gone
}

TEST_F(CalcSort, RandomTableAgreesWithTheTransliteration) {
  std::ifstream in(ORV_SOURCE_DIR "/tests/calc/sort_table.txt");
  ASSERT_TRUE(in);
  std::string line;
  int cases = 0;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    std::string order, word;
    s >> order;
    std::vector<std::string> keys;
    while (s >> word && word != ":") keys.push_back(word);
    std::vector<uint16_t> want;
    while (s >> word) want.push_back(static_cast<uint16_t>(std::stoi(word)));
    std::vector<const char*> ptrs;
    for (auto& k : keys) ptrs.push_back(k.c_str());
    ListRef key = list_value(ptrs);
    int code = -1;
    EXPECT_EQ(sorted(&key, order == "D", &code), want) << line;
    EXPECT_EQ(code, 0);
    var_free(listref_handle(key));
    ++cases;
  }
  EXPECT_EQ(cases, 200);
}

}  // namespace
