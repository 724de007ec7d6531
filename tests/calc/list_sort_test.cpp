// The index quicksort and the reordering by an index array, on list records
// built by hand: small cases, complex keys, failures, a break, and a random
// table from the Python transliteration (sort_model.py).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "firmware/calc/list_sort.h"
#include "host/core/key_queue.h"
#include "tests/storage/listitem_fixture.h"

namespace {

// Checks three groups of routines: the sorts that fill an index array and leave the list alone,
// the reordering of a list by such an array, and the heapsorts that move BcdReal arrays in place.
// Index arrays are one-based with slot 0 unused; sorted hides that slot from the tests. A failing
// index sort overwrites the key record with an error, so a test must keep the handle or a copy of
// the record to free the block. Break flags are global and are cleared after each test.
class CalcSort : public ListItemTest {
 protected:
  void TearDown() override {
    g_breaks_armed = 0;
    g_break_request = 0;
    ListItemTest::TearDown();
  }
  static std::vector<uint16_t> sorted(ListRef* key, bool descending, int* code) {
    // The count is read before sorting, because a failure replaces the record it comes from.
    uint32_t n = listref_count(*key);
    std::vector<uint16_t> index(n + 1);
    *code = descending ? list_sort_desc(index.data(), n, listref_complex(*key), key)
                       : list_sort(index.data(), n, listref_complex(*key), key);
    return {index.begin() + 1, index.end()};
  }
  // A complex block holds all real parts first and then all imaginary parts, hence twice the
  // count.
  static std::vector<uint8_t> bytes(const ListRef& v) {
    uint32_t n = listref_count(v) * (listref_complex(v) ? 2 : 1);
    auto* b = static_cast<const uint8_t*>(var_work_block_ptr(listref_handle(v)));
    return {b, b + 12 * n};
  }
  static BcdReal bcd(const std::string& text) {
    BcdReal r;
    auto b = real(text.c_str());
    std::memcpy(r.bytes, b.data(), 12);
    return r;
  }
  // Turns each number into a string of its 12 raw bytes, so whole vectors compare with == and a
  // mismatch in any byte shows.
  static std::vector<std::string> bytes_of(const std::vector<BcdReal>& xs) {
    std::vector<std::string> out;
    for (const BcdReal& x : xs) out.emplace_back(x.bytes, x.bytes + 12);
    return out;
  }
  // The pairs heapsort (descending with desc; ascending also as triples and
  // keys alone) of keys with satellites 1..n gives the satellites want.
  static void check_heapsorts(bool desc, const std::vector<std::string>& keys, const std::vector<uint16_t>& want) {
    const uint32_t n = static_cast<uint32_t>(keys.size());
    std::vector<BcdReal> k, sat, want_sat, want_keys;
    for (uint32_t i = 0; i < n; ++i) {
      k.push_back(bcd(keys[i]));
      // Each satellite is its key's original position, so the sorted satellites spell out the
      // permutation. For keys {2, 1} they end as {2, 1} and the keys as {1, 2}.
      sat.push_back(bcd(std::to_string(i + 1)));
      want_sat.push_back(bcd(std::to_string(want[i])));
      want_keys.push_back(bcd(keys[want[i] - 1]));
    }
    // The sorts work in place; copies keep the unsorted input for the later variants.
    std::vector<BcdReal> k1 = k, s1 = sat;
    ASSERT_EQ(desc ? list_sort_pairs_desc(n, k1.data(), s1.data()) : list_sort_pairs(n, k1.data(), s1.data()), 0);
    // The exact satellite order is compared, so the order given to equal keys is part of what is
    // checked.
    EXPECT_EQ(bytes_of(s1), bytes_of(want_sat)) << keys.size();
    EXPECT_EQ(bytes_of(k1), bytes_of(want_keys));
    if (desc) return;
    std::vector<BcdReal> k2 = k, s2 = sat, s3 = sat;
    ASSERT_EQ(list_sort_triples(n, k2.data(), s2.data(), s3.data()), 0);
    EXPECT_EQ(bytes_of(s2), bytes_of(want_sat));
    EXPECT_EQ(bytes_of(s3), bytes_of(want_sat));
    std::vector<BcdReal> k3 = k;
    ASSERT_EQ(list_sort_reals(n, k3.data()), 0);
    EXPECT_EQ(bytes_of(k3), bytes_of(want_keys));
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
  // An expected array lists one-based positions in sorted order: for {3, 1, 2} ascending, element
  // 2 comes first, then 3, then 1, giving {2, 3, 1}.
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
  // The top bit of an element's first byte marks it complex; the record's own first byte carries
  // the same bit below.
  b[0] |= 0x80;
  ListRef key = {};
  key.b[0] = kValListKind | 0x80, key.b[2] = 3;
  listref_set_handle(key, h);
  int code = -1;
  auto index = sorted(&key, false, &code);
  ASSERT_EQ(code, 0);
  // The absolute values are about 2.236, 3 and 2, so the order is element 3, element 1, element 2.
  EXPECT_EQ(index, (std::vector<uint16_t>{3, 1, 2}));
  // Puts back the unused slot 0 that sorted dropped, since list_apply_order reads the array from
  // index 1.
  index.insert(index.begin(), 0);
  ASSERT_EQ(list_apply_order(&key, 3, index.data()), 0);
  auto want = reals({"2", "1", "-3", "0", "2", "0"});
  // 1+2i is now the second element, so its complex mark moves along to byte 12.
  want[12] |= 0x80;
  EXPECT_EQ(bytes(key), want);
  var_free(h);
}

TEST_F(CalcSort, FailuresLeaveTheCodeInTheKeyAndNoBlock) {
  // Taken before any list is built; the closing comparison counts the lists too, so each must be
  // freed through its saved handle.
  uint32_t slots_before = 0;
  for (uint32_t s = 0; s < kWorkBlockSlots; ++s) slots_before += g_work_block_size[s] != 0;
  // an error element cannot be compared: 3
  ListRef key = list_value({"2", "1", "3"});
  const uint32_t first = listref_handle(key);
  auto* b = static_cast<uint8_t*>(var_work_block_ptr(first));
  // Turns the second element into an error with code 5; the sort reports 3, not that code.
  b[12] = 0xF0, b[13] = 5;
  int code = -1;
  sorted(&key, false, &code);
  EXPECT_EQ(code, 3);
  EXPECT_TRUE(val_is_error(key.b));
  EXPECT_EQ(key.b[1], 3);
  var_free(first);
  // a thousand elements: 9 before any element is read
  std::vector<const char*> ones(1000, "1");
  key = list_value(ones);
  const uint32_t thousand = listref_handle(key);
  sorted(&key, false, &code);
  EXPECT_EQ(code, 9);
  EXPECT_EQ(key.b[1], 9);
  var_free(thousand);
  // a break during a sort of 999 elements: 1, and the lists stay as they are
  std::vector<std::string> texts;
  // The keys run 0, 37, 74, 10 and so on, repeating after 101 elements, so the list is unordered
  // and full of equal keys.
  for (int k = 0; k < 999; ++k) texts.push_back(std::to_string((k * 37) % 101));
  std::vector<const char*> ptrs;
  // Pointers are collected only once texts is complete, because growing the vector can move the
  // strings and invalidate them.
  for (auto& t : texts) ptrs.push_back(t.c_str());
  key = list_value(ptrs);
  // The sort writes its error over key; this copy still leads to the block for the comparison and
  // the release.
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

TEST_F(CalcSort, HeapsortsSmallCasesAndBreak) {
  check_heapsorts(false, {"7"}, {1});
  check_heapsorts(false, {"2", "1"}, {2, 1});  // keys {1, 2}, satellites {7, 5} for {5, 7}
  check_heapsorts(true, {"1", "2"}, {2, 1});
  std::vector<BcdReal> k = {bcd("3"), bcd("1"), bcd("2")};
  g_breaks_armed = 1;
  g_break_request = 1;
  // A heapsort has no list record to mark, so the break is reported by the return value alone,
  // even for three keys.
  EXPECT_EQ(list_sort_reals(3, k.data()), 1);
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
    // A line holds an order letter, the keys, a colon and the expected positions. H and G go to
    // the heapsorts, G descending; otherwise the index sort runs, descending for D and ascending
    // for the rest.
    if (order == "H" || order == "G") {
      check_heapsorts(order == "G", keys, want);
      ++cases;
      continue;
    }
    std::vector<const char*> ptrs;
    for (auto& k : keys) ptrs.push_back(k.c_str());
    ListRef key = list_value(ptrs);
    int code = -1;
    // Positions must match exactly, so the table also fixes how equal keys are ordered.
    EXPECT_EQ(sorted(&key, order == "D", &code), want) << line;
    EXPECT_EQ(code, 0);
    var_free(listref_handle(key));
    ++cases;
  }
  // Without this count an empty or shortened table would pass, as the loop would simply check
  // fewer lines.
  EXPECT_EQ(cases, 300);
}

}  // namespace
