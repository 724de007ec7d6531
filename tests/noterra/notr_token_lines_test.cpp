// Calculation lines that hold Xmin (0x7F 0x00: its second byte is 0) and
// Xmax, driven by keys: entered with LEFT (at the end) or RIGHT (at the
// start) and edited with digits and DEL, repeated by EXE on the empty line
// under a result, copied with CLIP COPY and pasted back. Checked against a
// token model of the line (DEL takes the whole token before the cursor)
// and a decimal model of its value (Xmin -6.3, Xmax 6.3).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/state/notr_text_length.h"
#include "firmware/noterra/stripops/notr_text_editor.h"
#include "tests/noterra/notr_keys.h"

namespace {
struct Token {
  std::string keys;
  std::string bytes;
};
const Token kXmin{"VARS F1 F1 F1", std::string("\x7F\x00", 2)};
const Token kXmax{"VARS F1 F1 F2", "\x7F\x01"};
const std::string kPlus = "\x89", kMinus = "\x99", kTimes = "\xA9";
const Token kOperators[] = {{"ADD", kPlus}, {"SUB", kMinus}, {"MUL", kTimes}};
const Token kDot{"DOT", "."};
Token digit(int d) { return {std::to_string(d), std::to_string(d)}; }

using Line = std::vector<Token>;

std::string keys_of(const Line& line) {
  std::string keys;
  for (const Token& t : line) keys += " " + t.keys;
  return keys;
}
std::string bytes_of(const Line& line) {
  std::string bytes;
  for (const Token& t : line) bytes += t.bytes;
  return bytes;
}

// The value of a line of numbers, Xmin and Xmax joined by + - x (products
// first); nothing for any other line (two operands side by side, a number
// with two points or ending in one, an operator last).
std::optional<double> value_of(const std::string& b) {
  std::vector<double> sums{0};
  double sign = 1, product = 1;
  size_t at = 0;
  for (;;) {
    double operand = 0;
    if (at + 1 < b.size() && b[at] == '\x7F' && (b[at + 1] == '\x00' || b[at + 1] == '\x01')) {
      operand = b[at + 1] == '\x00' ? -6.3 : 6.3;
      at += 2;
    } else {
      const size_t start = at;
      while (at < b.size() && (std::isdigit(static_cast<unsigned char>(b[at])) || b[at] == '.')) ++at;
      const std::string number = b.substr(start, at - start);
      if (number.empty() || number.front() == '.' || number.back() == '.' || number.find('.') != number.rfind('.'))
        return std::nullopt;
      operand = std::stod(number);
    }
    product *= operand;
    if (at == b.size()) break;
    const char op = b[at++];
    if (at == b.size()) return std::nullopt;
    if (op == '\xA9') continue;
    if (op != '\x89' && op != '\x99') return std::nullopt;
    sums.push_back(sign * product);
    sign = op == '\x89' ? 1 : -1;
    product = 1;
  }
  double total = sign * product;
  for (double s : sums) total += s;
  return total;
}

// A stored real (12 bytes: sign and exponent nibbles, 15 digits) as a double.
double real_of(const uint8_t* r) {
  int nib[24];
  for (int i = 0; i < 12; ++i) nib[2 * i] = r[i] >> 4, nib[2 * i + 1] = r[i] & 15;
  double mantissa = 0;
  for (int i = 3; i < 18; ++i) mantissa = mantissa * 10 + nib[i];
  if (mantissa == 0) return 0;
  const int exponent = (nib[0] % 5) * 100 + nib[1] * 10 + nib[2] - 100;
  return (nib[0] >= 5 ? -1 : 1) * mantissa * std::pow(10.0, exponent - 14);
}

// Value strip n's real, NaN when strip n is no value strip.
double value_strip(int32_t n) {
  if ((notr_strip_kind(n) & ~kNotrMemoBit) != kNotrKindValue) return std::nan("");
  return real_of(notr_strip_address(n));
}

bool near(double got, double want) { return std::fabs(got - want) <= 1e-9 * std::fmax(1, std::fabs(want)); }

// Seeded lines of 1-5 operands, Xmin among them more often than not.
class Lines {
 public:
  explicit Lines(unsigned seed) : rng_(seed) {}
  Line line() {
    Line line;
    const int operands = pick(1, 5);
    for (int k = 0; k < operands; ++k) {
      if (k) line.push_back(kOperators[pick(0, 2)]);
      const int kind = pick(0, 5);
      if (kind <= 2) {
        line.push_back(kind == 2 ? kXmax : kXmin);
        continue;
      }
      const int digits = pick(1, 3);
      for (int d = 0; d < digits; ++d) line.push_back(digit(pick(d == 0 ? 1 : 0, 9)));
      if (pick(0, 1)) {
        line.push_back(kDot);
        line.push_back(digit(pick(0, 9)));
        line.push_back(digit(pick(1, 9)));
      }
    }
    return line;
  }
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

