// 2-D text into linear text, and the implied brackets.
#include "firmware/expr/mathio/brackets/mathio_brackets.h"
#include "firmware/expr/mathio/linear/mathio_linear.h"
#include "tests/mathio/mathio_fixture.h"

namespace {
std::string linear(const MathText& t, size_t capacity = kMathBufferSize) {
  uint8_t out[kMathBufferSize] = {};
  if (!mathio_linear_text(out, capacity, t.bytes)) return "FAIL";
  return expr_hex(out, std::strlen(reinterpret_cast<char*>(out)));
}

TEST_F(MathioTest, TemplatesBecomeBracketedLinearText) {
  const char* cases[][2] = {
      {"BB1D1A331B1A341B1E", "2833BB3429"},              // 3 over 4
      {"BB1D1A3189581B1A321B1E", "282831895829BB3229"},  // 1+X over 2
      {"861D1A581B1E", "28865829"},                      // root of X
      {"58A81A321B", "588B"},                            // X squared
      {"58A81A87311B", "589B"},                          // X to the (-)1
      {"58A81A331B", "58A8283329"},                      // X to the 3
      {"8D1A581C301C311B", "8D582C302C3129"},            // integral
      {"7F5DA4A4411C42B4A4431C44B4B4", "5B5B412C425D5B432C445D5D"},
      {"7F5F1F1D1A311B1A321B1A331B1E", "2831BB32BB3329"},    // mixed fraction
      {"861D1ABB1D1A411B1A421B1E1B1E", "28862841BB422929"},  // fraction in a root
      {"B81D1A331B1A581B1E", "28965829"},                    // index 3: the cube root
      {"B81D1A341B1A581B1E", "2834B85829"},
      {"7F5C84311C3294", "7B312C327D"},
      {"D8", ""},
      {"31D889", "31D889"},                              // a placeholder inside stays
      {"2241B94222", "2241B94222"},                      // no structure
      {"BB1D1A321B1A97581B1E", "28283229BB2897582929"},  // short box, prefix function
  };
  for (const auto& c : cases) EXPECT_EQ(linear(from_hex(c[0])), c[1]) << c[0];
}

TEST_F(MathioTest, LinearTextRefusesWhatDoesNotFit) {
  MathText fraction = from_hex("BB1D1A331B1A341B1E");
  uint8_t out[8];
  std::memset(out, 0xEE, sizeof out);
  EXPECT_FALSE(mathio_linear_text(out, 5, fraction.bytes));  // needs 5 bytes and the terminator
  EXPECT_EQ(out[0], 0xEE);
  EXPECT_TRUE(mathio_linear_text(out, 6, fraction.bytes));
}

TEST_F(MathioTest, DamagedStructureIsRefused) {
  for (const char* hex : {"BB1D1A33", "311B32", "861D1A581B", "7F5DA4A431", "7F5F1F1A", "7F5C84861DBB1D1A411B"})
    EXPECT_EQ(linear(from_hex(hex)), "FAIL") << hex;
}

TEST_F(MathioTest, ImpliedBracketsAroundDivisorsAndFractionsAfterOperands) {
  const char* cases[][3] = {
      {"32BB1D1A311B1A331B1E", "1 0", "3228BB1D1A311B1A331B1E29"},
      {"32B9BB1D1A311B1A331B1E", "1 0", "32B928BB1D1A311B1A331B1E29"},
      {"2232B93322", "0 0", "2232B93322"},  // inside a string
      // A divisor that is a bracket group already, closed or open at the
      // end, keeps its one pair: prepared again, the text stays as it is.
      {"31B928328929", "0 0", "31B928328929"},
      {"31B9283289", "0 0", "31B9283289"},
      {"31B92832892941B94342", "1 0", "31B92832892941B928432942"},
      {"31B999283229", "1 0", "31B9289928322929"},      // a sign before the group
      {"31B95828328929", "1 0", "31B928582928328929"},  // a letter, then a group
      {"31B932BB1D1A311B1A331B1E", "1 0", "31B928322928BB1D1A311B1A331B1E29"},
      {"41B942B943", "1 0", "41B9284229B9284329"},
  };
  for (const auto& c : cases) {
    MathText t = from_hex(c[0]);
    int last = -1, error = -1;
    static ImpliedBracketMarks marks;
    const bool found = mathio_find_implied_brackets(t.bytes, &marks, 255, &last, &error);
    mathio_bracket_string(t.bytes, 255, &last, &error);
    EXPECT_EQ(std::to_string(found) + " " + std::to_string(error), c[1]) << c[0];
    EXPECT_EQ(t.hex(), c[2]) << c[0];
  }
}

TEST_F(MathioTest, ImpliedBracketsThatDoNotFitChangeNothing) {
  std::string hex;
  for (int k = 0; k < 122; ++k) hex += "3189";
  hex += "32BB1D1A311B1A331B1E";  // 254 bytes
  MathText t = from_hex(hex);
  int last = 0, error = 0;
  mathio_bracket_string(t.bytes, 255, &last, &error);
  EXPECT_EQ(error, 4);
  EXPECT_EQ(t.hex(), hex);
}

TEST_F(MathioTest, NotebookBufferTakesBracketAttributes) {
  MathEditBuffer b = {};
  MathText t = from_hex("32BB1D1A311B1A331B1E");
  std::memcpy(b.text, t.bytes, sizeof b.text);
  std::memset(b.attributes, 'a', 10);
  b.uses_attributes = 1;
  mathio_bracket_edit_buffer(&b);
  EXPECT_EQ(b.attributes[0], 'a');
  EXPECT_EQ(b.attributes[1], 'p');
  EXPECT_EQ(b.attributes[11], 'p');
  EXPECT_EQ(b.text[12], 0);
}
}  // namespace

namespace {
// A line about to run: the brackets written in, the cursor kept at its byte.
TEST_F(MathioTest, PreparedLineKeepsTheCursorAtItsByte) {
  struct Case {
    const char* text;
    uint16_t cursor;
    int rewritten;
    const char* out;
    uint16_t moved;
  };
  const Case cases[] = {
      {"32B9BB1D1A311B1A331B1E", 11, 1, "32B928BB1D1A311B1A331B1E29", 13},  // at the end: after ")"
      {"32B9BB1D1A311B1A331B1E", 2, 1, "32B928BB1D1A311B1A331B1E29", 2},    // before the "(" it gets
      {"32B9BB1D1A311B1A331B1E", 0, 1, "32B928BB1D1A311B1A331B1E29", 0},
      {"3189323233", 3, 0, "3189323233", 3},  // nothing implied
  };
  for (const Case& c : cases) {
    MathEditBuffer b = {};
    MathText t = from_hex(c.text);
    std::memcpy(b.text, t.bytes, sizeof b.text);
    uint16_t cursor = c.cursor;
    EXPECT_EQ(mathio_prepare_line(&b, &cursor), c.rewritten) << c.text;
    EXPECT_EQ(expr_hex(b.text, std::strlen(reinterpret_cast<char*>(b.text))), c.out) << c.text;
    EXPECT_EQ(cursor, c.moved) << c.text;
  }
}
}  // namespace
