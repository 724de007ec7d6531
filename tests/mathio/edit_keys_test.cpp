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
    if (k >= 30000) line->edit(k);
    else line->key(k);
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
