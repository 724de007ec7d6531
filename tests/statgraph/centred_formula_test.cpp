// The copied formula of a fit about its centre: written where the formula
// of the stored coefficients misses the fit at the data, refused whole when
// it does not fit its buffer.
#include <gtest/gtest.h>

#include <string>

#include "firmware/number/text/num_text.h"
#include "firmware/statapp/sgraph_regcopy/sgraph_centred_formula.h"
#include "firmware/statcalc/regress/fine_linear.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/model/sgraph_centred.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/lists/lists.h"
#include "tests/storage/listitem_fixture.h"

namespace {

BcdReal num(const char* text) { return num_real_from_text(text); }

const uint8_t* tokens(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.c_str()); }

class CentredFormula : public ListItemTest {
 protected:
  // QuadReg kept as 0.5 (x - 1000002.5)^2 + 2 (x - 1000002.5) + 10 for the
  // x of list 1.
  void SetUp() override {
    ListItemTest::SetUp();
    const char* xs[] = {"1000001", "1000002", "1000003", "1000004"};
    ASSERT_EQ(var_list_create(1, 1, 4), 0);
    for (uint32_t i = 0; i < 4; ++i) {
      const CalcValue v = reg::value_of(num(xs[i]));
      ASSERT_EQ(var_list_store_element(1, 1, i + 1, &v), 0);
    }
    const RegCentred form{2, fine::of_real(num("1000002.5")), {fine::of(10), fine::of(2), fine::of_real(num("0.5"))}};
    sgraph_centred_keep(11, stored_, form, 1);
  }
  const BcdReal stored_[3] = {num("0.5"), num("-999999.5"), num("5.00000E11")};
};

const std::string kCentred =
    "0.5(\x90\x99"
    "1000002.5)\x8B\x89"
    "2(\x90\x99"
    "1000002.5)\x89"
    "10";

TEST_F(CentredFormula, WrittenWhereTheTableMissesTheFit) {
  uint8_t x[kLetterValueSize] = {7};
  var_store_letter('X', x);
  uint8_t out[256] = {};
  // a table that gives 0 where the fit is near 10
  EXPECT_EQ(sgraph_centred_formula(11, stored_, tokens("0"), out, sizeof out), static_cast<int>(kCentred.size()));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out)), kCentred);
  // the centred text itself holds the fit: kept as it is
  out[0] = 0;
  EXPECT_EQ(sgraph_centred_formula(11, stored_, tokens(kCentred), out, sizeof out), 0);
  EXPECT_EQ(out[0], 0);
  uint8_t after[kLetterValueSize] = {};
  var_get_letter_raw('X', after);
  EXPECT_EQ(after[0], 7) << "X as the user left it";
}

TEST_F(CentredFormula, NoFormOrNoRoomLeavesNothing) {
  uint8_t out[256] = {'Z', 0};
  const BcdReal other[3] = {num("1"), num("2"), num("3")};
  EXPECT_EQ(sgraph_centred_formula(11, other, tokens("0"), out, sizeof out), 0) << "no form kept";
  EXPECT_EQ(sgraph_centred_formula(15, stored_, tokens("0"), out, sizeof out), 0) << "ExpReg keeps its table";
  EXPECT_EQ(out[0], 'Z');
  EXPECT_EQ(sgraph_centred_formula(11, stored_, tokens("0"), out, 20), -1);
  EXPECT_EQ(out[0], 0) << "refused whole";
}

}  // namespace
