#pragma once
// The regression tests' fixture: a fresh main memory with the sorts, the
// solver and the list lookup installed, lists of words in work blocks, the
// count of recorded work blocks, and a poll that breaks after N polls.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "firmware/calc/list_sort.h"
#include "firmware/calc/matrix/mat_solve.h"
#include "firmware/sheet/lists/ledit_find_list.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statcalc/regress/reg_services.h"
#include "tests/statcalc/work_values.h"
#include "tests/storage/listitem_fixture.h"

// The fields of s split at by (spaces: empty fields dropped).
inline std::vector<std::string> regress_fields(const std::string& s, char by) {
  std::vector<std::string> out;
  std::string w;
  std::istringstream in(s);
  while (std::getline(in, w, by))
    if (by != ' ' || !w.empty()) out.push_back(w);
  if (!s.empty() && s.back() == by && by != ' ') out.push_back("");
  return out;
}

inline long double regress_number(const BcdReal& r) {
  BcdWork w;
  num_to_work(&r, &w);
  return number(w);
}

inline uint32_t recorded_blocks() {
  uint32_t n = 0;
  for (uint32_t h : g_work_block_addr) n += h != 0;
  return n;
}

class RegressFixture : public ListItemTest {
 protected:
  void SetUp() override {
    ListItemTest::SetUp();
    reg_install_services(
        {list_sort_reals, list_sort_pairs, list_sort_pairs_desc, list_sort_triples, mat_solve, ledit_find_list});
  }
  void TearDown() override {
    reg_set_poll(nullptr);
    ListItemTest::TearDown();
  }
  // A list of the words in a work block of its own.
  static ListRef list(const std::string& words) {
    std::vector<std::string> w = regress_fields(words, ' ');
    std::vector<const char*> texts;
    for (const std::string& s : w) texts.push_back(s.c_str());
    return list_value(texts);
  }
  // From now on the poll answers a break after n polls.
  static void break_after(int n) {
    polls_left() = n;
    reg_set_poll([] { return --polls_left() < 0 ? 1 : 0; });
  }

 private:
  static int& polls_left() {
    static int n = 0;
    return n;
  }
};
