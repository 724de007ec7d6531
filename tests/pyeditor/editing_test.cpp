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

// Whole clipboards pasted into an empty script: only the editor's own
// limits (255 cells a line, 300 lines) stop them, at the first refusal.
TEST_F(Editing, PasteStopsOnlyAtTheEditorsLimits) {
  auto repeat = [](const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
  };
  Lines thirty_thousand(120, std::string(249, 'd'));
  thirty_thousand.push_back("");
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
      {"1,000 bytes on a line", std::string(1000, 'c'), 0, {std::string(255, 'c')}},
      {"30,000 bytes", repeat(std::string(249, 'd') + "\r", 120), 1, thirty_thousand},
      {"to line 300", repeat("e\r", 400), 0, Lines(300, "e")},
      // Its terminator stands as its partner, as in a short text.
      {"a lead byte at the end",
       std::string(300, 'f').replace(254, 1, "\r") + "\xE5",
       1,
       {std::string(254, 'f'), std::string(45, 'f') + "?"}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(var_clip_store(c.clip.data(), static_cast<uint32_t>(c.clip.size()), kClipLinear), 0) << c.name;
    ASSERT_TRUE(fill(""));
    at(1, 1);
    EXPECT_EQ(pyedit_paste(st_), c.whole) << c.name;
    EXPECT_EQ(lines(), c.expected) << c.name;
  }
}

// Seeded CUT, COPY and PASTE over scripts of 1-300 lines against a model
// of the text: lines of at most 255 cells, at most 300 lines, a paste
// stopping at its first refused step.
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
        int want = 1;
        int l = line - 1, c = column - 1;
        for (char ch : clip) {
          if (ch == '\r') {
            if (model.size() >= 300) {
              want = 0;
              break;
            }
            model.insert(model.begin() + l + 1, model[l].substr(c));
            model[l].resize(c), ++l, c = 0;
          } else {
            if (model[l].size() >= 255) {
              want = 0;
              break;
            }
            model[l].insert(c++, 1, ch);
          }
        }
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
