// The colour commands of the 2-D editor: which list opens with which colour
// preset, what a choice or a cancel leaves, and the menu whose F1 applies it.
#include <cstring>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/setup_record.h"
#include "registry/key_codes.h"
#include "tests/mathio/math_line.h"

namespace {
// Carries data both ways between a test and pick(): the test sets answer beforehand, and pick()
// writes the list and preset it was called with and counts the call.
struct Picked {
  uint32_t list;
  uint8_t preset;
  uint8_t answer;
  int calls;
};
Picked g_picked;
// Takes the place of the colour list through g_mathio_pick_colour, so a command gets its answer at
// once and the test can see what the list would have opened with.
uint8_t pick(uint32_t list, uint8_t preset) {
  g_picked.list = list;
  g_picked.preset = preset;
  ++g_picked.calls;
  return g_picked.answer;
}

class ColourCommandTest : public MathioTest {
 protected:
  void SetUp() override {
    MathioTest::SetUp();
    saved_ = g_mathio_pick_colour;
    g_mathio_pick_colour = pick;
    g_picked = {};
    fkey_reset_all();
    // One test registers a record that lives on its own stack, so the slot is set to null before
    // each test.
    fkey_set_menu(kMathColourMenu, nullptr);
    setup_set_shift_state(0);
  }
  // The hook, the edit state and the shift state are globals that outlive the fixture, so they are
  // put back here before the base class tears down.
  void TearDown() override {
    g_mathio_pick_colour = saved_;
    g_math_edit.colour_mode = 0;
    g_math_edit.chosen_colour = kMathNoColour;
    g_math_edit.anchor = -1;
    setup_set_shift_state(0);
    fkey_reset_all();
    MathioTest::TearDown();
  }

