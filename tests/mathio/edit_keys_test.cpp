// Key editing of 2-D expressions: cursor moves, DEL, vertical moves, undo.
#include <string>
#include <vector>

#include "registry/key_codes.h"
#include "tests/mathio/math_line.h"

namespace {
constexpr uint16_t kFrac = 0xBB, kSquare = 0x8B, kX = 0x90;
constexpr uint16_t L = KEY_LEFT, R = KEY_RIGHT, DEL = KEY_DEL, UP = KEY_UP;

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
      {{'3', kFrac, '4', UP}, "BB1D1A331B1A341B1E", 4},  // end of 4 to end of 3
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
  EXPECT_EQ(line.edit(KEY_DOWN), MATH_EDIT_REDRAW);
  EXPECT_EQ(line.cursor, 6);
  EXPECT_EQ(line.edit(KEY_DOWN), MATH_EDIT_LEAVE_DOWN);
  Line plain("3132");
  EXPECT_EQ(plain.edit(UP), MATH_EDIT_LEAVE_UP);
}

// UP and DOWN land on the position of the target box nearest on screen to
// where the cursor stood, never just after a placeholder.
TEST_F(MathioTest, VerticalMovesKeepTheCursorsColumn) {
  const uint16_t D = KEY_DOWN;
  const struct {
    const char* text;
    int cursor;
    uint16_t key;
    int want;
  } cases[] = {
      {"BB1D1A31321B1A333435361B1E", 11, UP, 5},  // 12 over 3456: end to end
      {"BB1D1A31321B1A333435361B1E", 7, UP, 3},   // start to start
      {"BB1D1A31321B1A333435361B1E", 4, D, 9},    // between 1|2 to between 34|56
      {"BB1D1A31321B1A333435361B1E", 3, D, 8},
      {"BB1D1A333435361B1A31321B1E", 5, D, 10},  // 3456 over 12: 34|56 to 1|2
      {"BB1D1AD81B1AD81B1E", 3, D, 6},           // into an empty box: before its placeholder
      // A fraction in the denominator: its numerator's line lies nearest to
      // the outer numerator, so the cursor lands there.
      {"BB1D1A311B1ABB1D1A321B1A331B1E1B1E", 3, D, 9},
      {"BB1D1A311B1ABB1D1A321B1A331B1E1B1E", 4, D, 10},
      // 3 x 2 matrix [[1,222][333,4][5,6]]: the same column, the nearest x
      // (1, 4 and 5 stand centred under three digits).
      {"7F5DA4A4311C323232B4A43333331C34B4A4351C36B4B4", 15, UP, 7},
      {"7F5DA4A4311C323232B4A43333331C34B4A4351C36B4B4", 4, D, 12},
      {"7F5DA4A4311C323232B4A43333331C34B4A4351C36B4B4", 18, UP, 12},
      // Integral of 2 from 0 to 1: up from the integrand to the upper limit.
      {"8D1A321C301C311B", 3, UP, 7},
      {"8D1A321C301C311B", 3, D, 5},
  };
  for (const auto& c : cases) {
    Line line(c.text);
    line.cursor = static_cast<uint16_t>(c.cursor);
    EXPECT_EQ(line.edit(c.key), MATH_EDIT_REDRAW) << c.text << " " << c.cursor;
    EXPECT_EQ(line.cursor, c.want) << c.text << " from " << c.cursor;
  }
}

