// The form's rules that need no keys: the Save Res clash check, the SHIFT
// context, the C-Level rule and the rows' value texts.
#include <cstring>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/number/text/num_text.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/statapp/form/form_fields.h"
#include "firmware/statapp/form/stat_form.h"
#include "tests/stat/stat_fixture.h"

namespace {
// Checks the form's rules by setting fields in parameter records, calling one rule or drawing
// function and comparing the code, text, flag or record it leaves. The clash tests run a table in
// which each row starts from a fresh record, changes one field and expects 87 for a clash or 0 for
// none. The level test works on a bare number, and the value text tests also look at what the call
// wrote back into the record.
struct ClashCase {
  const char* what;
  int16_t code, data, tail;
  StatSetting field;  // set to `value` (STAT_CODE: nothing)
  int16_t value;
  int n;
  uint32_t mask;
  int expected;
};

// With the other inputs parked at list 20, a case can clash only through the field it sets, as the
// result ranges it tries end well below 20.
class SaveResTest : public StatTest {
 protected:
  void SetUp() override {
    StatTest::SetUp();
    // Inputs far from the lists the cases save to.
    for (StatSetting s : {STAT_LIST1, STAT_LIST2, STAT_FACTOR_A, STAT_FACTOR_B, STAT_DEP_LIST}) stat_set(&p, s, 20);
    // List 0 cannot equal an n of 1 or more, so Save Res stays out of the cases that don't set it.
    stat_set(&p, STAT_SAVE_RES, 0);
  }
};

TEST_F(SaveResTest, EachBitWithTheResultListsOfTheCommand) {
  // n is the first list written and the command fixes how many follow. With n = 5, code 68 fills
  // lists 5 to 7, so an input in list 7 clashes and one in list 8 does not; code 52 reaches list 9
  // but not 10. For code 69 the tail decides: 0 fills 5 and 6, -1 only 5. The mask selects which
  // inputs are compared at all.
  const ClashCase cases[] = {
      {"List1 on n", 67, 1, -1, STAT_LIST1, 5, 5, SAVE_RES_LIST1, 87},
      {"List1 unchecked", 67, 1, -1, STAT_LIST1, 5, 5, SAVE_RES_LIST2, 0},
      {"one result list", 67, 1, -1, STAT_LIST1, 6, 5, SAVE_RES_LIST1, 0},
      {"Normal C.D stores three", 68, 1, -1, STAT_LIST1, 7, 5, SAVE_RES_LIST1, 87},
      {"past the three", 68, 1, -1, STAT_LIST1, 8, 5, SAVE_RES_LIST1, 0},
      {"Student-t C.D stores three", 71, 1, -1, STAT_LIST2, 7, 5, SAVE_RES_LIST2, 87},
      {"Central Inverse Normal two", 69, 1, 0, STAT_LIST1, 6, 5, SAVE_RES_LIST1, 87},
      {"Left Inverse Normal one", 69, 1, -1, STAT_LIST1, 6, 5, SAVE_RES_LIST1, 0},
      {"Freq1 in the range", 68, 1, -1, STAT_FREQ1, 6, 5, SAVE_RES_FREQ1, 87},
      {"Freq1 of 1s", 68, 1, -1, STAT_FREQ1, 0, 0, SAVE_RES_FREQ1, 0},
      {"Freq2 equal to n", 68, 1, -1, STAT_FREQ2, 5, 5, SAVE_RES_FREQ2, 87},
      {"Freq2 only n counts", 68, 1, -1, STAT_FREQ2, 6, 5, SAVE_RES_FREQ2, 0},
      {"ANOVA Factor A", 52, 1, -1, STAT_FACTOR_A, 9, 5, SAVE_RES_ANOVA, 87},
      {"ANOVA Dependnt", 52, 1, -1, STAT_DEP_LIST, 5, 5, SAVE_RES_ANOVA, 87},
      {"ANOVA past five", 52, 1, -1, STAT_DEP_LIST, 10, 5, SAVE_RES_ANOVA, 0},
      {"Factor B without bit 32", 52, 1, -1, STAT_FACTOR_B, 6, 5, SAVE_RES_ANOVA, 0},
      {"Factor B with bit 32", 52, 1, -1, STAT_FACTOR_B, 6, 5, SAVE_RES_ANOVA | SAVE_RES_FACTOR_B, 87},
      {"Save Res itself", 67, 1, -1, STAT_SAVE_RES, 5, 5, SAVE_RES_SAME, 87},
      {"Save Res elsewhere", 67, 1, -1, STAT_SAVE_RES, 4, 5, SAVE_RES_SAME, 0},
      {"n of 0 checks nothing", 67, 1, -1, STAT_LIST1, 0, 0, SAVE_RES_LIST1, 0},
      {"Variable checks nothing", 61, 0, -1, STAT_LIST1, 5, 5, SAVE_RES_LIST1, 0},
      // Commands without a Data row read lists whatever Data says.
      {"LinearReg tTest with Variable left over", 59, 0, -1, STAT_LIST1, 5, 5, SAVE_RES_LIST1, 87},
      {"ANOVA with Variable left over", 52, 0, -1, STAT_FACTOR_A, 5, 5, SAVE_RES_ANOVA, 87},
      {"1-Prop ZInterval with Variable left over", 63, 0, -1, STAT_SAVE_RES, 5, 5, SAVE_RES_SAME, 87},
  };
  // A zeroed second record names no lists, so a clash in this table can come only from p.
  const StatParamsX none = {};
  for (const ClashCase& c : cases) {
    // Runs again for each row, or a field set by an earlier row would linger: List1 = 5 from the
    // first would still be there for later ones.
    SetUp();
    stat_set(&p, STAT_CODE, c.code);
    stat_set(&p, STAT_DATA, c.data);
    stat_set(&p, STAT_TAIL, c.tail);
    stat_set(&p, c.field, c.value);
    EXPECT_EQ(stat_save_res_clash(&p, &none, c.n, c.mask), c.expected) << c.what;
  }
}

TEST_F(SaveResTest, GoodnessOfFitListsComeFromTheListsRecord) {
  stat_set(&p, STAT_CODE, 82);
  // Data 0 stops the check for code 61 in the table above, but here the lists are still compared.
  stat_set(&p, STAT_DATA, 0);
  const StatParamsX none = {};
  // x holds Observed 1, Expected 2, CNTRB 3.
  EXPECT_EQ(stat_save_res_clash(&p, &x, 1, SAVE_RES_OBS), 87);
  EXPECT_EQ(stat_save_res_clash(&p, &x, 2, SAVE_RES_EXP), 87);
  EXPECT_EQ(stat_save_res_clash(&p, &x, 3, SAVE_RES_CNTRB), 87);
  // List 2 is the Expected list, whose bit is not in the mask, so the match doesn't count.
  EXPECT_EQ(stat_save_res_clash(&p, &x, 2, SAVE_RES_OBS | SAVE_RES_CNTRB), 0);
  // The same n and mask clash with x; with a zeroed record there is no list 1 to meet.
  EXPECT_EQ(stat_save_res_clash(&p, &none, 1, SAVE_RES_OBS), 0);
}

TEST_F(StatTest, ShiftContextFollowsTheGraphFlag) {
  msg_set_language(0);
  const uint32_t kinds[2] = {1, 63};
  BcdReal values[2] = {};
  // STAT_ROWS must match the number of entries in kinds and values, which are both two here.
  stat_set(&p, STAT_ROWS, 2);
  // The order matters: the second draw has to replace the 6 left by the first with 2.
  for (int16_t graph_ok : {1, 0}) {
    stat_set(&p, STAT_GRAPH_OK, graph_ok);
    stat_form_draw(1, 1, &p, &x, values, kinds);
    EXPECT_EQ(g_fkey_family_kind[FAM_SHIFT], graph_ok ? 6 : 2);
  }
}

// A level below 1 is kept as a fraction, and one from 1 up to but not including 100 is taken as a
// percentage and divided by 100. So 95 becomes 0.95 and 1 becomes 0.01, while 100 and negative
// values are refused.
TEST(StatFormRules, LevelValues) {
  const struct {
    const char* typed;
    const char* stored;  // null: out of domain
  } cases[] = {{"0.95", "0.95"},
               {"95", "0.95"},
               {"0", "0"},
               {"1", "0.01"},
               {"99.9", "0.999"},
               {"100", nullptr},
               {"-0.1", nullptr},
               {"1E50", nullptr},
               // the bounds 1 and 100 hold digit for digit
               {"0.9999999999999", "0.9999999999999"},
               {"0.99999999999999", "0.99999999999999"},
               {"99.9999999999999", "0.999999999999999"},
               {"1.00000000000001", "0.0100000000000001"}};
  for (const auto& c : cases) {
    BcdReal v = num_real_from_text(c.typed);
    const bool ok = stat_form_level_value(&v);
    EXPECT_EQ(ok, c.stored != nullptr) << c.typed;
    // A failed EXPECT_EQ does not stop the test, so c.stored is checked again before its null
    // could be parsed as text.
    if (ok && c.stored) {
      // Comparing the stored bytes demands every digit, so 1.00000000000001 must give
      // 0.0100000000000001 with nothing rounded away.
      EXPECT_EQ(std::memcmp(v.bytes, num_real_from_text(c.stored).bytes, 12), 0) << c.typed;
    }
  }
}

TEST_F(StatTest, ValueTextsAndTheirRepairs) {
  msg_set_language(0);
  MsgText t;
  // 5 is not a valid alternative; the row must show the not-equal text and also put 0 back into
  // the record.
  stat_set(&p, STAT_ALT, 5);
  stat_form_value_text(stat_row_kind(59), &p, &x, nullptr, &t);
  // The literal is split because a hex escape takes in all hex digits after it, and the 0 would
  // otherwise become part of \x4B.
  EXPECT_STREQ(t.text,
               "\x11\xE6\x4B"
               "0");  // not-equal sign, mu and 0
  EXPECT_EQ(stat_get(&p, STAT_ALT), 0);
  stat_set(&p, STAT_ALT, -1);
  stat_form_value_text(stat_row_kind(51), &p, &x, nullptr, &t);
  EXPECT_STREQ(t.text, ">0");
  // Matrices are numbered from 1 for A, so 8 is shown as H.
  stat_set(&p, STAT_OBS_MAT, 8);
  stat_form_value_text(stat_row_kind(49), &p, &x, nullptr, &t);
  EXPECT_STREQ(t.text, "Mat H");
  stat_form_value_text(stat_row_kind(26), &p, &x, nullptr, &t);
  EXPECT_STREQ(t.text, "1");
  stat_set(&p, STAT_FREQ1, 12);
  stat_form_value_text(stat_row_kind(40), &p, &x, nullptr, &t);
  EXPECT_STREQ(t.text, "List12");
  stat_set(&p, STAT_TAIL, 0);
  stat_form_value_text(stat_row_kind(64), &p, &x, nullptr, &t);
  EXPECT_STREQ(t.text, "Central");
  stat_set_x(&x, STATX_COLOR, 4);
  stat_form_value_text(stat_row_kind(75), &p, &x, nullptr, &t);
  EXPECT_STREQ(t.text, "Red");
  // A Save Res beyond the row's limit is forgotten and the item written.
  stat_set(&p, STAT_SAVE_RES, 23);
  stat_form_value_text(stat_row_kind(65), &p, &x, nullptr, &t);
  EXPECT_STREQ(t.text, "None");
  StatParams q = {};
  StatParamsX y = {};
  stat_params_write_all(&q, &y);  // STATapX present, so the read below sees both
  // 25 is still accepted by row kind 74, while 26 is one past its limit; row kind 65 already
  // refuses 23.
  stat_set(&p, STAT_SAVE_RES, 25);
  stat_form_value_text(stat_row_kind(74), &p, &x, nullptr, &t);
  EXPECT_STREQ(t.text, "List25");
  stat_set(&p, STAT_SAVE_RES, 26);
  stat_form_value_text(stat_row_kind(74), &p, &x, nullptr, &t);
  ASSERT_EQ(stat_params_read(&q, &y), 0);
  EXPECT_EQ(stat_get(&q, STAT_SAVE_RES), 0);
}

TEST(StatRowKinds, EveryKindButTheMissingOnes) {
  for (uint32_t k = 1; k <= 76; ++k) {
    const bool absent = k == 42 || k == 46 || k == 47 || k == 48;
    const StatRowKind* row = stat_row_kind(k);
    EXPECT_EQ(row == nullptr, absent) << k;
    if (row) {
      // Guards against a lookup that slips at the gaps, such as kind 43 returning the row of kind
      // 44.
      EXPECT_EQ(row->kind, k);
    }
  }
  // 0 and 77 lie just outside the valid range at either end and must give null, not a neighbouring
  // row.
  EXPECT_EQ(stat_row_kind(0), nullptr);
  EXPECT_EQ(stat_row_kind(77), nullptr);
}
}  // namespace
