// Editing steps: typing, new lines with indentation, deletes and joins,
// selections and the clipboard, templates, catalog insertion and search.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>

#include "firmware/expr/clipboard/clip_load.h"
#include "firmware/screen/charset_map.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"
#include "tests/pyeditor/pyedit_fixture.h"

using Lines = std::vector<std::string>;

class Editing : public EditorTest {
 protected:
  int type(const std::string& text, const std::string& suffix = "") {
    return pyedit_insert_text(st_, text.c_str(), static_cast<int>(text.size()), suffix.c_str(),
                              static_cast<int>(suffix.size()));
  }
};

TEST_F(Editing, TypingLeavesTheSuffixBehindTheCursor) {
  ASSERT_TRUE(fill("x = "));
  at(1, 5);
  EXPECT_EQ(type("sin(", ")"), 1);
  EXPECT_EQ(lines(), Lines{"x = sin()"});
  EXPECT_EQ(st_.cursor.column, 9);
  // In the middle of a line the rest moves right; overwrite replaces and grows.
  at(1, 1);
  type("y");
  EXPECT_EQ(lines(), Lines{"yx = sin()"});
  g_setup_record[SETUP_INSERT] = 1;
  at(1, 9);
  type("cos()+1");
  EXPECT_EQ(lines(), Lines{"yx = sincos()+1"});
  EXPECT_EQ(st_.cursor.column, 16);
}

TEST_F(Editing, AFullLineTakesOnlyWhatFits) {
  ASSERT_TRUE(fill(std::string(253, 'a')));
  at(1, 254);
  EXPECT_EQ(type("xyz"), 1);
  EXPECT_EQ(lines()[0].size(), 255u);
  EXPECT_EQ(type("q"), 0);
  g_setup_record[SETUP_INSERT] = 1;
  at(1, 256);
  EXPECT_EQ(type("q"), 0);
  at(1, 255);
  EXPECT_EQ(type("qr"), 1);
  EXPECT_EQ(lines()[0].size(), 255u);
  EXPECT_EQ(lines()[0].back(), 'q');
}

TEST_F(Editing, NewLineIndentsAndCarriesTheRest) {
  ASSERT_TRUE(fill("    if x:\nend"));
  at(1, 10);
  ASSERT_EQ(pyedit_new_line(st_, 1), 1);
  EXPECT_EQ(lines(), (Lines{"    if x:", "      ", "end"}));
  EXPECT_EQ(st_.cursor.line, 2);
  EXPECT_EQ(st_.cursor.column, 7);
  ASSERT_TRUE(fill("  ab cd"));
  at(1, 5);
  ASSERT_EQ(pyedit_new_line(st_, 1), 1);
  EXPECT_EQ(lines(), (Lines{"  ab", "   cd"}));
  EXPECT_EQ(st_.line_count, 2);
  // Without indentation (paste, key code 13) the rest starts the line.
  at(1, 3);
  ASSERT_EQ(pyedit_new_line(st_, 0), 1);
  EXPECT_EQ(lines(), (Lines{"  ", "ab", "   cd"}));
}

TEST_F(Editing, TheLineLimitsRefuseNewLines) {
  std::string text;
  for (int i = 0; i < 299; ++i) text += "p\n";
  ASSERT_TRUE(fill(text + "p"));
  at(300, 2);
  EXPECT_EQ(pyedit_new_line(st_, 1), 0);
  EXPECT_EQ(st_.line_count, 300);
  // Indentation that would push the rest past 255 characters.
  ASSERT_TRUE(fill(" :" + std::string(253, 'b')));
  at(1, 3);
  EXPECT_EQ(pyedit_new_line(st_, 1), 0);
  EXPECT_EQ(pyedit_new_line(st_, 0), 1);
}

