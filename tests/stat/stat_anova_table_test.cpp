// The ANOVA table drawn from a computed record without keys: the rows the
// analysis has, their heads and cells.
#include <string>

#include "firmware/number/text/num_text.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/statapp/results/stat_anova.h"
#include "firmware/statcalc/tests/records/anova_records.h"
#include "host/core/calc_ram.h"
#include "tests/stat/stat_fixture.h"
#include "tests/support/text_sink.h"

namespace {
// Builds ANOVA records by hand, passes them to the table drawing and checks the texts that reach
// the sink. SetUp prepares memory, language and sink before a test draws, since the checks see
// just what was drawn while the sink was attached. Expected and forbidden texts together pin down
// which rows appear.
BcdReal real(const char* text) { return num_real_from_text(text); }

// The arguments follow the member order of AnovaFactorRow, because the braces fill it by position.
AnovaFactorRow factor(const char* df, const char* ss, const char* ms, const char* f, const char* p) {
  return {real(df), real(ss), real(ms), real(f), real(p)};
}

class StatAnovaTableTest : public StatTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(calc_memory_create());
    StatTest::SetUp();
    msg_set_language(0);
    host_set_sink(&sink);
  }
  // The sink is a member of the fixture, so it is detached before the fixture is destroyed and the
  // host is left without a dangling pointer.
  void TearDown() override { host_set_sink(nullptr); }
  TextSink sink;
};

TEST_F(StatAnovaTableTest, OneFactorRowsAndCells) {
  AnovaOneWayRecord r = {};
  // The figures agree with each other: ms is 16 / 1 = 16, the error's ms is 4 / 2 = 2, and F is 16
  // / 2 = 8.
  r.a = factor("1", "16", "16", "8", "0.125");
  r.error = {real("2"), real("4"), real("2")};
  stat_anova_table(&r);
  for (const char* t : {"ANOVA", "A", "ERR"}) EXPECT_TRUE(sink.saw(t)) << t;
  for (const char* t : {"df", "ss", "ms", "16"}) EXPECT_TRUE(sink.saw_part(t)) << t;
  EXPECT_FALSE(sink.saw("AB"));
}

TEST_F(StatAnovaTableTest, TwoFactorsWithAndWithoutInteraction) {
  AnovaTwoWayRecord r = {};
  r.a = factor("1", "3", "3", "1.5", "0.25");
  r.b = factor("2", "7", "3.5", "1.75", "0.3");
  r.ab = factor("2", "9", "4.5", "2.25", "0.2");
  r.error = {real("6"), real("12"), real("2")};
  stat_anova2_table(&r);
  for (const char* t : {"A", "B", "AB", "ERR"}) EXPECT_TRUE(sink.saw(t)) << t;
  for (const char* t : {"9", "12"}) EXPECT_TRUE(sink.saw_part(t)) << t;
  // Without this the texts of the first table would still be found and the checks for absence
  // would fail.
  sink.clear();
  r.flag.set(1);  // one observation a cell: no interaction row
  stat_anova2_table(&r);
  EXPECT_TRUE(sink.saw("B"));
  EXPECT_FALSE(sink.saw("AB"));
  // In this record 9 occurs only as the ss of r.ab, which stays filled in, so its absence shows
  // that the flag decides and not an empty row.
  EXPECT_FALSE(sink.saw_part("9"));
}
}  // namespace
