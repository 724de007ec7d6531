// Calculation strips: the run over a document, the error cursor, the
// "RUN2D1" cap, the layout's SETUP guard, the label extent of long small
// lists, the document answers and the display-format keys.
#include <cstring>
#include <string>
#include <vector>

#include "firmware/expr/cmdline/notebook_services.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/noterra/calc/notr_calc.h"
#include "firmware/number/text/num_text.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/storage/workblock/workblock.h"
#include "host/core/key_queue.h"
#include "registry/error_codes.h"
#include "tests/noterra/notr_fixture.h"
#include "tools/orvantis-probe/expr_driver.h"

namespace {
class NotrCalcTest : public NotrFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(expr_prepare(ExprOptions{}));
    NotrFixture::SetUp();
    msg_set_language(0);
    key_flush();
    g_key_playback = 1;  // the error boxes take their keys from the queue
    ASSERT_EQ(notr_open_document("RUN2D1"), KEY_REDISPLAY);
  }
  void TearDown() override {
    g_key_playback = 0;
    key_flush();
    var_free_all();
  }

  // A calculation line of program text at n (replacing strip n when asked).
  static void calc(int32_t n, const std::string& program, bool replace = false) {
    std::vector<uint8_t> tokens;
    ASSERT_TRUE(expr_line_tokens(program, false, &tokens)) << program;
    NotrLineBuffer l = line(std::string(tokens.begin(), tokens.end() - 1));
    NotrStripDesc desc = notr_desc(kNotrKindCalc, 0, 0);
    notr_measure_strip(&desc, reinterpret_cast<const char*>(l.text));
    const NotrMemoBuffer m = memo();
    ASSERT_EQ(replace ? notr_replace_strip(nullptr, n, desc, &l) : notr_insert_strip(desc, &m, &l, n, nullptr, 1), 1);
  }
  static void separator(int32_t n) {
    ASSERT_EQ(notr_insert_strip(notr_desc(kNotrKindSeparator, 378, 12), nullptr, nullptr, n, nullptr, 1), 1);
  }
  static CalcValue real(const char* text) {
    CalcValue v{};
    const BcdReal r = num_real_from_text(text);
    std::memcpy(v.b, r.bytes, 12);
    return v;
  }
  // A list value of reals in a new work block.
  static CalcValue list(const std::vector<const char*>& elements) {
    const uint32_t handle = var_alloc(static_cast<uint32_t>(12 * elements.size()));
    auto* block = static_cast<uint8_t*>(var_work_block_ptr(handle));
    for (size_t k = 0; k < elements.size(); ++k) std::memcpy(block + 12 * k, real(elements[k]).b, 12);
    CalcValue v{};
    v.b[0] = kValListKind;
    v.b[2] = static_cast<uint8_t>(elements.size());
    for (int b = 0; b < 4; ++b) v.b[8 + b] = static_cast<uint8_t>(handle >> (8 * b));
    return v;
  }
  static void value(int32_t n, const CalcValue& v, const AnswerDisplayRecord& record = {}) {
    uint8_t header[kNotrValueHeaderSize] = {};
    std::memcpy(header, v.b, sizeof v.b);
    std::memcpy(header + kNotrAnswerRecordAt, record.bytes, sizeof record.bytes);
    ASSERT_EQ(notr_insert_strip(notr_desc(kNotrKindValue, 0, 0), nullptr, header, n, nullptr, 1), 1);
  }
  static std::vector<uint32_t> kinds() {
    std::vector<uint32_t> out;
    for (int32_t i = 0; i < g_notr_state.strip_count; ++i) out.push_back(notr_strip_kind(i));
    return out;
  }
  static std::string value_at(int32_t n) {
    const uint8_t* data = notr_strip_address(n);
    return data ? expr_num_text(data) : "";
  }
  static uint32_t run_from(int32_t n) {
    g_notr_state.cur_strip = n;
    g_notr_state.cur_strip_y = 0;
    uint32_t key = 0;
    notr_run_calculations(&key);
    return key;
  }
};

TEST_F(NotrCalcTest, LastLineStoresItsValueAndAppendsAnEmptyLine) {
  calc(0, "1+2", true);
  EXPECT_EQ(run_from(0), KEY_REDISPLAY);
  EXPECT_EQ(kinds(), (std::vector<uint32_t>{kNotrKindCalc, kNotrKindValue, kNotrKindCalc}));
  EXPECT_EQ(value_at(1), "3E0");
  EXPECT_STREQ(notr_strip_text(2), "");
  EXPECT_EQ(g_notr_state.cur_strip, 2);
  EXPECT_EQ(g_notr_state.cur_strip_y, 48);
  EXPECT_EQ(g_notr_state.calc_done, 1);
}

