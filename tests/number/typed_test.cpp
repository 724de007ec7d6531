// The typed-value entries on every kind, through bcdtool lines: each line
// also reports the work blocks still in use, which must be none.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/number/num_test_util.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/workblock/workblock.h"
#include "host/core/calc_ram.h"
#include "tools/bcdtool/bcdtool_typed.h"

namespace {

// Each test starts with no work blocks in use and with the block count shown, so expected texts in
// this fixture need the " blocks=" suffix.
class TypedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    var_free_all();  // each line counts the blocks in use from none
    bcdtool_show_blocks = true;
  }
  // The switch outlives the fixture object, so it is turned off for the tests that compare plain
  // output.
  void TearDown() override { bcdtool_show_blocks = false; }
  // Runs the line plain and with the first operand as the result record.
  static void expect_both(const NumCase& c) {
    // With the suffix in the expected text, a leaked block fails the same comparison as a wrong
    // value.
    std::string want = std::string(c.expected) + " blocks=0";
    EXPECT_EQ(num_tool(c.line), want) << c.line;
    // Here the result is written over the operand while it is being read, which must change
    // neither the value nor the block count.
    EXPECT_EQ(num_tool(std::string("@") + c.line), want) << "@" << c.line;
  }
};

// Works element by element, so lists of different lengths give 9 and one refused element turns the
// whole result into an error: the square root of {4,-9} is 17 with last argument 0, but {2,(0,3)}
// with 1. The gcd runs through the list: 12 and 18 give 6, then 6 and 8 give 2. A list of one
// element is refused with 79.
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
      {"val_list_convert_unit {1,2} 183 179", "{2.54E0,5.08E0}"},
      {"val_list_convert_unit {(1,1)} 183 179", "ERR3"},
      {"val_list_convert_unit {1} 180 177", "ERR8"},
  };
  for (const NumCase& c : cases) expect_both(c);
}

// The first product is 1x5+2x6 = 17 and 3x5+4x6 = 39. In the complex product the upper right
// element is -i + i = 0, so the result prints as a real matrix. Powers check the exponent in
// several ways: 0 and -2 give 16, 1.5 gives 64, a complex one 67, and a matrix that is not square
// gives 9.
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

// Rows and columns mix freely in a dot product: 1x4+2x5+3x6 = 32. One factor is conjugated, so
// (0,1) with itself gives 1, not -1. A cross product takes two elements as three with a last 0,
// and a column crossed with a row gives a column. The norm runs over all elements, so
// [[1,2],[2,4]] gives the root of 1+4+4+16 = 25.
TEST_F(TypedTest, Vectors) {
  const NumCase cases[] = {
      {"val_dotp [[1,2,3]] [[4],[5],[6]]", "32"},
      {"val_dotp [[(0,1)]] [[(0,1)]]", "1"},
      {"val_dotp [[1,2]] [[1,2,3]]", "ERR9"},
      {"val_dotp [[1,2],[3,4]] [[1,2],[3,4]]", "ERR9"},
      {"val_dotp {1,2} [[1,2]]", "ERR93"},
      {"val_crossp [[1,0,0]] [[0,1,0]]", "[[0,0,1]]"},
      {"val_crossp [[1,0]] [[0,1]]", "[[0,0,1]]"},
      {"val_crossp [[1],[0],[0]] [[0,1,0]]", "[[0],[0],[1]]"},
      {"val_crossp [[1,0,0,0]] [[0,1,0,0]]", "ERR9"},
      {"val_norm [[3,4]]", "5"},
      {"val_norm [[1,2],[2,4]]", "5"},
      {"val_norm [[0,0]]", "0"},
      {"val_norm [[(0,3),4]]", "5"},
      {"val_angle_vectors [[1,0]] [[0,1]] 0", "90"},
      {"val_angle_vectors [[1,2]] [[1,2]] 0", "0"},
      {"val_unitv [[3,4]]", "[[3/5,4/5]]"},
      {"val_unitv [[3,4],[1,1]]", "ERR9"},
  };
  for (const NumCase& c : cases) expect_both(c);
}