TEST_F(Editing, DeleteAtColumnOneJoinsOnlyUpTo255) {
  const struct {
    int first, second;
    bool joins;
  } kCases[] = {{100, 155, true}, {100, 156, false}, {0, 255, true}};
  for (const auto& c : kCases) {
    ASSERT_TRUE(fill(std::string(c.first, 'a') + "\n" + std::string(c.second, 'b') + "\nz"));
    at(2, 1);
    pyedit_delete_back(st_);
    EXPECT_EQ(st_.cursor.line, 1);
    EXPECT_EQ(st_.cursor.column, c.first + 1);
    if (c.joins) {
      EXPECT_EQ(lines(), (Lines{std::string(c.first, 'a') + std::string(c.second, 'b'), "z"}));
    } else {
      EXPECT_EQ(st_.line_count, 3);
    }
  }
  // Joining the last line keeps the end of text.
  ASSERT_TRUE(fill("ab\ncd"));
  at(2, 1);
  pyedit_delete_back(st_);
  EXPECT_EQ(lines(), Lines{"abcd"});
  EXPECT_EQ(pyedit_line_count(g_pyedit.block), 1);
  // Mid-line the character before the cursor goes; at the very start the one under it.
  at(1, 3);
  pyedit_delete_back(st_);
  EXPECT_EQ(lines(), Lines{"acd"});
  at(1, 1);
  pyedit_delete_back(st_);
  EXPECT_EQ(lines(), Lines{"cd"});
}

TEST_F(Editing, CursorKeysStayInsideTheText) {
  ASSERT_TRUE(fill("abcdef\nxy\n" + std::string(40, 'q')));
  at(1, 7);
  EXPECT_EQ(pyedit_cursor_key(st_, KEY_DOWN), 1);
  EXPECT_EQ(st_.cursor.column, 3);
  EXPECT_EQ(pyedit_cursor_key(st_, KEY_RIGHT), 1);
  EXPECT_EQ(st_.cursor.line, 3);
  EXPECT_EQ(st_.cursor.column, 1);
  EXPECT_EQ(pyedit_cursor_key(st_, KEY_DOWN), 0);
  at(3, 41);
  EXPECT_EQ(st_.view.first_column, 21);
  EXPECT_EQ(pyedit_cursor_key(st_, KEY_CLIP_UP), 1);
  EXPECT_EQ(st_.cursor.column, 3);
  EXPECT_EQ(st_.view.first_column, 3);
  at(1, 1);
  EXPECT_EQ(pyedit_cursor_key(st_, KEY_LEFT), 0);
}

TEST_F(Editing, CopyAndPasteOverTwoLines) {
  ASSERT_TRUE(fill("  abc\n  def"));
  // Selection from line 2 column 4 back to line 1 column 4.
  st_.cursor.anchor_line = 2, st_.cursor.anchor_column = 4;
  st_.cursor.end_line = 1, st_.cursor.end_column = 4;
  ASSERT_EQ(pyedit_copy_selection_core(st_.cursor), 0);
  ASSERT_NE(var_clip_load_converted(), nullptr);
  EXPECT_STREQ(var_clip_load_converted(), "bc\r  d");
  // Pasting splits the line without indentation.
  ASSERT_TRUE(fill("  xy"));
  at(1, 4);
  EXPECT_EQ(pyedit_paste(st_), 1);
  EXPECT_EQ(lines(), (Lines{"  xbc", "  dy"}));
  EXPECT_EQ(st_.cursor.line, 2);
  EXPECT_EQ(st_.cursor.column, 4);
}

TEST_F(Editing, ACopyWithoutRoomGivesError4) {
  // Main memory filled up to its last bytes.
  uint32_t total = 0, used = 0, free_bytes = 0;
  var_memory_usage(&total, &used, &free_bytes);
  ASSERT_EQ(mm_create_folder("@FILL", nullptr), 0);
  std::vector<uint8_t> filler(free_bytes > 64 ? free_bytes - 64 : 0, 0);
  var_create_in_folder("@FILL", "big", static_cast<uint32_t>(filler.size()), filler.data());
  ASSERT_TRUE(fill(std::string(200, 'c')));
  st_.cursor.anchor_line = st_.cursor.end_line = 1;
  st_.cursor.anchor_column = 1, st_.cursor.end_column = 201;
  EXPECT_EQ(pyedit_copy_selection_core(st_.cursor), ERR_MEMORY);
}