TEST_F(NotrCalcTest, MiddleRunSkipsTextDropsEmptyLinesAndStopsAtASeparator) {
  calc(0, "1+1", true);
  insert_text(1, "NOTE");
  calc(2, "");
  calc(3, "Ans+1");
  separator(4);
  calc(5, "5");
  EXPECT_EQ(run_from(0), KEY_REDISPLAY);
  EXPECT_EQ(kinds(), (std::vector<uint32_t>{kNotrKindCalc, kNotrKindValue, kNotrKindLine, kNotrKindCalc, kNotrKindValue,
                                            kNotrKindSeparator, kNotrKindCalc}));
  EXPECT_EQ(value_at(1), "2E0");
  EXPECT_EQ(value_at(4), "3E0");  // Ans is the nearest result above the line
  EXPECT_EQ(g_notr_state.cur_strip, 4);
}

TEST_F(NotrCalcTest, FailingLineStopsTheRunAndKeepsEarlierResults) {
  calc(0, "1+2", true);
  calc(1, "Ans*2");
  run_from(0);
  ASSERT_EQ(value_at(3), "6E0");
  calc(0, "1+", true);
  key_push_code(KEY_EXIT, 2);
  g_notr_state.cur_strip = 0;
  uint32_t key = 0;
  EXPECT_EQ(notr_run_calculations(&key), 1);  // the cursor on the '+'
  EXPECT_EQ(g_notr_state.cur_strip, 0);
  EXPECT_EQ(value_at(1), "3E0");
  EXPECT_EQ(value_at(3), "6E0");
}

TEST_F(NotrCalcTest, ListAnsWithoutAListAboveFailsWithNoData) {
  calc(0, "List Ans*2", true);
  key_push_code(KEY_EXIT, 2);
  run_from(0);
  EXPECT_EQ(kinds(), (std::vector<uint32_t>{kNotrKindCalc}));
  EXPECT_EQ(g_notr_state.cur_strip, 0);
}

TEST_F(NotrCalcTest, Run2DKeepsAtMost61Strips) {
  calc(0, "1", true);
  for (int i = 1; i < 35; ++i) calc(i, "1");
  run_from(0);
  EXPECT_LE(g_notr_state.strip_count, kNotrRun2DMaxStrips);
  EXPECT_EQ(g_notr_state.cur_strip, g_notr_state.strip_count - 1);
  EXPECT_EQ(notr_strip_kind(g_notr_state.cur_strip), kNotrKindCalc);
  EXPECT_STREQ(notr_strip_text(g_notr_state.cur_strip), "");
}

TEST(NotrErrorOffset, StaysOnTheStartOfACharacter) {
  const struct {
    const char* text;
    int stop, expected;
  } cases[] = {
      {"12+", 3, 2},           // the byte before the stop
      {"1\x7F\x51+", 3, 1},    // a trail byte: its lead
      {"1\x7F\x51+", 2, 1},    // stopped inside the character
      {"\x7F\x7F\x31", 2, 0},  // a trail byte that looks like a lead byte
      {"\x7F\x7F\x31", 3, 2},  // the byte after it is a character of its own
      {"12", 0, 0},            // at the start
      {"12", -3, 0},           // before it
      {"12", 9, 1},            // past the end: the last character
  };
  for (const auto& c : cases)
    EXPECT_EQ(notr_error_offset(reinterpret_cast<const uint8_t*>(c.text), c.stop), c.expected)
        << c.text << " " << c.stop;
}

TEST_F(NotrCalcTest, LayoutPutsTheSetupBytesBack) {
  std::vector<const char*> long_elements(20, "-1.23456789012E-45");
  AnswerDisplayRecord other = {};
  other.bytes[ANSWER_DISPLAY_FORMAT] = 0x35;
  other.bytes[ANSWER_SETUP_BITS] = 0x5F;  // every packed field set, the factor too
  other.bytes[ANSWER_EXACT_KIND] = 2;
  CalcValue error = {};
  val_set_error(error.b, 18);
  const CalcValue values[] = {real("0.25"), list(long_elements), error, real("1E+99")};
  for (CalcValue v : values) {
    for (const AnswerDisplayRecord& start : {AnswerDisplayRecord{}, other}) {
      uint8_t before[sizeof g_setup_record];
      std::memcpy(before, g_setup_record, sizeof before);
      AnswerDisplayRecord r = start;
      static char text[kNotrAnswerTextSize];
      notr_layout_answer(&v, &r, text);
      std::memcpy(before + 0x3D, g_setup_record + 0x3D, 5);  // the step formatter's bytes stay as left
      EXPECT_EQ(std::memcmp(before, g_setup_record, sizeof before), 0) << int{v.b[0]};
    }
  }
}

