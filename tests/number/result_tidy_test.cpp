// The last step of a numeric result: trailing digits rounded, noise beside a
// reference part cleared, lists and matrices refused.
#include <gtest/gtest.h>

#include <cstring>

#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "tests/number/num_test_util.h"

namespace {

CalcValue value_of(const char* re, const char* im = "0") {
  CalcValue v{};
  const BcdWork r = num_work_of(re), i = num_work_of(im);
  BcdReal a, b;
  num_from_work(&r, &a);
  num_from_work(&i, &b);
  cplx_make(&a, &b, &v);
  return v;
}

TEST(ResultTidy, AgainstAReference) {
  struct Case {
    const char *re, *im, *ref_re, *ref_im, *want_re, *want_im;
  } cases[] = {
      {"1E-14", "0", "0", "0", "1E-14", "0"},  // nothing to compare with
      {"1E-14", "0", "1", "0", "0", "0"},      // noise beside 1
      {"1E-12", "0", "1", "0", "1E-12", "0"},  // a value of its own
      {"2", "1E-15", "0", "1", "2", "0"},      // per part
      {"0.333333333333333", "0", "0", "0", "0.333333333333333", "0"},
      {"0.999999999999999", "0", "0", "0", "1", "0"},  // trailing nines carry
  };
  for (const auto& c : cases) {
    const CalcValue x = value_of(c.re, c.im), ref = value_of(c.ref_re, c.ref_im);
    const CalcValue want = value_of(c.want_re, c.want_im);
    CalcValue r;
    val_result_tidy(&x, &ref, &r);
    EXPECT_EQ(std::memcmp(r.b, want.b, 24), 0) << c.re << " " << c.im << " against " << c.ref_re;
  }
}

TEST(ResultTidy, ErrorsAndAggregates) {
  CalcValue err{}, r, zero{};
  val_set_error(err.b, 29);
  val_result_tidy(&err, &zero, &r);
  EXPECT_EQ(r.b[0], 0xF0);
  EXPECT_EQ(r.b[1], 29);
  CalcValue list{};
  list.b[0] = kValListKind;  // no block: refused before it is read
  list.b[2] = 1;
  val_result_tidy(&list, &zero, &r);
  EXPECT_EQ(r.b[1], 62);
}

}  // namespace
