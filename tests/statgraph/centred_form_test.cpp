#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "firmware/number/text/num_text.h"
#include "firmware/statcalc/regress/fine_linear.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/model/sgraph_centred.h"
#include "firmware/statgraph/model/sgraph_model.h"

namespace {

BcdReal real(const char* text) { return num_real_from_text(text); }

bool same(const BcdReal& a, const BcdReal& b) { return std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0; }

// A kept form is found by its kind and stored coefficients; LogReg's runs on
// ln(x ÷ x̄) and leaves x <= 0 to the stored form's error; kinds without a
// form (ExpReg) keep nothing.
TEST(CentredForms, EachKindEvaluatesItsOwnForm) {
  const BcdReal stored[kModelCoefficients] = {real("7.25"), real("3.5")};
  const RegCentred form{1, fine::of_real(real("100")), {fine::of(5), fine::of(2)}};
  for (uint16_t kind : {9, 10, 14, 15, 25}) sgraph_centred_keep(kind, stored, form);
  struct Case {
    uint16_t kind;
    const char* x;
    const char* want;  // "E" an error value
  } const cases[] = {
      {9, "104", "13"}, {10, "98", "1"}, {25, "100", "5"},  {14, "100", "5"},
      {14, "0", "E"},   {14, "-3", "E"}, {15, "0", "7.25"},  // a e^(b x): the stored form
  };
  for (const Case& c : cases) {
    BcdReal x = real(c.x), y{};
    sgraph_regression_value(c.kind, &x, stored, &y);
    if (std::string(c.want) == "E") {
      EXPECT_TRUE(reg::is_error(y)) << "kind " << c.kind << " at " << c.x;
    } else {
      EXPECT_TRUE(same(y, real(c.want))) << "kind " << c.kind << " at " << c.x;
    }
  }
  // other coefficients: the stored a x + b
  const BcdReal other[kModelCoefficients] = {real("2"), real("1")};
  BcdReal x = real("3"), y{};
  sgraph_regression_value(9, &x, other, &y);
  EXPECT_TRUE(same(y, real("7")));
}

}  // namespace