TEST_F(NotrCalcTest, LongSmallListGetsItsLabelExtent) {
  std::vector<const char*> long_elements(20, "-1.23456789012E-45"), short_elements(20, "1");
  value(1, list(long_elements));
  value(2, list(short_elements));
  EXPECT_EQ(notr_fit_value_strip(1), 1);
  NotrStripDesc desc = {};
  ASSERT_TRUE(notr_get_strip_extent(0, &desc, 1));
  MsgText label = {};
  ASSERT_TRUE(msg_get(1285, &label));
  EXPECT_EQ(desc.width, font_string_width(label.text, FONT_WORD_LARGE));
  EXPECT_EQ(desc.height, 24);
  EXPECT_EQ(notr_fit_value_strip(2), 0);
  EXPECT_EQ(notr_fit_value_strip(0), 0);  // not a value strip
}

TEST_F(NotrCalcTest, DocumentAnswersReadTheNearestResultsAbove) {
  CalcValue no_solution = {};
  val_set_error(no_solution.b, 18);
  value(1, list({"1", "2"}));
  value(2, real("7"));
  value(3, list({"5"}));
  value(4, no_solution);
  CalcValue out = {};
  g_notr_state.cur_strip = 4;
  ASSERT_EQ(notr_list_ans_from_document(&out), 1);
  EXPECT_EQ(out.b[2], 1);  // the list of one, not the first list
  ASSERT_EQ(notr_ans_from_document(&out), 1);
  EXPECT_EQ(std::memcmp(out.b, real("7").b, 12), 0);
  g_notr_state.cur_strip = 5;  // "No Solution" above ends the list search
  EXPECT_EQ(notr_list_ans_from_document(&out), 0);
  EXPECT_TRUE(val_is_error(out.b));
  EXPECT_EQ(out.b[1], 77);
  g_notr_state.cur_strip = 1;  // nothing above: Ans is 0
  ASSERT_EQ(notr_ans_from_document(&out), 1);
  EXPECT_EQ(std::memcmp(out.b, CalcValue{}.b, sizeof out.b), 0);
  EXPECT_EQ(notr_mat_ans_from_document(&out, 1), 0);
}

// Ans keeps its exact form as a letter does: under manual simplification in
// real mode a fraction stays unreduced and a damaged one is an error value;
// otherwise fractions are reduced. A complex value stays as it is.
TEST_F(NotrCalcTest, DocumentAnswerKeepsItsFormAsALetterDoes) {
  const uint8_t six_eighths[12] = {0x1A, 0x26, 0xA8}, three_fourths[12] = {0x1A, 0x23, 0xA4};
  const uint8_t damaged[12] = {0x1A, 0x26, 0x38}, math_error[12] = {0xF0, ERR_MATH};
  const uint8_t root_eight[12] = {0x0B, 0x10, 0x00, 0x00, 0x01, 0x00, 0x02, 0x02, 0x01};  // 2 root 2
  const uint8_t complex_part[12] = {0x9A, 0x26, 0xA8};
  struct Case {
    uint8_t manual, complex_mode;
    const uint8_t *stored, *want;
  };
  const Case cases[] = {
      {1, 0, six_eighths, six_eighths},   {0, 0, six_eighths, three_fourths}, {1, 1, six_eighths, three_fourths},
      {1, 0, damaged, math_error},        {1, 0, root_eight, root_eight},     {0, 0, root_eight, root_eight},
      {1, 0, complex_part, complex_part},
  };
  const uint8_t saved95 = g_setup_record[SETUP_FRACTION_ADJUST], saved42 = g_setup_record[SETUP_COMPLEX];
  for (const Case& c : cases) {
    CalcValue stored{};
    std::memcpy(stored.b, c.stored, 12);
    value(1, stored);
    g_notr_state.cur_strip = 2;
    g_setup_record[SETUP_FRACTION_ADJUST] = c.manual;
    g_setup_record[SETUP_COMPLEX] = c.complex_mode;
    CalcValue out{};
    ASSERT_EQ(notr_ans_from_document(&out), 1);
    EXPECT_EQ(std::memcmp(out.b, c.want, 12), 0) << int{c.stored[0]} << " manual " << int{c.manual};
    notr_delete_strip(1);
  }
  g_setup_record[SETUP_FRACTION_ADJUST] = saved95;
  g_setup_record[SETUP_COMPLEX] = saved42;
}

