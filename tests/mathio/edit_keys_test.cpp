// Key editing of 2-D expressions: cursor moves, DEL, vertical moves, undo.
#include <string>
#include <vector>

#include "tests/mathio/math_line.h"

namespace {
constexpr uint16_t kFrac = 0xBB, kSquare = 0x8B, kX = 0x90;
constexpr uint16_t L = MATH_KEY_LEFT, R = MATH_KEY_RIGHT, DEL = MATH_KEY_DEL, UP = MATH_KEY_UP;

// A key sequence: codes below 30000 are inserted, the others edited.
struct Step {
  std::vector<uint16_t> keys;
  const char* text;
  int cursor;
};

void run(Line* line, const std::vector<uint16_t>& keys) {
  for (uint16_t k : keys) {
    if (k >= 30000)
      line->edit(k);
    else
      line->key(k);
  }
}

TEST_F(MathioTest, KeySequences) {
  const Step cases[] = {
      {{kX, kSquare, DEL}, "90", 1},
      {{'3', kFrac, '4', L, L, L, DEL}, "3334", 0},
      {{'3', kFrac, '4', L}, "BB1D1A331B1A341B1E", 6},
      {{'3', kFrac, '4', L, L}, "BB1D1A331B1A341B1E", 4},
      {{'3', kFrac, '4', L, L, L, L}, "BB1D1A331B1A341B1E", 0},
      {{'3', kFrac, '4', L, L, L, L, L}, "BB1D1A331B1A341B1E", 9},
      {{'3', kFrac, '4', R}, "BB1D1A331B1A341B1E", 9},
      {{'3', kFrac, '4', R, R}, "BB1D1A331B1A341B1E", 0},
      {{'3', kFrac, '4', R, R, R}, "BB1D1A331B1A341B1E", 3},
      {{'3', kFrac, '4', R, R, R, R}, "BB1D1A331B1A341B1E", 4},
      {{'3', kFrac, '4', R, R, R, R, R}, "BB1D1A331B1A341B1E", 6},
      {{'3', kFrac, '4', DEL}, "BB1D1A331B1AD81B1E", 6},
      {{kFrac, DEL}, "", 0},
      {{'1', '2', DEL}, "31", 1},
      {{'3', kFrac, '4', UP}, "BB1D1A331B1A341B1E", 3},
  };
  for (const Step& c : cases) {
    Line line;
    run(&line, c.keys);
    EXPECT_EQ(line.hex(), c.text);
    EXPECT_EQ(line.cursor, c.cursor) << c.text;
  }
}

TEST_F(MathioTest, UpAndDownLeaveWithoutATemplateAbove) {
  Line line;
  line.key(kFrac);
  EXPECT_EQ(line.edit(UP), MATH_EDIT_LEAVE_UP);
  EXPECT_EQ(line.edit(MATH_KEY_DOWN), MATH_EDIT_REDRAW);
  EXPECT_EQ(line.cursor, 6);
  EXPECT_EQ(line.edit(MATH_KEY_DOWN), MATH_EDIT_LEAVE_DOWN);
  Line plain("3132");
  EXPECT_EQ(plain.edit(UP), MATH_EDIT_LEAVE_UP);
}

TEST_F(MathioTest, UndoTwiceRestoresTheChange) {
  Line line("31");
  line.key('2');
  line.edit(MATH_KEY_UNDO);
  EXPECT_EQ(line.hex(), "31");
  line.edit(MATH_KEY_UNDO);
  EXPECT_EQ(line.hex(), "3132");
  EXPECT_EQ(line.cursor, 2);
}

TEST_F(MathioTest, DeletingTheOnlyCharacterOfABoxLeavesThePlaceholder) {
  Line line;
  run(&line, {kFrac, '7', R, '8', DEL});
  EXPECT_EQ(line.hex(), "BB1D1A371B1AD81B1E");
  EXPECT_EQ(line.cursor, 6);
}
}  // namespace

namespace {
TEST_F(MathioTest, CopyCutAndPasteThroughTheClipboard) {
  g_math_edit.anchor = -1;
  Line line("BB1D1A311B1A321B1E33");  // 1 over 2, then 3
  line.cursor = 0;
  line.edit(MATH_KEY_CLIP);
  EXPECT_LT(g_math_edit.anchor, 0);  // armed
  line.edit(MATH_KEY_SELECT_RIGHT);  // the whole fraction
  EXPECT_EQ(line.cursor, 9);
  EXPECT_EQ(line.edit(MATH_KEY_COPY), MATH_EDIT_REDRAW);
  EXPECT_EQ(line.edit(MATH_KEY_CUT), MATH_EDIT_REDRAW);
  EXPECT_EQ(line.hex(), "33");
  EXPECT_EQ(line.cursor, 0);
  line.cursor = 1;
  EXPECT_EQ(line.edit(MATH_KEY_PASTE), MATH_EDIT_DONE);
  EXPECT_EQ(line.hex(), "33BB1D1A311B1A321B1E");
  EXPECT_EQ(line.cursor, 10);
  // Nothing selected: nothing to copy.
  g_math_edit.anchor = -1;
  EXPECT_EQ(line.edit(MATH_KEY_COPY), MATH_EDIT_FAILED);
}

TEST_F(MathioTest, APasteIntoAPlaceholderReplacesItAndOverflowDoesNothing) {
  Line line("BB1D1AD81B1AD81B1E");
  line.cursor = 3;
  mathio_load_buffer(&line.buffer, line.cursor, 0);
  const uint8_t digits[] = {'4', '2'};
  mathio_paste(digits, nullptr, 2);
  EXPECT_EQ(line.hex(), "BB1D1A34321B1AD81B1E");
  std::string long_text(250, '1');
  mathio_paste(reinterpret_cast<const uint8_t*>(long_text.data()), nullptr, 250);
  EXPECT_EQ(line.hex(), "BB1D1A34321B1AD81B1E");
}

TEST_F(MathioTest, ColourRanges) {
  // The colour is chosen first (red from the list); clip mode then selects
  // the range.
  Line line("313233");
  line.cursor = 0;
  uint16_t key = MATH_CMD_INK;
  uint8_t colour = kMathNoColour, mode = 0;
  const auto list = g_mathio_pick_colour;
  g_mathio_pick_colour = [](uint32_t, uint8_t) -> uint8_t { return 4; };
  mathio_edit_key(&line.buffer, &line.cursor, &key, &colour, &mode);
  EXPECT_EQ(mode, 2);
  line.edit(MATH_KEY_SELECT_RIGHT);
  line.edit(MATH_KEY_SELECT_RIGHT);
  key = MATH_CMD_APPLY;
  EXPECT_EQ(mathio_edit_key(&line.buffer, &line.cursor, &key, &colour, &mode), MATH_EDIT_DONE);
  EXPECT_EQ(mode, 3);
  EXPECT_EQ(colour, kMathNoColour);
  EXPECT_EQ(line.buffer.uses_attributes, 1u);
  EXPECT_EQ(line.buffer.attributes[0], 0x74);
  EXPECT_EQ(line.buffer.attributes[1], 0x74);
  EXPECT_EQ(line.buffer.attributes[2], 0x70);
  mathio_set_colour_range(2, 2, 2, 1);
  EXPECT_EQ(line.buffer.attributes[2], 0x20);
  g_math_edit.colour_mode = 0;
  g_math_edit.anchor = -1;
  g_mathio_pick_colour = list;
}
}  // namespace
