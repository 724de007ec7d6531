// Results as 2-D text: complex values (a + bi, one common fraction, r∠θ),
// decimals with their exponent as a power of ten, multiples of pi, and the
// answer kinds a document gives a line.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "firmware/expr/mathio/result/mathio_result.h"
#include "tests/expr/line_fixture.h"

namespace {
struct ResultCase {
  std::vector<std::pair<int, int>> sets;  // SETUP bytes for the case
  const char* line;
  int answer_kind;
  const char* hex;  // "" when nothing is built
};

class MathResult : public LineTest {
 protected:
  void TearDown() override {
    std::memcpy(g_setup_record, saved_, sizeof saved_);
    LineTest::TearDown();
  }
  void SetUp() override {
    LineTest::SetUp();
    std::memcpy(saved_, g_setup_record, sizeof saved_);
  }

  // The 2-D text of the line's value and the linear flag.
  std::pair<std::string, int> show(const ResultCase& c) {
    std::memcpy(g_setup_record, saved_, sizeof saved_);
    for (const auto& [byte, value] : c.sets) g_setup_record[byte] = static_cast<uint8_t>(value);
    const LineRun r = run(c.line);
    static MathResultText text;
    int linear = -1;
    mathio_show_result(&r.raw, &text, c.answer_kind, &linear);
    return {expr_hex(text.text, std::strlen(reinterpret_cast<const char*>(text.text))), linear};
  }

 private:
  uint8_t saved_[sizeof g_setup_record] = {};
};

constexpr int kFix2 = 0x22, kSci3 = 0x33;

TEST_F(MathResult, ComplexDecimalAndPiValuesAreBuilt) {
  const ResultCase cases[] = {
      // Both parts exact: one fraction over the common denominator.
      {{}, "1frac2+1frac3Imaginary", 0, "BB1D1A3389327F501B1A361B1E"},
      {{}, "1frac2+(Sqrt3frac2)Imaginary", 0, "BB1D1A3189861D1A361B1E7F501B1A321B1E"},
      // Otherwise part by part: "+" or (-), no 1 before i, no real part 0.
      {{}, "3-4Imaginary", 0, "3387347F50"},
      {{}, "2+Imaginary", 0, "32897F50"},
      {{}, "(-)Imaginary", 0, "877F50"},
      {{}, "1frac3Imaginary", 0, "BB1D1A311B1A331B1E7F50"},
      {{}, "2+(Sqrt2)Imaginary", 0, "3289861D1A321B1E7F50"},
      {{}, "(Sqrt2+Sqrt3)Imaginary", 0, "28861D1A331B1E89861D1A321B1E297F50"},
      {{}, "1.5-2.5Imaginary", 0, "312E3587322E357F50"},
      // Polar, degrees: modulus, angle sign, (-) and the argument.
      {{{42, 2}, {19, 0}}, "3-4Imaginary", 0, "357F548735332E3133303130323335"},
      {{{42, 2}, {19, 0}}, "Imaginary", 0, "317F543930"},
      // Decimals: the exponent as a power of ten.
      {{}, "0.000123", 0, "312E3233E6FCE6FEE5C0E5C4"},
      {{}, "12345678901", 0, "312E3233343536373839E6FCE6FDE5C1E5C0"},
      {{{43, kSci3}}, "1234", 0, "312E3233E6FCE6FDE5C0E5C3"},
      {{{43, kFix2}}, "1.5+2.5Imaginary", 0, "312E353089322E35307F50"},
      // Exact forms keep their digits whatever the display mode.
      {{{43, kFix2}}, "1frac2+1frac3", 0, "BB1D1A351B1A361B1E"},
      {{{43, kFix2}}, "(-)Sqrt2", 0, "87861D1A321B1E"},
      {{{43, kSci3}}, "2Sqrt3frac5", 0, "BB1D1A32861D1A31351B1E1B1A351B1E"},
      // Multiples of pi.
      {{}, "pi", 0, "D0"},
      {{}, "pifrac2", 0, "BB1D1AD01B1A321B1E"},
      {{}, "(-)2pifrac3", 0, "87BB1D1A32D01B1A331B1E"},
      // List elements in their own forms.
      {{}, "{1frac2,Imaginary}", 0, "7F5C84BB1D1A311B1A321B1E1C7F5094"},
  };
  for (const ResultCase& c : cases) EXPECT_EQ(show(c).first, c.hex) << c.line;
}

TEST_F(MathResult, AnswerKindsChooseTheForm) {
  const ResultCase cases[] = {
      // 5: the linear result text without its line break.
      {{}, "1frac2+1frac3Imaginary", 5, "31BB322B31BB337F50"},
      // 8: converted to a fraction first.
      {{}, "0.5", 8, "BB1D1A311B1A321B1E"},
      {{}, "0.25+0.5Imaginary", 8, "BB1D1A3189327F501B1A341B1E"},
      // 9 and 10: one exponent step down or up.
      {{}, "12345", 9, "31322E333435E6FCE6FDE5C0E5C3"},
      {{}, "12345", 10, "302E303132333435E6FCE6FDE5C0E5C6"},
      // 11: exact forms as plain decimals.
      {{}, "1frac2", 11, "302E35"},
      {{}, "Sqrt2", 11, "312E343134323133353632"},
      {{}, "1frac2+1frac3Imaginary", 11, "302E3589302E333333333333333333337F50"},
  };
  for (const ResultCase& c : cases) {
    const auto [hex, linear] = show(c);
    EXPECT_EQ(hex, c.hex) << c.line << " kind " << c.answer_kind;
    EXPECT_EQ(linear, c.answer_kind == MATH_ANSWER_LINEAR ? 1 : 0) << c.line << " kind " << c.answer_kind;
  }
}

// Sci 10 writes each part of a complex element in about 20 bytes: a list of
// 20 still fits 1,024 bytes, a 6 x 6 matrix does not and is not shown.
TEST_F(MathResult, ALongMatrixTextIsNotBuilt) {
  g_setup_record[43] = 0x30;
  const std::vector<int> ones(36, 1);
  MathResultText text;
  int linear = -1;
  const CalcValue list = make_value(kValListKind, 20, 1, std::vector<int>(20, 1), std::vector<int>(20, 1));
  mathio_show_result(&list, &text, MATH_ANSWER_BUILT, &linear);
  const size_t list_length = std::strlen(reinterpret_cast<const char*>(text.text));
  EXPECT_GT(list_length, 800u);
  EXPECT_LE(list_length, size_t{kMathResultLimit});
  const CalcValue matrix = make_value(kValMatrixKind, 6, 6, ones, ones);
  mathio_show_result(&matrix, &text, MATH_ANSWER_BUILT, &linear);
  EXPECT_EQ(text.text[0], 0);
  EXPECT_EQ(linear, 0);
}
}  // namespace
