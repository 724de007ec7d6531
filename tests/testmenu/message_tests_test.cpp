// The message tests: the Message TEST menu's keys, Old Type's number and
// rows, the Python screens' groups, the last-message list and the Geometry
// tour's boxes.
#include <string>
#include <vector>

#include "firmware/screen/video_memory.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/testmenu/messages/message_tests.h"
#include "tests/testmenu/testmenu_fixture.h"

namespace {
// Old Type keeps its number in the running application's folder.
constexpr char kFolder[] = "@RUNAPP";

void run_application() {
  uint32_t index = 0;
  mm_create_folder(kFolder, &index);
  std::strcpy(g_kern_app_folder, kFolder);
}

std::vector<std::string> after_last(const std::string& marker) {
  const auto& t = testmenu::g_sink.texts;
  size_t last = t.size();
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i].rfind(marker, 0) == 0) last = i;
  return last < t.size() ? std::vector<std::string>(t.begin() + static_cast<long>(last), t.end())
                         : std::vector<std::string>{};
}
}  // namespace

TEST_F(TestMenuRun, OldTypeStepsWithinZeroAnd32767AndKeepsItsNumber) {
  run_application();
  struct Case {
    std::vector<std::string> keys;
    const char* line;  // the last "LangNo>" line
  } cases[] = {
      {{"UP", "EXIT"}, "LangNo>0"},
      {{"DOWN", "DOWN", "DOWN", "EXIT"}, "LangNo>3"},
      {{"DOWN", "EXIT"}, "LangNo>4"},  // the number kept from the run before
      {{"3", "2", "7", "6", "7", "EXE", "DOWN", "EXIT"}, "LangNo>32767"},
      {{"7", "0", "0", "0", "0", "EXE", "EXIT"}, "LangNo>4464"},  // the low 16 bits of 70000
      {{"5", "EXIT"}, nullptr},                                   // a cancelled input ends the test
  };
  for (const Case& c : cases) {
    testmenu::g_sink.clear();
    testmenu::g_keys.assign(c.keys.begin(), c.keys.end());
    test_old_type();
    if (c.line) {
      EXPECT_EQ(after_last("LangNo>").front(), c.line) << c.keys.front();
    }
  }
  EXPECT_EQ(test_langno_read(), 4464);
  g_kern_app_folder[0] = '\0';
}

TEST_F(TestMenuRun, OldTypeRowsInTheirLanguagesAndTheLanguagePutBack) {
  run_application();
  test_langno_write(3);
  msg_set_language(2);
  testmenu::g_keys = {"EXIT"};
  test_old_type();
  MsgText english, french, german;
  msg_set_language(0);
  msg_get(3, &english);
  msg_set_language(3);
  msg_get(3, &french);
  msg_set_language(2);
  msg_get(3, &german);
  const auto& t = testmenu::g_sink.texts;
  const auto& y = testmenu::g_sink.ys;
  ASSERT_GE(t.size(), 8u);
  auto trimmed = [](std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };
  EXPECT_EQ(t[0], trimmed(english.text));
  EXPECT_EQ(y[0], 24);
  EXPECT_EQ(y[1], 48);
  EXPECT_NE(t[0], t[1]) << "French differs from English";
  EXPECT_EQ(g_msg_language, 2) << "the language as it was";
  EXPECT_EQ(t.back(), "LangNo>3");
  (void)french;
  (void)german;
  g_kern_app_folder[0] = '\0';
}

TEST_F(TestMenuRun, LangNoWithoutAnApplicationReadsZero) {
  g_kern_app_folder[0] = '\0';
  test_langno_write(9);
  EXPECT_EQ(test_langno_read(), 0);
}

TEST_F(TestMenuRun, MessageMenuKeySixDoesNothing) {
  testmenu::g_keys = {"6", "EXIT"};
  test_message_menu();
  EXPECT_EQ(count("--- Message TEST ---"), 2) << "drawn before each key, nothing else opened";
  EXPECT_EQ(testmenu::g_sink.texts.size(), 14u);
}