TEST_F(Editing, PastedBytesNeverBecomeMarks) {
  ASSERT_EQ(var_clip_store("a\xc3\xa9\x01z", 6, kClipLinear), 0);
  ASSERT_TRUE(fill(""));
  EXPECT_EQ(pyedit_paste(st_), 1);
  // The clipboard holds calculator text: 0xC3 and 0xA9 are its characters.
  EXPECT_EQ(pyedit_line(1).cells[1], 0xC3);
  EXPECT_EQ(pyedit_line(1).cells[2], 0xA9);
  EXPECT_EQ(pyedit_line(1).cells[3], ' ');
  EXPECT_EQ(pyedit_saved_size(g_pyedit.block),
            3 + std::strlen(charset_code_to_utf8(0xC3)) + std::strlen(charset_code_to_utf8(0xA9)));
}

TEST_F(Editing, PasteGoesOnPastXminsZero) {
  ASSERT_EQ(var_clip_store("a\x7F\x00+1", 5, kClipLinear), 0);
  ASSERT_TRUE(fill(""));
  EXPECT_EQ(pyedit_paste(st_), 1);
  EXPECT_EQ(pyedit_line(1).cells[0], 'a');
  EXPECT_EQ(pyedit_line(1).cells[2], '+');
  EXPECT_EQ(pyedit_line(1).cells[3], '1');
  EXPECT_EQ(pyedit_line_length(1), 4);
}

// A block longer than the paste buffer's 255 bytes comes back whole.
TEST_F(Editing, CutLinesPastedBackWhole) {
  std::string text;
  Lines original;
  for (int n = 1; n <= 20; ++n) {
    char line[40];
    std::snprintf(line, sizeof line, "price_%03d = %d.99  # line %d", n, 1000 + n, n);
    original.push_back(line);
    text += line + std::string(n < 20 ? "\n" : "");
  }
  ASSERT_TRUE(fill(text));
  // CUT lines 1-10 (to column 1 of line 11), then PASTE them back there.
  st_.cursor.anchor_line = 1, st_.cursor.anchor_column = 1;
  st_.cursor.end_line = 11, st_.cursor.end_column = 1;
  ASSERT_EQ(pyedit_copy_selection_core(st_.cursor), 0);
  pyedit_delete_selection(st_);
  ASSERT_EQ(st_.line_count, 10);
  EXPECT_EQ(pyedit_paste(st_), 1);
  EXPECT_EQ(lines(), original);
  EXPECT_EQ(st_.cursor.line, 11);
}

// The paste by its rule, one cell a character: the clipboard's lines go in
// at (line, column), the line split there and its rest behind them; false
// and the lines as they were when a line would pass 255 cells or the text
// 300 lines.
bool model_paste(Lines& model, int line, int column, const std::string& clip) {
  Lines pieces{""};
  for (char ch : clip) {
    if (ch == '\r')
      pieces.emplace_back();
    else
      pieces.back() += ch;
  }
  const std::string& cut = model[line - 1];
  pieces.front() = cut.substr(0, column - 1) + pieces.front();
  pieces.back() += cut.substr(column - 1);
  if (model.size() + pieces.size() - 1 > 300) return false;
  for (const std::string& p : pieces)
    if (p.size() > 255) return false;
  model.erase(model.begin() + line - 1);
  model.insert(model.begin() + line - 1, pieces.begin(), pieces.end());
  return true;
}

