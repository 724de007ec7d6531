// The statistics result record: the header and values of "STATV0", and an
// error value among the results deleting the record instead, reported only
// when asked (code 95 through the examination guard).
#include "firmware/stat/record/stat_record.h"
#include "firmware/number/text/num_text.h"
#include "firmware/stat/record/stat_record_services.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/statresult/statresult.h"
#include "tests/storage/listitem_fixture.h"

namespace {
uint32_t g_shown = 0, g_guarded = 0;

class StatRecord : public ListItemTest {
 protected:
  void SetUp() override {
    ListItemTest::SetUp();
    g_shown = g_guarded = 0;
    stat_record_services = {[](uint32_t code) { return static_cast<int>(g_shown = code); },
                            [](uint32_t) { ++g_guarded; }};
  }
  void TearDown() override {
    stat_record_services = {nullptr, nullptr};
    ListItemTest::TearDown();
  }
  static BcdReal real(const char* text) { return num_real_from_text(text); }
  static BcdReal error(uint8_t code) {
    BcdReal r = {};
    r.bytes[0] = 0xF0;
    r.bytes[1] = code;
    return r;
  }
};
}  // namespace

TEST_F(StatRecord, HeaderAndValues) {
  const BcdReal values[] = {real("3"), real("3"), real("2"), real("5"), real("1"), real("1"), real("1")};
  ASSERT_EQ(stat_record_results(58, 0, 1, 7, values, 1), 0);
  int command = 0, a1 = -1, a2 = -1;
  var_stat_result_ref(&command, &a1, &a2);
  EXPECT_EQ(command, 58);
  EXPECT_EQ(a1, 0);
  EXPECT_EQ(a2, 1);
  ASSERT_EQ(var_list_dim(kStatvCode, 0), 7u);
  CalcValue v = {};
  ASSERT_EQ(var_list_get(kStatvCode, 0, 4, &v), 0);
  EXPECT_EQ(std::memcmp(v.b, values[3].bytes, 12), 0);
  EXPECT_EQ(g_shown, 0u);
  EXPECT_EQ(stat_record_results(67, 0, 0, 0, values, 1), 0);  // nothing to record: the old record stays
  EXPECT_EQ(var_list_dim(kStatvCode, 0), 7u);
}

TEST_F(StatRecord, AnErrorValueDeletesTheRecord) {
  const BcdReal good[] = {real("1")};
  ASSERT_EQ(stat_record_results(67, 0, 0, 1, good, 0), 0);
  const BcdReal bad[] = {real("1"), error(3), real("2")};
  EXPECT_EQ(stat_record_results(68, 0, 0, 3, bad, 0), 3);
  EXPECT_EQ(var_list_dim(kStatvCode, 0), 0u);
  EXPECT_EQ(g_shown, 0u);  // not asked to show it
  EXPECT_EQ(stat_record_results(68, 0, 0, 3, bad, 1), 3);
  EXPECT_EQ(g_shown, 3u);
  const BcdReal exam[] = {error(95)};
  EXPECT_EQ(stat_record_results(95, 0, 0, 1, exam, 1), 95);
  EXPECT_EQ(g_guarded, 1u);
  EXPECT_EQ(g_shown, 3u);  // 95 opens no error box
}
