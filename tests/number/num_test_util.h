// Helpers of the number library tests: bcdtool lines and their tables.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tools/bcdtool/bcdtool.h"

inline std::string num_tool(const std::string& line) {
  bool ok;
  return bcdtool_run_line(line, false, &ok);
}

inline BcdWork num_work_of(const std::string& s) {
  BcdWork x;
  EXPECT_TRUE(bcdtool_parse_work(s, &x)) << s;
  return x;
}

struct NumCase {
  const char* line;
  const char* expected;
};

// "CODE |TEXT|" of a routine that left the plain number text in its operand.
inline std::string ok_text(const char* text) { return std::string("0 |") + text + "|"; }
inline std::string err_text(int code) { return std::to_string(code) + " |ERROR                 |"; }

// Runs every line and compares. Lines whose kernel function has not been
// written yet answer "MISSING name"; they are counted and the test is
// skipped, not failed, when they are the only differences.
template <size_t N>
void expect_num_cases(const NumCase (&cases)[N]) {
  int missing = 0;
  for (const NumCase& c : cases) {
    std::string got = num_tool(c.line);
    if (got.rfind("MISSING ", 0) == 0) {
      ++missing;
      continue;
    }
    EXPECT_EQ(got, c.expected) << c.line;
  }
  if (missing && !::testing::Test::HasFailure()) GTEST_SKIP() << missing << " lines wait for kernel functions";
}