// Whole clipboards pasted into an empty script: the block goes in whole
// wherever its lines fit, or the script stays as it was.
TEST_F(Editing, PasteGoesInWholeOrNotAtAll) {
  auto repeat = [](const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
  };
  Lines thirty_thousand(120, std::string(249, 'd'));
  thirty_thousand.push_back("");
  Lines lines_300(299, "e");
  lines_300.push_back("");
  struct Case {
    const char* name;
    std::string clip;
    int whole;  // pyedit_paste's answer
    Lines expected;
  };
  const Case cases[] = {
      {"256 bytes", std::string(255, 'a') + "\r", 1, {std::string(255, 'a'), ""}},
      {"257 bytes",
       std::string(200, 'a') + "\r" + std::string(56, 'b'),
       1,
       {std::string(200, 'a'), std::string(56, 'b')}},
      {"402 bytes",
       std::string(200, 'a') + "\r" + std::string(200, 'b') + "\r",
       1,
       {std::string(200, 'a'), std::string(200, 'b'), ""}},
      {"1,000 bytes on a line", std::string(1000, 'c'), 0, {""}},
      {"a long line behind short ones", "a\rb\r" + std::string(256, 'c'), 0, {""}},
      {"30,000 bytes", repeat(std::string(249, 'd') + "\r", 120), 1, thirty_thousand},
      {"to line 300", repeat("e\r", 299), 1, lines_300},
      {"past line 300", repeat("e\r", 300), 0, {""}},
      // Half a character: it is left behind, as in a short text.
      {"a lead byte at the end",
       std::string(300, 'f').replace(254, 1, "\r") + "\xE5",
       1,
       {std::string(254, 'f'), std::string(45, 'f')}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(var_clip_store(c.clip.data(), static_cast<uint32_t>(c.clip.size()), kClipLinear), 0) << c.name;
    ASSERT_TRUE(fill(""));
    at(1, 1);
    g_pyedit.modified = 0;
    EXPECT_EQ(pyedit_paste(st_), c.whole) << c.name;
    EXPECT_EQ(lines(), c.expected) << c.name;
    EXPECT_EQ(g_pyedit.modified, c.whole) << c.name;
  }
}

// Pastes before, inside and after long lines, two-byte characters at the
// 255th cell and overwrite mode: the lines as the paste leaves them, or the
// text unchanged and the cursor where it was.
TEST_F(Editing, PasteSplitsTheCursorsLineFirst) {
  std::string prices = "prices = [", years = "years = [";
  for (int i = 0; i <= 16; ++i) prices += std::to_string(999000 + i) + ".99" + (i < 16 ? ", " : "]");
  for (int y = 1987; y <= 2023; ++y) years += std::to_string(y) + (y < 2023 ? ", " : "]");
  ASSERT_EQ(prices.size(), 196u);
  ASSERT_EQ(years.size(), 230u);
  const std::string two = "\xE6\x92";  // one calculator character, one cell
  struct Case {
    const char* name;
    Lines text;
    std::string clip;
    int line, column;
    bool overwrite;
    Lines expected;  // empty: refused
    int cursor_line, cursor_column;
  };
  const Case cases[] = {
      {"a cut line back before its neighbour", {years}, prices + "\r", 1, 1, false, {prices, years}, 2, 1},
      {"a copy at the start of a line", {prices, years}, prices + "\r", 2, 1, false, {prices, prices, years}, 3, 1},
      {"a line at the end of a long one", {years}, "\r" + prices, 1, 231, false, {years, prices}, 2, 197},
      {"two lines inside a long one",
       {years},
       "a\rb",
       1,
       101,
       false,
       {years.substr(0, 100) + "a", "b" + years.substr(100)},
       2,
       2},
      {"a long line at column 101", {prices, years}, prices + "\r", 2, 101, false, {}, 2, 101},
      {"a long rest behind the last piece", {years}, "\r" + std::string(30, 'z'), 1, 1, false, {}, 1, 1},
      {"filling a line to 255",
       {std::string(200, 'a')},
       std::string(55, 'x'),
       1,
       201,
       false,
       {std::string(200, 'a') + std::string(55, 'x')},
       1,
       256},
      {"one past 255", {std::string(200, 'a')}, std::string(56, 'x'), 1, 1, false, {}, 1, 1},
      {"a two-byte character as the 255th cell",
       {std::string(254, 'a')},
       two,
       1,
       255,
       false,
       {std::string(254, 'a') + "?"},
       1,
       256},
      {"two of them", {std::string(254, 'a')}, two + two, 1, 1, false, {}, 1, 1},
      {"overwrite: the rest gives up as many", {"abcdef"}, "XY\rZ", 1, 2, true, {"aXY", "Zef"}, 2, 2},
      {"overwrite: a full line takes its own length",
       {std::string(255, 'a')},
       std::string(10, 'x'),
       1,
       1,
       true,
       {std::string(10, 'x') + std::string(245, 'a')},
       1,
       11},
  };
  for (const Case& c : cases) {
    std::string text;
    for (const std::string& l : c.text) text += l + (&l != &c.text.back() ? "\n" : "");
    ASSERT_TRUE(fill(text)) << c.name;
    ASSERT_EQ(var_clip_store(c.clip.data(), static_cast<uint32_t>(c.clip.size()), kClipLinear), 0) << c.name;
    g_setup_record[SETUP_INSERT] = c.overwrite ? 1 : 2;
    at(c.line, c.column);
    EXPECT_EQ(pyedit_paste(st_), c.expected.empty() ? 0 : 1) << c.name;
    EXPECT_EQ(lines(), c.expected.empty() ? c.text : c.expected) << c.name;
    EXPECT_EQ(st_.cursor.line, c.cursor_line) << c.name;
    EXPECT_EQ(st_.cursor.column, c.cursor_column) << c.name;
    EXPECT_EQ(pyedit_line_count(g_pyedit.block), st_.line_count) << c.name;
  }
}

// Seeded CUT, COPY and PASTE over scripts of 1-300 lines against a model
// of the text: lines of at most 255 cells, at most 300 lines, a paste that
// goes in whole or leaves the text as it was.
TEST_F(Editing, SeededClipWalksAgreeWithTheModel) {
  std::mt19937 rng(2026);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int walk = 0; walk < 12; ++walk) {
    Lines model(static_cast<size_t>(pick(1, 300)));
    std::string text;
    for (size_t n = 0; n < model.size(); ++n) {
      model[n].assign(static_cast<size_t>(pick(0, 40) < 4 ? pick(240, 255) : pick(0, 30)), 'a');
      for (char& ch : model[n]) ch = static_cast<char>('a' + pick(0, 25));
      text += model[n] + (n + 1 < model.size() ? "\n" : "");
    }
    ASSERT_TRUE(fill(text));
    std::string clip;
    for (int step = 0; step < 40; ++step) {
      const int line = pick(1, static_cast<int>(model.size()));
      const int column = pick(1, static_cast<int>(model[line - 1].size()) + 1);
      if (pick(0, 2) == 0 && !clip.empty()) {
        at(line, column);
        const int want = model_paste(model, line, column, clip) ? 1 : 0;
        EXPECT_EQ(pyedit_paste(st_), want) << walk << " " << step;
      } else {
        // A selection of up to about 1,000 bytes from (line, column).
        int end_line = std::min(static_cast<int>(model.size()), line + pick(0, 6));
        int end_column = pick(1, static_cast<int>(model[end_line - 1].size()) + 1);
        if (end_line == line && end_column <= column) continue;
        const bool cut = pick(0, 1) == 1;
        const std::string head = model[line - 1].substr(0, column - 1);
        const std::string tail = model[end_line - 1].substr(end_column - 1);
        if (cut && head.size() + tail.size() > 255) continue;
        clip.clear();
        for (int l = line; l <= end_line; ++l) {
          const std::string& m = model[l - 1];
          const int from = l == line ? column - 1 : 0;
          const int to = l == end_line ? end_column - 1 : static_cast<int>(m.size());
          clip += m.substr(from, to - from) + (l < end_line ? "\r" : "");
        }
        st_.cursor.anchor_line = line, st_.cursor.anchor_column = column;
        st_.cursor.end_line = end_line, st_.cursor.end_column = end_column;
        if (pick(0, 1)) {  // selected upwards
          std::swap(st_.cursor.anchor_line, st_.cursor.end_line);
          std::swap(st_.cursor.anchor_column, st_.cursor.end_column);
        }
        ASSERT_EQ(pyedit_copy_selection_core(st_.cursor), 0);
        if (cut) {
          pyedit_delete_selection(st_);
          model.erase(model.begin() + line, model.begin() + end_line);
          model[line - 1] = head + tail;
        }
      }
      ASSERT_EQ(lines(), model) << walk << " " << step;
    }
  }
}

