// The list screen on queued keys: which items are listed, the row text,
// jumps, search, wrap-around, scrolling, EXIT and QUIT, NEW and DELETE.
#include "firmware/kernel/statusbar/statusbar.h"
#include "tests/pyexam/pyexam_fixture.h"

namespace {
constexpr uint16_t F1 = KEY_F1, F4 = KEY_F1 + 3, F5 = KEY_F1 + 4, F6 = KEY_F6;
constexpr uint16_t UP = KEY_UP, DOWN = KEY_DOWN, EXIT = KEY_EXIT, QUIT = KEY_QUIT, EXE = KEY_EXE;

class PyExamList : public PyExamTest {};

// Gives the 21 characters expected for a row: name from column 2, colon in column 14, number
// ending in column 20. For 24 the digits start at 21 - 2 = 19. A name must end before column 14,
// or the colon overwrites it.
std::string row_of(const std::string& name, uint32_t use) {
  std::string r(21, ' ');
  r.replace(2, name.size(), name);
  r[14] = ':';
  std::string n = std::to_string(use);
  r.replace(21 - n.size(), n.size(), n);
  return r;
}

TEST_F(PyExamList, OnlyScriptItemsAreListed) {
  for (const char* name : {"a.py", "b.txt", "py", ".py"}) script(name);
  // The name fits, so only the item type can keep this one out of the count of 1 below.
  ASSERT_EQ(mm_write_item(kPyScriptFolder, "c.py", 1, 4, "\0\0\0\0"), 0);  // not a general item
  queue({F1});
  EXPECT_EQ(run_list(), static_cast<uint32_t>(PYLIST_RUN));
  EXPECT_EQ(selected_, "a.py");
  EXPECT_EQ(pylist_count_scripts(nullptr), 1);
  auto rows = last_rows();
  EXPECT_EQ(rows[1], row_of("a.py", 24));
  EXPECT_EQ(rows[2], "");
}

TEST_F(PyExamList, RowShowsTheMemoryUseRightAligned) {
  PyListEntry e{};
  std::strcpy(e.name, "abc.py");
  e.flag = kVarKindNamed;
  struct Case {
    // The use is the size rounded up to a multiple of 4, plus 20: 5 becomes 8 and gives 28, while
    // 12 stays 12 and gives 32.
    uint32_t size, use;
  } cases[] = {{100, 120}, {4, 24}, {5, 28}, {12, 32}, {64000, 64020}};
  for (const Case& c : cases) {
    e.size = c.size;
    char text[64];
    pylist_format_row(&e, text, 0);
    EXPECT_EQ(std::string(text), row_of("abc.py", c.use)) << c.size;
  }
  std::strcpy(e.name, "abcde.py");
  e.size = 4;
  char text[64];
  pylist_format_row(&e, text, 1);
  EXPECT_EQ(std::string(text), "  abcde.py    :    24");
}

TEST_F(PyExamList, OneCharacterJumpsToThatNameOnly) {
  // The character has to be the whole name before .py. With only kk.py to match, k moves nothing
  // and F1 runs a.py, where the list started.
  struct Case {
    std::vector<std::string> names;
    char key;
    std::string selected;
  } cases[] = {
      {{"a.py", "k.py", "kk.py"}, 'k', "k.py"},
      {{"a.py", "kk.py"}, 'k', "a.py"},
      {{"a.py", "b.py", "7.py"}, '7', "7.py"},
      {{"a.py", "b.py"}, 'B', "a.py"},  // capitals are not names here
  };
  for (const Case& c : cases) {
    // Another SetUp formats the memory and flushes the queue, so no script or key of the previous
    // case is left.
    SetUp();
    for (const auto& n : c.names) script(n);
    key_push_code(static_cast<uint16_t>(c.key), 1);
    queue({F1});
    EXPECT_EQ(run_list(), static_cast<uint32_t>(PYLIST_RUN));
    EXPECT_EQ(selected_, c.selected) << c.key;
  }
}

TEST_F(PyExamList, SearchSelectsTheNameOrGoesBackToTheFirst) {
  // The miss has to stay the last case: SetUp does not clear sink_, so a Not Found drawn earlier
  // could be seen again by a case that expects none.
  struct Case {
    std::string text;
    std::string selected;
    bool miss;
  } cases[] = {{"ab", "ab.py", false}, {"abcde", "abcde.py", false}, {"zz", "a.py", true}};
  for (const Case& c : cases) {
    SetUp();
    for (const char* n : {"a.py", "ab.py", "abc.py", "abcde.py", "b.py"}) script(n);
    // Two DOWN keys select abc.py before the search opens, so a.py after a miss means a return to
    // the first script, not a selection left alone.
    queue({DOWN, DOWN, F6});
    type(c.text);
    queue({EXE});
    if (c.miss) queue({EXIT, EXIT});  // the error box, then the dialog
    queue({F1});
    EXPECT_EQ(run_list(), static_cast<uint32_t>(PYLIST_RUN));
    EXPECT_EQ(selected_, c.selected) << c.text;
    EXPECT_EQ(sink_.saw_part("Not Found"), c.miss) << c.text;
  }
}

TEST_F(PyExamList, SearchQuitReturnsToTheFirstScript) {
  scripts(3);
  queue({DOWN, F6, QUIT, F1});
  EXPECT_EQ(run_list(), static_cast<uint32_t>(PYLIST_RUN));
  EXPECT_EQ(selected_, "a.py");
}

// Reading the list at set-up shows the busy indicator's first frame (here,
// with the status area off, nothing draws over it afterwards).
TEST_F(PyExamList, SetUpShowsTheBusyIndicator) {
  scripts(2);
  g_sbar_enable = 0;
  // White over 22 by 22 pixels, so that the ink counted after the run was drawn by it; more than
  // 20 of the 484 must have changed.
  for (int y = 0; y < 22; ++y)
    for (int x = 360; x < 382; ++x) video_write(x, y, 0xFFFF);
  queue({F1});
  EXPECT_EQ(run_list(), static_cast<uint32_t>(PYLIST_RUN));
  int ink = 0;
  for (int y = 0; y < 22; ++y)
    for (int x = 360; x < 382; ++x) ink += video_read(x, y) != 0xFFFF;
  EXPECT_GT(ink, 20);
}

// ALPHA lock (132) comes back; other states leave the shift state alone.
TEST_F(PyExamList, RestoreAlphaLockOnlyForAlphaLock) {
  setup_set_shift_state(SHIFT_NONE);
  pyapp_restore_alpha_lock(SHIFT_ALPHA_LOWER_LOCK);
  EXPECT_EQ(setup_shift_state(), SHIFT_NONE);
  pyapp_restore_alpha_lock(SHIFT_ALPHA_LOCK);
  EXPECT_EQ(setup_shift_state(), SHIFT_ALPHA_LOCK);
}

TEST_F(PyExamList, DownOnTheLastWrapsToTheFirstInRowOne) {
  scripts(8);
  // UP goes from a.py to h.py, the last of eight, and DOWN from there has to wrap.
  queue({UP, DOWN, F1});
  EXPECT_EQ(run_list(), static_cast<uint32_t>(PYLIST_RUN));
  EXPECT_EQ(selected_, "a.py");
  EXPECT_EQ(g_pylist.shown, g_pylist.selected);
}

TEST_F(PyExamList, UpOnTheFirstGoesToTheLast) {
  // Up to six scripts fit on the screen, so the last keeps its own row, such as row 4 of 4. From
  // seven on the window moves and the last script stands alone in row 1.
  struct Case {
    int count;
    int row;  // where the last script shows
  } cases[] = {{10, 1}, {7, 1}, {6, 6}, {4, 4}, {1, 1}};
  for (const Case& c : cases) {
    SetUp();
    scripts(c.count);
    queue({UP, F1});
    EXPECT_EQ(run_list(), static_cast<uint32_t>(PYLIST_RUN));
    std::string last = std::string(1, static_cast<char>('a' + c.count - 1)) + ".py";
    EXPECT_EQ(selected_, last) << c.count;
    auto rows = last_rows();
    EXPECT_EQ(rows[c.row], row_of(last, 24)) << c.count;
    if (c.row == 1) {
      for (int r = 2; r <= 6; ++r) EXPECT_EQ(rows[r], "") << c.count << " row " << r;
    }
  }
}

TEST_F(PyExamList, DownPastRowSixScrollsAndTheChainStaysShort) {
  scripts(12);
  // Seven DOWN keys lead from a.py to h.py, and six rows ending with h.py begin with c.py.
  queue({DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, F1});
  EXPECT_EQ(run_list(), static_cast<uint32_t>(PYLIST_RUN));
  EXPECT_EQ(selected_, "h.py");
  EXPECT_STREQ(g_pylist.shown->name, "c.py");
  auto rows = last_rows();
  EXPECT_EQ(rows[6], row_of("h.py", 24));
  // Eight allows for the six rows and one neighbour on either side. chain_names gives up at 16, so
  // an endless chain fails here and does not hang.
  EXPECT_LE(chain_names().size(), 8u);
  EXPECT_EQ(chain_names().front(), "b.py") << "one entry before the first shown row";
  // And back up past row 1.
  SetUp();
  scripts(12);
  // Five UP keys climb from h.py to c.py in row 1; the sixth scrolls the window by one, to b.py.
  queue({DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, UP, UP, UP, UP, UP, UP, F1});
  EXPECT_EQ(run_list(), static_cast<uint32_t>(PYLIST_RUN));
  EXPECT_EQ(selected_, "b.py");
  EXPECT_STREQ(g_pylist.shown->name, "b.py");
}

TEST_F(PyExamList, ExitDoesNothingQuitGoesBackToTheFirst) {
  scripts(9);
  queue({DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, EXIT, F1});
  EXPECT_EQ(run_list(), static_cast<uint32_t>(PYLIST_RUN));
  EXPECT_EQ(selected_, "h.py");
  SetUp();
  scripts(9);
  queue({DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, QUIT, F1});
  EXPECT_EQ(run_list(), static_cast<uint32_t>(PYLIST_RUN));
  EXPECT_EQ(selected_, "a.py");
  // After scrolling, first can lie one entry ahead of shown, as b.py does in the scrolling test;
  // equality means the window starts at the top of the folder again.
  EXPECT_EQ(g_pylist.shown, g_pylist.first);
}

TEST_F(PyExamList, EmptyListShowsNoDataAndIgnoresTheListKeys) {
  // F4 comes last because it ends the list even without a script; an F1 that was not ignored would
  // have returned PYLIST_RUN before it.
  queue({EXE, F1, DOWN, UP, F5, F4});
  EXPECT_EQ(run_list(), static_cast<uint32_t>(PYLIST_SHELL));
  EXPECT_TRUE(sink_.saw("       No Data"));
  EXPECT_EQ(selected_, "");
}

TEST_F(PyExamList, DeletingTheOnlyScriptLeavesNoData) {
  script("a.py");
  queue({F5, F1, F4});
  EXPECT_EQ(run_list(), static_cast<uint32_t>(PYLIST_SHELL));
  EXPECT_NE(mm_find_item(kPyScriptFolder, "a.py", nullptr), 0);
  EXPECT_TRUE(chain_names().empty());
  EXPECT_TRUE(sink_.saw("       No Data"));
}

TEST_F(PyExamList, DeleteKeepsTheNeighboursInOrder) {
  scripts(3);
  // DOWN, F5 and F1 delete b.py; the last F1 then runs whatever became selected, the following
  // script c.py.
  queue({DOWN, F5, F1, F1});
  EXPECT_EQ(run_list(), static_cast<uint32_t>(PYLIST_RUN));
  EXPECT_EQ(selected_, "c.py");
  EXPECT_EQ(chain_names(), (std::vector<std::string>{"a.py", "c.py"}));
  // Answering anything but F1 keeps the script.
  SetUp();
  scripts(2);
  queue({F5, EXIT, F1});
  EXPECT_EQ(run_list(), static_cast<uint32_t>(PYLIST_RUN));
  EXPECT_EQ(mm_find_item(kPyScriptFolder, "a.py", nullptr), 0);
}

TEST_F(PyExamList, RefusedDeletionKeepsItsEntry) {
  scripts(2);
  int32_t h = pyport_open(1, "a.py");  // an open script cannot be deleted
  ASSERT_GE(h, 0);
  queue({F5, F1, EXIT, F1});
  EXPECT_EQ(run_list(), static_cast<uint32_t>(PYLIST_RUN));
  EXPECT_EQ(selected_, "a.py");
  EXPECT_EQ(chain_names(), (std::vector<std::string>{"a.py", "b.py"}));
  EXPECT_EQ(mm_find_item(kPyScriptFolder, "a.py", nullptr), 0);
  pyport_close(h);
}

TEST_F(PyExamList, NewNameTakesFiveLowerCaseCharacters) {
  // Ab9 loses its capital and becomes b9, while abcdefg is cut after the fifth character.
  struct Case {
    std::string typed, name;
  } cases[] = {{"abc", "abc.py"}, {"abcdefg", "abcde.py"}, {"Ab9", "b9.py"}};
  for (const Case& c : cases) {
    SetUp();
    type(c.typed);
    queue({EXE});
    char out[16] = {};
    EXPECT_EQ(pyapp_new_script_name(out), static_cast<uint32_t>(KEY_EXE));
    EXPECT_EQ(std::string(out), c.name);
    MmItemInfo info;
    ASSERT_EQ(mm_find_item(kPyScriptFolder, c.name.c_str(), &info), 0) << c.name;
    EXPECT_EQ(info.size, 4u);
  }
  // EXE on an empty field does nothing; EXIT and QUIT leave without a name.
  for (uint16_t key : {EXIT, QUIT}) {
    // EXE comes first, on the empty field: had it been accepted, the call would have returned
    // KEY_EXE and not the key after it.
    queue({EXE, key});
    char out[16] = {};
    EXPECT_EQ(pyapp_new_script_name(out), key);
    EXPECT_EQ(out[0], 0);
  }
}

TEST_F(PyExamList, NewWithAnExistingNameLeavesTheScriptAsItWas) {
  script("abc.py", "print(1)");
  type("abc");
  queue({EXE});
  char out[16] = {};
  EXPECT_EQ(pyapp_new_script_name(out), static_cast<uint32_t>(KEY_EXE));
  EXPECT_EQ(std::string(out), "abc.py");
  MmItemInfo info;
  ASSERT_EQ(mm_find_item(kPyScriptFolder, "abc.py", &info), 0);
  // Four bytes of length and the eight of print(1); a script created anew would have 4.
  EXPECT_EQ(info.size, 12u);
  EXPECT_EQ(std::memcmp(mm_area() + info.data + 4, "print(1)", 8), 0);
}

TEST_F(PyExamList, AVanishedItemShowsTheMemoryErrorAndKeepsTheChain) {
  scripts(3);
  // Fills the window without running the screen, so that an item can be deleted behind its back
  // before the shift.
  pylist_load_window(nullptr, &g_pylist, 1, 0);
  ASSERT_EQ(chain_names().size(), 3u);
  mm_delete_item(kPyScriptFolder, "a.py");
  // Queued ahead because the error box waits for a key and nothing else would close it.
  queue({EXIT});
  pylist_shift_window(&g_pylist, 0);
  EXPECT_TRUE(sink_.saw_part("Memory ERROR"));
  EXPECT_EQ(chain_names().size(), 3u);
}
}  // namespace
