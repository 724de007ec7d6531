// Day counts, coupon schedules and bond yields.
#include "firmware/finance/dates/fina_dates.h"
#include "firmware/screen/messages/msg_language.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"
#include "tests/finance/finance_fixture.h"

namespace {

TEST_F(FinanceTest, WeekdaysNameTheirMessages) {
  msg_init_language();
  ASSERT_TRUE(msg_set_language(0));
  const struct {
    FinaDate date;
    const char* text;
  } rows[] = {{{1, 1, 1997}, "(WED)"}, {{1, 1, 1901}, "(TUE)"}, {{31, 12, 2099}, "(THU)"}, {{29, 2, 2000}, "(TUE)"}};
  for (const auto& row : rows) {
    MsgText text;
    const char* got = msg_get(fina_weekday_msg(row.date), &text);
    ASSERT_NE(got, nullptr);
    EXPECT_STREQ(got, row.text) << row.date.day << "/" << row.date.month << "/" << row.date.year;
  }
  // the actual-day number in either mode
  g_setup_record[SETUP_DATE_MODE] = 1;
  EXPECT_EQ(fina_weekday_msg({1, 1, 1997}), MSG_FINA_SUNDAY + 3);
}

struct ScheduleRow {
  uint8_t day_count;  // SETUP byte 40
  int16_t frequency;  // 0 annual, 1 semiannual
  FinaDate settlement, maturity;
  int32_t a, b, c, n;
};

// Month-end maturities in February (28 and 29) and August, both modes,
// both frequencies, settlements between coupons and on one.
TEST_F(FinanceTest, CouponSchedules) {
  const ScheduleRow rows[] = {
      {0, 1, {15, 1, 2008}, {31, 8, 2010}, 137, 45, 182, 6},  // month end: Feb 29 2008, Aug 31
      {0, 0, {1, 3, 2008}, {28, 2, 2010}, 1, 364, 365, 2},    // Feb 28 month end: Feb 29 2008
      {0, 0, {1, 6, 2009}, {29, 2, 2012}, 93, 272, 365, 3},   // Feb 29: Feb 28 in other years
      {0, 1, {10, 1, 2008}, {30, 8, 2010}, 133, 50, 183, 6},  // Aug 30: Feb 28/29, back to 30
      {0, 1, {1, 3, 2001}, {15, 6, 2010}, 76, 106, 182, 19},
      {0, 0, {15, 6, 2005}, {15, 6, 2010}, 0, 365, 365, 5},  // on a coupon date
      {1, 0, {1, 3, 2001}, {15, 6, 2010}, 256, 104, 360, 10},
      {1, 1, {31, 5, 2010}, {28, 2, 2011}, 90, 90, 180, 2},   // 30/360 from the end of February
      {1, 1, {15, 12, 2005}, {15, 6, 2010}, 0, 180, 180, 9},  // on a coupon date
      {1, 0, {15, 6, 2010}, {15, 6, 2010}, 0, 0, 0, 0},       // settled at maturity
      {0, 1, {1, 7, 2010}, {15, 6, 2010}, 0, 0, 0, 0},        // after maturity
  };
  for (const ScheduleRow& row : rows) {
    g_setup_record[SETUP_DATE_MODE] = row.day_count;
    FinaMemory m = fina_mem_default();
    m.d1 = row.settlement;
    m.d2 = row.maturity;
    m.coupon_freq = row.frequency;
    FinaCoupons s{};
    ASSERT_EQ(fina_coupon_schedule(m, &s), 0);
    const std::string where = std::to_string(row.settlement.month) + "/" + std::to_string(row.settlement.day) + "/" +
                              std::to_string(row.settlement.year) + " mode " + std::to_string(row.day_count) +
                              " freq " + std::to_string(row.frequency);
    EXPECT_EQ(text(s.a), text(fina_int(row.a))) << where;
    EXPECT_EQ(text(s.b), text(fina_int(row.b))) << where;
    EXPECT_EQ(text(s.c), text(fina_int(row.c))) << where;
    EXPECT_EQ(s.n, row.n) << where;
  }
}

// On a coupon date nothing has accrued.
TEST_F(FinanceTest, BondSettledOnACouponDateHasNoInterest) {
  for (const uint8_t mode : {0, 1}) {
    g_setup_record[SETUP_DATE_MODE] = mode;
    FinaMemory m = fina_mem_default();
    m.d1 = {15, 12, 2005};
    m.d2 = {15, 6, 2010};
    m.coupon_freq = 1;
    m.rdv = real("100");
    m.cpn = real("4");
    m.yld = real("7");
    BcdReal prc, interest, cost;
    ASSERT_EQ(fina_bond_price(m, &prc, &interest, &cost), 0);
    EXPECT_TRUE(fina_is_zero(interest)) << int{mode};
    EXPECT_EQ(text(prc), text(cost)) << int{mode};
    // and the yield of that price is the one it came from
    m.prc = prc;
    BcdReal yld;
    ASSERT_EQ(fina_bond_yield(m, &yld), 0);
    EXPECT_TRUE(near(yld, m.yld, "1E-4")) << text(yld);
  }
}

// Far from the coupon rate the walk is long but ends: at the yield, or with
// 69 once the powers leave the number range.
TEST_F(FinanceTest, BondYieldFarFromTheCoupon) {
  FinaMemory m = fina_mem_default();
  m.d1 = {1, 1, 2001};
  m.d2 = {1, 1, 2003};
  m.rdv = real("1E40");
  m.cpn = real("0");
  m.prc = real("-1E4");
  BcdReal y;
  EXPECT_EQ(fina_bond_yield(m, &y), 0);
  EXPECT_TRUE(near(y, real("1E20"), "1E-12")) << text(y);  // (1 + y/100)^2 = 1E36
  m.rdv = real("1E50");
  m.prc = real("-1E-50");
  EXPECT_EQ(fina_bond_yield(m, &y), ERR_INVALID_SETTING);
}

// A yield whose steps never come within 0.001 of each other (it lies where
// 15 digits cannot tell such steps apart) stops at the 256th step.
// A yield of 4E17 %: the price is a cancellation of terms near 7E9 (the
// redemption's value against the accrued interest), so the steps settle at
// their rounding instead of stepping on to the step limit; a break still
// ends the iteration.
TEST_F(FinanceTest, BondYieldFarOutSettlesAtItsRounding) {
  FinaMemory m = fina_mem_default();
  m.d1 = {1, 3, 2000};
  m.d2 = {15, 6, 2001};
  m.rdv = real("1E30");
  m.cpn = real("1E10");
  m.prc = real("-1000");
  BcdReal y;
  ASSERT_EQ(fina_bond_yield(m, &y), 0);
  EXPECT_TRUE(near(y, real("4.20382965E17"), "1E-8")) << text(y);
  m.yld = y;
  BcdReal prc, interest, cost;
  ASSERT_EQ(fina_bond_price(m, &prc, &interest, &cost), 0);
  // the price within the rounding of terms of 7.1E9
  const BcdReal off = fina_sub(prc, real("-1000"));
  EXPECT_TRUE(fina_near_zero(off, real("7.2E9"), num_digits_ulps(10))) << text(off);
  g_breaks_armed = 1;
  g_break_request = 1;
  EXPECT_EQ(fina_bond_yield(m, &y), ERR_BREAK);
}

TEST_F(FinanceTest, BondValuesOutOfRange) {
  FinaMemory m = fina_mem_default();
  m.d1 = {1, 1, 2001};
  m.d2 = {1, 1, 2011};
  m.rdv = real("100");
  m.cpn = real("-1");
  BcdReal a, b, c;
  EXPECT_EQ(fina_bond_price(m, &a, &b, &c), ERR_OUT_OF_DOMAIN);
  m.cpn = real("0");
  m.prc = real("5");  // a price received
  EXPECT_EQ(fina_bond_yield(m, &a), ERR_OUT_OF_DOMAIN);
  m.prc = real("-80");
  EXPECT_EQ(fina_bond_yield(m, &a), 0);
  m.d1 = {1, 1, 2012};
  EXPECT_EQ(fina_bond_yield(m, &a), ERR_WRONG_ARGUMENT_SIZE);
}

}  // namespace
