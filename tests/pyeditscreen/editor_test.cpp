// The editor screen on scripted keys: leaving, jumps, searching, the title
// icons and the display name. Snapshots are taken at the key waits, each
// tagged with how many scripted keys were still to come.
#include "tests/pyeditscreen/editscreen_fixture.h"

#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_state.h"

extern const uint8_t kPyeditTitleIcons[4][168];

namespace {
struct Snap {
  size_t remaining;
  int line, column, top, first;
  int32_t menu;
  std::string search;
  const uint8_t* icon;
  std::string title;
  int popups;  // the popup stack's depth at this wait
};
std::vector<Snap> g_snaps;

void snap() {
  if (!g_pyedit.block) return;  // only the editor's own waits
  const PyeditState& st = g_pyedit_state;
  g_snaps.push_back({g_ed_script.size(), st.cursor.line, st.cursor.column, st.view.top_line, st.view.first_column,
                     fkey_current_menu(), g_pyedit_search, g_sbar_app_icons[0].bitmap,
                     disp_status_title(3, nullptr, nullptr) ? disp_status_title(3, nullptr, nullptr) : "",
                     popup_depth()});
}

class EditorScreen : public EditScreenTest {
 protected:
  void SetUp() override {
    EditScreenTest::SetUp();
    g_snaps.clear();
    g_ed_on_wait = snap;
  }
  // The first snapshot taken with `remaining` keys still to come.
  static const Snap& at(size_t remaining) {
    for (const Snap& s : g_snaps)
      if (s.remaining == remaining) return s;
    static Snap none{};
    ADD_FAILURE() << "no snapshot with " << remaining << " keys to come";
    return none;
  }
};

TEST_F(EditorScreen, ExitOnAnUnmodifiedScriptLeavesAtOnce) {
  put("u.py", "a=1");
  keys({"EXIT"});
  edit("u.py");
  EXPECT_EQ(g_ed_after, 0) << "no question was asked";
  EXPECT_EQ(g_pyedit.block, nullptr);
  EXPECT_EQ(g_pyedit.name, nullptr);
  EXPECT_EQ(file("u.py"), "a=1");
}

TEST_F(EditorScreen, ExitOnAModifiedScriptAsksAndNoKeepsTheFile) {
  put("m.py", "a=1");
  keys({"t:z", "EXIT", "AC", "EXIT", "F6"});  // AC stays in the editor
  edit("m.py");
  EXPECT_TRUE(g_ed_script.empty());
  EXPECT_EQ(g_ed_after, 0);
  EXPECT_EQ(file("m.py"), "a=1");
}

TEST_F(EditorScreen, BottomOnAThreeLineScriptKeepsTheTopLine) {
  put("b.py", "a\r\nb\r\nc");
  keys({"F6", "F3", "F2"});
  edit("b.py");
  const Snap& s = at(0);
  EXPECT_EQ(s.line, 3);
  EXPECT_EQ(s.column, 1);
  EXPECT_EQ(s.top, 1);
}

TEST_F(EditorScreen, BottomOfALongScriptShowsItsLastSevenLines) {
  std::string text = "p";
  for (int i = 1; i < 20; ++i) text += "\r\np";
  put("l.py", text);
  keys({"F6", "F3", "F2", "F1"});  // the JUMP menu stays for the next jump
  edit("l.py");
  EXPECT_EQ(at(1).line, 20);
  EXPECT_EQ(at(1).top, 14);
  EXPECT_NE(at(1).title.find("020/020"), std::string::npos) << at(1).title;
  EXPECT_EQ(at(0).line, 1) << "TOP";
  EXPECT_EQ(at(0).top, 1);
}

TEST_F(EditorScreen, SearchThenNextThenTypingEndsTheSearch) {
  put("f.py", "ab\r\nxab\r\nab");
  keys({"F6", "F4", "t:ab", "EXE", "F1", "t:z"});
  edit("f.py");
  const Snap& found = at(2);
  EXPECT_EQ(found.line, 1);
  EXPECT_EQ(found.column, 1);
  EXPECT_EQ(found.menu, kPyeditSearchNextMenu);
  EXPECT_EQ(found.search, "ab");
  const Snap& next = at(1);
  EXPECT_EQ(next.line, 2);
  EXPECT_EQ(next.column, 2);
  EXPECT_EQ(next.menu, kPyeditSearchNextMenu);
  const Snap& typed = at(0);
  EXPECT_NE(typed.menu, kPyeditSearchNextMenu);
  EXPECT_EQ(typed.search, "");
}

TEST_F(EditorScreen, SearchWithoutAHitAsksAgain) {
  put("g.py", "abc");
  // Not found: the error box (closed with EXIT), then the same text again.
  keys({"F6", "F4", "t:zz", "EXE", "EXIT", "AC", "t:b", "EXE"});
  edit("g.py");
  const Snap& s = at(0);
  EXPECT_EQ(s.column, 2);
  EXPECT_EQ(s.search, "b");
}

TEST_F(EditorScreen, TitleIconsFollowTheHiddenText) {
  put("w.py", std::string(30, 'a'));
  std::vector<std::string> k;
  for (int i = 0; i < 25; ++i) k.push_back("RIGHT");
  for (int i = 0; i < 6; ++i) k.push_back("RIGHT");
  keys(k);
  edit("w.py");
  EXPECT_EQ(at(31).icon, kPyeditTitleIcons[1]) << "text hidden on the right";
  const Snap& both = at(6);
  EXPECT_GT(both.first, 1);
  EXPECT_EQ(both.icon, kPyeditTitleIcons[0]) << "first column " << both.first;
  const Snap& left = at(0);
  EXPECT_EQ(left.icon, kPyeditTitleIcons[2]) << "first column " << left.first;
}

TEST_F(EditorScreen, TitleShowsNameAndLineCounter) {
  std::string text = "p";
  for (int i = 1; i < 140; ++i) text += "\r\np";
  put("n.py", text);
  std::vector<std::string> k(11, "DOWN");
  keys(k);
  edit("n.py");
  EXPECT_EQ(at(0).title.rfind(" n.py", 0), 0u) << at(0).title;
  EXPECT_NE(at(0).title.find("  012/140"), std::string::npos) << at(0).title;
}

TEST_F(EditorScreen, DisplayNamesOfEightAndNineCharacters) {
  char out[64];
  pyedit_display_name("abcdefgh.py", out, sizeof out);
  EXPECT_EQ(std::string(out).rfind("abcdefgh.py ", 0), 0u) << out;
  EXPECT_GE(font_string_width(out, 0x200), 150);
  pyedit_display_name("abcdefghi.py", out, sizeof out);
  EXPECT_EQ(std::string(out).rfind("abcdefg~.py ", 0), 0u) << out;
  EXPECT_EQ(std::string(out).find_first_not_of(' ', 11), std::string::npos);
  // Characters, not bytes: eight e acute (16 bytes) stay whole; nine R caron
  // (its partner byte a dot) show seven and the tilde.
  const std::string e8 = "\xE6\x0A\xE6\x0A\xE6\x0A\xE6\x0A\xE6\x0A\xE6\x0A\xE6\x0A\xE6\x0A";
  pyedit_display_name((e8 + ".py").c_str(), out, sizeof out);
  EXPECT_EQ(std::string(out).rfind(e8 + ".py ", 0), 0u) << out;
  std::string r9;
  for (int i = 0; i < 9; ++i) r9 += "\xE5\x2E";
  pyedit_display_name((r9 + ".py").c_str(), out, sizeof out);
  EXPECT_EQ(std::string(out).rfind(r9.substr(0, 14) + "~.py ", 0), 0u) << out;
}

// A copied line pasted where it makes a line of 296 cells: the box says it
// does not fit and the text stays; the clipboard pastes at the line's start.
TEST_F(EditorScreen, APasteThatDoesNotFitChangesNothing) {
  std::string prices = "prices = [", years = "years = [";
  for (int i = 0; i <= 16; ++i) prices += std::to_string(999000 + i) + ".99" + (i < 16 ? ", " : "]");
  for (int y = 1987; y <= 2023; ++y) years += std::to_string(y) + (y < 2023 ? ", " : "]");
  put("zz.py", prices + "\r\n" + years + "\r\n");
  std::vector<std::string> k{"SHIFT", "8", "DOWN", "F1"};  // COPY line 1
  k.insert(k.end(), 100, "RIGHT");
  k.insert(k.end(), {"SHIFT", "9", "EXIT"});  // PASTE at column 101, the box closed
  k.insert(k.end(), 100, "LEFT");
  k.insert(k.end(), {"SHIFT", "9", "F1", "F1", "EXIT"});
  keys(k);
  edit("zz.py");
  EXPECT_EQ(file("zz.py"), prices + "\r\n" + prices + "\r\n" + years + "\r\n");
  const size_t box = 1 + 100 + 5;  // keys to come while the box is open
  EXPECT_EQ(at(box).popups, at(box - 1).popups + 1) << "the box over the text, closed by EXIT";
  EXPECT_EQ(at(box).line, 2);
  EXPECT_EQ(at(box).column, 101) << "the cursor where it was";
  EXPECT_EQ(g_ed_after, 0) << "saved: EXIT leaves without a question";
}

TEST_F(EditorScreen, SaveWritesTheTextAndKeepsTheEditorOpen) {
  put("v.py", "a=1");
  keys({"t:b", "F1", "F1", "EXIT"});
  edit("v.py");
  EXPECT_EQ(file("v.py"), "ba=1");
  EXPECT_EQ(g_ed_after, 0) << "saved: EXIT leaves without a question";
}

TEST_F(EditorScreen, AFailedSaveKeepsTheEditorAndItsText) {
  put("k.py", "a=1");
  g_ed_write_fails = true;
  // SAVE fails (its error box closed with EXIT); EXIT then asks, Yes fails
  // again and the editor stays; the last EXIT is answered No.
  keys({"t:b", "F1", "F1", "EXIT", "EXIT", "F1", "EXIT"});
  g_ed_on_wait = [] {
    if (g_ed_script.empty() && g_pyedit.block && g_snaps.empty()) snap();
  };
  edit("k.py");
  ASSERT_EQ(g_snaps.size(), 1u) << "still in the editor after both failed saves";
  EXPECT_EQ(g_snaps[0].column, 2) << "the typed text is kept";
  EXPECT_EQ(file("k.py"), "a=1") << "the old script is kept";
}

TEST_F(EditorScreen, SaveAsRenamesTheEditorAndKeepsTheOldScript) {
  put("s.py", "x=1");
  keys({"F1", "F2", "t:t2", "EXE"});
  EXPECT_EQ(edit("s.py"), "t2.py");
  EXPECT_EQ(file("t2.py"), "x=1");
  EXPECT_EQ(file("s.py"), "x=1");
  EXPECT_NE(at(0).title.find("t2.py"), std::string::npos) << at(0).title;
}

TEST_F(EditorScreen, ExitHookAsksUntilAnsweredAndSaves) {
  put("h.py", "a=1");
  keys({"t:q"});
  edit("h.py");  // the script runs out: EXIT asks, F6 (No) leaves
  // A second run, left through the exit hook instead.
  g_ed_script.clear();
  g_ed_after = 0;
  std::strcpy(name_, "h.py");
  g_pyedit.block = static_cast<PyeditBlock*>(host_heap_alloc(sizeof(PyeditBlock)));
  PyeditState st{};
  pyedit_clear(st, nullptr);
  ASSERT_TRUE(pyedit_load(name_, &st.line_count, &st.widest));
  pyedit_insert_text(st, "w", 1, "", 0);
  pyedit_text_changed(st);
  g_pyedit.name = name_;
  keys({"AC", "EXIT", "F1"});
  pyedit_exit_save();
  EXPECT_TRUE(g_ed_script.empty()) << "AC and EXIT asked again";
  EXPECT_EQ(file("h.py"), "wa=1");
  EXPECT_EQ(g_pyedit.block, nullptr);
}
}  // namespace
