// The `--- TEST ---` menu and its character, font and label screens: the
// window, the pages and their empty cells, the row starts of Mini Chara
// Code, the label numbers' wrap and the gate that Font Comparison closes.
#include <string>
#include <vector>

#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/messages/msg_labels.h"
#include "firmware/screen/messages/msg_tables.h"
#include "firmware/testmenu/fonts/font_tests.h"
#include "tests/testmenu/testmenu_fixture.h"

namespace {
bool holds(const std::vector<std::string>& texts, const std::string& s) {
  for (const auto& t : texts)
    if (t == s) return true;
  return false;
}
}  // namespace

TEST_F(TestMenuRun, FontMenuWindowStopsAtColorSet) {
  testmenu::g_keys = {"DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "UP", "EXIT"};
  test_font_lang_menu();
  // Eight lines a draw: the fifth DOWN draws the fourth window again.
  const auto& t = testmenu::g_sink.texts;
  ASSERT_EQ(t.size(), 8u * 7);
  const std::vector<std::string> fourth(t.begin() + 8 * 4, t.begin() + 8 * 5);
  EXPECT_EQ(fourth.front(), "[4]:Message Data");
  EXPECT_EQ(fourth.back(), "[A]:Color Set");
  EXPECT_EQ(std::vector<std::string>(t.begin() + 8 * 5, t.begin() + 8 * 6), fourth);
  EXPECT_EQ(t[8 * 6], "[3]:MiniMini Chara");
}

TEST_F(TestMenuRun, CharacterCodePagesInOrderWithTheirEmptyCells) {
  std::vector<std::string> keys(14, "EXE");
  testmenu::g_keys.assign(keys.begin(), keys.end());
  test_character_code();
  std::vector<std::string> labels;
  for (const auto& t : testmenu::g_sink.texts)
    if (t.size() == 4 && t.substr(2) == "**") labels.push_back(t);
  const std::vector<std::string> want = {"00**", "00**", "7F**", "7F**", "F7**", "F7**", "F9**",
                                         "F9**", "E5**", "E5**", "E6**", "E6**", "E7**", "E7**"};
  EXPECT_EQ(labels, want);
  // 256 cells a page and its two labels, less the five skipped low bytes
  // and the empty text of code 0 on the page without a lead byte.
  EXPECT_EQ(testmenu::g_sink.texts.size(), 7u * (256 - 5 + 2) - 1);
  EXPECT_FALSE(testmenu::g_sink.saw(std::string(1, '\x7F'))) << "0x7F starts a two-byte code";
}

TEST_F(TestMenuRun, CharacterCodeLookKeysRedrawFromTheFirstHalf) {
  testmenu::g_keys = {"EXE", "UP", "EXE", "1", "EXE"};
  std::vector<std::string> rest(13, "EXE");
  testmenu::g_keys.insert(testmenu::g_keys.end(), rest.begin(), rest.end());
  test_character_code();
  std::vector<std::string> labels;
  for (const auto& t : testmenu::g_sink.texts)
    if (t == "00**") labels.push_back(t);
  EXPECT_EQ(labels.size(), 6u) << "each look key draws page 00 from its first half again";
}

// The last half of a Mini Chara Code page starts at row 8 after a control
// key and at row 7 after a character key: 'W' (0x57) only shows from row 7,
// 'o' (0x6F) only from row 8.
TEST_F(TestMenuRun, MiniCharaLastHalfStartsAtEightOrSeven) {
  struct Case {
    const char* key;
    bool w, o;
  } cases[] = {{"EXE", false, true}, {"1", true, false}};
  for (const Case& c : cases) {
    testmenu::g_sink.clear();
    testmenu::g_keys = {c.key};
    std::vector<std::string> rest(13, "EXE");
    testmenu::g_keys.insert(testmenu::g_keys.end(), rest.begin(), rest.end());
    test_mini_chara_code();
    // The second drawing of page 00 lies between its two "00**" labels and the "7F**" one.
    const auto& t = testmenu::g_sink.texts;
    size_t second = 0, next = 0;
    int seen = 0;
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i] == "00**" && ++seen == 2) second = i;
      if (t[i] == "7F**") {
        next = i;
        break;
      }
    }
    ASSERT_GT(second, 0u) << c.key;
    const std::vector<std::string> half(t.begin() + static_cast<long>(second), t.begin() + static_cast<long>(next));
    EXPECT_EQ(holds(half, "W"), c.w) << c.key;
    EXPECT_EQ(holds(half, "o"), c.o) << c.key;
    EXPECT_EQ(g_sbar_enable, 1u) << "the status bar is back on";
  }
}

TEST_F(TestMenuRun, FunctionMenuWrapsBetweenZeroAnd1500) {
  struct Case {
    std::vector<std::string> keys;
    const char* shown;  // the number in the input row at the last page
  } cases[] = {
      {{"LEFT", "EXIT"}, "1500"},
      {{"1", "4", "9", "0", "EXE", "DOWN", "EXIT"}, "0"},
      {{"1", "5", "0", "0", "EXE", "RIGHT", "EXIT"}, "0"},
      {{"UP", "EXIT"}, "1500"},
      {{"9", "9", "9", "9", "EXE", "EXIT"}, "9999"},  // a typed number is taken as it is
  };
  for (const Case& c : cases) {
    testmenu::g_sink.clear();
    testmenu::g_keys.assign(c.keys.begin(), c.keys.end());
    test_function_menu();
    const auto& t = testmenu::g_sink.texts;
    size_t last = 0;
    for (size_t i = 0; i < t.size(); ++i)
      if (t[i] == "Input>") last = i;
    ASSERT_GT(last, 0u);
    ASSERT_LT(last + 1, t.size());
    EXPECT_EQ(t[last + 1], c.shown) << c.keys.front();
  }
}

TEST_F(TestMenuRun, LabelImagesNeverReadOutsideASet) {
  uint8_t image[kMsgLabelImageBytes];
  const int32_t set = g_msg_label_set;
  for (int32_t label : {-1, -1000, INT32_MIN, 1395, 1500, INT32_MAX}) {
    for (int s : {0, 1}) {
      std::memset(image, 0x5A, sizeof image);
      test_label_image(s, label, image);
      for (uint8_t b : image) ASSERT_EQ(b, 0) << label << " set " << s << ": the blank fallback";
    }
  }
  EXPECT_EQ(g_msg_label_set, set) << "the current set is put back";
}

TEST_F(TestMenuRun, FontComparisonClosesTheGateEvenWhenLeftAtOnce) {
  graph_func_set_text(reinterpret_cast<const uint8_t*>("QUERNDOL"), 13);
  graph_func_change_flags(13, 1, 0x80);
  ASSERT_EQ(test_mode_gate(), 1u);
  testmenu::g_keys = {"EXIT"};
  test_font_comparison();
  EXPECT_EQ(test_mode_gate(), 0u);
  EXPECT_TRUE(saw(" < Font Comparison >"));
}

TEST_F(TestMenuRun, FontComparisonShowsTheTextAndItsWidths) {
  testmenu::g_keys = {"1", "2", "EXE", "EXIT"};
  test_font_comparison();
  EXPECT_GE(count("12"), 4) << "twice in the large font, twice in the medium one, and the edit line";
  EXPECT_TRUE(saw(" Input:"));
}
