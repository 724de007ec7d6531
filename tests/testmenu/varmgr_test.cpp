// The main-memory viewer: its lists, the list moves, the dumps and their
// limits, the number input's hex keys and the decimal text.
#include <algorithm>
#include <climits>
#include <string>

#include "firmware/testmenu/varmgr/varmgr.h"
#include "tests/testmenu/testmenu_fixture.h"

namespace {
// Tests the main-memory viewer at two levels. Its list, dump, input and number functions are
// called directly, while whole screens run through test_var_manager. Screen runs read key names
// from testmenu::g_keys, so a test queues them, EXITs included, before the call, and checks the
// drawn texts in g_sink afterwards. List functions fill one flat buffer with records of
// kTestLineBytes, which line_at cuts out by index at full width, so the padding spaces count in
// comparisons.
std::string line_at(const char* lines, int i) { return std::string(lines + i * kTestLineBytes, kTestLineBytes); }

// The name fills all four bytes, leaving no room for a terminator, so the string is built with an
// explicit length.
std::string type_name(uint8_t type) {
  char out[4];
  test_type_name(type, out);
  return std::string(out, 4);
}
}  // namespace

TEST_F(TestMenuRun, TypeNamesComeFromTheTable) {
  EXPECT_EQ(type_name(129), "REAL");
  EXPECT_EQ(type_name(213), " REG");
  EXPECT_EQ(type_name(150), "UDEF");
  EXPECT_EQ(type_name(0), "UDEF");
}

TEST_F(TestMenuRun, FolderLinesRunUpToAplworkWithoutLocalFolders) {
  ASSERT_EQ(mm_write_item("main", "AB", 129, 12, nullptr), MM_OK);
  char lines[kTestFolderLines * kTestLineBytes];
  const int n = test_folder_lines(lines);
  // Guards the index n - 2 below.
  ASSERT_GE(n, 2);
  // The count is found from the buffer alone, so it must agree with the number of lines returned.
  EXPECT_EQ(test_list_count(lines), n);
  EXPECT_EQ(line_at(lines, n - 1).substr(0, 8), "@APLWORK");
  EXPECT_EQ(line_at(lines, n - 2), "main         32     1") << "20-byte entry and 12 data bytes";
  for (int i = 0; i < n; ++i) EXPECT_NE(line_at(lines, i).substr(0, 6), "@LOCAL");
}

TEST_F(TestMenuRun, ItemLinesAndTheHundredItemLimit) {
  ASSERT_EQ(mm_write_item("main", "R", 213, 8, nullptr), MM_OK);
  char lines[kTestItemLines * kTestLineBytes];
  ASSERT_EQ(test_item_lines("main", lines), 0);
  // The size again includes the 20-byte entry: 8 + 20 = 28.
  EXPECT_EQ(line_at(lines, 0), "R           REG    28");
  EXPECT_EQ(lines[kTestLineBytes], 0) << "the end line";

  ASSERT_EQ(mm_create_folder("BIG", nullptr), MM_OK);
  // I0 to I100 are 101 different names, one item over the limit.
  for (int i = 0; i < 101; ++i)
    ASSERT_EQ(mm_write_item("BIG", ("I" + std::to_string(i)).c_str(), 129, 12, nullptr), MM_OK);
  testmenu::g_keys = {"EXIT"};  // the error box
  EXPECT_EQ(test_item_lines("BIG", lines), 4);
  EXPECT_TRUE(testmenu::g_sink.saw_part("Memory ERROR"));
  testmenu::g_keys = {"EXIT"};
  EXPECT_EQ(test_item_lines("NONE", lines), 4) << "a missing folder";
}

TEST_F(TestMenuRun, ListMovesWrapAtBothEnds) {
  TestListPos pos{0, 0};
  ASSERT_TRUE(test_list_move(&pos, 10, KEY_UP));
  EXPECT_EQ(pos.cursor, 9);
  EXPECT_EQ(pos.top, 4) << "the window ends at the last line";
  ASSERT_TRUE(test_list_move(&pos, 10, KEY_DOWN));
  EXPECT_EQ(pos.cursor, 0);
  EXPECT_EQ(pos.top, 0);
  for (int i = 0; i < 6; ++i) test_list_move(&pos, 10, KEY_DOWN);
  EXPECT_EQ(pos.cursor, 6);
  EXPECT_EQ(pos.top, 1) << "scrolls at the window's bottom";
  EXPECT_FALSE(test_list_move(&pos, 10, KEY_EXE));
}

TEST_F(TestMenuRun, EmptyMemoryShowsNoData) {
  // This clears the area directly instead of through the item calls, so mm_image_written follows
  // before the viewer runs.
  std::memset(mm_area(), 0, kMmSize);
  mm_image_written();
  testmenu::g_keys = {"DOWN", "EXIT"};
  test_var_manager();
  EXPECT_TRUE(saw("No Disp Data!!!"));
  EXPECT_TRUE(saw("Press [EXIT]"));
  EXPECT_TRUE(testmenu::g_keys.empty());
}

TEST_F(TestMenuRun, TooLittleStackGivesTheMemoryError) {
  // Free stack exactly equal to the need is still refused; the viewer wants more than that.
  testmenu::g_stack_free = kTestVarStackNeed;
  testmenu::g_keys = {"EXIT"};
  test_var_manager();
  EXPECT_TRUE(testmenu::g_sink.saw_part("Memory ERROR"));
  EXPECT_FALSE(saw("Folder     Size   val"));
}