// Seeded scripts of 2-299 lines of 0-250 characters (prices near 1E6,
// measures near 1E-6, years, comments): lines CUT and pasted back give the
// script back; lines copied and pasted below, or a line pasted at a column
// of another, agree with the model.
TEST_F(Editing, SeededLineBlocksMoveWhole) {
  std::mt19937 rng(237);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const char* const kKinds[] = {"999016.99, ", "1.234E-6, ", "1987, ", "# a comment on the line above "};
  auto select = [&](int line, int column, int end_line, int end_column) {
    st_.cursor.anchor_line = line, st_.cursor.anchor_column = column;
    st_.cursor.end_line = end_line, st_.cursor.end_column = end_column;
    return pyedit_copy_selection_core(st_.cursor);
  };
  for (int script = 0; script < 30; ++script) {
    Lines model(static_cast<size_t>(pick(2, 299)));
    std::string text;
    for (size_t n = 0; n < model.size(); ++n) {
      const std::string kind = kKinds[pick(0, 3)];
      const size_t length = static_cast<size_t>(pick(0, 3) ? pick(150, 250) : pick(0, 250));
      while (model[n].size() < length) model[n] += kind;
      model[n].resize(length);
      text += model[n] + (n + 1 < model.size() ? "\n" : "");
    }
    ASSERT_TRUE(fill(text));
    const Lines original = model;
    const int count = static_cast<int>(model.size());
    const int first = pick(1, count - 1), last = std::min(count - 1, first + pick(0, 15));
    std::string block;
    for (int l = first; l <= last; ++l) block += model[l - 1] + "\r";
    // CUT lines first..last and PASTE them back.
    ASSERT_EQ(select(first, 1, last + 1, 1), 0);
    pyedit_delete_selection(st_);
    EXPECT_EQ(pyedit_paste(st_), 1) << script;
    ASSERT_EQ(lines(), original) << script;
    // COPY them and PASTE at the start of a line below.
    ASSERT_EQ(select(first, 1, last + 1, 1), 0);
    const int below = pick(last + 1, count);
    at(below, 1);
    EXPECT_EQ(pyedit_paste(st_), model_paste(model, below, 1, block) ? 1 : 0) << script;
    ASSERT_EQ(lines(), model) << script;
    // COPY one line and PASTE it at a column of another.
    const int from = pick(1, static_cast<int>(model.size()) - 1);
    ASSERT_EQ(select(from, 1, from + 1, 1), 0);
    const std::string one = model[from - 1] + "\r";
    const int to = pick(1, static_cast<int>(model.size()));
    const int column = pick(1, static_cast<int>(model[to - 1].size()) + 1);
    at(to, column);
    EXPECT_EQ(pyedit_paste(st_), model_paste(model, to, column, one) ? 1 : 0) << script;
    ASSERT_EQ(lines(), model) << script;
  }
}

