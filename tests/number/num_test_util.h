// Helpers of the number library tests: bcdtool lines and their tables.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "firmware/kernel/setup_record.h"
#include "firmware/number/workblock/work_blocks.h"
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

// The SETUP bytes the number library reads ("setup B V" sets any of them)
// back to a fresh process's zeros.
inline void num_clear_setup_bytes() {
  for (int b : {SETUP_ANGLE, SETUP_BASE_MODE, SETUP_COMPLEX, SETUP_LIST_FILE, SETUP_FRACTION_ADJUST, SETUP_SIMP_STATE,
                SETUP_EXACT_RESULTS})
    g_setup_record[b] = 0;
}

struct NumCase {
  const char* line;
  const char* expected;
};

// "CODE |TEXT|" of a routine that left the plain number text in its operand.
inline std::string ok_text(const char* text) { return std::string("0 |") + text + "|"; }
inline std::string err_text(int code) { return std::to_string(code) + " |ERROR                 |"; }

// Runs every line and compares.
template <size_t N>
void expect_num_cases(const NumCase (&cases)[N]) {
  for (const NumCase& c : cases) EXPECT_EQ(num_tool(c.line), c.expected) << c.line;
}
