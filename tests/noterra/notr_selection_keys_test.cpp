// Selections in the notebook driven by keys: clip-mode DEL on calculation
// lines and 2-D text takes what is selected and nothing else, and UP or
// DOWN between text strips lands on the column the cursor left, on the last
// row of a wrapped strip above.
#include <sstream>

#include "tests/noterra/notr_keys.h"

namespace {
using Texts = std::vector<std::string>;

struct Case {
  std::string keys;
  Texts strips;
  std::string clip;  // kind byte and text; empty: none
};

void expect_cases(NotrKeys& t, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const NotrKeys::Result r = t.press(c.keys);
    EXPECT_EQ(r.strips, c.strips) << c.keys;
    EXPECT_EQ(r.clip, c.clip) << c.keys;
  }
}

// Typed characters as the keys name them.
std::string typed(const std::string& text) {
  std::ostringstream keys;
  for (unsigned char c : text) keys << " T:" << std::hex << std::uppercase << static_cast<int>(c);
  return keys.str();
}
std::string repeated(const std::string& key, int n) {
  std::string keys;
  for (int k = 0; k < n; ++k) keys += " " + key;
  return keys;
}

const std::string kA50 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx";  // rows 0-20, 21-41, 42-49
const std::string kAngle = "\x7F\x54";                                          // a two-byte character

std::string with(std::string text, size_t at, const std::string& inserted) { return text.insert(at, inserted); }
std::string times(const std::string& s, int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += s;
  return out;
}

TEST_F(NotrKeys, ClipDelOnACalculationLineTakesTheSelectionAndKeepsTheClipboard) {
  const std::string five = "CODE:6 1 2 3 4 5";
  expect_cases(*this, {
                          {five + " SHIFT 8 LEFT LEFT DEL", {"123"}, ""},
                          {five + " SHIFT 8 LEFT LEFT DEL 9", {"1239"}, ""},
                          {five + " LEFT LEFT LEFT SHIFT 8 RIGHT RIGHT DEL", {"125"}, ""},
                          {"CODE:6 7 SUB 3 ADD 0 SHIFT 8 LEFT DEL",
                           {"7\x99"
                            "3\x89"},
                           ""},
                          // A fraction taken whole by clip UP or DOWN.
                          {"CODE:6 FRAC 1 2 3 SHIFT 8 UP DEL", {""}, ""},
                          {"CODE:6 7 ADD FRAC 1 2 SHIFT 8 DOWN DEL", {"7\x89"}, ""},
                          // Undo gives back the line of before the DEL.
                          {five + " SHIFT 8 LEFT LEFT DEL ALPHA DEL", {"12345"}, ""},
                          // The cursor where DEL found it: behind the fraction.
                          {"CODE:6 7 ADD FRAC 1 2 SHIFT 8 DOWN DEL ALPHA DEL 9",
                           {"7\x89\xBB\x1D\x1A"
                            "12\x1B\x1A\xD8\x1B\x1E"
                            "9"},
                           ""},
                          // What COPY put in the clipboard stays there.
                          {five + " SHIFT 8 LEFT F1 SHIFT 8 LEFT LEFT DEL",
                           {"125"},
                           "\x02"
                           "5"},
                          // No selection: one token, as outside clip mode.
                          {five + " SHIFT 8 DEL", {"1234"}, ""},
                          {five + " SHIFT 8 LEFT RIGHT DEL", {"1234"}, ""},
                      });
}

// DEL on a selection leaves what CUT leaves and what typing the line
// without the selected part gives.
TEST_F(NotrKeys, ClipDelInsideA2DLineLeavesWhatCutAndTypingWithoutItLeave) {
  struct Same {
    std::string selected, without;
  };
  const std::vector<Same> cases = {
      {"CODE:6 FRAC 1 2 3 SHIFT 8 LEFT LEFT", "CODE:6 FRAC 1"},
      {"CODE:6 FRAC 1 2 3 LEFT LEFT SHIFT 8 RIGHT RIGHT", "CODE:6 FRAC 1"},
      {"CODE:6 FRAC 1 2 3 SHIFT 8 LEFT LEFT LEFT", "CODE:6 FRAC"},
      {"CODE:6 FRAC 1 2 3 LEFT LEFT LEFT SHIFT 8 RIGHT RIGHT RIGHT", "CODE:6 FRAC"},
      {"1 FRAC 2 RIGHT 3 4 5 SHIFT 8 LEFT LEFT", "1 FRAC 2 RIGHT 3"},
      {"1 FRAC 2 RIGHT 3 4 5 LEFT LEFT LEFT SHIFT 8 RIGHT RIGHT", "1 FRAC 2 RIGHT 5"},
      {"1 FRAC 2 RIGHT 3 LEFT LEFT 4 5 SHIFT 8 LEFT LEFT", "1 FRAC 2 RIGHT 3"},
      {"1 FRAC 2 RIGHT 3 LEFT LEFT LEFT LEFT SHIFT 8 UP", "3"},
      {"1 FRAC 2 RIGHT 3 LEFT LEFT LEFT LEFT SHIFT 8 DOWN", "3"},
  };
  for (const Same& c : cases) {
    const Texts without = press(c.without).strips;
    EXPECT_EQ(press(c.selected + " DEL").strips, without) << c.selected;
    EXPECT_EQ(press(c.selected + " F2").strips, without) << c.selected;
  }
  // A lone placeholder selected: nothing changes.
  EXPECT_EQ(press("CODE:6 FRAC 1 DEL SHIFT 8 RIGHT DEL").strips, press("CODE:6 FRAC").strips);
}

TEST_F(NotrKeys, UpIntoAWrappedStripLandsOnItsLastRowAtTheSameColumn) {
  const std::string a50 = typed(kA50);
  const std::string angles30 = repeated("T:7F54", 30);
  expect_cases(*this, {
                          {a50 + " EXE 1 2 3 4 UP 9", {with(kA50, 46, "9"), "1234"}, ""},
                          {typed(kA50.substr(0, 30)) + " EXE 1 2 UP 9", {with(kA50.substr(0, 30), 23, "9"), "12"}, ""},
                          {a50 + " EXE 1 2 3 4 UP DOWN 9", {kA50, "12349"}, ""},
                          {a50 + " EXE 1 2 3 4 UP LEFT LEFT DOWN 9", {kA50, "12934"}, ""},
                          // Clip UP selects from there; CUT joins what is left.
                          {a50 + " EXE 1 2 3 4 SHIFT 8 UP F2",
                           {kA50.substr(0, 46)},
                           "\x01uvwx\x0D"
                           "1234"},
                          // Unchanged: UP inside a strip, into a one-row strip,
                          // from a calculation line (the last row's start).
                          {a50 + " UP 9", {with(kA50, 29, "9")}, ""},
                          {"T:41 T:42 T:43 EXE 1 2 UP 9", {"AB9C", "12"}, ""},
                          {a50 + " EXE CODE:6 1 2 UP 9", {with(kA50, 42, "9"), "12"}, ""},
                          // The index handed over counts the characters of the strip entered.
                          {angles30 + " EXE 1 2 3 4 UP 9", {times(kAngle, 25) + "9" + times(kAngle, 5), "1234"}, ""},
                          {angles30 + " EXE 1 2 3 4 5 6 7 8 9 UP LEFT LEFT LEFT LEFT DOWN 0",
                           {times(kAngle, 30),
                            "123450"
                            "6789"},
                           ""},
                      });
}
}  // namespace
