// The typed-value entries on every kind, through bcdtool lines: each line
// also reports the work blocks still in use, which must be none.
#include <gtest/gtest.h>

#include "tests/number/num_test_util.h"
#include "tools/bcdtool/bcdtool_typed.h"

namespace {

class TypedTest : public ::testing::Test {
 protected:
  void SetUp() override { bcdtool_show_blocks = true; }
  void TearDown() override { bcdtool_show_blocks = false; }
  // Runs the line plain and with the first operand as the result record.
  static void expect_both(const NumCase& c) {
    std::string want = std::string(c.expected) + " blocks=0";
    EXPECT_EQ(num_tool(c.line), want) << c.line;
    EXPECT_EQ(num_tool(std::string("@") + c.line), want) << "@" << c.line;
  }
};

TEST_F(TypedTest, ListElementOperations) {
  const NumCase cases[] = {
      {"val_add {1,2,3} 10 0", "{11,12,13}"},
      {"val_sub 10 {1,2,3} 0", "{9,8,7}"},
      {"val_add {1,2} {1,2,3} 0", "ERR9"},
      {"val_mul {1,2} {(0,1),1} 0", "{(0,1),2}"},
      {"val_sub {(1,1),2} {(0,1),0} 0", "{1,2}"},
      {"val_sqrt {4,-9} 1", "{2,(0,3)}"},
      {"val_sqrt {4,-9} 0", "ERR17"},
      {"val_sqrt {4,9} 0", "{2,3}"},
      {"val_div {1,0} {0,1} 0", "ERR3"},
      {"val_abs {(3,4),-2} 0", "{5,2}"},
      {"val_list_gcd {12,18,8}", "2"},
      {"val_list_gcd {7}", "ERR79"},
      {"val_list_lcm {4,6}", "12"},
      {"val_list_gcd {(1,1),2}", "ERR25"},
      {"val_list_gcd 5", "ERR62"},
      {"val_conj {1,2}", "{1,2}"},
      {"val_conj {(1,2),3}", "{(1,-2),3}"},
      {"val_factorial {(1,1)}", "ERR25"},
      {"val_factorial {3,4}", "{6,24}"},
  };
  for (const NumCase& c : cases) expect_both(c);
}

TEST_F(TypedTest, MatrixOperations) {
  const NumCase cases[] = {
      {"val_mul [[1,2],[3,4]] [[5],[6]] 0", "[[17],[39]]"},
      {"val_mul [[1,2,3],[4,5,6]] [[1,2,3],[4,5,6]] 0", "ERR9"},
      {"val_mul [[1,(0,1)],[0,1]] [[1,(0,-1)],[0,1]] 0", "[[1,0],[0,1]]"},
      {"val_mul 2 [[1,2]] 0", "[[2,4]]"},
      {"val_mul [[1,2]] 2 0", "[[2,4]]"},
      {"val_div [[2,4]] 2 0", "[[1,2]]"},
      {"val_div 2 [[2,4]] 0", "ERR62"},
      {"val_div [[2,4]] {1,2} 0", "ERR62"},
      {"val_mul [[2,4]] {1,2} 0", "ERR62"},
      {"val_add [[2,4]] {1,2} 0", "ERR62"},
      {"val_add [[2,4]] [[1,1]] 0", "[[3,5]]"},
      {"val_pow [[1,1],[0,1]] 3 0", "[[1,3],[0,1]]"},
      {"val_pow [[1,1],[0,1]] 1 0", "[[1,1],[0,1]]"},
      {"val_pow [[1,1],[0,1]] 0 0", "ERR16"},
      {"val_pow [[1,1],[0,1]] -2 0", "ERR16"},
      {"val_pow [[1,1],[0,1]] 1.5 0", "ERR64"},
      {"val_pow [[1,1],[0,1]] (1,1) 0", "ERR67"},
      {"val_pow [[1,1,1],[0,1,1]] 2 0", "ERR9"},
      {"val_identity 1000", "ERR16"},
      {"val_identity 0", "ERR16"},
      {"val_identity 2.5", "ERR64"},
      {"val_identity 2", "[[1,0],[0,1]]"},
      {"val_identity {2}", "ERR62"},
      {"val_dim [[1,2,3,4,5],[6,7,8,9,10]]", "{2,5}"},
      {"val_dim {1,2,3}", "3"},
      {"val_dim [[7]]", "{1,1}"},
      {"val_dim 4", "ERR62"},
  };
  for (const NumCase& c : cases) expect_both(c);
}

TEST_F(TypedTest, ScalarsAndErrors) {
  const NumCase cases[] = {
      {"val_pow -8 1/3 0", "-2"},
      {"val_pow -8 2 0", "64"},
      {"val_pow -8 2 1", "64"},
      {"val_sqrt -4 0", "ERR17"},
      {"val_sqrt -4 1", "(0,2)"},
      {"val_abs (3,4) 0", "5"},
      {"val_factorial (1,1)", "ERR67"},
      {"val_add ERR3 ERR4 0", "ERR3"},
      {"val_add {1,2} ERR4 0", "ERR4"},
      {"val_mul [[1]] ERR5 0", "ERR5"},
      {"val_sqrt ERR7 0", "ERR7"},
  };
  for (const NumCase& c : cases) expect_both(c);
}

}  // namespace
