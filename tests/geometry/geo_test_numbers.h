#pragma once
// Numbers for the Geometry tests: decimal text read exactly, and equality
// by the number operations.
#include <gtest/gtest.h>

#include "firmware/geometry/numerics/number/geo_number.h"
#include "tools/bcdtool/bcdtool.h"

inline BcdWork geo_test_number(const char* text) {
  BcdWork x;
  EXPECT_TRUE(bcdtool_parse_work(text, &x)) << text;
  return x;
}

inline bool geo_test_same(const BcdWork& a, const BcdWork& b) { return geo_num_equal(a, b) == 1; }
