// Joined texts: calculator characters written into a code-page text as the
// code-page printer reads them, joins of texts of two code pages, and the
// cut at 84 bytes before a whole character.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "firmware/screen/messages/msg_language.h"

namespace {
MsgText of(uint16_t cp, const std::string& text) {
  MsgText t{cp, {}};
  std::memcpy(t.text, text.data(), text.size());
  return t;
}

// A text of `n` bytes of one code page: GB pairs under 936, 'x' under 0.
std::string filler(uint16_t cp, int n) {
  std::string s;
  while (static_cast<int>(s.size()) + 2 <= n && cp) s += "\xb0\xa1";
  while (static_cast<int>(s.size()) < n) s += 'x';
  return s;
}

const char kSave[] = "\xb1\xa3\xb4\xe6";  // a Chinese title in code page 936

TEST(MsgJoin, CalculatorTextsInACodePage) {
  struct Case {
    const char* what;
    uint16_t cp;
    std::string before, calc, after;
  } cases[] = {
      {"a path: each backslash doubled", 936, kSave, " \\\\fls0\\", std::string(kSave) + " \\\\\\\\fls0\\\\"},
      {"the not-equal sign", 936, "",
       "\x11"
       "0",
       "\\\x11"
       "0"},
      {"a two-byte character: both bytes escaped", 936, "a", "\xe6\x92", "a\\\xe6\\\x92"},
      {"brackets and digits stand as they are", 936, kSave, "[12]", std::string(kSave) + "[12]"},
      {"a byte above 0x7E", 936, "", "\x86x", "\\\x86x"},
      {"code page 0 takes the text as it is", 0, "A", " \\\\fls0\\\x11\xe6\x92", "A \\\\fls0\\\x11\xe6\x92"},
      {"a lead byte the terminator cuts short", 0, "", "A\xe6", "A"},
      {"the same under a code page", 936, "", "A\xe6", "A"},
      {"no text", 936, kSave, "", kSave},
  };
  for (const Case& c : cases) {
    MsgText t = of(c.cp, c.before);
    EXPECT_EQ(std::string(msg_text_append_calc(&t, c.calc.c_str())), c.after) << c.what;
    EXPECT_EQ(t.code_page, c.cp) << c.what;
  }
  MsgText t = of(936, "");
  EXPECT_STREQ(msg_text_append_calc(&t, nullptr), "");
}

TEST(MsgJoin, TextsOfTwoCodePagesTakeTheCodePage) {
  struct Case {
    const char* what;
    MsgText destination, source;
    uint16_t cp;
    std::string after;
  } cases[] = {
      {"a calculator text joins a Chinese one escaped", of(936, kSave),
       of(0,
          "\x11"
          "0"),
       936,
       std::string(kSave) + "\\\x11"
                            "0"},
      {"a bracket before a Chinese text", of(0, "["), of(936, kSave), 936, std::string("[") + kSave},
      {"what the calculator text held becomes escapes", of(0, "\x11\xe6\x92"), of(936, kSave), 936,
       std::string("\\\x11\\\xe6\\\x92") + kSave},
      {"an empty destination takes the code page", of(0, ""), of(936, kSave), 936, kSave},
      {"a number without text joins as empty", of(936, kSave), of(0, ""), 936, kSave},
      {"one code page: bytes as they are", of(936, kSave), of(936, kSave), 936, std::string(kSave) + kSave},
  };
  for (Case& c : cases) {
    EXPECT_EQ(std::string(msg_text_cat(&c.destination, &c.source)), c.after) << c.what;
    EXPECT_EQ(c.destination.code_page, c.cp) << c.what;
  }
  MsgText self = of(936, kSave);  // a text joined to itself
  EXPECT_EQ(std::string(msg_text_cat(&self, &self)), std::string(kSave) + kSave);
}

TEST(MsgJoin, AJoinOver84BytesEndsBeforeAWholeCharacter) {
  struct Case {
    const char* what;
    uint16_t cp;
    int held;
    std::string calc;
    int length;
  } cases[] = {
      {"an escape that fits", 936, 82, "\x11", 84},
      {"an escape one byte too long", 936, 83, "\x11", 83},
      {"an escaped pair one byte too long", 936, 81, "\xe6\x92", 81},
      {"an escaped pair that fits", 936, 80, "\xe6\x92", 84},
      {"a doubled backslash one byte too long", 936, 83, "\\", 83},
      {"a calculator pair one byte too long", 0, 83, "\xe6\x92", 83},
      {"plain characters up to the end", 936, 80, "abcdef", 84},
  };
  for (const Case& c : cases) {
    MsgText t = of(c.cp, filler(c.cp, c.held));
    EXPECT_EQ(static_cast<int>(std::strlen(msg_text_append_calc(&t, c.calc.c_str()))), c.length) << c.what;
  }
  // A GB pair that would pass 84 bytes stays out whole.
  MsgText gb = of(936, filler(936, 82) + "x"), pair = of(936, kSave);
  EXPECT_EQ(std::strlen(msg_text_cat(&gb, &pair)), 83u);
  // A calculator text turned into escapes is cut the same way.
  MsgText calc = of(0, std::string(40, '\x11') + "y"), chinese = of(936, kSave);
  msg_text_cat(&calc, &chinese);
  EXPECT_EQ(calc.code_page, 936);
  EXPECT_EQ(std::strlen(calc.text), 83u) << "40 escapes, y and one pair";
  MsgText long_calc = of(0, std::string(60, '\x11'));
  msg_text_cat(&long_calc, &chinese);
  EXPECT_EQ(std::strlen(long_calc.text), 84u) << "the escapes that fit, no pair";
  EXPECT_EQ(long_calc.text[82], '\\');
}

TEST(MsgJoin, ACutJoinEndsAtItsCut) {
  // The escapes of a calculator pair do not fit though the pair after them
  // would: the text ends with what fitted of the destination.
  MsgText calc = of(0, std::string(81, 'x') + "\xe6\x92z"), chinese = of(936, kSave);
  EXPECT_EQ(std::string(msg_text_cat(&calc, &chinese)), std::string(81, 'x'));
  MsgText escapes = of(0, std::string(41, '\x11') + "\xe6\x92");
  std::string want;
  for (int i = 0; i < 41; ++i) want += "\\\x11";
  EXPECT_EQ(std::string(msg_text_cat(&escapes, &chinese)), want);
}

// A byte model of the joins: a text is a run of whole characters, each
// written for the join's code page, and a join keeps the longest run of
// them, in order, that fits in 84 bytes.
using Chars = std::vector<std::string>;

// A calculator character as the code-page printer reads it.
std::string escaped(const std::string& c) {
  const auto b = static_cast<uint8_t>(c[0]);
  if (c.size() == 1 && b >= 0x20 && b <= 0x7E && b != '\\') return c;
  std::string out;
  for (char byte : c) out += std::string("\\") + byte;
  return out;
}

std::string joined(const Chars& chars) {
  std::string out;
  for (const std::string& c : chars) {
    if (out.size() + c.size() > static_cast<size_t>(kMsgTextMax)) break;
    out += c;
  }
  return out;
}

struct Model {
  uint16_t cp;
  Chars chars;
  std::string text() const { return joined(chars); }
};

Chars for_page(const Model& m, uint16_t cp) {
  Chars out;
  for (const std::string& c : m.chars) out.push_back(m.cp == 0 && cp != 0 ? escaped(c) : c);
  return out;
}

// Random whole characters of a code page: plain letters, escapes, pairs,
// backslashes and full-width digits, up to `bytes` bytes.
Model random_text(std::mt19937& rng, uint16_t cp, int bytes) {
  static const char* const kCalc[] = {"a", "Z", "\\", "\x11", "\x86", "\xe6\x92", "\x7f\x2d", "\xf7\x8c", " "};
  static const char* const kPage[] = {"a",    "Z",      "\xb1\xa3",     "\xb4\xe6", "\xa3\xb1",
                                      "\\\\", "\\\x11", "\\\xe6\\\x92", " "};
  Model m{cp, {}};
  int used = 0;
  for (;;) {
    const std::string c = cp == 0 ? kCalc[rng() % 9] : kPage[rng() % 9];
    if (used + static_cast<int>(c.size()) > bytes) return m;
    m.chars.push_back(c);
    used += static_cast<int>(c.size());
  }
}

TEST(MsgJoin, SeededJoinsAgreeWithTheByteModel) {
  std::mt19937 rng(20261215);
  const uint16_t kPages[] = {0, 936};
  for (int round = 0; round < 3000; ++round) {
    const Model d = random_text(rng, kPages[rng() % 2], static_cast<int>(rng() % 85));
    const Model s = random_text(rng, kPages[rng() % 2], static_cast<int>(rng() % 85));
    const std::string what = "round " + std::to_string(round);
    // msg_text_cat: the join takes the code page that is not 0.
    const uint16_t cp = d.cp != 0 ? d.cp : s.cp;
    Chars all = for_page(d, cp);
    const Chars tail = for_page(s, cp);
    all.insert(all.end(), tail.begin(), tail.end());
    MsgText t = of(d.cp, d.text()), src = of(s.cp, s.text());
    const bool self = round % 50 == 0;
    if (self) {
      all = for_page(d, d.cp);
      const Chars again = all;
      all.insert(all.end(), again.begin(), again.end());
    }
    EXPECT_EQ(std::string(msg_text_cat(&t, self ? &t : &src)), joined(all)) << what << " cat";
    EXPECT_EQ(t.code_page, self ? d.cp : cp) << what;
    // msg_text_append_calc: a calculator text into the destination's page.
    const Model calc = random_text(rng, 0, static_cast<int>(rng() % 85));
    all = d.chars;
    const Chars more = for_page(calc, d.cp);
    all.insert(all.end(), more.begin(), more.end());
    MsgText a = of(d.cp, d.text());
    EXPECT_EQ(std::string(msg_text_append_calc(&a, calc.text().c_str())), joined(all)) << what << " calc";
    // msg_text_append_number: digits, full-width under a code page.
    const uint32_t value = rng();
    all = d.chars;
    for (char digit : std::to_string(value & 255))
      all.push_back(d.cp == 0 ? std::string(1, digit) : std::string("\xa3") + static_cast<char>(digit + 0x80));
    MsgText n = of(d.cp, d.text());
    EXPECT_EQ(std::string(msg_text_append_number(value, &n)), joined(all)) << what << " number";
  }
}
}  // namespace
