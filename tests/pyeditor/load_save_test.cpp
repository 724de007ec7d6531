// Loading and saving scripts: line ends, tabs, limits, and a save that never
// loses the old script.
#include "registry/error_codes.h"
#include "tests/pyeditor/pyedit_fixture.h"

// Scripts put into storage or main memory are loaded into the editor's block, saved again and
// compared byte for byte with what should come back. The save tests fill the block directly, make
// the write or the delete fail, and then check both the result code and that the old script is
// still there. host_exam_state decides where a name leads: at 0 to a storage file, at 1 to an item
// in the main-memory folder @PYTHON, so it must be set before the load or save it is meant for.
class LoadSave : public EditorTest {
 protected:
  // The counts go into st_ whatever the result, so look at the result before relying on them.
  int load(const std::string& name) {
    int lines = 0, widest = 0;
    int r = pyedit_load_core(name.c_str(), &lines, &widest);
    st_.line_count = lines;
    st_.widest = widest;
    return r;
  }
};

// CR LF, LF, CR and LF CR each count as one line end and are saved as CR LF, while two CRs in a
// row make an empty line. A tab comes back as two blanks, the control bytes 0x01 and 0x7F as one
// blank each.
TEST_F(LoadSave, LineEndsTabsAndBytesRoundTrip) {
  const struct {
    std::string in, out;
  } kCases[] = {
      {"a\r\nb\nc\rd\n\re", "a\r\nb\r\nc\r\nd\r\ne"},
      {"x\r\ry", "x\r\n\r\ny"},
      {"x\n\ny\n", "x\r\n\r\ny\r\n"},
      {"\tif 1:\x01\n", "  if 1: \r\n"},
      {"print('\xc3\xa9')\n", "print('\xc3\xa9')\r\n"},
      {"\x7f", " "},
      {"", ""},
  };
  for (const auto& c : kCases) {
    put("in.py", c.in);
    ASSERT_EQ(load("in.py"), 1);
    ASSERT_EQ(pyedit_save_core("out.py", g_pyedit.block), 0);
    EXPECT_EQ(get("out.py"), c.out);
  }
}

// The mark that opens a file is dropped once, in storage and in the
// examination mode's main memory alike; a second mark right after it is a
// character of the text and saved again.
TEST_F(LoadSave, OnlyTheFirstByteOrderMarkIsDropped) {
  const std::string kMark = "\xEF\xBB\xBF";
  const struct {
    std::string in, out;
  } kCases[] = {
      {kMark + "s", "s"},
      {kMark + kMark + "s", kMark + "s"},
      {"s" + kMark, "s" + kMark},
      {kMark, ""},
  };
  for (bool exam : {false, true}) {
    for (const auto& c : kCases) {
      host_exam_state = exam;
      if (exam) {
        // Drops the item of the case before; the first case has none, so the result is not
        // checked.
        var_delete_named("@PYTHON", "in");
        // Four length bytes, highest first, then the text, padded to a multiple of four: two marks
        // and "s" are 7 bytes, so 11 grows to 12.
        std::string item = std::string{0, 0, 0, static_cast<char>(c.in.size())} + c.in;
        item.resize((item.size() + 3) / 4 * 4);
        ASSERT_EQ(var_create_in_folder("@PYTHON", "in", static_cast<uint32_t>(item.size()), item.data()), 0);
      } else {
        put("in.py", c.in);
      }
      ASSERT_EQ(load(exam ? "in" : "in.py"), 1) << exam;
      // Back to storage before the save, because get() reads the result from there.
      host_exam_state = 0;
      ASSERT_EQ(pyedit_save_core("out.py", g_pyedit.block), 0);
      EXPECT_EQ(get("out.py"), c.out) << exam << " " << c.in.size();
    }
  }
}

// A line holds 255 cells and a tab takes two: 253 letters and a tab fit, 254 and a tab make 256
// and give -50. A line end after the 300th line is accepted and still counts as 300 lines.
TEST_F(LoadSave, LimitsOfTheBlock) {
  const struct {
    std::string text;
    int result, lines, widest;
  } kCases[] = {
      {std::string(255, 'A'), 1, 1, 255},
      {std::string(256, 'A'), -50, 0, 0},
      {std::string(254, 'A') + "\t", -50, 0, 0},
      {std::string(253, 'A') + "\t", 1, 1, 255},
      {[] { std::string s; for (int i = 0; i < 299; ++i) s += "p\n"; return s + "p"; }(), 1, 300, 1},
      {[] { std::string s; for (int i = 0; i < 300; ++i) s += "p\n"; return s; }(), 1, 300, 1},
      {[] { std::string s; for (int i = 0; i < 301; ++i) s += "p\n"; return s; }(), -50, 0, 0},
  };
  for (const auto& c : kCases) {
    put("in.py", c.text);
    EXPECT_EQ(load("in.py"), c.result);
    if (c.result != 1) continue;
    EXPECT_EQ(st_.line_count, c.lines);
    EXPECT_EQ(st_.widest, c.widest);
  }
  // A script that does not fit leaves its file alone; a missing one answers 0.
  put("in.py", std::string(256, 'A'));
  EXPECT_EQ(load("in.py"), -50);
  EXPECT_EQ(get("in.py"), std::string(256, 'A'));
  EXPECT_EQ(load("none.py"), 0);
}

