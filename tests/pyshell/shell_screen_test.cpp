// The shell screen driven by keys: input() and its prompt, EXE on an older
// input record, horizontal scrolling of a long row, scripts run as an import
// line, and the fresh interpreter of every later opening.
#include "tests/pyshell/pyshell_fixture.h"

namespace {
using ShellScreen = ShellTest;

bool has_record(const std::vector<std::string>& records, const std::string& text) {
  for (const std::string& r : records)
    if (r == text) return true;
  return false;
}

TEST_F(ShellScreen, PendingOutputBecomesThePromptAndTakesTheAnswer) {
  // print leaves x pending without a line end, so input() takes it as its prompt and the answer
  // joins it as x42. The value of y is the answer alone, '42'.
  script({"t:print(\"x\",end=\"\");y=input()", "EXE", "t:42", "EXE", "t:y", "EXE", "EXIT"});
  EXPECT_EQ(pyapp_shell_screen(nullptr), KEY_EXIT);
  const std::vector<std::string> want = {"Orvantis Python v1.0", "Modules: math random",
                                         ">>>print(\"x\",end=\"\");y=input()", "x42", ">>>y", "'42'"};
  EXPECT_EQ(records(), want);
}

TEST_F(ShellScreen, LongPromptIsShownCutAndEmptyPromptGetsItsOwnRecord) {
  script({"t:input(\"ABCDEFGHIJKLMNOPQ\")", "EXE", "t:7", "EXE", "t:input()", "EXE", "t:5", "EXE", "EXIT"});
  pyapp_shell_screen(nullptr);
  EXPECT_TRUE(drawn("ABCDEFGHIJKLMNO~")) << "17 bytes show as 15 and ~";
  const std::vector<std::string> r = records();
  EXPECT_TRUE(has_record(r, "ABCDEFGHIJKLMNOPQ7")) << "the answer joins the whole prompt";
  EXPECT_TRUE(has_record(r, "'7'"));
  EXPECT_TRUE(has_record(r, "5")) << "no prompt and nothing pending: an empty record takes the answer";
  EXPECT_TRUE(has_record(r, "'5'"));
}

TEST_F(ShellScreen, AcOnAnEmptyAnswerInterruptsAndExitIsIgnored) {
  // The first EXIT arrives while input() waits and does nothing. DEL removes the 1 again, so AC
  // meets an empty answer and interrupts; the last EXIT leaves the shell.
  script({"t:input(\"?\")", "EXE", "EXIT", "t:1", "DEL", "AC", "EXIT"});
  EXPECT_EQ(pyapp_shell_screen(nullptr), KEY_EXIT);
  const ShellRecord& last = g_shell.records[g_shell.count - 1];
  // rfind with position 0 looks at the start alone, so this is a "begins with" check.
  EXPECT_EQ(std::string(last.text).rfind("KeyboardInterrupt", 0), 0u) << last.text;
  EXPECT_EQ(last.flag, 1u);
}

TEST_F(ShellScreen, ExeOnAnOlderInputRecordCopiesItWithoutRunning) {
  // From the new input line, UP passes 42 and reaches >>>6*7. EXE copies that line down, where +1
  // is added, and F1 then runs it, giving 43.
  script({"t:6*7", "EXE", "UP", "UP", "EXE", "t:+1", "F1", "EXIT"});
  pyapp_shell_screen(nullptr);
  const std::vector<std::string> want = {"Orvantis Python v1.0", "Modules: math random", ">>>6*7", "42",
                                         ">>>6*7+1", "43"};
  EXPECT_EQ(records(), want);
}

TEST_F(ShellScreen, ScrollingUpStopsAtTheOldestRecord) {
  std::vector<std::string> keys;
  // Twelve steps are far more than the few records of a new shell, so the cursor is pushed against
  // the top; rows count from 1.
  for (int i = 0; i < 12; ++i) keys.push_back("UP");
  keys.push_back("EXIT");
  script(keys);
  pyapp_shell_screen(nullptr);
  EXPECT_EQ(g_shell.top, 1u);
  EXPECT_EQ(g_shell.row, 1u);
}

uint32_t g_max_offset = 0, g_last_offset = 0;
// Runs before each key is delivered, so the last sample is taken just before EXIT, after all the
// LEFT keys.
void note_offset() {
  g_last_offset = g_shell_edit.row_offset;
  if (g_last_offset > g_max_offset) g_max_offset = g_last_offset;
}

TEST_F(ShellScreen, LongHistoryRowsScrollByCharactersWithinTheirWidth) {
  // Width in characters: 30 ASCII; 2 + 12 + 12 + 3 = 29 (53 bytes); twelve,
  // 21 and 22 e acute. The row drawn at the widest offset is given where it
  // shows (characters beyond ASCII drawn as ?).
  struct Case {
    // The row shows 21 characters, so the widest offset is the width less 21, and not below 0: 30
    // gives 9, 29 gives 8, 21 gives 0 and 22 gives 1. At offset 8 the second row has lost ab and
    // six e acute, leaving 6 + 12 marks and xyz.
    const char* line;
    uint32_t max_offset;
    std::string widest;
  } cases[] = {{"t:print(\"abcdefghijklmnopqrstuvwxyz0123\")", 9, "jklmnopqrstuvwxyz0123"},
               {"t:print(\"ab\"+\"\\u00e9\"*12+\"\\u03c0\"*12+\"xyz\")", 8, std::string(18, '?') + "xyz"},
               {"t:print(\"\\u00e9\"*12)", 0, ""},
               {"t:print(\"\\u00e9\"*21)", 0, ""},
               {"t:print(\"\\u00e9\"*22)", 1, ""}};
  for (const Case& c : cases) {
    // UP leaves the input line for the printed row. Twelve RIGHT and ten LEFT both exceed the
    // largest offset, 9, so both ends are tried.
    std::vector<std::string> keys = {c.line, "EXE", "UP"};
    for (int i = 0; i < 12; ++i) keys.push_back("RIGHT");
    for (int i = 0; i < 10; ++i) keys.push_back("LEFT");
    keys.push_back("EXIT");
    script(keys);
    g_max_offset = g_last_offset = 0;
    g_on_wait = note_offset;
    pyapp_shell_screen(nullptr);
    EXPECT_EQ(g_max_offset, c.max_offset) << c.line;
    EXPECT_EQ(g_last_offset, 0u) << c.line << ": not below 0";
    if (!c.widest.empty()) {
      EXPECT_TRUE(drawn(c.widest)) << c.line;
    }
    // Each case needs a shell without the records of the case before it.
    pyapp_shell_reset();
  }
  EXPECT_TRUE(drawn("ab" + std::string(19, '?')));
}

TEST_F(ShellScreen, ScriptRunsAsAnImportLine) {
  script({"EXIT"});
  pyapp_shell_screen("abc.py");
  // The two banner lines are records 0 and 1, so the import line is at index 2; the check keeps
  // that index in range.
  ASSERT_GE(g_shell.count, 3u);
  EXPECT_EQ(records()[2], ">>>from abc import *");

  // The host's longest names: the line passes the edit line's 255 bytes,
  // and a cut name would import another module.
  for (const size_t n : {241u, 242u, 252u}) {
    pyapp_shell_reset();
    // "from " and " import *" add 14 bytes: 241 gives exactly 255, 242 is the first line past it,
    // and 252 makes a file name of 255 with its ".py".
    const std::string name = std::string(n, 'n') + ".py";
    script({"EXIT"});
    pyapp_shell_screen(name.c_str());
    ASSERT_GE(g_shell.count, 3u);
    EXPECT_EQ(records()[2], ">>>from " + std::string(n, 'n') + " import *") << n;
  }
}

TEST_F(ShellScreen, EveryLaterOpeningStartsAFreshInterpreter) {
  script({"t:a=5", "EXE", "EXIT"});
  pyapp_shell_screen(nullptr);
  // The second opening keeps the old records but not the variable, so a ends in a NameError.
  script({"t:a", "EXE", "EXIT"});
  pyapp_shell_screen(nullptr);
  const std::vector<std::string> r = records();
  EXPECT_TRUE(has_record(r, "* SHELL Initialized *"));
  EXPECT_EQ(r.back().rfind("NameError", 0), 0u) << r.back();
  EXPECT_EQ(r[0], "Orvantis Python v1.0") << "the banner only once";
}

TEST_F(ShellScreen, ShellScreenRestoresWhatItChanged) {
  // Both values differ from those of SetUp, so a screen that merely reset them to their defaults
  // would fail.
  setup_set_shift_state(SHIFT_ALPHA_LOCK);
  g_fkey_family_disable = 0x01;
  script({"EXIT"});
  EXPECT_EQ(pyapp_shell_screen(nullptr), KEY_EXIT);
  EXPECT_EQ(setup_shift_state(), SHIFT_ALPHA_LOCK);
  EXPECT_EQ(g_fkey_family_disable, 0x01);
}
}  // namespace

namespace {
TEST_F(ShellScreen, CharacterSelectPutsItsCharacterIntoTheLine) {
  const CharPage ascii = catalog_char_page(0);
  ASSERT_GT(ascii.count, 1);
  // RIGHT moves from the page's first character to its second, which is why codes[1] is expected
  // and the page must hold at least two.
  script({"F6", "RIGHT", "EXE", "F1", "EXIT"});
  pyapp_shell_screen(nullptr);
  ASSERT_GE(g_shell.count, 3u);
  const uint32_t code = ascii.codes[1];
  std::string want = ">>>";
  // A code above 0xFF takes two bytes in the line, the high one first.
  if (code > 0xFF) want += static_cast<char>(code >> 8);
  want += static_cast<char>(code & 0xFF);
  EXPECT_EQ(records()[2], want);
}

TEST_F(ShellScreen, RefusedHistoryBlockIsTheFatalError) {
  // Takes all that is left of the budget, so the next request for a history block is refused.
  void* rest = host_heap_alloc(kHeapBudget - host_heap_total());
  ASSERT_NE(rest, nullptr);
  EXPECT_THROW(pyapp_shell_add_line("no room", 0, 0), ShellFatal);
  host_heap_free(rest);
}
}  // namespace