// The reference bytes: kind, count, handle (slot 0 is the operand's own).
TEST_F(TypedTest, ResultReferences) {
  // The first byte is 20 for a list, A0 for a list with complex elements and 30 for a matrix.
  // Counts and the handle are stored low byte first, so "02 00 00 20" is slot 2. The size is 12
  // bytes an element, or 24 when complex: {1,2} needs 24 and {(0,1),(0,2)} needs 48. The first two
  // lines have complex operands but real results, and their blocks have the real size. The lines
  // with "@" end in slot 0, even where the size changed.
  const NumCase cases[] = {
      {"val_sub {(1,1),2} {(0,1),0} 0", "{1,2} | 20 00 02 00 00 00 00 00 02 00 00 20 size=24"},
      {"val_mul [[1,(0,1)],[0,1]] [[1,(0,-1)],[0,1]] 0", "[[1,0],[0,1]] | 30 00 02 00 02 00 00 00 02 00 00 20 size=48"},
      {"@val_conj {1,2}", "{1,2} | 20 00 02 00 00 00 00 00 00 00 00 20 size=24"},
      {"val_conj {1,2}", "{1,2} | 20 00 02 00 00 00 00 00 01 00 00 20 size=24"},
      {"@val_dim [[7]]", "{1,1} | 20 00 02 00 00 00 00 00 00 00 00 20 size=24"},
      {"@val_add {1,2} 1 0", "{2,3} | 20 00 02 00 00 00 00 00 00 00 00 20 size=24"},
      {"@val_mul {1,2} (0,1) 0", "{(0,1),(0,2)} | A0 00 02 00 00 00 00 00 00 00 00 20 size=48"},
  };
  for (const NumCase& c : cases) {
    bool ok;
    // Calls the tool directly, with true as second argument, to compare the record's bytes and
    // block size as well as the value.
    EXPECT_EQ(bcdtool_run_line(c.line, true, &ok), std::string(c.expected) + " blocks=0") << c.line;
  }
}

TEST_F(TypedTest, FreeTempDropsOnlyListsAndMatrices) {
  CalcValue error = {}, number = {}, list = {};
  val_set_err(&error, 3);
  number.b[0] = 0x10, number.b[1] = 0x05;
  const CalcValue error_before = error, number_before = number;
  val_free_temp(&error);
  // All 24 bytes are compared afterwards, so freeing an error or a plain number must leave the
  // record untouched.
  val_free_temp(&number);
  EXPECT_EQ(std::memcmp(&error, &error_before, 24), 0);
  EXPECT_EQ(std::memcmp(&number, &number_before, 24), 0);
  uint32_t h = var_alloc(24);
  // var_alloc answers 0 when it has no block to give.
  ASSERT_NE(h, 0u);
  val_set_ref(&list, kValListKind, 2, 0, h, false);
  val_free_temp(&list);
  EXPECT_EQ(var_pointer_kind(h), 2);  // the slot is free again
  // The record's first 12 bytes are cleared too, so the old handle cannot be used again through
  // it.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(list.b[k], 0) << k;
}