TEST_F(MathioTest, UndoTwiceRestoresTheChange) {
  Line line("31");
  line.key('2');
  line.edit(KEY_UNDO);
  EXPECT_EQ(line.hex(), "31");
  line.edit(KEY_UNDO);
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
  line.edit(KEY_CLIP);
  EXPECT_LT(g_math_edit.anchor, 0);  // armed
  line.edit(KEY_CLIP_RIGHT);         // the whole fraction
  EXPECT_EQ(line.cursor, 9);
  EXPECT_EQ(line.edit(KEY_COPY), MATH_EDIT_REDRAW);
  EXPECT_EQ(line.edit(KEY_CUT), MATH_EDIT_REDRAW);
  EXPECT_EQ(line.hex(), "33");
  EXPECT_EQ(line.cursor, 0);
  line.cursor = 1;
  EXPECT_EQ(line.edit(KEY_PASTE), MATH_EDIT_DONE);
  EXPECT_EQ(line.hex(), "33BB1D1A311B1A321B1E");
  EXPECT_EQ(line.cursor, 10);
  // Nothing selected: nothing to copy.
  g_math_edit.anchor = -1;
  EXPECT_EQ(line.edit(KEY_COPY), MATH_EDIT_FAILED);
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
  line.edit(KEY_CLIP_RIGHT);
  line.edit(KEY_CLIP_RIGHT);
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

namespace {
// Clip mode from a cursor, then 30042 (L) and 30043 (R): where the cursor
// and the anchor end.
TEST_F(MathioTest, SelectionsNeverSplitAStructure) {
  const uint16_t SL = KEY_CLIP_LEFT, SR = KEY_CLIP_RIGHT;
  const char* const kFraction = "3189BB1D1A311B1A321B1E8933";  // 1+(1 over 2)+3
  const char* const kNested = "BB1D1A861D1A311B1E1B1A321B1E";  // sqrt 1 over 2
  const struct {
    const char* text;
    int cursor;
    std::vector<uint16_t> keys;
    int want_cursor, want_anchor;
  } cases[] = {
      {kFraction, 0, {SR}, 1, 0},
      {kFraction, 2, {SR}, 11, 2},              // the fraction passed whole
      {kFraction, 11, {SL}, 2, 11},             // and back
      {kFraction, 6, {SL}, 5, 6},               // inside the numerator
      {kFraction, 6, {SR}, 11, 2},              // out of the numerator: the anchor to the head
      {kFraction, 5, {SL}, 2, 11},              // out to the left: the anchor to the end
      {kFraction, 6, {SL, SR, SR}, 11, 2},      // back over the anchor, then out
      {kFraction, 9, {SR, SR}, 12, 2},          // out of the denominator, then one more
      {kNested, 7, {SR}, 9, 3},                 // out of the root: the anchor to its head
      {kNested, 7, {SR, SR}, 14, 0},            // then out of the fraction
      {"283189322933", 2, {SR, SR, SR}, 5, 0},  // (1+2)3: out of the brackets
      {"283189322933", 0, {SR}, 5, 0},          // the bracket group whole
      {"7F5C84311C329433", 4, {SR}, 7, 0},      // out of a list element
      {"7F5C84311C329433", 8, {SL, SL}, 0, 8},  // 3, then the list whole
      {"7F5DA4A4311C32B4B433", 5, {SR}, 9, 0},  // out of a matrix element
      {"D8A81A321B", 4, {SR}, 5, 1},            // out of an exponent: the power whole
  };
  for (const auto& c : cases) {
    Line line(c.text);
    line.cursor = static_cast<uint16_t>(c.cursor);
    line.edit(KEY_CLIP);
    for (uint16_t k : c.keys) line.edit(k);
    EXPECT_EQ(line.cursor, c.want_cursor) << c.text << " from " << c.cursor;
    EXPECT_EQ(g_math_edit.anchor, c.want_anchor) << c.text << " from " << c.cursor;
    g_math_edit.anchor = -1;
  }
}

// 30041 selects the innermost template around the cursor in which DOWN
// would move; nothing changes when there is none.
TEST_F(MathioTest, SelectingTheTemplateWithABoxBelow) {
  const struct {
    const char* text;
    int cursor;
    int want_cursor, want_anchor;
  } cases[] = {
      {"3189BB1D1A311B1A321B1E8933", 5, 11, 2},    // numerator: the fraction
      {"3189BB1D1A311B1A321B1E8933", 8, 8, 8},     // denominator: nothing below
      {"BB1D1A861D1A311B1E1B1A321B1E", 6, 14, 0},  // a root in the numerator: the fraction
      {"861D1A311B1E", 3, 3, 3},                   // a root alone: nothing
      {"3132", 1, 1, 1},
  };
  for (const auto& c : cases) {
    Line line(c.text);
    line.cursor = static_cast<uint16_t>(c.cursor);
    line.edit(KEY_CLIP);
    line.edit(KEY_CLIP_UP);
    EXPECT_EQ(line.cursor, c.want_cursor) << c.text << " from " << c.cursor;
    EXPECT_EQ(g_math_edit.anchor, c.want_anchor) << c.text << " from " << c.cursor;
    g_math_edit.anchor = -1;
  }
}

TEST_F(MathioTest, ANewListHoldsTwoEmptyElements) {
  Line line;
  line.key(0x7F5C);
  EXPECT_EQ(line.hex(), "7F5C84D81CD894");
  EXPECT_EQ(line.cursor, 3);
  line.key('7');
  line.edit(R);
  EXPECT_EQ(line.cursor, 5);
  line.edit(DEL);  // back to the end of the first element
  EXPECT_EQ(line.hex(), "7F5C84371CD894");
}
}  // namespace