TEST_F(Editing, DeleteSelectionJoinsTheEnds) {
  ASSERT_TRUE(fill("one\ntwo\nthree\nfour"));
  st_.cursor.anchor_line = 1, st_.cursor.anchor_column = 2;
  st_.cursor.end_line = 3, st_.cursor.end_column = 3;
  pyedit_delete_selection(st_);
  EXPECT_EQ(lines(), (Lines{"oree", "four"}));
  EXPECT_EQ(st_.cursor.line, 1);
  EXPECT_EQ(st_.cursor.column, 2);
}

// From a full line: its rest goes first, so the end line's rest joins it.
TEST_F(Editing, DeleteSelectionFromAFullLineJoinsWhatFits) {
  ASSERT_TRUE(fill(std::string(255, 'a') + "\nmid\n" + std::string(255, 'b')));
  st_.cursor.anchor_line = 1, st_.cursor.anchor_column = 92;
  st_.cursor.end_line = 3, st_.cursor.end_column = 111;
  pyedit_delete_selection(st_);
  EXPECT_EQ(lines(), Lines{std::string(91, 'a') + std::string(145, 'b')});
  EXPECT_EQ(st_.cursor.line, 1);
  EXPECT_EQ(st_.cursor.column, 92);
}

TEST_F(Editing, IfElseTemplateOnAnEmptyLine) {
  ASSERT_TRUE(fill(""));
  g_setup_record[SETUP_INSERT] = 2;
  ASSERT_EQ(pyedit_insert_template(st_, kPyeditTemplateTable[1]), 1);
  EXPECT_EQ(lines(), (Lines{"if :", "  ", "else:", "  ", ""}));
  EXPECT_EQ(st_.cursor.line, 1);
  EXPECT_EQ(st_.cursor.column, 4);
  EXPECT_EQ(g_setup_record[SETUP_INSERT], 2);
}