TEST_F(TestMenuRun, PythonScreensShowOnePerGroup) {
  struct Case {
    int id;
    int keys;  // key waits the screen takes
  } cases[] = {{3131, 1}, {3136, 1}, {3137, 1}, {3134, 1}, {3135, 1}, {3142, 1}, {3145, 1},
               {3148, 1}, {3141, 0}, {3149, 0}, {3130, 0}, {3150, 0}, {3132, 6}, {3140, 6}};
  for (const Case& c : cases) {
    testmenu::g_keys.assign(static_cast<size_t>(c.keys), "EXIT");
    EXPECT_EQ(msgtest_python_screens(c.id, 0), 1) << c.id;
    EXPECT_TRUE(testmenu::g_keys.empty()) << c.id << " takes " << c.keys << " keys";
  }
  // The catalog's category list and the Go To popup of the script editor.
  for (auto [id, text] : {std::pair{3132, "Built-in"}, {3138, "Line Number:"}}) {
    testmenu::g_sink.clear();
    testmenu::g_keys.assign(id == 3132 ? 6 : 1, "EXIT");
    msgtest_python_screens(id, 0);
    EXPECT_TRUE(saw(text)) << id;
    EXPECT_TRUE(saw(id == 3132 ? "math" : "Go To")) << id;
  }
}

TEST_F(TestMenuRun, MessageCheckRunsTheNinePythonIds) {
  // 3131, the input group (the list and five screens), 3134, 3136, 3137,
  // 3138, 3142, 3145, 3148: fourteen keys, then EXIT leaves the menu.
  testmenu::g_keys = {"2"};
  testmenu::g_keys.insert(testmenu::g_keys.end(), 14, "EXIT");
  testmenu::g_keys.push_back("EXIT");
  test_message_check_menu();
  EXPECT_TRUE(testmenu::g_keys.empty());
  EXPECT_EQ(count("--- MessageCheck ---"), 2);
}

TEST_F(TestMenuRun, LastMessageKeysSelectLanguagesItalianHasNone) {
  struct Case {
    const char* key;
    int32_t language;
  } cases[] = {{"1", 0}, {"6", 5}, {"7", 7}, {"8", 7}, {"9", 7}};
  for (const Case& c : cases) {
    testmenu::g_keys = {c.key};
    // The run takes a key or more a screen, then EXIT leaves the list.
    const size_t run_keys = c.key[0] >= '1' && c.key[0] <= '7' ? 400 : 0;
    for (size_t i = 0; i <= run_keys; ++i) testmenu::g_keys.push_back("EXIT");
    test_last_message_menu();
    EXPECT_EQ(g_msg_language, c.language) << c.key;
  }
}

TEST_F(TestMenuRun, GeometryTourShowsItsBoxes) {
  testmenu::g_keys.assign(8, "EXIT");
  test_geometry_tour();
  EXPECT_TRUE(testmenu::g_keys.empty()) << "eight screens, a key each";
  for (const char* text : {"Too Many", "     Trace Points", "   Press:[EXIT]", "This function", "Work memory",
                           "Your OS Version does", "[        ]", "    Spreadsheet"})
    EXPECT_TRUE(saw(text)) << text;
}

TEST_F(TestMenuRun, ErrorTourTakesOneKeyAStepAndClearsTheWorkArea) {
  testmenu::g_keys.assign(87, "EXIT");  // eighty-seven steps
  test_error_tour();
  EXPECT_EQ(testmenu::g_keys.size(), 0u);
  // The SD-card screen, "Terminated!" and the USB tips screen's heading and
  // first tip.
  for (const char* text : {"SD Card", "Terminated!", "Tips", "MainMemory Update:"}) EXPECT_TRUE(saw(text)) << text;
  EXPECT_TRUE(saw("name_1.txt"));
  for (uint32_t i = kWorkTop * kScreenWidth * 2; i < kVideoMemorySize; ++i)
    ASSERT_EQ(g_video_memory[i], 0xFF) << "byte " << i;
}