TEST_F(LoadSave, AFailedWriteKeepsTheOldStorageScript) {
  const std::string old = "old text\r\nkept";
  put("s.py", old);
  ASSERT_TRUE(fill("new text"));
  // Every storage write now answers -4 until the flag is cleared.
  g_fls_write_fails = true;
  EXPECT_EQ(pyedit_save_core("s.py", g_pyedit.block), FLS_SAVE_FULL);
  EXPECT_EQ(get("s.py"), old);
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
  g_fls_write_fails = false;
  EXPECT_EQ(pyedit_save_core("s.py", g_pyedit.block), 0);
  EXPECT_EQ(get("s.py"), "new text");
}

TEST_F(LoadSave, AScriptNamedLikeTheTemporaryFileIsSavedOverItself) {
  put("~pyedit.tmp", "old");
  ASSERT_TRUE(fill("new"));
  EXPECT_EQ(pyedit_save_core("~pyedit.tmp", g_pyedit.block), 0);
  EXPECT_EQ(get("~pyedit.tmp"), "new");
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

TEST_F(LoadSave, ARefusedDeleteKeepsTheOldScriptAndGives45) {
  put("s.py", "old");
  // A host file without the owner's write permission plays the protected script.
  std::filesystem::permissions(host("s.py"), std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  ASSERT_TRUE(fill("new"));
  EXPECT_EQ(pyedit_save_core("s.py", g_pyedit.block), FLS_SAVE_PROTECTED);
  EXPECT_EQ(get("s.py"), "old");
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
  std::filesystem::permissions(host("s.py"), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

TEST_F(LoadSave, ExaminationModeKeepsTheOldItemWhenTheWriteFails) {
  host_exam_state = 1;
  // "old!!" as a script item: length, text, padding.
  const uint8_t item[12] = {0, 0, 0, 5, 'o', 'l', 'd', '!', '!', 0, 0, 0};
  ASSERT_EQ(var_create_in_folder("@PYTHON", "prog", sizeof item, item), 0);
  ASSERT_TRUE(fill("print(1)\nprint(2)"));
  // A count, not a switch: one refused growth uses it up, so the second save below needs no reset.
  g_mm_insert_fails = 1;
  EXPECT_EQ(pyedit_save_core("PROG", g_pyedit.block), ERR_MEMORY);
  uint32_t size = 0;
  ASSERT_EQ(var_find_named("@PYTHON", "prog", &size), 0);
  // Must stop the test on a mismatch, since a larger item would be read past the end of back.
  ASSERT_EQ(size, sizeof item);
  uint8_t back[12] = {};
  ASSERT_EQ(var_read_current(0, size, back), 0);
  EXPECT_EQ(std::memcmp(back, item, sizeof item), 0);
  // Without the fault the new text is saved, then loads back the same.
  EXPECT_EQ(pyedit_save_core("PROG", g_pyedit.block), 0);
  ASSERT_EQ(load("prog"), 1);
  EXPECT_EQ(lines(), (std::vector<std::string>{"print(1)", "print(2)"}));
}

TEST_F(LoadSave, NoRoomGives42Or4) {
  ASSERT_TRUE(fill("x"));
  host_exam_state = 1;
  // Main memory filled up to the last bytes.
  uint32_t total = 0, used = 0, free_bytes = 0;
  var_memory_usage(&total, &used, &free_bytes);
  // Leaves at most 64 bytes, too few for the 200-letter script; with 64 or fewer free the filler
  // is empty instead of the subtraction wrapping round.
  std::vector<uint8_t> filler(free_bytes > 64 ? free_bytes - 64 : 0, 0);
  ASSERT_EQ(mm_create_folder("@FILL", nullptr), 0);
  var_create_in_folder("@FILL", "big", static_cast<uint32_t>(filler.size()), filler.data());
  ASSERT_TRUE(fill(std::string(200, 'x')));
  EXPECT_EQ(pyedit_space_check("prog", g_pyedit.block), 0);
  EXPECT_EQ(pyedit_save_core("prog", g_pyedit.block), ERR_MEMORY);
  // A refused first save must not leave a new or partial item behind.
  EXPECT_NE(var_find_named("@PYTHON", "prog", nullptr), 0);
}
