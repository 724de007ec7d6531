// Value routines: integer arguments, mixed fractions and Getkey.
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/workblock/workblock.h"
#include "tests/expr/expr_fixture.h"

namespace {
// Zeroing the whole tuple first leaves the second part zero, so the value is a plain real.
TupleValue real(int32_t n) {
  TupleValue v = {};
  num_from_int32(tuple_part(&v, 0), n);
  return v;
}
}  // namespace

// The limit is inclusive and the lowest accepted value is 1: with a limit of 26, 26 passes while
// 27, 0 and -3 fail with error 16.
TEST(ExprValues, IntegerArgument) {
  struct Case {
    TupleValue value;
    int result;
    uint8_t error;
    uint16_t out;
  } cases[] = {{real(26), 1, 0, 26}, {real(27), 0, 16, 0},    {real(0), 0, 16, 0},
               {real(-3), 0, 16, 0}, {real(10000), 0, 16, 0}, {real(1), 1, 0, 1}};
  // The loop takes each case by non-const reference because a failing call overwrites the value
  // itself with an error, whose code is then read from byte 1.
  for (Case& c : cases) {
    uint16_t out = 0;
    EXPECT_EQ(expr_eval_int_arg(&c.value, 26, &out), c.result);
    if (c.result)
      EXPECT_EQ(out, c.out);
    else
      EXPECT_EQ(c.value.b[1], c.error);
  }
  // The first three hex digits are the exponent plus 100 and the mantissa digits follow: 100 then
  // 2, 5 gives 2.5. It lies within 1 to 26, so it fails for its fraction, with 64 instead of 16.
  TupleValue half = {};  // 2.5
  half.b[0] = 0x10;
  half.b[1] = 0x02;
  half.b[2] = 0x50;
  uint16_t out = 0;
  EXPECT_EQ(expr_eval_int_arg(&half, 26, &out), 0);
  EXPECT_EQ(half.b[1], 64);
}

TEST(ExprValues, IntegerClass) {
  const TupleValue two = real(2), big = real(123456789);
  TupleValue half = {};
  half.b[0] = 0x09;
  half.b[1] = 0x95;  // 0.5
  EXPECT_EQ(num_integer_class(tuple_part(&two, 0)), 3);
  EXPECT_EQ(num_integer_class(tuple_part(&big, 0)), 3);
  EXPECT_EQ(num_integer_class(tuple_part(&half, 0)), 0);
}

// The signs of the whole part and the numerator multiply: -2 and 1 over 3 give -(2 + 1/3), while
// -2 and -1 give +(2 + 1/3).
TEST_F(ExprTest, MixedFractionSigns) {
  struct Case {
    int whole, numerator;
    const char* value;
  } cases[] = {{2, 1, "R 2.33333333333333E0"}, {-2, 1, "R -2.33333333333333E0"}, {-2, -1, "R 2.33333333333333E0"}};
  for (const Case& c : cases) {
    expr_state_init(&state);
    // The result goes in holding the denominator 3 and comes out holding the value or an error.
    TupleValue whole = real(c.whole), numerator = real(c.numerator), result = real(3);
    ASSERT_TRUE(expr_push_value(&state, &whole));
    const Token bar = {0xBB, 0, 0};
    ASSERT_TRUE(expr_push_operator(&state, &bar));
    EXPECT_EQ(expr_apply_fraction_bar(&state, &numerator, &result), 1);
    ev_to_plain(&result, &result);
    EXPECT_EQ(expr_value_text(&result), c.value) << c.whole << " " << c.numerator;
    EXPECT_EQ(state.value_count, 0);
    EXPECT_EQ(state.op_count, 0);
  }
  // No whole part on the value stack.
  expr_state_init(&state);
  const Token bar = {0xBB, 0, 0};
  ASSERT_TRUE(expr_push_operator(&state, &bar));
  TupleValue numerator = real(1), result = real(3);
  EXPECT_EQ(expr_apply_fraction_bar(&state, &numerator, &result), 0);
  EXPECT_EQ(result.b[1], 2);
}

