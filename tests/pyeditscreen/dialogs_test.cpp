// The editor's dialogs on scripted keys: the answer keys of the questions,
// the SAVE-AS name field and the search text's length.
#include "firmware/expr/clipboard/clip_load.h"
#include "tests/pyeditscreen/editscreen_fixture.h"

namespace {
// One scripted answer to a question: the keys fed in and the code the dialog must return for them.
// F1 yields 30004, F6 30002 and EXIT 30015 in both questions. The overwrite cases leave
// with_cancel at 0 and never read it.
struct QuestionCase {
  int with_cancel;
  std::vector<std::string> keys;
  uint32_t expected;
};

class EditorDialogs : public EditScreenTest {};

TEST_F(EditorDialogs, SaveQuestionAnswerKeys) {
  const QuestionCase cases[] = {
      {1, {"F1"}, 30004},
      {1, {"F6"}, 30002},
      {1, {"EXIT"}, 30015},
      {1, {"AC"}, 30015},
      {1, {"t:y", "UP", "F2", "F6"}, 30002},  // characters and other keys are ignored
      {0, {"F1"}, 30004},
      {0, {"F6"}, 30002},
      {0, {"EXIT"}, 30015},
      {0, {"AC", "F1"}, 30004},  // without the Cancel line AC is no answer
  };
  for (const QuestionCase& c : cases) {
    // Keys a failed case left unread would otherwise answer the next case's question. The check
    // for an empty script after the call shows that the dialog read up to the last key.
    g_ed_script.clear();
    keys(c.keys);
    EXPECT_EQ(pyedit_ask_save(c.with_cancel), c.expected) << c.with_cancel << " " << c.keys.front();
    EXPECT_TRUE(g_ed_script.empty()) << c.keys.front();
    EXPECT_EQ(fkey_lock_get() & 0x100, 0) << "the lock bit is cleared again";
  }
}

TEST_F(EditorDialogs, SaveQuestionGivesBackTheScreen) {
  // A changing byte pattern, 19200 bytes from offset 18432, so that a popup area put back blank,
  // in one colour or shifted shows up in the comparison of the whole video memory.
  for (int i = 0; i < 384 * 50; ++i) g_video_memory[24 * 768 + i] = static_cast<uint8_t>(i);
  std::vector<uint8_t> before(g_video_memory, g_video_memory + kVideoMemorySize);
  keys({"F6"});
  pyedit_ask_save(1);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), g_video_memory));
}

TEST_F(EditorDialogs, OverwriteQuestionAnswerKeys) {
  const QuestionCase cases[] = {
      {0, {"F1"}, 30004},
      {0, {"F6"}, 30002},
      {0, {"EXIT"}, 30015},
      {0, {"AC", "t:a", "F3", "F1"}, 30004},
  };
  for (const QuestionCase& c : cases) {
    g_ed_script.clear();
    keys(c.keys);
    EXPECT_EQ(pyedit_ask_overwrite("hello.py"), c.expected) << c.keys.front();
    EXPECT_TRUE(g_ed_script.empty()) << c.keys.front();
    EXPECT_EQ(popup_depth(), -1) << "the popup is closed";
  }
}

TEST_F(EditorDialogs, NameCharacters) {
  for (char c : std::string("09az")) EXPECT_TRUE(pyedit_name_char_ok(c, true)) << c;
  for (char c : std::string("AZ")) {
    EXPECT_TRUE(pyedit_name_char_ok(c, false)) << c;
    EXPECT_FALSE(pyedit_name_char_ok(c, true)) << c;
  }
  // The flag is false here, the wider set that also takes capitals, and even that refuses these.
  for (char c : std::string("._-~ /\\:*")) EXPECT_FALSE(pyedit_name_char_ok(c, false)) << c;
}

TEST_F(EditorDialogs, SaveAsRefusesPunctuation) {
  hold_block();
  // Refused characters are dropped one at a time and typing goes on: of "a.B-1/c" the field keeps
  // "aB1c", and ".py" is added to the result.
  keys({"t:a.B-1/c", "EXE"});
  char out[kPyeditNameSize] = {};
  EXPECT_EQ(pyedit_save_as_name(out), 30004u);
  EXPECT_STREQ(out, "aB1c.py");
}

TEST_F(EditorDialogs, SaveAsInExaminationModeTakesFiveSmallLetters) {
  host_exam_state = EXAM_ON;
  hold_block();
  // The capital B is refused and takes no place, so a, c, d, e and f fill the five places and g is
  // dropped.
  keys({"t:aBcdefg", "EXE"});
  char out[kPyeditNameSize] = {};
  EXPECT_EQ(pyedit_save_as_name(out), 30004u);
  EXPECT_STREQ(out, "acdef.py");
}

