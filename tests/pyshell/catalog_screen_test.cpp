// The catalog screen driven by keys: typed jumps, templates cut for the
// shell and whole for the editor, the remembered position and the category
// chooser's keys.
#include "tests/pyshell/pyshell_fixture.h"

namespace {
using CatalogScreen = ShellTest;

// Opens the catalog on keys prepared with script() and checks the closing key and the two strings
// it hands back: the text before the cursor and the suffix after it. The catalog remembers its
// position between openings, so a second choose() continues from the last choice. pycat_state
// reads that position and resets it.
struct Choice {
  uint32_t result;
  std::string text, suffix;
};
// The buffers start as "?", so an empty string in a result was written by the catalog and is not
// just an untouched buffer. Mode 0 is the one-line caller, mode 1 the editor.
Choice choose(int mode) {
  char text[kPycatBuffer] = "?", suffix[kPycatBuffer] = "?";
  uint32_t r = pycat_catalog(text, sizeof text, suffix, sizeof suffix, mode);
  return {r, text, suffix};
}

TEST_F(CatalogScreen, TypedLettersJumpAndTheOperatorGoesAfterTheCursor) {
  script({"t:AN", "EXE"});
  Choice c = choose(0);
  EXPECT_EQ(c.result, KEY_EXE);
  EXPECT_EQ(c.text, "");
  EXPECT_EQ(c.suffix, " and ");
  EXPECT_EQ(pycat_state(4, 0, 0, 0), 3);

  script({"EXE"});
  EXPECT_EQ(choose(0).suffix, " and ") << "the next opening starts on the last choice";
}

TEST_F(CatalogScreen, TemplatesAreCutForOneLineCallers) {
  script({"t:FOR", "DOWN", "DOWN", "EXE"});
  Choice shell = choose(0);
  EXPECT_EQ(shell.text, "for i in range(");
  EXPECT_EQ(shell.suffix, "):");
  // EXE alone is enough, because the catalog reopens on the range template. The same entry now
  // keeps its carriage return, which the shell's copy lost.
  script({"EXE"});
  Choice editor = choose(1);
  EXPECT_EQ(editor.text, "for i in range(");
  EXPECT_EQ(editor.suffix, "):\r");
}

TEST_F(CatalogScreen, SpaceJumpsToTheFirstNameWithoutALetter) {
  script({"t: ", "EXE"});
  Choice c = choose(0);
  EXPECT_EQ(c.text, "(");
  EXPECT_EQ(c.suffix, ").imag");
}

TEST_F(CatalogScreen, UpOnTheFirstEntryWrapsToTheLast) {
  script({"UP", "EXE"});
  Choice c = choose(0);
  EXPECT_EQ(c.text, "_");
  EXPECT_EQ(pycat_state(4, 0, 0, 0), 135);
  EXPECT_EQ(pycat_state(5, 0, 0, 0), 130);
}

TEST_F(CatalogScreen, CategoryChooserKeys) {
  struct Case {
    std::vector<std::string> keys;
    uint32_t result;
    std::string text;
  };
  // F6 opens the chooser on the first category, so two DOWNs reach the same one as digit 3, and
  // RIGHT or F1 accepts it. With EXE two presses are needed: one for the category, one for the
  // entry. EXIT or F6 inside the chooser closes the whole catalog.
  const Case cases[] = {
      {{"F6", "3", "EXE"}, KEY_EXE, "acos("},              // digit picks math
      {{"F6", "DOWN", "DOWN", "RIGHT", "EXE"}, KEY_EXE, "acos("},
      {{"F6", "DOWN", "DOWN", "DOWN", "F1", "EXE"}, KEY_EXE, "choice("},  // random
      {{"F6", "UP", "EXE", "EXE"}, KEY_EXE, "e"},          // wraps to Symbol
      {{"F6", "EXIT"}, KEY_EXIT, ""},
      {{"F6", "F6"}, KEY_EXIT, ""},
      {{"F6", "AC"}, KEY_QUIT, ""},
      {{"AC"}, KEY_QUIT, ""},
      {{"EXIT"}, KEY_EXIT, ""},
  };
  for (const Case& c : cases) {
    // Without the reset a case would start on the previous case's choice.
    pycat_state(0, 0, 0, 0);
    script(c.keys);
    Choice got = choose(0);
    // The index is 1 for the longer lists, whose first key is F6 throughout, and 1 % 1 = 0 for a
    // list with one key.
    EXPECT_EQ(got.result, c.result) << c.keys.size() << " keys, first " << c.keys[1 % c.keys.size()];
    EXPECT_EQ(got.text, c.text);
  }
}

TEST_F(CatalogScreen, ShellInsertsTheChoiceAroundTheCursor) {
  // SHIFT 4 opens the catalog from the shell. The choice leaves the cursor between "round(" and
  // ")", so 2.5 lands inside the brackets. Python rounds a half to the even neighbour, hence 2.
  script({"SHIFT", "4", "t:RO", "EXE", "t:2.5", "EXE", "EXIT"});
  pyapp_shell_screen(nullptr);
  ASSERT_GE(g_shell.count, 4u);
  EXPECT_STREQ(g_shell.records[2].text, "round(2.5)");
  EXPECT_STREQ(g_shell.records[3].text, "2");
  EXPECT_EQ(setup_shift_state(), SHIFT_NONE) << "the catalog's ALPHA lock ends with it";
}
}  // namespace