 private:
  std::mt19937 rng_;
};

// A line entered and edited: its keys, the model's text after them.
struct Edit {
  std::string keys;
  std::string text;
};

// LEFT: the cursor at the end, DEL takes whole tokens, digits go in there.
// RIGHT: the cursor at the start, digits go in before the first token.
Edit edit(Lines& g, const Line& typed) {
  Line line = typed;
  Edit e;
  if (g.pick(0, 1)) {
    e.keys = " LEFT";
    for (int k = g.pick(0, 3); k > 0 && !line.empty(); --k) {
      line.pop_back();
      e.keys += " DEL";
    }
    for (int k = g.pick(0, 3); k > 0; --k) {
      const Token d = digit(g.pick(0, 9));
      line.push_back(d);
      e.keys += " " + d.keys;
    }
  } else {
    e.keys = " RIGHT";
    Line front;
    for (int k = g.pick(1, 3); k > 0; --k) front.push_back(digit(g.pick(1, 9)));
    e.keys += keys_of(front);
    line.insert(line.begin(), front.begin(), front.end());
  }
  e.text = bytes_of(line);
  return e;
}

bool has_xmin(const std::string& text) { return text.find(std::string("\x7F\x00", 2)) != std::string::npos; }

using Texts = std::vector<std::string>;

TEST_F(NotrKeys, LinesWithXminEnteredWithLeftOrRightGiveTheModelsTextAndValue) {
  // The lines of the reports first: the cursor once stood inside Xmin.
  const struct {
    const char* keys;
    std::string text;
    double value;
  } fixed[] = {
      {"VARS F1 F1 F1 ADD 1 EXE UP UP LEFT 2 EXE", kXmin.bytes + kPlus + "12", 5.7},
      {"6 8 DOT 6 8 SUB 3 4 ADD VARS F1 F1 F1 ADD 4 5 6 ADD 8 DOT 5 8 EXE UP UP LEFT 4 DEL 3 2 EXE",
       "68.68" + kMinus + "34" + kPlus + kXmin.bytes + kPlus + "456" + kPlus + "8.5832", 492.9632},
      {"1 ADD VARS F1 F1 F1 EXE UP UP LEFT DEL 2 EXE", "1" + kPlus + "2", 3},
      {"VARS F1 F1 F1 EXE UP UP RIGHT 3 EXE", "3" + kXmin.bytes, -18.9},
  };
  for (const auto& c : fixed) {
    const Result r = press(std::string("CODE:6 ") + c.keys);
    EXPECT_EQ(r.strips, (Texts{c.text, "", ""})) << c.keys;
    EXPECT_TRUE(near(value_strip(1), c.value)) << c.keys << ": " << value_strip(1);
  }
  Lines g(20261216);
  int with_xmin = 0;
  for (int n = 0; n < 80;) {
    const Line typed = g.line();
    const Edit e = edit(g, typed);
    const std::optional<double> want = value_of(e.text);
    if (!want || !value_of(bytes_of(typed))) continue;  // the model leaves it to the calculator
    ++n;
    with_xmin += has_xmin(e.text);
    const std::string keys = "CODE:6" + keys_of(typed) + " EXE UP UP" + e.keys + " EXE";
    const Result r = press(keys);
    EXPECT_EQ(r.strips, (Texts{e.text, "", ""})) << keys;
    EXPECT_TRUE(near(value_strip(1), *want)) << keys << ": " << value_strip(1) << " for " << *want;
  }
  EXPECT_GE(with_xmin, 30);  // the table does reach the token
}

TEST_F(NotrKeys, LinesWithoutTwoByteTokensAreEditedAsBefore) {
  const struct {
    const char* keys;
    Texts strips;
  } cases[] = {
      {"CODE:6 1 ADD 2 EXE UP UP LEFT 5 EXE", {"1" + kPlus + "25", "", ""}},
      {"CODE:6 1 ADD 2 EXE UP UP LEFT DEL DEL 7 EXE", {"17", "", ""}},
      {"CODE:6 1 2 EXE UP UP RIGHT 3 4 EXE", {"3412", "", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(press(c.keys).strips, c.strips) << c.keys;
}

TEST_F(NotrKeys, ExeOnTheEmptyLineRepeatsTheWholeLineAbove) {
  Lines g(7);
  std::vector<Line> lines = {
      {kXmin},                                                 // alone
      {kXmin, kOperators[0], digit(1)},                        // first
      {kXmax, kOperators[1], kXmin, kOperators[2], digit(5)},  // inside
      {kXmax, kOperators[0], digit(2), kOperators[1], kXmin},  // last
      {kXmin, kOperators[2], kXmin},                           // twice
  };
  while (lines.size() < 40) {
    const Line line = g.line();
    if (value_of(bytes_of(line))) lines.push_back(line);
  }
  for (const Line& line : lines) {
    const std::string text = bytes_of(line), keys = "CODE:6" + keys_of(line) + " EXE EXE";
    const Result r = press(keys);
    EXPECT_EQ(r.strips, (Texts{text, "", text, "", ""})) << keys;
    EXPECT_TRUE(near(value_strip(3), *value_of(text))) << keys << ": " << value_strip(3);
    EXPECT_EQ(value_strip(3), value_strip(1)) << keys;
  }
}

TEST_F(NotrKeys, ClipCopyOfALineTakesItWholeAndPasteGivesItsValue) {
  Lines g(11);
  std::vector<Line> lines = {
      {digit(1), kOperators[0], kXmin, kOperators[0], digit(1)},
      {kXmax, kOperators[0], digit(2), digit(5), kDot, digit(8), digit(8), kOperators[1], kXmin},  // Xmin last
      {kXmin},
  };
  while (lines.size() < 40) {
    const Line line = g.line();
    if (value_of(bytes_of(line))) lines.push_back(line);
  }
  for (const Line& line : lines) {
    const std::string text = bytes_of(line);
    const std::string keys = "CODE:6" + keys_of(line) + " EXE UP UP SHIFT 8 F1 DOWN DOWN SHIFT 9 EXE";
    const Result r = press(keys);
    EXPECT_EQ(r.clip, "\x02" + text) << keys;
    EXPECT_EQ(r.strips, (Texts{text, "", text, "", ""})) << keys;
    EXPECT_TRUE(near(value_strip(3), *value_of(text))) << keys << ": " << value_strip(3);
  }
}

// Lines up to the buffer's 255 bytes: Xmin as the last two of them is
// taken and deleted whole; one byte short of its room it is refused, and
// no lone lead byte is left behind.
TEST_F(NotrKeys, XminAtTheEndOfAFullLine) {
  std::string ones = "1 1", text = "11";
  for (int k = 0; k < 125; ++k) ones += " MUL 1", text += kTimes + "1";
  // 2 + 250 + 1 + 2 = 255 bytes: Xmin is bytes 253 and 254.
  Result r = press("CODE:6 " + ones + " MUL VARS F1 F1 F1 EXE");
  EXPECT_EQ(r.strips, (Texts{text + kTimes + kXmin.bytes, "", ""}));
  EXPECT_TRUE(near(value_strip(1), -69.3)) << value_strip(1);
  r = press("CODE:6 " + ones + " MUL VARS F1 F1 F1 EXE UP UP LEFT DEL 5 EXE");
  EXPECT_EQ(r.strips, (Texts{text + kTimes + "5", "", ""}));
  EXPECT_TRUE(near(value_strip(1), 55)) << value_strip(1);
  // 254 bytes: Xmin would need 256.
  r = press("CODE:6 1 " + ones + " MUL VARS F1 F1 F1");
  EXPECT_EQ(r.strips, (Texts{"1" + text + kTimes}));
}

// Text strips that hold Xmin: split by EXE, joined by DEL at a strip's
// start, entered with LEFT and DEL, Xmin whole throughout.
TEST_F(NotrKeys, TextStripsSplitAndJoinAroundXmin) {
  const std::string xmin = kXmin.bytes;
  const struct {
    const char* keys;
    Texts strips;
  } cases[] = {
      {"1 VARS F1 F1 F1 2 EXE 3 UP LEFT 4", {"1" + xmin + "24", "3"}},
      {"1 VARS F1 F1 F1 2 EXE 3 UP LEFT DEL DEL 4", {"14", "3"}},
      {"1 VARS F1 F1 F1 EXE 3 LEFT DEL", {"1" + xmin + "3"}},
      {"1 VARS F1 F1 F1 2 LEFT LEFT EXE", {"1", xmin + "2"}},
  };
  for (const auto& c : cases) EXPECT_EQ(press(c.keys).strips, c.strips) << c.keys;
}

// An app strip's name takes Xmin whole: typed, deleted and typed behind.
TEST_F(NotrKeys, AppStripNamesKeepXminWhole) {
  const struct {
    const char* keys;
    std::string name;
  } cases[] = {
      {"CODE:5 EXE ALPHA 1 VARS F1 F1 F1 ALPHA 2 EXE", "U" + kXmin.bytes + "V"},
      {"CODE:5 EXE ALPHA 1 VARS F1 F1 F1 ALPHA 2 LEFT DEL EXE", "UV"},
      {"CODE:5 EXE VARS F1 F1 F1 EXE UP LEFT ALPHA 3 EXE", kXmin.bytes + "W"},
  };
  for (const auto& c : cases) EXPECT_EQ(press(c.keys).strips, (Texts{c.name, ""})) << c.keys;
}

TEST(NotrLineLength, CountsTwoByteTokensWhole) {
  const std::string xmin = kXmin.bytes, if_token("\xF7\x00", 2);
  const std::string filler(253, '1');
  const struct {
    std::string text;
    int length;
  } cases[] = {
      {"", 0},
      {xmin, 2},
      {xmin + kPlus + "1", 4},
      {"1" + kPlus + xmin, 4},
      {xmin + kTimes + xmin, 5},
      {"1" + if_token + "2", 4},
      {filler + xmin, 255},                   // Xmin as the last two bytes
      {std::string(254, '1') + "\x7F", 254},  // a lead byte with no room for its second byte
      {std::string(255, '1'), 255},
  };
  for (const auto& c : cases) {
    NotrLineBuffer line = {};
    std::copy(c.text.begin(), c.text.end(), line.text);
    EXPECT_EQ(notr_line_length(&line), c.length) << c.text.size();
  }
  // A buffer with no terminator ends at 255 bytes, never past it.
  NotrLineBuffer full;
  std::fill(std::begin(full.text), std::end(full.text), '2');
  EXPECT_EQ(notr_line_length(&full), 255);
}
}  // namespace
