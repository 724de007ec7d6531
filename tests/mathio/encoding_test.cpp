// Classes, template walking and scans of 2-D text.
#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "tests/mathio/mathio_fixture.h"

namespace {
TEST_F(MathioTest, EmptyTemplatesGiveKindGroupAndBoxes) {
  struct Case {
    const char* hex;
    // Box offsets count bytes from the head, so 0 can stand for a box that does not exist. In BB
    // 1D 1A D8 1B 1A D8 1B 1E the placeholders are at 3 and 6, and the length is 9. Lists and
    // matrices report no boxes here; their elements have offset functions of their own.
    int kind, group, length, box0, box1, box2, box3;
  } cases[] = {
      {"861D1AD81B1E", 0, 0, 6, 3, 0, 0, 0},
      {"8D1AD81CD81CD81B", 1, 3, 8, 2, 4, 6, 0},
      {"A81AD81B", 4, 5, 4, 2, 0, 0, 0},
      {"BB1D1AD81B1AD81B1E", 7, 2, 9, 3, 6, 0, 0},
      {"7F261AD81CD81B", 8, 1, 7, 3, 5, 0, 0},
      {"7F291AD81CD81CD81CD81B", 10, 3, 11, 3, 5, 7, 9},
      {"7F5C84D81CD894", 11, 6, 7, 0, 0, 0, 0},
      {"7F5DA4A4D8B4B4", 12, 7, 7, 0, 0, 0, 0},
      {"7F5F1F1D1AD81B1AD81B1AD81B1E", 13, 4, 14, 5, 8, 11, 0},
      {"7F851AD81CD81B", 14, 1, 7, 3, 5, 0, 0},
  };
  for (const Case& c : cases) {
    MathText t = from_hex(c.hex);
    // The queries take only a pointer into the text, so the scope must name the buffer before the
    // first of them; backward scans need to know where it starts.
    MathBufferScope scope(t.bytes);
    EXPECT_EQ(mathio_position_class(t.bytes), MC_TEMPLATE) << c.hex;
    EXPECT_EQ(mathio_template_kind(t.bytes), c.kind) << c.hex;
    EXPECT_EQ(mathio_template_group(t.bytes), c.group) << c.hex;
    EXPECT_EQ(mathio_template_length(t.bytes), c.length) << c.hex;
    const int boxes[4] = {c.box0, c.box1, c.box2, c.box3};
    for (int n = 0; n < 4; ++n) EXPECT_EQ(mathio_box_offset(n, t.bytes), boxes[n]) << c.hex << " box " << n;
  }
}

// The same head byte is a template only when its separator follows: A8 1A is one, while A8 32 is a
// plain token. Without the separator, 86 counts as a prefix and 7F26 as a call.
TEST_F(MathioTest, HeadsWithoutTheirSeparatorAreLinearTokens) {
  struct Case {
    const char* hex;
    int head_class;
  } cases[] = {{"58A832", MC_NONE}, {"58A81A321B", MC_TEMPLATE}, {"31BB32", MC_NONE},
               {"8658", MC_PREFIX}, {"7F2658", MC_CALL},         {"328B", MC_NONE}};
  for (const Case& c : cases) {
    MathText t = from_hex(c.hex);
    MathBufferScope scope(t.bytes);
    // Texts that begin with the operand 58, 31 or 32 have their head at offset 1; the others begin
    // with the head itself.
    const uint8_t* head = t.bytes[0] == 0x58 || t.bytes[0] == 0x31 || t.bytes[0] == 0x32 ? t.bytes + 1 : t.bytes;
    EXPECT_EQ(mathio_position_class(head), c.head_class) << c.hex;
  }
}

TEST_F(MathioTest, BaseModeReadsStructureBytesAsDigits) {
  MathText t = from_hex("1A");
  MathBufferScope scope(t.bytes);
  EXPECT_EQ(mathio_position_class(t.bytes), MC_BOX_OPEN);
  // Only this setup byte changes between the two checks, so the class of a byte depends on the
  // mode as well as on the text.
  g_setup_record[23] = 15;
  EXPECT_EQ(mathio_position_class(t.bytes), MC_NONE);
  EXPECT_TRUE(mathio_is_number_char(t.bytes));
}

TEST_F(MathioTest, ElementsOfListsAndMatrices) {
  MathText list = from_hex("7F5C84311C321C3394");
  MathBufferScope scope(list.bytes);
  EXPECT_EQ(mathio_list_element_offset(list.bytes, 0), 3);
  EXPECT_EQ(mathio_list_element_offset(list.bytes, 2), 7);
  // The list has elements 0 to 2, so index 3 is past the end and gives 0, which no element can
  // have because the head is there.
  EXPECT_EQ(mathio_list_element_offset(list.bytes, 3), 0);
  MathText m = from_hex("7F5DA4A4311C32B4A4331C34B4B4");
  MathBufferScope inner(m.bytes);
  // Row 1, column 1 is the 34 at offset 11: the head and openers fill 0 to 3, the first row runs
  // from 4 to 7, and the second opens at 8.
  EXPECT_EQ(mathio_matrix_element_offset(m.bytes, 1, 1), 11);
  EXPECT_EQ(mathio_matrix_element_offset(m.bytes, 2, 0), 0);
  int row = -1, column = -1;
  EXPECT_EQ(mathio_enclosing_template(m.bytes + 6, &row, &column), m.bytes);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(mathio_enclosing_template(m.bytes + 11, &row, &column), m.bytes);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 1);
  MathText l = from_hex("7F5C84311C321C3394");
  MathBufferScope in_list(l.bytes);
  EXPECT_EQ(mathio_enclosing_template(l.bytes + 7, &row, &column), l.bytes);
  // For a list the first output is the element index: offset 7 holds the 33, element 2.
  EXPECT_EQ(row, 2);
}

