// The value a line was filled from: kept while the line reads as filled,
// also when its text was cut at the line's capacity.
#include <cstring>

#include "firmware/input/shown_value.h"
#include "firmware/number/text/num_text.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "tests/input/input_fixture.h"

namespace {
using ShownValueTest = InputTest;

CalcValue real(const char* text) {
  CalcValue v{};
  const BcdReal r = num_real_from_text(text);
  std::memcpy(v.b, r.bytes, sizeof r.bytes);
  return v;
}

TEST_F(ShownValueTest, KeptWhileTheLineReadsAsFilled) {
  struct Case {
    int capacity;
    const char* line_after;  // nullptr: the line as filled
    bool kept;
  };
  const Case cases[] = {{255, nullptr, true}, {5, nullptr, true}, {255, "864367.21659", false}, {5, "8643", false}};
  const CalcValue given = real("864367.216589999");
  for (const Case& c : cases) {
    ShownValue shown{};
    char line[kShownTextMost + 1] = {};
    const int n = shown_value_fill(&shown, &given, line, c.capacity);
    EXPECT_EQ(n, c.capacity < 16 ? c.capacity : 16) << c.capacity;
    if (c.line_after) std::strcpy(line, c.line_after);
    CalcValue got{};
    EXPECT_EQ(shown_value_unchanged(&shown, line, &got), c.kept) << c.capacity << " " << line;
    if (c.kept) {
      EXPECT_EQ(std::memcmp(got.b, given.b, sizeof got.b), 0) << c.capacity;
    }
  }
}

TEST_F(ShownValueTest, AnErrorShowsNothingAndTheRealPartItsOwnValue) {
  CalcValue error{};
  val_set_error(error.b, 2);
  {
    ShownValue shown{};
    char line[kShownTextMost + 1] = "x";
    EXPECT_EQ(shown_value_fill(&shown, &error, line, 255), 0);
    CalcValue got{};
    EXPECT_FALSE(shown_value_unchanged(&shown, line, &got));
  }
  // The real part alone: the complex mark and the imaginary part dropped.
  CalcValue both = real("2026");
  both.b[0] |= 0x80;
  std::memcpy(both.b + 12, real("3").b, 12);
  ShownValue shown{};
  char line[kShownTextMost + 1] = {};
  shown_value_fill(&shown, &both, line, 255, ShownForm::RealPart);
  EXPECT_STREQ(line, "2026");
  CalcValue got{};
  ASSERT_TRUE(shown_value_unchanged(&shown, line, &got));
  const CalcValue want = real("2026");
  EXPECT_EQ(std::memcmp(got.b, want.b, sizeof got.b), 0);
}

// A line too short for the whole text ends before a two-byte character it
// cannot hold: the imaginary unit is never split from its lead byte.
TEST_F(ShownValueTest, ACutKeepsTwoByteCharactersWhole) {
  CalcValue both = real("2");
  both.b[0] |= 0x80;
  std::memcpy(both.b + 12, real("3").b, 12);
  ShownValue shown{};
  char full[kShownTextMost + 1] = {};
  const int whole = shown_value_fill(&shown, &both, full, 255);
  const char* lead = nullptr;
  for (const char* p = full; *p; p = str_next_char(p))
    if (str_is_lead_byte(static_cast<uint8_t>(*p))) lead = p;
  ASSERT_NE(lead, nullptr) << full;
  const int at = static_cast<int>(lead - full);
  struct Case {
    int capacity;
    int kept;
  };
  const Case cases[] = {{at, at}, {at + 1, at}, {at + 2, at + 2}, {whole, whole}};
  for (const Case& c : cases) {
    char line[kShownTextMost + 1] = {};
    EXPECT_EQ(shown_value_fill(&shown, &both, line, c.capacity), c.kept) << c.capacity;
    EXPECT_EQ(std::memcmp(line, full, static_cast<size_t>(c.kept)), 0) << c.capacity;
    EXPECT_EQ(line[c.kept], 0) << c.capacity;
    CalcValue got{};
    EXPECT_TRUE(shown_value_unchanged(&shown, line, &got)) << c.capacity;
  }
}
}  // namespace
