// Message lookup: languages and their fallback to English, the length
// check, the code-page helpers and the Tabulon tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/messages/msg_tables.h"
#include "firmware/screen/messages/tabulon_msg.h"
#include "host/core/host_settings.h"

namespace {
std::string get(int32_t n, uint16_t* cp = nullptr, int32_t* lang = nullptr) {
  MsgText t;
  std::memset(t.text, 'x', sizeof t.text);  // stale bytes of an earlier text
  char* p = msg_get_from(n, &t, lang);
  if (cp) *cp = t.code_page;
  if (!p) {
    EXPECT_STREQ(t.text, "") << "a number without text leaves an empty one";
    return "<none>";
  }
  EXPECT_EQ(p, t.text);
  return p;
}

TEST(MsgLookup, TablesAndFallback) {
  struct {
    int32_t lang, n;
    const char* text;
    uint16_t cp;
    int32_t from;
  } cases[] = {
      {0, 2, "   Press:[EXIT]  ", 0, 0},
      {0, 3, "   Yes:[F1]      ", 0, 0},
      {0, 4, "   No :[F6]      ", 0, 0},
      {0, 36, "MAIN MEMORY", 0, 0},
      {0, 3145, "Only python app", 0, 0},
      {0, 0, "English", 0, 0},
      {7, 3145, "Only python app", 0, 0},  // Russian ends at 2258
      {7, 0, "Russian", 0, 7},
      {5, 0, "Chinese", 936, 5},
      {5, 36, "\xd6\xf7\xb4\xe6\xb4\xa2\xc6\xf7", 936, 5},  // in code page 936
      {7, 2270, "Examination Mode ", 0, 0},                 // no Russian text: English, code page 0
      {2, 0, "Deutsch", 0, 2},
      {6, 0, "Italiano", 0, 6},
      {0, 3150, "<none>", 0, -1},  // beyond every table
      {0, -1, "<none>", 0, -1},
      {0, 25, "<none>", 0, -1},  // a number without text
      // The simulator's own box lines left the key names for 2401-2926.
      {0, 836, "<none>", 0, -1},
      {0, 2402, "Device ERROR     ", 0, 0},
      {7, 2404, "Saved, but not   ", 0, 0},  // Russian ends at 2258: English
      {0, 1911, "Picture Plot", 0, 0},
      {7, 1911, "Picture Plot", 0, 7},
      {2, 2934, "D-LOG Start", 0, 2},
      {0, 2935, "D-LOG Result", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "lang " << c.lang << " n " << c.n);
    ASSERT_EQ(msg_set_language(c.lang), 1);
    uint16_t cp = 99;
    int32_t from = 99;
    EXPECT_EQ(get(c.n, &cp, &from), c.text);
    EXPECT_EQ(cp, c.cp);
    EXPECT_EQ(from, c.from);
  }
}

TEST(MsgLookup, SetLanguageRefusesOutOfRange) {
  ASSERT_EQ(msg_set_language(3), 1);
  for (int32_t bad : {8, -1, 100}) {
    EXPECT_EQ(msg_set_language(bad), 0);
    EXPECT_EQ(g_msg_language, 3);
  }
  int32_t saved = g_msg_language;
  g_msg_language = -1;
  EXPECT_EQ(get(2), "<none>");  // no language set: nothing
  EXPECT_EQ(msg_current_code_page(), 0);
  g_msg_language = saved;
}

TEST(MsgLookup, StartLanguageFollowsRegion) {
  struct {
    uint32_t region;
    int32_t lang;
  } cases[] = {{0, 0}, {1, 0}, {2, 3}, {3, 5}, {7, 0}};
  uint32_t saved = host_region.load();
  for (const auto& c : cases) {
    msg_set_language(6);
    g_msg_language_file = {{1, 2, 3}, 4};
    host_region.store(c.region);
    msg_init_language();
    EXPECT_EQ(g_msg_language, c.lang) << "region " << c.region;
    EXPECT_EQ(g_msg_language_file.words[0] | g_msg_language_file.words[1] | g_msg_language_file.words[2], 0u);
    EXPECT_EQ(g_msg_language_file.file_index, 0xFFFF);
  }
  host_region.store(saved);
}

// French texts of the main road are the French table's own.
TEST(MsgLookup, FrenchMainRoad) {
  msg_set_language(3);
  for (int32_t n : {2, 10, 36, 37, 57, 74, 77, 80, 110, 514, 515, 814, 2175, 3145, 3146, 3148}) {
    uint16_t cp = 9;
    int32_t from = -1;
    std::string t = get(n, &cp, &from);
    EXPECT_EQ(from, 3) << n;
    EXPECT_LE(t.size(), 84u) << n;
    EXPECT_EQ(cp, 0) << n;
  }
}

// A table of code page 936 whose getter the slot holds: a text of 85 bytes
// is refused with the table's code page; 84 bytes pass.
std::string g_fixture_text;
const char* fixture_getter(int32_t n) { return n == 1 ? g_fixture_text.c_str() : nullptr; }

TEST(MsgLookup, OverLongTextIsAnError) {
  MsgTableHeader fixture = kMsgLanguageHeaders[5];
  fixture.getter = MSG_GETTER_NONE;  // uses the getter slot as it stands
  const MsgTableHeader* saved = g_msg_header;
  int32_t saved_lang = g_msg_language;
  g_msg_header = &fixture;
  g_msg_language = 5;
  struct {
    std::string text;
    const char* want;
  } cases[] = {
      {std::string(85, '\xb0'), kMsgErrorText},
      {std::string(84, '\xb0'), nullptr},
      {std::string(40, '\xb0') + "\xb0" + std::string(44, 'x'), kMsgErrorText},
  };
  for (const auto& c : cases) {
    g_fixture_text = c.text;
    g_msg_getter_slot = fixture_getter;
    uint16_t cp = 0;
    int32_t from = -1;
    std::string t = get(1, &cp, &from);
    EXPECT_EQ(t, c.want ? c.want : c.text) << c.text.size();
    EXPECT_EQ(cp, 936);
    EXPECT_EQ(from, 5);
  }
  g_msg_header = saved;
  g_msg_language = saved_lang;
}

// The measure byte by byte, as the CalcString rules read it.
int length_by_bytes(const char* text, uint16_t code_page, int cap) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
  int n = 0;
  while (n <= cap && p[n]) n += code_page == 0 && str_is_lead_byte(p[n]) ? 2 : 1;
  return n;
}

