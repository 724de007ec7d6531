// The medium-font helpers while a 16-row code-page font is in: their texts
// are code-page texts, read as the code-page printer reads them. A last GB
// byte that would lead a calculator character (0xF7, 0xF9) ends nothing
// early and reads nothing past the terminator; each text is one record of
// the code-page font in the trace, and is drawn as the medium printer draws
// it.
#include <functional>

#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "tests/text/text_fixture.h"

namespace {
// The text in a heap block of exactly its bytes and the terminator, so that
// a read past the terminator is a read past the block.
std::vector<char> exact(const std::string& bytes) {
  std::vector<char> v(bytes.begin(), bytes.end());
  v.push_back(0);
  v.shrink_to_fit();
  return v;
}

TEST_F(TextTest, MediumHelpersReadCodePageTextsAsCodePageTexts) {
  const struct {
    const char* what;
    std::function<void(const char*)> print;
  } kHelpers[] = {
      {"colours", [](const char* t) { font_print_medium_colours(-1, 0, 0, t, 0, 0, 7, nullptr); }},
      {"colours, white offset", [](const char* t) { font_print_medium_colours(-1, 0, 0, t, 0x8000, 0, 7, nullptr); }},
      {"at", [](const char* t) { font_print_medium_at(0, 0, 0, t, 0, 7, 0, 0, 0, nullptr); }},
      {"at, white offset", [](const char* t) { font_print_medium_at(0, 0, 0, t, 0, 7, 0, 0, 0x8000, nullptr); }},
      {"boxed label", [](const char* t) { font_print_boxed_label(0, 0, t, 0, 0, 7, 4); }},
      {"cell", [](const char* t) { font_print_medium_cell(1, 1, t, 0, 0, 7); }},
  };
  const struct {
    std::string bytes;
    const char* trace;  // the record's font and text ('?' for each non-ASCII unit)
  } kTexts[] = {
      {"\xb0\xf9", "cp16 ?"},             // one GB character ending in 0xF9
      {"\xc6\xf7", "cp16 ?"},             // and in 0xF7
      {"A\xb0\xa1\xc6\xf9", "cp16 A??"},  // ASCII, then two GB characters
      {"\\\xe5\\\x41"
       "B",
       "cp16 ?B"},  // an escaped calculator character
  };
  font_install_gb_fetchers();
  for (const auto& h : kHelpers) {
    for (const auto& t : kTexts) {
      SCOPED_TRACE(std::string(h.what) + " " + t.trace);
      const std::vector<char> text = exact(t.bytes);
      // As the medium printer itself draws the text.
      fill(kWhite);
      int x = 0;
      font_print_medium(&x, 0, text.data(), 0, -1, 0, kWhite, 1, nullptr);
      const int drawn = ink(0, 0, 383, 23);
      fill(kWhite);
      sink.lines.clear();
      h.print(text.data());
      ASSERT_EQ(sink.lines.size(), 1u);
      EXPECT_EQ(sink.lines[0].substr(sink.lines[0].find(' ') + 1), t.trace);
      if (std::string(h.what).find("white") == std::string::npos) {
        EXPECT_EQ(ink(0, 0, 383, 23), drawn);
      }
    }
  }
}

}  // namespace