TEST_F(Editing, EveryTemplateOnAnEmptyLine) {
  const struct {
    Lines lines;
    int column;
  } kExpected[kPyeditTemplates] = {
      {{"if :", "  ", ""}, 4},
      {{"if :", "  ", "else:", "  ", ""}, 4},
      {{"if :", "  ", "elif:", "  ", "else:", "  ", ""}, 4},
      {{"for i in :", "  ", ""}, 10},
      {{"for i in range():", "  ", ""}, 16},
      {{"while :", "  ", ""}, 7},
  };
  for (int i = 0; i < kPyeditTemplates; ++i) {
    ASSERT_TRUE(fill(""));
    at(1, 1);
    ASSERT_EQ(pyedit_insert_template(st_, kPyeditTemplateTable[i]), 1) << i;
    EXPECT_EQ(lines(), kExpected[i].lines) << i;
    EXPECT_EQ(st_.cursor.line, 1) << i;
    EXPECT_EQ(st_.cursor.column, kExpected[i].column) << i;
  }
}

TEST_F(Editing, TemplateCarriesTheRestAndCatalogTextsBecomeTemplates) {
  ASSERT_TRUE(fill("  abc"));
  at(1, 3);
  ASSERT_EQ(pyedit_insert_template(st_, kPyeditTemplateTable[4]), 1);
  EXPECT_EQ(lines(), (Lines{"  for i in range():", "    ", "  abc"}));
  EXPECT_EQ(st_.cursor.column, 18);
  ASSERT_TRUE(fill("x"));
  at(1, 2);
  ASSERT_EQ(pyedit_insert_catalog(st_, "def ", ":\r"), 1);
  EXPECT_EQ(lines(), (Lines{"xdef :", "  ", ""}));
  ASSERT_EQ(pyedit_insert_catalog(st_, "abs(", ")"), 1);
  EXPECT_EQ(lines()[0], "xdef abs():");
  // No room for the lines a template needs.
  std::string text;
  for (int i = 0; i < 297; ++i) text += "p\n";
  ASSERT_TRUE(fill(text + "p"));
  at(298, 2);
  EXPECT_EQ(pyedit_insert_template(st_, kPyeditTemplateTable[0]), 0);
  EXPECT_EQ(st_.line_count, 298);
}

TEST_F(Editing, SearchFindsTheNextHit) {
  std::string text;
  for (int i = 0; i < 20; ++i) text += (i == 4 || i == 15 ? "x = Foo + foo" : "pass") + std::string("\n");
  ASSERT_TRUE(fill(text + "end"));
  EXPECT_EQ(pyedit_search(st_, "foo", 0), 1);
  EXPECT_EQ(st_.cursor.line, 5);
  EXPECT_EQ(st_.cursor.column, 11);
  EXPECT_EQ(st_.view.top_line, 5);
  ++st_.cursor.column;
  EXPECT_EQ(pyedit_search(st_, "foo", 1), 1);
  EXPECT_EQ(st_.cursor.line, 16);
  EXPECT_EQ(st_.view.top_line, 15);  // 21 lines: the view shows the last 7
  ++st_.cursor.column;
  EXPECT_EQ(pyedit_search(st_, "foo", 1), 0);
  EXPECT_EQ(st_.cursor.line, 16);
  EXPECT_EQ(pyedit_search(st_, "FOO", 0), 0);
}

TEST_F(Editing, TextChangedMarksColoursAndMeasures) {
  ASSERT_TRUE(fill("ab"));
  g_pyedit.modified = 0;
  at(1, 3);
  type("(1)");
  pyedit_text_changed(st_);
  EXPECT_EQ(g_pyedit.modified, 1);
  EXPECT_EQ(st_.widest, 5);
  EXPECT_EQ(pyedit_line(1).attrs[3], PYEDIT_ATTR_NUMBER);
}