// Texts of every length around the word and cap boundaries, with one
// byte near 0x7F (below, lead, above, other leads, 0xFF) at each place or
// none: the measure agrees with the byte-by-byte one.
TEST(MsgLookup, LengthAgreesWithByteWalk) {
  const uint8_t kMarks[] = {0x7E, 0x7F, 0x80, 0xE5, 0xE9, 0xF9, 0xFF};
  for (int cap : {0, 1, 7, 8, 9, 15, 16, 84}) {
    for (size_t size = 0; size <= 90; ++size) {
      for (uint16_t code_page : {uint16_t{0}, uint16_t{936}}) {
        std::string text(size, 'a');
        text += std::string(2, '\0');
        EXPECT_EQ(msg_text_length(text.c_str(), code_page, cap), length_by_bytes(text.c_str(), code_page, cap));
        for (size_t at = 0; at < size; ++at)
          for (uint8_t mark : kMarks) {
            std::string marked = text;
            marked[at] = static_cast<char>(mark);
            EXPECT_EQ(msg_text_length(marked.c_str(), code_page, cap), length_by_bytes(marked.c_str(), code_page, cap))
                << "cap " << cap << " size " << size << " at " << at << " mark " << int{mark};
          }
      }
    }
  }
}

// Code page 0 texts are measured by the CalcString rules: the byte after a
// lead byte counts with it.
TEST(MsgLookup, CalcStringLength) {
  EXPECT_EQ(msg_text_length("AB", 0, 84), 2);
  EXPECT_EQ(msg_text_length("\xe5\x41" "C", 0, 84), 3);
  EXPECT_EQ(msg_text_length("\xb0\xa1", 936, 84), 2);
  std::string lead_zero("A\xe5", 2);
  lead_zero += std::string("\0Z\0", 3);
  EXPECT_EQ(msg_text_length(lead_zero.c_str(), 0, 84), 4);  // the 0 after 0xE5 is data
  EXPECT_EQ(msg_text_length(std::string(200, 'x').c_str(), 0, 84), 85);  // stops once past the cap

  EXPECT_EQ(msg_text_length("AB", 0, -1), 0);
  EXPECT_EQ(msg_text_length("AB", 0, 0), 1);

  const char* long_text = "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234";
  char dest[85];
  EXPECT_STREQ(msg_copy_text(&long_text, dest), kMsgErrorText);
  const char* short_text = "Hi";
  EXPECT_STREQ(msg_copy_text(&short_text, dest), "Hi");
}

TEST(MsgLookup, NumbersAndFullWidth) {
  struct {
    uint16_t cp;
    uint32_t value;
    const char* before;
    const char* after;
  } cases[] = {
      {936, 7, "", "\xa3\xb7"},
      {936, 42, "\xb0\xa1", "\xb0\xa1\xa3\xb4\xa3\xb2"},
      {0, 7, "No", "No7"},
      {0, 300, "", "44"},  // value & 255
      {0, 255, "", "255"},
      {932, 0, "", "\xa3\xb0"},
  };
  for (const auto& c : cases) {
    MsgText t{c.cp, {}};
    std::strcpy(t.text, c.before);
    EXPECT_STREQ(msg_text_append_number(c.value, &t), c.after) << c.value;
  }
  MsgText full{936, {}};
  std::memset(full.text, 'x', 83);
  full.text[83] = 0;
  msg_text_append_number(5, &full);  // no room for the pair: the text stays whole
  EXPECT_EQ(std::strlen(full.text), 83u);

  char buf[16] = "A1";
  EXPECT_STREQ(msg_to_fullwidth(buf), "\xa3\xc1\xa3\xb1");
}