TEST_F(EditorDialogs, SaveAsEmptyFieldAndExit) {
  hold_block();
  // EXE on the empty field is no answer: the field stays open, and it is EXIT that ends it with
  // 30002.
  keys({"EXE", "EXIT"});
  char out[kPyeditNameSize] = {};
  EXPECT_EQ(pyedit_save_as_name(out), 30002u);
  EXPECT_STREQ(out, "");
}

TEST_F(EditorDialogs, OverwriteNoReturnsToTheFieldWithTheName) {
  put("s.py", "x=1");
  hold_block();
  // EXE asks; No comes back to the field; EXE with the same name asks again.
  keys({"t:s", "EXE", "F6", "EXE", "F1"});
  char out[kPyeditNameSize] = {};
  EXPECT_EQ(pyedit_save_as_name(out), 30004u);
  EXPECT_STREQ(out, "s.py");
  EXPECT_TRUE(g_ed_script.empty());
}

TEST_F(EditorDialogs, SearchTextHoldsAtMost255Characters) {
  keys({"t:" + std::string(300, 'a'), "EXE"});
  char text[kPyeditSearchSize] = {};
  EXPECT_EQ(pyedit_search_input(text), 30004u);
  EXPECT_EQ(std::strlen(text), 255u);
}

// A clipboard longer than the line stops at its 255 characters, the byte
// behind the buffer untouched: after LEFT x300 and RIGHT x255 the cursor
// stands at the end, and DEL takes the last character.
TEST_F(EditorDialogs, ALongClipboardFillsTheSearchTextTo255) {
  for (const size_t length : {256u, 1000u, 30000u}) {
    std::string clip;
    // Digits alternate with plus signs ("0+1+2+..."), so a lost or doubled character changes the
    // text. Each turn adds two characters and the resize below then sets the exact length.
    for (int n = 0; clip.size() < length; ++n) clip += std::to_string(n % 10) + "+";
    clip.resize(length);
    for (const bool typed_first : {false, true}) {
      ASSERT_EQ(var_clip_store(clip.data(), static_cast<uint32_t>(clip.size()), kClipLinear), 0);
      std::vector<std::string> k;
      if (typed_first) k.push_back("t:x");
      k.insert(k.end(), {"SHIFT", "9"});
      k.insert(k.end(), 300, "LEFT");
      k.insert(k.end(), 255, "RIGHT");
      k.insert(k.end(), {"DEL", "EXE"});
      keys(k);
      // Char arrays need no padding, so behind starts right after text and a write past the
      // buffer's end changes its 'G' bytes.
      struct {
        char text[kPyeditSearchSize];
        char behind[8];
      } b;
      std::memset(&b, 0, sizeof b);
      std::memset(b.behind, 'G', sizeof b.behind);
      EXPECT_EQ(pyedit_search_input(b.text), 30004u);
      // The full line before DEL, 255 characters either way: a typed x leaves room for only 254
      // from the clipboard. DEL then leaves the first 254.
      const std::string line = typed_first ? "x" + clip.substr(0, 254) : clip.substr(0, 255);
      EXPECT_EQ(std::string(b.text), line.substr(0, 254)) << length << typed_first;
      EXPECT_EQ(std::string(b.behind, sizeof b.behind), std::string(sizeof b.behind, 'G'));
    }
  }
}

TEST_F(EditorDialogs, SearchTextExitEmptiesIt) {
  keys({"t:abc", "EXIT"});
  char text[kPyeditSearchSize] = {};
  EXPECT_EQ(pyedit_search_input(text), 30002u);
  EXPECT_STREQ(text, "");
}

TEST_F(EditorDialogs, GoToReadsLeadingDigits) {
  EXPECT_EQ(pyedit_leading_number(""), 0);
  EXPECT_EQ(pyedit_leading_number("12"), 12);
  EXPECT_EQ(pyedit_leading_number("0007"), 7);
  // Fourteen digits stop at the ceiling of 1000000 rather than wrapping round.
  EXPECT_EQ(pyedit_leading_number("99999999999999"), 1000000) << "no overflow";
  keys({"2", "5", "EXE"});
  EXPECT_EQ(pyedit_ask_line(), 25);
  // EXIT gives -1 although a digit was typed, which keeps a cancelled jump apart from the 0 that
  // an empty text reads as.
  keys({"3", "EXIT"});
  EXPECT_EQ(pyedit_ask_line(), -1);
}
}  // namespace
