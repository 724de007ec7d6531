// Distribution blocks: byte positions, the conversions in and out, and the
// store of results past the stored range.
#include "firmware/statcalc/dist/dist_params.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "firmware/number/exact/exact_forms.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/stored/stored_frame.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/work/num_work.h"

namespace {

// The parse result is not checked here, so a literal passed in must be one num_parse_text accepts.
BcdWork work(const char* text) {
  BcdWork w;
  num_parse_text(text, &w);
  return w;
}

// Twelve bytes give 24 digits plus a terminator, hence out[25]. Each snprintf writes two digits
// and a NUL, and the next round overwrites that NUL; the last one lands in out[24].
std::string hex(const BcdReal& r) {
  char out[25];
  for (int k = 0; k < 12; ++k) std::snprintf(out + 2 * k, 3, "%02X", r.bytes[k]);
  return out;
}

std::string hex_of(const char* text) { return hex(num_real_from_text(text)); }

// A result too large keeps its sign and stops at 9.99E99, so -2E120 becomes -9.99E99. One too
// small, 5E-100 of either sign, becomes plain 0. Undefined and truth values have no stored number
// and turn into error 3, while an error keeps its own code: 17 shows as byte 11 in hex.
TEST(DistStoreResult, ResultsPastTheStoredRangeStopAtTheEdge) {
  BcdWork undef{}, truth{}, err{};
  // The tag sits in the high half of byte 0, hence the shift by 4.
  undef.bytes[0] = kBcdTagUndefined << 4;
  truth.bytes[0] = kBcdTagTrue << 4;
  num_work_set_error(&err, 17);
  struct Case {
    BcdWork in;
    std::string out;
  } cases[] = {
      {work("1.5E100"), hex_of("9.99E99")}, {work("-2E120"), hex_of("-9.99E99")}, {work("9.99E99"), hex_of("9.99E99")},
      {work("1E99"), hex_of("1E99")},       {work("5E-100"), hex_of("0")},        {work("-5E-100"), hex_of("0")},
      {work("0.25"), hex_of("0.25")},       {undef, "F00300000000000000000000"},  {truth, "F00300000000000000000000"},
      {err, "F01100000000000000000000"},
  };
  for (const Case& c : cases) {
    BcdReal out;
    dist_store_result(&c.in, &out);
    EXPECT_EQ(hex(out), c.out) << hex(out);
  }
}

TEST(DistParams, NormalBlockRoundTripKeepsEveryFieldInPlace) {
  NormParams block{};
  block.setup19.set(-1);
  block.tail.set(kDistTailCentral);
  // Four different bytes also reveal the byte order: EF must turn up at offset 8 and DE at offset
  // 11.
  block.list1.set(0xDEADBEEFu);  // garbage list words are carried, never read in mode 0
  block.list2.set(27u);
  BcdWork third;
  // one third as an exact fraction: made plain on the way in
  MixedFraction f{1, num_exact_constants[kExact0], num_exact_constants[kExact1], num_exact_constants[kExact3]};
  num_exact_frac_build(&f, &third);
  num_from_work(&third, &block.x);
  block.area = num_real_from_text("0.975");
  block.mu = num_real_from_text("3");
  block.result_lists[1] = {251, 2};
  NormWork w;
  dist_normal_params_in(&block, &w);
  EXPECT_EQ(w.setup19, -1);
  EXPECT_EQ(w.tail, 0);
  EXPECT_EQ(w.list1, 0xDEADBEEFu);
  EXPECT_EQ(w.result_lists[1].file, 251);
  // Overwriting p between the two conversions proves that the way out goes through the clamp of
  // dist_store_result: 1.5E100 must reach the block as 9.99E99.
  num_parse_text("1.5E100", &w.p);  // a result too large to store
  dist_normal_params_out(&w, &block);
  // The checks read raw offsets instead of fields, so inserting, resizing or reordering a member
  // fails here even if both conversions still agree with each other.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&block);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 4), std::string("\xFF\xFF\xFF\xFF", 4));
  EXPECT_EQ(bytes[8], 0xEF);
  EXPECT_EQ(bytes[11], 0xDE);
  // Copying the 12 bytes into a BcdReal avoids reading the block through a pointer of another
  // type.
  BcdReal at;
  std::memcpy(at.bytes, bytes + 16, 12);
  EXPECT_EQ(hex(at), hex_of("0.333333333333333"));
  std::memcpy(at.bytes, bytes + 52, 12);
  EXPECT_EQ(hex(at), hex_of("0.975"));
  std::memcpy(at.bytes, bytes + 100, 12);  // p
  EXPECT_EQ(hex(at), hex_of("9.99E99"));
  EXPECT_EQ(bytes[162], 251);
  EXPECT_EQ(bytes[163], 2);
}

TEST(DistParams, HypergeometricWorksWithMSuccessesOfN) {
  HypergeoParams block{};
  block.n = num_real_from_text("5");
  block.N = num_real_from_text("20");
  block.M = num_real_from_text("10");
  HypergeoWork w;
  dist_hypergeo_params_in(&block, &w);
  // N and M get different values, 20 and 10, so swapping them in the conversion would fail both
  // comparisons.
  const BcdWork ten = work("10"), twenty = work("20");
  EXPECT_EQ(num_work_cmp_reg(&w.M, &ten), kNumCmpEqual);
  EXPECT_EQ(num_work_cmp_reg(&w.N, &twenty), kNumCmpEqual);
  num_parse_text("0.5", &w.result);
  // A fresh zeroed block receives the output, so what is found in it must have come from the
  // working values and not from the input block.
  HypergeoParams back{};
  dist_hypergeo_params_out(&w, &back);
  EXPECT_EQ(hex(back.M), hex_of("10"));
  EXPECT_EQ(hex(back.N), hex_of("20"));
  EXPECT_EQ(hex(back.result), hex_of("0.5"));
}

// An error in an input field does not stop the conversion. Code 8 becomes a working error on the
// way in and the stored bytes F0 08 on the way out, which leaves it to the cores to report it.
TEST(DistParams, ErrorInputsTravelAsWorkingErrors) {
  ChiParams block{};
  num_stored_mark_error(&block.df, 8);
  ChiWork w;
  dist_chi2_params_in(&block, &w);
  EXPECT_EQ(num_work_error_code(&w.df), 8);
  ChiParams back{};
  dist_chi2_params_out(&w, &back);
  EXPECT_EQ(back.df.bytes[0], 0xF0);
  EXPECT_EQ(back.df.bytes[1], 8);
}

}  // namespace