TEST(MsgLookup, TextCat) {
  MsgText a{0, "AB\xe5"}, b{0, "CD"};
  a.text[3] = 0x41;  // "AB" then the character 0xE541
  a.text[4] = 0;
  msg_text_cat(&a, &b);
  EXPECT_STREQ(a.text, "AB\xe5" "ACD");
  MsgText c{936, "\xb0\xa1"}, d{0, "12"};
  EXPECT_STREQ(msg_text_cat(&c, &d), "\xb0\xa1" "12");
  MsgText e{0, {}}, f{0, {}};
  std::memset(e.text, 'e', 80);
  std::memset(f.text, 'f', 10);
  msg_text_cat(&e, &f);  // kept inside the MsgText
  EXPECT_EQ(std::strlen(e.text), 84u);
}

TEST(MsgLookup, CodePageOfLanguage) {
  msg_set_language(5);
  EXPECT_EQ(msg_current_code_page(), 936);
  msg_set_language(3);
  EXPECT_EQ(msg_current_code_page(), 0);
  MsgLanguageInfo info{};
  ASSERT_EQ(msg_language_header(7, &info), 1);
  EXPECT_EQ(info.version, 512);
  EXPECT_EQ(info.last, 2258);
  ASSERT_EQ(msg_language_header(5, &info), 1);
  EXPECT_EQ(info.code_page, 936);
  EXPECT_EQ(info.version, 790);
  EXPECT_EQ(info.last, 3149);
  EXPECT_EQ(msg_language_header(8, &info), 0);
  EXPECT_EQ(std::memcmp(kMsgLanguageHeaders[0].model, "KV318\0\0\0", 8), 0);
  EXPECT_EQ(std::memcmp(kMsgLabelSetHeaders[1].model, "Kv318\0\0\0", 8), 0);
}

TEST(MsgLookup, SelectFont) {
  struct {
    uint32_t cp;
    int result, kind;
  } cases[] = {{936, 1, 1}, {932, 1, 2}, {0, 1, 0}, {437, 0, -1}};
  for (const auto& c : cases) {
    font_install_gb_fetchers();
    EXPECT_EQ(msg_select_font(c.cp), c.result) << c.cp;
    int want = c.kind < 0 ? 1 : c.kind;  // refused: slots unchanged
    EXPECT_EQ(font_fetcher24_kind(), want) << c.cp;
    EXPECT_EQ(font_fetcher16_kind(), want) << c.cp;
  }
  font_clear_fetchers();
}

TEST(Tabulon, TableByLanguage) {
  struct {
    int32_t system_lang, index;
    const MsgTableHeader* want;
  } cases[] = {
      {0, 0, &kTabulonHeaders[0]}, {0, 6, &kTabulonHeaders[6]},
      {0, 8, &kTabulonHeaders[TABULON_JAPANESE]}, {0, 7, &kTabulonHeaders[TABULON_ENGLISH]},
      {7, 7, &kTabulonHeaders[TABULON_RUSSIAN]}, {7, -1, &kTabulonHeaders[TABULON_RUSSIAN]},
      {7, 3, &kTabulonHeaders[3]}, {3, 9, &kTabulonHeaders[TABULON_ENGLISH]},
  };
  for (const auto& c : cases) {
    msg_set_language(c.system_lang);
    EXPECT_EQ(tabulon_msg_table(c.index), c.want) << c.system_lang << " " << c.index;
  }
  EXPECT_EQ(kTabulonHeaders[TABULON_JAPANESE].version, 258);
  EXPECT_EQ(kTabulonHeaders[TABULON_JAPANESE].code_page, 932);
  EXPECT_EQ(kTabulonHeaders[0].version, 259);
}

TEST(Tabulon, NameAndFallback) {
  MsgText t;
  msg_set_language(0);
  EXPECT_STREQ(tabulon_msg_get(649, &t), "Tabulon");
  EXPECT_EQ(t.code_page, 0);
  msg_set_language(5);
  tabulon_msg_get(649, &t);
  EXPECT_EQ(t.code_page, 936);
  EXPECT_STRNE(t.text, "Tabulon");
  msg_set_language(7);
  EXPECT_STREQ(tabulon_msg_get(649, &t), "Tabulon");
  EXPECT_STREQ(tabulon_msg_get(10, &t), "");   // no text anywhere: the empty text
  EXPECT_STREQ(tabulon_msg_get(650, &t), "");  // out of range
  EXPECT_EQ(t.code_page, 0);
}
}  // namespace