// The command line's notebook answers are the document's while a line runs
// from it; off a run they answer none, as an empty entry would.
TEST_F(NotrCalcTest, NotebookAnswersComeOnlyDuringARun) {
  value(1, list({"1", "2"}));
  value(2, real("7"));
  g_notr_state.cur_strip = 3;
  ASSERT_EQ(g_notebook.last_result, notr_run_last_result);  // filled once, at start-up
  ASSERT_EQ(g_notebook.list0, notr_run_list0);
  ASSERT_EQ(g_notebook.ans_matrix, notr_run_ans_matrix);
  CalcValue out = {};
  EXPECT_EQ(notr_run_last_result(&out), 0);
  EXPECT_EQ(notr_run_list0(&out), 0);
  EXPECT_EQ(notr_run_ans_matrix(&out, 0), 0);
  notr_last_result(&out);  // the command line's Ans off a run: zero
  EXPECT_EQ(std::memcmp(out.b, CalcValue{}.b, sizeof out.b), 0);
}

TEST_F(NotrCalcTest, FdSwitchesTheFormatByExactFormKind) {
  const struct {
    uint8_t kind, from;
    uint32_t key;
    uint8_t to;
  } cases[] = {
      {1, 0, KEY_FD, 8},  {1, 8, KEY_FD, 0},       {2, 0, KEY_FD, 11},      {2, 11, KEY_FD, 0},       {4, 8, KEY_FD, 0},
      {6, 0, KEY_FD, 11}, {1, 0, KEY_SHIFT_FD, 8}, {2, 8, KEY_SHIFT_FD, 0}, {4, 11, KEY_SHIFT_FD, 0},
  };
  calc(0, "1", true);
  for (const auto& c : cases) {
    AnswerDisplayRecord r = {};
    r.bytes[ANSWER_EXACT_KIND] = c.kind;
    r.bytes[ANSWER_FORMAT] = c.from;
    value(1, real("0.25"), r);
    g_notr_state.cur_strip = 1;
    EXPECT_EQ(notr_change_answer_format(c.key), 1);
    EXPECT_EQ(notr_strip_address(1)[kNotrAnswerRecordAt + ANSWER_FORMAT], c.to)
        << int{c.kind} << " " << int{c.from} << " " << c.key;
    notr_delete_strip(1);
  }
}

TEST_F(NotrCalcTest, FormatKeysRefuseLongLists) {
  std::vector<const char*> elements(21, "1");
  calc(0, "1", true);
  value(1, list(elements));
  calc(2, "");
  g_notr_state.cur_strip = 1;
  EXPECT_EQ(notr_change_answer_format(KEY_FD), 0);
  g_notr_state.cur_strip = 2;  // the empty line below hands the key to the line editor
  EXPECT_EQ(notr_change_answer_format(KEY_FD), 1);
  EXPECT_EQ(notr_change_answer_format(KEY_ENG), 1);
}
}  // namespace

namespace {
TEST_F(NotrCalcTest, EngineeringKeysStepUntilTheFormatterSettles) {
  g_setup_record[SETUP_DISPLAY_FORMAT] = 0x80;  // Eng notation
  calc(0, "1", true);
  for (uint32_t key : {KEY_ENG, KEY_ENG_BACK}) {
    value(1, real("1234.5678"));
    g_notr_state.cur_strip = 1;
    EXPECT_EQ(notr_change_answer_format(key), 1);
    EXPECT_EQ(notr_strip_address(1)[kNotrAnswerRecordAt + ANSWER_FORMAT], key == KEY_ENG ? 9 : 10);
    notr_delete_strip(1);
  }
  std::vector<const char*> elements(3, "1");
  value(1, list(elements));
  g_notr_state.cur_strip = 1;
  EXPECT_EQ(notr_change_answer_format(KEY_ENG), 0);  // lists have no steps
}
}  // namespace