 private:
  uint8_t (*saved_)(uint32_t, uint8_t) = nullptr;
};

TEST_F(ColourCommandTest, TheListOpensPresetToTheCharacterBeforeTheCursor) {
  struct Case {
    uint16_t command;
    bool coloured;  // attributes in use, the second character 0x34 (red on cyan)
    uint16_t cursor;
    uint32_t list;
    uint8_t preset;
  } cases[] = {
      {MATH_CMD_BACKGROUND, true, 2, kMathBackgroundColours, 3},
      {MATH_CMD_INK, true, 2, kMathInkColours, 4},
      {MATH_CMD_INK, true, 0, kMathInkColours, kMathDefaultColour},  // the start of the line
      {MATH_CMD_BACKGROUND, true, 0, kMathBackgroundColours, 7},
      {MATH_CMD_BACKGROUND, false, 2, kMathBackgroundColours, 7},  // no stored colours: black on white
      {MATH_CMD_INK, false, 2, kMathInkColours, 0},
  };
  for (const Case& c : cases) {
    Line line("313233");
    line.buffer.uses_attributes = c.coloured;
    // Set even when attributes are not in use: those cases must still report 7 and 0, which shows
    // that uses_attributes decides and not the stored byte. In use, 0x34 splits into paper 3 and
    // ink 4.
    line.buffer.attributes[1] = 0x34;
    line.cursor = c.cursor;
    // Answering with no colour cancels the command, so only the arguments of the call are tested
    // and no clip mode runs into the next case. The count restarts at zero.
    g_picked = {0, 0, kMathNoColour, 0};
    uint16_t key = c.command;
    uint8_t colour = kMathNoColour, mode = 0;
    mathio_edit_key(&line.buffer, &line.cursor, &key, &colour, &mode);
    EXPECT_EQ(g_picked.calls, 1);
    EXPECT_EQ(g_picked.list, c.list) << c.command << " at " << c.cursor;
    EXPECT_EQ(g_picked.preset, c.preset) << c.command << " at " << c.cursor;
  }
}

TEST_F(ColourCommandTest, ACancelLeavesEverythingAsItWas) {
  Line line("313233");
  g_picked.answer = kMathNoColour;
  uint16_t key = MATH_CMD_BACKGROUND;
  uint8_t colour = kMathNoColour, mode = 0;
  g_math_edit.anchor = -1;
  EXPECT_EQ(mathio_edit_key(&line.buffer, &line.cursor, &key, &colour, &mode), MATH_EDIT_DONE);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(colour, kMathNoColour);
  EXPECT_EQ(setup_shift_state(), 0);
  EXPECT_EQ(g_math_edit.anchor, -1);
  // SetUp reset the function keys, so the colour menu could be current here only if the cancelled
  // command had shown it.
  EXPECT_EQ(fkey_current_menu() == kMathColourMenu, false);
}

TEST_F(ColourCommandTest, AChoiceStartsClipModeUnderTheApplyMenu) {
  struct Case {
    uint16_t command;
    uint8_t answer;
    uint8_t mode;
    // Only the nibble that the mode changes is compared: the high one for paper (mode 1), the low
    // one for ink (mode 2).
    uint8_t applied;  // the attribute of the two selected characters
  } cases[] = {
      {MATH_CMD_BACKGROUND, 5, 1, 0x50},
      {MATH_CMD_INK, 1, 2, 0x71},
      {MATH_CMD_BACKGROUND, kMathDefaultColour, 1, 0x70},  // Clear: white paper
      {MATH_CMD_INK, kMathDefaultColour, 2, 0x70},         // the default ink: black
  };
  for (const Case& c : cases) {
    Line line("313233");
    // Both nibbles start as 3, a value that no case applies, so a changed nibble and a kept one
    // can be told apart.
    std::memset(line.buffer.attributes, 0x33, sizeof line.buffer.attributes);  // cyan on cyan
    line.buffer.uses_attributes = 1;
    line.cursor = 1;
    g_picked.answer = c.answer;
    uint16_t key = c.command;
    uint8_t colour = kMathNoColour, mode = 0;
    EXPECT_EQ(mathio_edit_key(&line.buffer, &line.cursor, &key, &colour, &mode), MATH_EDIT_REDRAW);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(colour, c.answer);
    EXPECT_EQ(setup_shift_state(), 2);
    // Until a selection key moves the cursor, the anchor holds the complement of the cursor: ~1 is
    // -2. Starting at 1 keeps this apart from the resting value -1, which ~0 would equal.
    EXPECT_EQ(g_math_edit.anchor, static_cast<int16_t>(~1));  // armed at the cursor
    // The menu shown: F1 delivers the apply command.
    ASSERT_EQ(fkey_current_menu(), kMathColourMenu);
    FkeyMenu menu = {};
    ASSERT_TRUE(fkey_get_menu(kMathColourMenu, &menu));
    EXPECT_EQ(menu.entry[0].action, FKEY_CTRL);
    EXPECT_EQ(menu.entry[0].value, uint32_t{MATH_CMD_APPLY});
    EXPECT_NE(menu.entry[0].label, 0);
    // Select two characters and apply.
    line.edit(KEY_CLIP_RIGHT);
    line.edit(KEY_CLIP_RIGHT);
    key = MATH_CMD_APPLY;
    EXPECT_EQ(mathio_edit_key(&line.buffer, &line.cursor, &key, &colour, &mode), MATH_EDIT_DONE);
    const uint8_t base = c.mode == 1 ? 0x03 : 0x30;  // what the other nibble keeps
    // Paper 5 gives (0x50 & 0xF0) | 0x03 = 0x53, and ink 1 gives (0x71 & 0x0F) | 0x30 = 0x31.
    EXPECT_EQ(line.buffer.attributes[1], (c.applied & (c.mode == 1 ? 0xF0 : 0x0F)) | base) << int(c.answer);
    EXPECT_EQ(line.buffer.attributes[2], line.buffer.attributes[1]);
    // The selection ran from cursor 1 to 3, so the character before it keeps its colours.
    EXPECT_EQ(line.buffer.attributes[0], 0x33);
    EXPECT_EQ(mode, 3);
    // Without this the colour menu could still be current in the next case, and its menu check
    // would pass even if the command showed nothing.
    fkey_reset_all();
    fkey_set_menu(kMathColourMenu, nullptr);
  }
}

// The record is registered after SetUp has cleared the slot. Comparing its address afterwards
// shows that the command displayed the application's menu without putting its own in the slot.
TEST_F(ColourCommandTest, AnApplicationsOwnMenuElevenIsKept) {
  const FkeyMenu own = {{{52, FKEY_CTRL, 99}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
  fkey_set_menu(kMathColourMenu, &own);
  Line line("31");
  g_picked.answer = 2;
  uint16_t key = MATH_CMD_INK;
  uint8_t colour = kMathNoColour, mode = 0;
  mathio_edit_key(&line.buffer, &line.cursor, &key, &colour, &mode);
  EXPECT_EQ(fkey_menu_record(kMathColourMenu), &own);
  EXPECT_EQ(fkey_current_menu(), kMathColourMenu);
}
}  // namespace