// A list whose block lies in main memory (a stored variable) is read, never
// overwritten, even when its record is the result record; a handle that no
// slot records is refused with error 4.
TEST_F(TypedTest, StoredListsAreNeverOverwritten) {
  // The main memory has to exist before hnd_to_ptr can turn the handle into a usable address.
  ASSERT_TRUE(calc_memory_create());
  const uint32_t handle = kMainMemoryOffset + 4000;
  auto* stored = static_cast<uint8_t*>(hnd_to_ptr(handle));
  const uint8_t one[12] = {0x10, 0x01}, two[12] = {0x10, 0x02};
  // The two elements lie one after the other, 12 bytes each, as in a work block.
  std::memcpy(stored, one, 12);
  std::memcpy(stored + 12, two, 12);
  CalcValue list = {}, ten = {};
  val_set_ref(&list, kValListKind, 2, 0, handle, false);
  ten.b[0] = 0x10, ten.b[1] = 0x11;  // 10
  // The list is both operand and result, the case in which a work block would be reused.
  val_add(&list, &ten, &list, 0);
  EXPECT_EQ(std::memcmp(stored, one, 12), 0);
  EXPECT_EQ(std::memcmp(stored + 12, two, 12), 0);
  ASSERT_EQ(val_kind(&list), ValKind::List);
  EXPECT_EQ(var_pointer_kind(val_handle(&list)), 0);  // a new work block
  val_free_temp(&list);
  // The handle has neither a work slot nor a place in main memory behind it; the record itself
  // becomes the error.
  CalcValue stray = {};
  val_set_ref(&stray, kValListKind, 2, 0, 0x12345678, false);
  val_add(&stray, &ten, &stray, 0);
  EXPECT_EQ(val_kind(&stray), ValKind::Error);
  EXPECT_EQ(stray.b[1], 4);
}

// No free slot for the result: error 4 and the operand's block is consumed.
TEST_F(TypedTest, NoFreeSlotGivesMemoryError) {
  // 999 passes the range check that refuses 1000 with 16, and fails only when 999 x 999 x 12 =
  // 11976012 bytes are asked for.
  EXPECT_EQ(num_tool("val_identity 999"), "ERR4 blocks=0");  // more than the heap lends
  CalcValue list = {};
  uint32_t h = var_alloc(24);
  ASSERT_NE(h, 0u);
  std::memset(var_work_block_ptr(h), 0, 24);  // {0, 0}
  val_set_ref(&list, kValListKind, 2, 0, h, false);
  std::vector<uint32_t> fill;
  while (uint32_t f = var_alloc(12)) fill.push_back(f);
  // Copies the record, not the block: both records now name the same handle. The failed product
  // leaves that block alone, which is why the square root can still use it through this copy.
  CalcValue other = list, out = {};
  val_mul(&list, &list, &out, 0);  // needs a new block
  EXPECT_EQ(val_kind(&out), ValKind::Error);
  EXPECT_EQ(out.b[1], 4);
  val_sqrt(&other, &other, 0);  // reuses its own block: no slot needed
  EXPECT_EQ(val_kind(&other), ValKind::List);
  // Frees the shared block once; list still holds the old handle and must not be freed as well.
  val_free_temp(&other);
  for (uint32_t f : fill) var_free(f);
}

// The last argument decides between real and complex answers: with 0 the cube root of -8 is -2,
// with 1 it is the principal root 1 + 1.732i, and the root of -4 goes from error 17 to (0,2). Of
// two error operands the first wins, and an error beats a list or matrix beside it.
TEST_F(TypedTest, ScalarsAndErrors) {
  const NumCase cases[] = {
      {"val_pow -8 1/3 0", "-2"},
      {"val_pow -8 2 0", "64"},
      {"val_pow -8 2 1", "64"},
      {"val_sqrt -4 0", "ERR17"},
      {"val_sqrt -4 1", "(0,2)"},
      {"val_abs (3,4) 0", "5"},
      {"val_factorial (1,1)", "ERR67"},
      {"val_pow -8 1/3 1", "(1,1.73205080756888E0)"},
      {"val_ln -1 0", "ERR17"},
      {"val_ln -1 1", "(0,3.1415926535898E0)"},
      {"val_sin (1,1) 0 1", "ERR17"},
      {"val_lt {1,2} (0,1)", "ERR67"},
      {"val_eq (1,2) (1,2)", "1"},
      {"val_eq (1,2) (1,3)", "0"},
      {"val_add ERR3 ERR4 0", "ERR3"},
      {"val_add {1,2} ERR4 0", "ERR4"},
      {"val_mul [[1]] ERR5 0", "ERR5"},
      {"val_sqrt ERR7 0", "ERR7"},
  };
  for (const NumCase& c : cases) expect_both(c);
}

}  // namespace