TEST_F(MathioTest, EnclosingTemplateFindsTheBox) {
  // A fraction inside a square root: the denominator's A2 is in box 1 of the fraction.
  MathText t = from_hex("861D1ABB1D1A411B1A421B1E1B1E");
  MathBufferScope scope(t.bytes);
  int box = -1, column = -1;
  EXPECT_EQ(mathio_enclosing_template(t.bytes + 9, &box, &column), t.bytes + 3);
  EXPECT_EQ(box, 1);
  // A position on a template's head counts as outside that template, so asking again from the
  // fraction's head gives the root around it, and from the root's head gives null. Repeating the
  // call in this way climbs outwards.
  EXPECT_EQ(mathio_enclosing_template(t.bytes + 3, &box, &column), t.bytes);
  EXPECT_EQ(box, 0);
  EXPECT_EQ(mathio_enclosing_template(t.bytes, &box, &column), nullptr);
}

// The text consists of closers without openers, so each backward scan runs out of text. The scans
// then return the position they were given, or null for the enclosing template.
TEST_F(MathioTest, BackwardScansStopAtTheBufferStart) {
  MathText t = from_hex("1B1E9429");
  MathBufferScope scope(t.bytes);
  EXPECT_EQ(mathio_prev(t.bytes), t.bytes);
  // Starts as true so that the check below proves the scan wrote false.
  bool found = true;
  EXPECT_EQ(mathio_bracket_start(t.bytes + 3, &found), t.bytes + 3);
  EXPECT_FALSE(found);
  EXPECT_EQ(mathio_number_before(t.bytes), t.bytes);
  int box = 0, column = 0;
  EXPECT_EQ(mathio_enclosing_template(t.bytes + 2, &box, &column), nullptr);
}

TEST_F(MathioTest, OperandLengths) {
  struct Case {
    const char* hex;
    // Whether a leading sign may belong to the operand. For 87 33 34 41 it decides between 0 and
    // 3; the letter 41 ends the number either way.
    bool sign;
    int length;
  } cases[] = {
      {"312E350F873289", false, 6},  // 1.5E-2 then +
      {"87333441", false, 0},        // no sign allowed
      {"87333441", true, 3},        {"BB1D1A311B1A331B1E32", false, 9},
      {"2831893229BB", false, 5},   {"28318932", false, 4},  // open at the end
      {"4189", false, 1},
  };
  for (const Case& c : cases) {
    MathText t = from_hex(c.hex);
    MathBufferScope scope(t.bytes);
    EXPECT_EQ(mathio_operand_at(t.bytes, c.sign), c.length) << c.hex;
  }
}
}  // namespace

namespace {
// n square roots inside one another around a digit.
MathText nested_roots(int n) {
  std::string hex;
  for (int k = 0; k < n; ++k) hex += "861D1A";
  hex += "32";
  for (int k = 0; k < n; ++k) hex += "1B1E";
  return MathioTest::from_hex(hex);
}

TEST_F(MathioTest, LayoutAllowsThirteenNestedTemplates) {
  EXPECT_TRUE(mathio_fits(nested_roots(13).bytes));
  EXPECT_FALSE(mathio_fits(nested_roots(14).bytes));
  // A matrix followed by a fraction, neither inside the other.
  MathText side_by_side = from_hex("7F5DA4A4311C32B4A4331C34B4B4BB1D1A311B1A321B1E");
  EXPECT_TRUE(mathio_fits(side_by_side.bytes));
}
}  // namespace