TEST_F(TestMenuRun, SetupDumpStopsAtC0) {
  const TestDump setup{g_setup_record, kSetupSize, 0, kSetupSize};
  // The record ends at 0xC7 and each line shows one byte, so a top of 0xC0 leaves eight lines,
  // 0xC0 to 0xC7.
  EXPECT_EQ(test_byte_dump_last_top(setup), 0xC0);
  char text[32];
  test_byte_line(setup, 0xC7, text);
  EXPECT_EQ(std::string(text), std::string("00C7:") + "0123456789ABCDEF"[g_setup_record[0xC7] >> 4] +
                                   "0123456789ABCDEF"[g_setup_record[0xC7] & 15]);
  test_byte_line(setup, 200, text);
  EXPECT_STREQ(text, "");
  // On the screen: F3, then more DOWN than there are lines.
  testmenu::g_keys = {"F3"};
  for (int i = 0; i < 200; ++i) testmenu::g_keys.push_back("DOWN");
  testmenu::g_keys.insert(testmenu::g_keys.end(), {"EXIT", "EXIT"});
  test_var_manager();
  bool first = false, past = false;
  // Looks at the texts from the whole scroll, not just the final screen; rfind with position 0
  // matches only at the start of a text.
  for (const auto& t : testmenu::g_sink.texts) {
    first = first || t.rfind("00C0:", 0) == 0;
    past = past || t.rfind("00C8", 0) == 0;
  }
  EXPECT_TRUE(first);
  EXPECT_FALSE(past) << "no line past the record";
}

TEST_F(TestMenuRun, AddressDumpsStayInsideTheRam) {
  char text[32];
  const TestDump beyond = test_ram_dump(static_cast<int32_t>(kCalcRamSize) + 16);
  test_byte_line(beyond, 0, text);
  EXPECT_STREQ(text, "");
  test_eight_line(beyond, 0, text);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(test_byte_dump_last_top(beyond), 0);
  const TestDump negative = test_ram_dump(-8);
  test_byte_line(negative, 0, text);
  EXPECT_STREQ(text, "");
  // Three bytes before the end: one line of three bytes, nothing after it.
  const TestDump tail = test_ram_dump(static_cast<int32_t>(kCalcRamSize) - 3);
  test_eight_line(tail, 0, text);
  // Five characters of address and colon, then two hex digits for each of the three bytes.
  EXPECT_EQ(std::string(text).size(), 5u + 6u);
  test_eight_line(tail, 1, text);
  EXPECT_STREQ(text, "");
  test_byte_line(tail, 3, text);
  EXPECT_STREQ(text, "");
}

TEST_F(TestMenuRun, NumberInputTakesHexKeysAndPutsTheBaseByteBack) {
  struct Case {
    std::deque<std::string> keys;
    int hex;
    int32_t want;
  } cases[] = {
      {{"1", "XTHETAT", "EXE"}, 1, 0x1A}, {{"LOG", "LN", "SIN", "COS", "TAN", "EXE"}, 1, 0xBCDEF},
      {{"4", "2", "EXE"}, 0, 42},         {{"EXE", "7", "EXE"}, 0, 7},  // EXE on an empty line waits on
      {{"4", "2", "EXIT"}, 0, 0},                                       // cancelled
      {{"9", "ADD", "8", "EXE"}, 0, 98},                                // keys it does not take are ignored
  };
  // XTHETAT types the digit A, and LOG to TAN type B to F, so 1 then XTHETAT gives 1 * 16 + 10 =
  // 0x1A.
  for (auto& c : cases) {
    g_setup_record[23] = 0;
    testmenu::g_keys = c.keys;
    EXPECT_EQ(test_input_value("Input", c.hex), c.want) << c.keys.front();
    EXPECT_EQ(g_setup_record[23], 0);
    // A key left over would mean the input ended too early, for example at the EXE on an empty
    // line.
    EXPECT_TRUE(testmenu::g_keys.empty());
  }
  EXPECT_EQ(test_input_char(27, 1), 27u) << "the codes 27-31 typed directly";
  EXPECT_EQ(test_input_char('A', 1), 0u);
}

TEST_F(TestMenuRun, DecimalText) {
  char out[16];
  EXPECT_STREQ(test_format_int(0, out), "0");
  EXPECT_STREQ(test_format_int(-905, out), "-905");
  // INT32_MIN has no positive counterpart in 32 bits, so plain negation would overflow. Its text
  // is also the longest: 11 characters and a terminator.
  EXPECT_STREQ(test_format_int(INT32_MIN, out), "-2147483648");
  EXPECT_STREQ(test_format_int(INT32_MAX, out), "2147483647");
}

TEST_F(TestMenuRun, LetterPagesShowTheirNames) {
  testmenu::g_keys = {"F1"};
  for (int i = 0; i < 16; ++i) testmenu::g_keys.push_back("DOWN");
  testmenu::g_keys.insert(testmenu::g_keys.end(), {"EXIT", "EXIT"});
  test_var_manager();
  EXPECT_TRUE(saw("A"));
  EXPECT_TRUE(saw("ANS"));
  // All 19 keys must be read: F1, sixteen DOWN and two EXIT.
  EXPECT_TRUE(testmenu::g_keys.empty());
}
