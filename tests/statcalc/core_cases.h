#pragma once
// Table-driven runs of the distribution cores on working copies: a core,
// its inputs as words, the code it should return and one result within a
// tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/statcalc/work_values.h"

// A core on a working copy whose named inputs are set from words; the copy
// afterwards.
template <class W>
struct CoreRun {
  uint16_t code;
  W w;
};
template <class W>
using Inputs = std::initializer_list<std::pair<BcdWork W::*, const char*>>;
template <class W>
CoreRun<W> run(uint16_t (*core)(uint16_t, W*), Inputs<W> in) {
  CoreRun<W> r{0, W{}};
  for (const auto& [member, text] : in) r.w.*member = work(text);
  r.code = core(0, &r.w);
  return r;
}

// One case: a core, its inputs, the code and (unless null) the value of one
// result within a relative tolerance (absolute below 1).
template <class W>
struct Case {
  uint16_t (*core)(uint16_t, W*);
  Inputs<W> in;
  uint16_t code;
  BcdWork W::*result;
  const char* value;
  long double tol;
};

template <class W>
void check(const std::vector<Case<W>>& cases) {
  int row = 0;
  for (const Case<W>& c : cases) {
    ++row;
    const CoreRun<W> r = run(c.core, c.in);
    EXPECT_EQ(r.code, c.code) << "row " << row;
    if (!c.result) continue;
    const long double got = number(r.w.*c.result), want = std::stold(c.value);
    EXPECT_LE(std::fabs(got - want), c.tol * std::max(1.0L, std::fabs(want))) << "row " << row << " got " << got;
  }
}

// The comma-separated cells of a reference table's line.
inline std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream s(line);
  for (std::string cell; std::getline(s, cell, ',');) f.push_back(cell);
  return f;
}
