// A dropped script's frame in the editor: whatever the user left open or
// set before the drop (a popup, a sub-menu, the second key page, overwrite,
// SHIFT pending), the script goes in inserted at the cursor, and the insert
// setting and the shift state are back at its end.
#include <algorithm>

#include "tests/pyeditscreen/editscreen_fixture.h"

namespace {
struct Wait {
  size_t remaining;
  uint8_t insert, shift;
  int32_t menu;
  int32_t line, lines;  // the cursor's line and the line count
};
std::vector<Wait> g_waits;

void note_wait() {
  if (g_pyedit.block)
    g_waits.push_back({g_ed_script.size(), g_setup_record[SETUP_INSERT], setup_shift_state(), fkey_current_menu(),
                       g_pyedit_state.cursor.line, g_pyedit_state.line_count});
}

class DropFrame : public EditScreenTest {
 protected:
  void SetUp() override {
    EditScreenTest::SetUp();
    g_waits.clear();
    g_ed_on_wait = note_wait;
  }
  // A dropped script of two lines, then SAVE and EXIT.
  static void drop_then_save() {
    keys({"DROP_BEGIN", "t:total = 1.5E6"});
    g_ed_script.push_back({true, 13, 0, 0});
    keys({"t:print(total)"});
    g_ed_script.push_back({true, 13, 0, 0});
    keys({"DROP_END", "F1", "F1", "EXIT"});
  }
};

TEST_F(DropFrame, TheScriptGoesInInsertedAndTheSettingsComeBack) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    uint8_t insert, shift;  // at the drop's end, as before it
  };
  const Case cases[] = {
      {"nothing", {}, 2, SHIFT_ALPHA_LOWER_LOCK},
      {"overwrite", {"SHIFT", "DEL", "SHIFT", "ALPHA", "F5"}, 1, SHIFT_ALPHA_LOWER_LOCK},
      {"SHIFT pending", {"SHIFT"}, 2, SHIFT_SHIFT},
      {"ALPHA: no lock", {"ALPHA"}, 2, SHIFT_NONE},
      {"the second key page", {"F6"}, 2, SHIFT_ALPHA_LOWER_LOCK},
      {"the FILE menu", {"F1"}, 2, SHIFT_ALPHA_LOWER_LOCK},
      {"the COMMAND menu", {"F6", "F1"}, 2, SHIFT_ALPHA_LOWER_LOCK},
      {"the CHAR popup", {"F4"}, 2, SHIFT_ALPHA_LOWER_LOCK},
  };
  for (const Case& c : cases) {
    put("d.py", "hello");
    g_setup_record[SETUP_INSERT] = 2;
    g_waits.clear();
    g_ed_script.clear();
    g_ed_after = 0;
    keys(c.before);
    keys({"DROP_BEGIN", "t:Ab=", "DROP_END"});
    g_ed_script.insert(g_ed_script.end() - 1, {true, 13, 0, 0});  // the new line before the end
    keys({"F1", "F1", "EXIT"});
    edit("d.py");
    EXPECT_EQ(file("d.py"), "Ab=\r\nhello") << c.name;
    bool seen = false;
    for (const Wait& w : g_waits)
      if (w.remaining == 3 && !seen) {  // after the drop's end, F1 F1 EXIT to come
        seen = true;
        EXPECT_EQ(w.insert, c.insert) << c.name;
        EXPECT_EQ(w.shift, c.shift) << c.name;
        EXPECT_EQ(w.menu, 0) << c.name << ": the first key page";
      }
    EXPECT_TRUE(seen) << c.name;
  }
}
// One of the editor's own dialogs open when a drop begins: it is left as
// EXIT leaves it (nothing searched, no jump, no file made, the question
// unanswered), and the dropped script goes into the text at the cursor.
TEST_F(DropFrame, ADropLeavesTheEditorsDialogsThenGoesIn) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    const char* typed;  // typed into the text before the dialog
  };
  const Case cases[] = {
      {"Search For Text", {"F6", "F4", "t:x"}, ""},
      {"the Not Found box", {"F6", "F4", "t:zz", "EXE"}, ""},
      {"Go To", {"F6", "F3", "F3", "t:2"}, ""},
      {"SAVE-AS name", {"F1", "F2", "t:n"}, ""},
      {"SAVE-AS overwrite question", {"F1", "F2", "t:o", "EXE"}, ""},
      {"the save question of EXIT", {"t:q", "EXIT"}, "q"},
      {"the save question of RUN", {"t:q", "F2"}, "q"},
  };
  for (const Case& c : cases) {
    put("e.py", "x = 1\r\nprint(x)");
    put("o.py", "old");
    g_ed_script.clear();
    g_ed_after = 0;
    keys(c.before);
    drop_then_save();
    edit("e.py");
    EXPECT_EQ(file("e.py"), std::string(c.typed) + "total = 1.5E6\r\nprint(total)\r\nx = 1\r\nprint(x)") << c.name;
    EXPECT_EQ(file("o.py"), "old") << c.name;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"e.py", "o.py"})) << c.name;
    EXPECT_EQ(g_pyedit_search[0], 0) << c.name;
  }
}

// SAVE with little room left: its free-space notice, and with none its
// Storage Memory Full box, is left as EXIT leaves it when a drop begins,
// and the dropped script goes into the text.
TEST_F(DropFrame, ADropLeavesSavesNoticeAndItsErrorBox) {
  struct Case {
    const char* name;
    uint32_t free_clusters;
    std::vector<std::string> before;  // after "q" is typed
    const char* saved;
  };
  const Case cases[] = {
      {"the free-space notice", 13, {"F1", "F1"}, "qtotal = 1.5E6\r\nprint(total)\r\nx = 1\r\nprint(x)"},
      {"Storage Memory Full", 0, {"F1", "F1", "EXIT"}, "x = 1\r\nprint(x)"},
  };
  for (const Case& c : cases) {
    put("e.py", "x = 1\r\nprint(x)");
    // A sparse file leaves the clusters free beside e.py's one.
    put("fill.bin", "");
    std::filesystem::resize_file(root_ / "fill.bin", kStorageCapacity - (c.free_clusters + 1) * kStorageCluster);
    g_waits.clear();
    g_ed_script.clear();
    g_ed_after = 0;
    keys({"t:q"});
    keys(c.before);
    drop_then_save();
    edit("e.py");
    EXPECT_EQ(file("e.py"), c.saved) << c.name;
    // The drop went in at the cursor: line 3 of 4 behind it.
    bool seen = false;
    for (const Wait& w : g_waits)
      if (w.remaining == 3 && !seen) {
        seen = true;
        EXPECT_EQ(w.line, 3) << c.name;
        EXPECT_EQ(w.lines, 4) << c.name;
      }
    EXPECT_TRUE(seen) << c.name;
    std::filesystem::remove(root_ / "fill.bin");
  }
}
}  // namespace