// One call answers with the last key posted and empties the queue, so the older key is lost.
TEST_F(ExprTest, GetkeyTakesTheNewestKey) {
  key_flush();
  TupleValue v = {};
  EXPECT_EQ(expr_getkey(&v), 1);
  EXPECT_EQ(expr_value_text(&v), "R 0");
  key_post_matrix(5, 5, 0, 0);
  key_post_matrix(3, 2, 0, 0);
  EXPECT_EQ(expr_getkey(&v), 1);
  EXPECT_EQ(expr_value_text(&v), "R 3.1E1");
  EXPECT_EQ(key_queue_count(), 0u);
  g_breaks_armed = 0;  // AC/ON queued without a break request
  key_post_matrix(1, 1, 0, 0);
  EXPECT_EQ(expr_getkey(&v), 0);
  EXPECT_EQ(expr_value_text(&v), "E 1");
  // No Getkey while differentiating.
  EXPECT_EQ(eval_tokens({0x7F, 0x8F}, kExprAnyKind, 1).value, "E 2");
}

namespace {
// A work-block list (or matrix of one column) of the integers given.
TupleValue block_value(uint8_t kind, std::initializer_list<int32_t> elements) {
  // Elements are packed 12 bytes apart. The returned value refers to the block by handle, so the
  // block stays taken until the value is freed or a callee frees it.
  const uint32_t n = static_cast<uint32_t>(elements.size());
  const uint32_t handle = var_alloc(12 * n);
  auto* block = static_cast<uint8_t*>(var_work_block_ptr(handle));
  uint32_t k = 0;
  for (int32_t e : elements) num_from_int32(reinterpret_cast<BcdReal*>(block + 12 * k++), e);
  TupleValue v = {};
  val_set_ref(tuple_calc(&v), kind, static_cast<uint16_t>(n), 1, handle, false);
  return v;
}
int used_slots() {
  int n = 0;
  for (uint32_t a : g_work_block_addr) n += a != 0;
  return n;
}
}  // namespace

// The result replaces the operand in place. On success the caller still has a block to free; on
// failure the block is already gone, which the final slot count checks.
TEST_F(ExprTest, PrefixesOnListsAndMatrices) {
  const int before = used_slots();
  TupleValue list = block_value(0x20, {1, 2});
  EXPECT_EQ(val_apply_prefix(&list, 0x07), 1);  // Mega
  EXPECT_EQ(expr_value_text(&list), "L 2 1E6 2E6");
  val_free_temp(tuple_calc(&list));
  TupleValue matrix = block_value(0x30, {1, 2});
  EXPECT_EQ(val_apply_prefix(&matrix, 0x07), 0);
  EXPECT_EQ(expr_value_text(&matrix), "E 62");
  TupleValue big = block_value(0x20, {1, 2});
  auto* block = static_cast<uint8_t*>(var_work_block_ptr(listref_handle(*reinterpret_cast<ListRef*>(big.b))));
  // Byte 12 starts the second element. Changing 0x10 to 0x19 raises its stored exponent from 100
  // to 190, and Exa would add 18 more, giving 2E108.
  block[12] = 0x19;  // the second element 2E90: Exa takes it past 1E99
  EXPECT_EQ(val_apply_prefix(&big, 0x0B), 0);
  EXPECT_EQ(expr_value_text(&big), "E 3");
  EXPECT_EQ(used_slots(), before);  // every block given back
}

TEST_F(ExprTest, ReleasingTheValueStackFreesItsBlocks) {
  const int before = used_slots();
  expr_state_init(&state);
  TupleValue one = real(1), list = block_value(0x20, {1, 2, 3});
  ASSERT_TRUE(expr_push_value(&state, &one));
  ASSERT_TRUE(expr_push_value(&state, &list));
  // Releasing down to a depth of 1 keeps the real at the bottom and frees the list above it, so
  // the local list must not be freed again.
  expr_release_values(&state, 1);
  EXPECT_EQ(state.value_count, 1);
  EXPECT_EQ(used_slots(), before);
}
