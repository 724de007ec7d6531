// Helpers of the kernel tests: records from text and back, tool lines.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "firmware/number/kernel/bcd_kernel.h"
#include "tools/bcdtool/bcdtool.h"

inline BcdExt ext_of(const std::string& s) {
  BcdExt x;
  EXPECT_TRUE(bcdtool_parse_ext(s, &x)) << s;
  return x;
}

inline BcdWork work_of(const std::string& s) {
  BcdWork x;
  EXPECT_TRUE(bcdtool_parse_work(s, &x)) << s;
  return x;
}

inline std::string raw_of(const BcdExt& x) { return bcdtool_format_ext(&x, 23); }

inline std::string tool(const std::string& line, bool bytes = false) {
  bool ok;
  return bcdtool_run_line(line, bytes, &ok);
}

struct ToolCase {
  const char* line;
  const char* expected;
};

// Runs every line through the tool and compares its output.
inline void expect_tool_cases(const ToolCase* cases, size_t n) {
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(tool(cases[i].line), cases[i].expected) << cases[i].line;
}
#define EXPECT_TOOL_CASES(table) expect_tool_cases(table, sizeof(table) / sizeof(table[0]))
