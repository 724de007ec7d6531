// The helpers on whole values: classifiers, machine integers, complex make,
// unit conversion and the chain rule on derivative tuples.
#include <gtest/gtest.h>

#include <cstring>

#include "firmware/kernel/kern_state.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/tuple/tuple_value.h"
#include "firmware/number/value/value_ops.h"
#include "host/core/host_settings.h"
#include "tests/number/num_test_util.h"
#include "tools/bcdtool/bcdtool_num_ops.h"

namespace {

// Builds the stored form by way of the working form; digits beyond the stored precision do not
// survive.
BcdReal real_of(const char* s) {
  BcdWork w = num_work_of(s);
  BcdReal r;
  num_from_work(&w, &r);
  return r;
}
std::string vt(const BcdReal& r) { return num_tool_real_vt(&r); }

// Kinds are 1 for a real, 2 for a list, 3 for a matrix and -1 for an error. The top bit of the
// first byte marks complex: 0x20 is a real list, 0xA0 a complex one. A high nibble F means an
// error only with a code in the second byte, so 0xF3 0x3E is error 62 but 0xF0 0x00 a real.
TEST(ValueHelpers, ClassifyByFirstTwoBytes) {
  struct Case {
    uint8_t b0, b1;
    int kind, complex_flag, list_or_matrix;
    uint16_t code;
  } cases[] = {
      {0xF0, 0x02, -1, -1, 0, 2},  // error 2
      {0xF0, 0x00, 1, 0, 0, 0},    // 0xF0 00 is a real
      {0xF3, 0x3E, -1, -1, 0, 62}, // any high nibble F with a code
      {0x20, 0x00, 2, 0, 1, 0},    {0xA0, 0x00, 2, 1, 1, 0},
      {0x30, 0x00, 3, 0, 1, 0},    {0xB0, 0x00, 3, 1, 1, 0},
      {0x10, 0x10, 1, 0, 0, 0},    {0x90, 0x10, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    uint8_t v[24] = {c.b0, c.b1};
    SCOPED_TRACE(testing::Message() << std::hex << int(c.b0) << " " << int(c.b1));
    EXPECT_EQ(val_kind_code(v), c.kind);
    EXPECT_EQ(val_complex_flag(v), c.complex_flag);
    EXPECT_EQ(val_is_list_or_matrix(v), c.list_or_matrix);
    EXPECT_EQ(val_error_code(v), c.code);
  }
}

TEST(ValueHelpers, NonnegativeRealAndExactPart) {
  CalcValue v = {};
  BcdReal x = real_of("0");
  // A real fills the first 12 bytes of the value; the second half stays zero.
  std::memcpy(v.b, x.bytes, 12);
  EXPECT_EQ(val_is_nonnegative_real(&v), 1);
  x = real_of("-2");
  std::memcpy(v.b, x.bytes, 12);
  EXPECT_EQ(val_is_nonnegative_real(&v), 0);
  EXPECT_EQ(val_has_exact_part(&v), 0);
  val_set_error(v.b, 3);
  EXPECT_EQ(val_is_nonnegative_real(&v), 0);
  EXPECT_EQ(val_has_exact_part(&v), 0);
}

TEST(ValueHelpers, SmallIntegers) {
  BcdReal r;
  EXPECT_EQ(num_small_int(&r, 0), 0);
  EXPECT_EQ(vt(r), "0");
  EXPECT_EQ(num_small_int(&r, 10), 0);
  EXPECT_EQ(vt(r), "10");
  // 10 is the largest value accepted here. The refusal is reported twice, as the return value and
  // as an error written to the result.
  EXPECT_EQ(num_small_int(&r, 11), 16);
  EXPECT_TRUE(num_is_error_value(&r));
  EXPECT_EQ(r.bytes[1], 16);
  // The lowest 16-bit integer, whose positive counterpart does not fit 16 bits.
  EXPECT_EQ(vt(*num_from_int16(&r, -32768)), "-32768");
}

// Fractions are cut towards zero: -7.9 gives -7 and 32767.5 gives 32767. What does not fit gives
// 0, so 40000 is 0 as int16 but converts as uint32, and 4294967296 is the first value too large
// for both. In the comparison 1 is the first operand, hence "first greater" for 0.5.
TEST(ValueHelpers, MachineIntegerConversions) {
  struct Case {
    const char* x;
    int16_t i16;
    uint32_t u32;
    int vs_one;
  } cases[] = {
      {"1", 1, 1, kNum3Equal},          {"0.5", 0, 0, kNum3FirstGreater},
      {"-7.9", -7, 0, kNum3FirstGreater}, {"32767.5", 32767, 32767, kNum3FirstSmaller},
      {"40000", 0, 40000, kNum3FirstSmaller}, {"4294967295", 0, 4294967295u, kNum3FirstSmaller},
      {"4294967296", 0, 0, kNum3FirstSmaller},
  };
  for (const Case& c : cases) {
    BcdReal x = real_of(c.x);
    EXPECT_EQ(num_to_int16(&x), c.i16) << c.x;
    EXPECT_EQ(num_to_uint32(&x), c.u32) << c.x;
    EXPECT_EQ(num_compare_with_one(&x), c.vs_one) << c.x;
  }
  // An error converts to 0 just like a true 0, so the caller has to test for errors beforehand;
  // only the comparison reports it.
  BcdReal e = {{0xF0, 3}};
  EXPECT_EQ(num_to_int16(&e), 0);
  EXPECT_EQ(num_to_uint32(&e), 0u);
  EXPECT_EQ(num_compare_with_one(&e), kNum3Error);
}

TEST(ValueHelpers, ComplexMakeAndSplit) {
  BcdReal re = real_of("1"), zero = real_of("0"), im = real_of("2");
  CalcValue v;
  // An imaginary part of 0 makes a real, not a complex number with a zero part.
  EXPECT_EQ(cplx_make(&re, &zero, &v), 0);
  EXPECT_EQ(val_is_complex(v.b), 0);
  EXPECT_EQ(cplx_make(&re, &im, &v), 0);
  EXPECT_EQ(val_is_complex(v.b), 1);
}

TEST(ValueHelpers, UnitConversionRefusals) {
  // The feature byte is global and is put back at the end for the tests that follow.
  const uint8_t saved_feature = g_kern_feature_byte;
  g_kern_feature_byte = 1;
  CalcValue v = {}, r;
  BcdReal one = real_of("1");
  std::memcpy(v.b, one.bytes, 12);
  val_convert_units(&v, 0xB7, 0xB3, &r);  // the same pair as the tool's check
  EXPECT_FALSE(val_is_error(r.b));
  CalcValue cplx;
  BcdReal im = real_of("2");
  cplx_make(&one, &im, &cplx);
  EXPECT_EQ(val_error_code(val_convert_units(&cplx, 0xB7, 0xB3, &r)), 67);
  CalcValue mat = {{0x30}};
  EXPECT_EQ(val_error_code(val_convert_units(&mat, 0xB7, 0xB3, &r)), 62);
  CalcValue clist = {{0xA0}};
  EXPECT_EQ(val_error_code(val_convert_units(&clist, 0xB7, 0xB3, &r)), 25);
  // An error operand comes back with its own code, here and in the exam state below, so it is
  // looked at before the exam check.
  CalcValue err = {{0xF0, 9}};
  EXPECT_EQ(val_error_code(val_convert_units(&err, 0xB7, 0xB3, &r)), 9);
  // In this state the refusal is 2 for every kind of operand tried, ahead of the 67, 62 and 25
  // seen above.
  host_exam_state = 1;
  for (const CalcValue* x : {&v, &cplx, &mat, &clist})
    EXPECT_EQ(val_error_code(val_convert_units(x, 0xB7, 0xB3, &r)), 2);
  EXPECT_EQ(val_error_code(val_convert_units(&err, 0xB7, 0xB3, &r)), 9);
  host_exam_state = 0;
  // With the exam state off again, a zero feature byte alone is enough for error 2.
  g_kern_feature_byte = 0;
  EXPECT_EQ(val_error_code(val_convert_units(&v, 0xB7, 0xB3, &r)), 2);
  g_kern_feature_byte = saved_feature;
}

TEST(ValueHelpers, ChainRule) {
  // f = sin at g = x^2 around x = 1: (sin 1, cos 1, -sin 1) and (1, 2, 2).
  TupleValue outer = {}, inner = {}, r;
  const char* f[] = {"0.841470984807897", "0.54030230586814", "-0.841470984807897"};
  const char* g[] = {"1", "2", "2"};
  for (int i = 0; i < 3; ++i) {
    *tuple_part(&outer, i) = real_of(f[i]);
    *tuple_part(&inner, i) = real_of(g[i]);
  }
  // The count is the highest derivative held: 2 means the value and two derivatives.
  outer.b[kTupleCountByte] = inner.b[kTupleCountByte] = 2;
  tuple_chain_rule(&outer, &inner, &r);
  // The value comes from the outer tuple; the inner value, 1, is where the outer one was
  // evaluated.
  EXPECT_EQ(vt(*tuple_part(&r, 0)), vt(real_of(f[0])));
  // The outer slope times the inner one, 0.54030230586814 x 2.
  EXPECT_EQ(vt(*tuple_part(&r, 1)), vt(real_of("1.08060461173628")));
  // 0.54030230586814 x 2 - 0.841470984807897 x 4
  EXPECT_EQ(vt(*tuple_part(&r, 2)), vt(real_of("-2.28527932749531")));
  EXPECT_EQ(r.b[kTupleCountByte], 2);
  tuple_zero_derivatives(&r);
  EXPECT_EQ(vt(*tuple_part(&r, 1)), "0");
  EXPECT_EQ(vt(*tuple_part(&r, 2)), "0");
  // One above the highest count allowed; the result becomes error 3 even though the inner count is
  // still valid.
  outer.b[kTupleCountByte] = 3;
  tuple_chain_rule(&outer, &inner, &r);
  EXPECT_EQ(val_error_code(r.b), 3);
}

}  // namespace
