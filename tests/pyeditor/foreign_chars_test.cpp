// Characters a PC-written script holds and the calculator has no code for:
// each is one cell through every editing step, and the text saves as valid
// UTF-8 with the character's own bytes.
#include <functional>
#include <random>

#include "firmware/expr/clipboard/clip_load.h"
#include "firmware/screen/charset_map.h"
#include "firmware/storage/appfolders/appfolders.h"
#include "registry/key_codes.h"
#include "tests/pyeditor/pyedit_fixture.h"

namespace {
// U+0101, U+2026, U+2014, U+4E2D, U+1F600.
const char* const kChars[] = {"\xc4\x81", "\xe2\x80\xa6", "\xe2\x80\x94", "\xe4\xb8\xad", "\xf0\x9f\x98\x80"};

// "<c>" in a pattern stands for the character.
std::string with(std::string pattern, const std::string& c) {
  for (size_t at; (at = pattern.find("<c>")) != std::string::npos;) pattern.replace(at, 3, c);
  return pattern;
}

bool valid_utf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    char32_t cp = 0;
    const unsigned n = charset_utf8_decode(reinterpret_cast<const uint8_t*>(s.data()) + i, s.size() - i, &cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}
}  // namespace

class ForeignChars : public EditorTest {
 protected:
  int type(const std::string& text) {
    return pyedit_insert_text(st_, text.c_str(), static_cast<int>(text.size()), "", 0);
  }
  void select(int from_col, int to_col) {
    st_.cursor.anchor_line = st_.cursor.end_line = 1;
    st_.cursor.anchor_column = from_col, st_.cursor.end_column = to_col;
  }
  std::string saved() {
    EXPECT_EQ(pyedit_save_core("out.py", g_pyedit.block), 0);
    return get("out.py");
  }
};

TEST_F(ForeignChars, EveryEditKeepsTheCharacterWhole) {
  struct Case {
    const char* what;
    const char* text;
    std::function<void()> edit;
    const char* saved;
  };
  const Case kCases[] = {
      {"type before", "a<c>b", [this] { at(1, 2), type("X"); }, "aX<c>b"},
      {"type after", "a<c>b", [this] { at(1, 3), type("X"); }, "a<c>Xb"},
      {"type over", "a<c>b",
       [this] {
         g_setup_record[SETUP_INSERT] = 1;
         at(1, 2), type("X");
         g_setup_record[SETUP_INSERT] = 2;
       },
       "aXb"},
      {"DEL behind it", "a<c>b", [this] { at(1, 3), pyedit_delete_back(st_); }, "ab"},
      {"DEL before it", "a<c>b", [this] { at(1, 2), pyedit_delete_back(st_); }, "<c>b"},
      {"split behind it", "a<c>b", [this] { at(1, 3), pyedit_new_line(st_, 0); }, "a<c>\r\nb"},
      {"split before it", "a<c>b", [this] { at(1, 2), pyedit_new_line(st_, 0); }, "a\r\n<c>b"},
      {"join", "a<c>\n<c>b", [this] { at(2, 1), pyedit_delete_back(st_); }, "a<c><c>b"},
      {"delete a selection over it", "a<c>b<c>",
       [this] {
         select(2, 4);
         pyedit_delete_selection(st_);
       },
       "a<c>"},
      // The clipboard holds calculator text with a blank for the character;
      // the editor's own paste of it gives the character back.
      {"copy and paste", "a<c>b",
       [this] {
         select(1, 4);
         ASSERT_EQ(pyedit_copy_selection_core(st_.cursor), 0);
         at(1, 4);
         ASSERT_EQ(pyedit_paste(st_), 1);
       },
       "a<c>ba<c>b"},
      {"right twice passes it", "a<c>b",
       [this] {
         at(1, 1);
         pyedit_cursor_key(st_, KEY_RIGHT);
         pyedit_cursor_key(st_, KEY_RIGHT);
         type("X");
       },
       "a<c>Xb"},
  };
  for (const char* c : kChars) {
    for (const auto& k : kCases) {
      SCOPED_TRACE(std::string(k.what) + " " + c);
      pyedit_clear(st_, nullptr);
      ASSERT_TRUE(fill(with(k.text, c)));
      k.edit();
      const std::string out = saved();
      EXPECT_EQ(out, with(k.saved, c));
      EXPECT_TRUE(valid_utf8(out));
    }
  }
}

TEST_F(ForeignChars, OneCellEachAndBadBytesKeptAlone) {
  const struct {
    std::string text;
    int cells;
  } kCases[] = {
      {"a\xe2\x80\xa6\xe4\xb8\xad\xf0\x9f\x98\x80z", 5},
      {"\xe2\x80\xa6\xe2\x80\xa6", 2},
      // Cut, overlong, surrogate, beyond U+10FFFF, lone continuation: a cell a byte.
      {"\xe2\x80", 2},
      {"\xc0\x80", 2},
      {"\xed\xa0\x80", 3},
      {"\xf4\x90\x80\x80", 4},
      {"\x80", 1},
      // A byte-order mark inside the text is a character like the others.
      {"a\xef\xbb\xbf", 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    pyedit_clear(st_, nullptr);
    ASSERT_TRUE(fill(c.text));
    EXPECT_EQ(pyedit_line_length(1), c.cells);
    put("in.py", c.text);
    ASSERT_EQ(pyedit_save_core("out.py", g_pyedit.block), 0);
    EXPECT_EQ(get("out.py"), c.text);
  }
}

// The table holds 31999 distinct characters (every cell value from 0x0200
// to 0x7EFF but the end mark's, which the 2827th would take); one more and
// the script does not open. The same character again takes no new place.
TEST_F(ForeignChars, MoreDistinctCharactersThanTheTableHoldsDoNotFit) {
  auto text_of = [](int distinct, int repeats) {
    std::string s;
    for (int i = 0; i < distinct; ++i) {
      if (i && i % 200 == 0) s += '\n';
      char u[4];
      s.append(u, charset_utf8_encode(0x20000 + i, u));
    }
    s += '\n';
    for (int i = 0; i < repeats; ++i) s += "\xf0\xa0\x80\x80";
    return s;
  };
  const std::string full = text_of(31999, 100);
  ASSERT_TRUE(fill(full));
  ASSERT_EQ(pyedit_save_core("out.py", g_pyedit.block), 0);
  std::string expect;
  for (char ch : full) expect += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  // Compared whole, not printed: 128 KB.
  EXPECT_TRUE(get("out.py") == expect);
  EXPECT_FALSE(fill(text_of(32000, 0)));
}

namespace {
// Moves: a selection CUT or COPY, the cursor placed, PASTE.
struct Move {
  const char* what;
  std::string text;
  int from_line, from_column, to_line, to_column;  // the selection
  bool cut;
  int at_line, at_column;  // where the paste goes after the cut
  std::string saved;
};
}  // namespace

// CUT and COPY keep the cells they took beside the clipboard's calculator
// text: pasting that text gives back characters without a code and bytes
// that are no UTF-8, which the text itself has as blanks.
TEST_F(ForeignChars, CutAndPasteKeepEveryCharacter) {
  const std::string e = "prix = 19.99  # \xe2\x82\xac \xe4\xb8\xad";
  const std::string latin = "# caf\xe9 10\x80";
  const std::string last = "\xc2\xb5\xc2\xbd\xe2\x89\xa5" + std::string(251, 'a') + "\xe9";  // 255 cells
  std::string many;  // 200 characters without a code
  for (int i = 0; i < 200; ++i) {
    char u[4];
    many.append(u, charset_utf8_encode(0x4E00 + i * 7, u));
  }
  const Move kMoves[] = {
      {"a line moved below the next", e + "\r\ntaux = 0.055\r\nprint(prix)", 1, 1, 2, 1, true, 2, 1,
       "taux = 0.055\r\n" + e + "\r\nprint(prix)"},
      {"a Latin-1 line moved", latin + "\r\nx = 1\r\ny", 1, 1, 2, 1, true, 2, 1, "x = 1\r\n" + latin + "\r\ny"},
      {"a copy pasted below", e + "\r\nz", 1, 1, 2, 1, false, 2, 1, e + "\r\n" + e + "\r\nz"},
      {"a kept byte at the 255th cell", last + "\r\nz", 1, 1, 2, 1, true, 1, 1, last + "\r\nz"},
      {"200 characters without a code", many + "\r\nz", 1, 1, 2, 1, true, 1, 2, "z" + many + "\r\n"},
  };
  for (const Move& m : kMoves) {
    SCOPED_TRACE(m.what);
    pyedit_clear(st_, nullptr);
    ASSERT_TRUE(fill(m.text));
    st_.cursor.anchor_line = m.from_line, st_.cursor.anchor_column = m.from_column;
    st_.cursor.end_line = m.to_line, st_.cursor.end_column = m.to_column;
    ASSERT_EQ(pyedit_copy_selection_core(st_.cursor), 0);
    if (m.cut) pyedit_delete_selection(st_);
    at(m.at_line, m.at_column);
    ASSERT_EQ(pyedit_paste(st_), 1);
    EXPECT_EQ(saved(), m.saved);
  }
}

// Another clipboard, or the same text loaded again with the table of
// characters emptied, and overwrite mode.
TEST_F(ForeignChars, KeptCellsOnlyForTheirOwnText) {
  ASSERT_TRUE(fill("a\xe2\x82\xac\nbc"));
  select(1, 3);
  ASSERT_EQ(pyedit_copy_selection_core(st_.cursor), 0);
  // Replaced in between: the new clipboard pastes as it reads.
  ASSERT_EQ(var_clip_store("xy", 3, kClipLinear), 0);
  at(2, 1);
  ASSERT_EQ(pyedit_paste(st_), 1);
  EXPECT_EQ(saved(), "a\xe2\x82\xac\r\nxybc");
  // Copied again, the script read again: the character comes back all the same.
  ASSERT_EQ(pyedit_copy_selection_core(st_.cursor), 0);
  pyedit_clear(st_, nullptr);
  ASSERT_TRUE(fill("\xe4\xb8\xad"));
  at(1, 1);
  ASSERT_EQ(pyedit_paste(st_), 1);
  EXPECT_EQ(saved(), "a\xe2\x82\xac\xe4\xb8\xad");
  // Overwrite: the pasted cells stand over as many.
  g_setup_record[SETUP_INSERT] = 1;
  at(1, 2);
  ASSERT_EQ(pyedit_paste(st_), 1);
  g_setup_record[SETUP_INSERT] = 2;
  EXPECT_EQ(saved(), "aa\xe2\x82\xac");
}

// Seeded CUTs of 3-15 lines pasted back in place, in scripts holding
// characters without a code, no-break spaces and characters with one:
// the saved script byte for byte.
TEST_F(ForeignChars, SeededCutsPastedBackLeaveTheScript) {
  const char* const kPieces[] = {"\xe2\x82\xac", "\xe2\x89\xa4", "\xe4\xb8\xad", "\xf0\x9f\x98\x80", "\xc2\xb5",
                                 "\xc2\xbd",     "\xc2\xa0",     "\xc3\xa9",     "\xcf\x80",         "\xc2\xb2",
                                 "\xce\xb8",     "x = 1.5 ",     "# ",           "print(",           ")",
                                 "    "};
  std::mt19937 rng(238);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int script = 0; script < 40; ++script) {
    SCOPED_TRACE(script);
    const int count = pick(4, 60);
    std::string text;
    for (int l = 0; l < count; ++l) {
      const int pieces = pick(0, 30);
      for (int p = 0; p < pieces; ++p) text += kPieces[pick(0, 15)];
      if (l + 1 < count) text += "\r\n";
    }
    pyedit_clear(st_, nullptr);
    ASSERT_TRUE(fill(text));
    const std::string before = saved();
    const int first = pick(1, count - 3);
    const int end = std::min(count, first + pick(3, 15));
    st_.cursor.anchor_line = first, st_.cursor.anchor_column = 1;
    st_.cursor.end_line = end, st_.cursor.end_column = 1;
    ASSERT_EQ(pyedit_copy_selection_core(st_.cursor), 0);
    pyedit_delete_selection(st_);
    ASSERT_EQ(pyedit_paste(st_), 1);
    EXPECT_EQ(saved(), before);
  }
}

// The kept cells belong to the editor's own last store: any store after it,
// even of a text that reads the same (the blank a one-line editor copies
// reads as the blank of a character without a code), ends them. A store
// refused for room changes nothing and leaves them.
TEST_F(ForeignChars, KeptCellsEndWithAnyLaterStore) {
  const std::string e = "\xe2\x82\xac";
  struct Case {
    const char* what;
    std::function<void()> between;
    std::string pasted;
  };
  // The editor's COPY of "s =" while Noterra's limit leaves its folder no
  // room: error 4.
  auto refused_copy = [this] {
    g_rev2_limit = 1;
    select(1, 4);
    EXPECT_EQ(pyedit_copy_selection_core(st_.cursor), 4);
    g_rev2_limit = 0;
  };
  const Case kCases[] = {
      {"nothing between", [] {}, e},
      {"an equal text stored", [] { ASSERT_EQ(var_clip_store(" ", 1, kClipLinear), 0); }, " "},
      {"another text stored", [] { ASSERT_EQ(var_clip_store("Q", 1, kClipLinear), 0); }, "Q"},
      {"emptied", [] { ASSERT_EQ(var_clip_store("", 0, kClipLinear), 0); }, ""},
      {"an equal text appended to an emptied one",
       [] {
         ASSERT_EQ(var_clip_store("  ", 2, kClipLinear), 0);
         ASSERT_EQ(var_clip_overwrite(" "), 0);
       },
       " "},
      {"the editor's next COPY refused by the room of its folder", refused_copy, e},
      {"the editor's next COPY refused twice for a full main memory",
       [this] {
         leave_free(0);
         select(1, 4);
         EXPECT_EQ(pyedit_copy_selection_core(st_.cursor), 4);
         EXPECT_EQ(pyedit_copy_selection_core(st_.cursor), 4);
         ASSERT_EQ(var_delete_named("@FILL", "big"), 0);
       },
       e},
      {"a refused COPY, then one that fits",
       [&] {
         refused_copy();
         EXPECT_EQ(pyedit_copy_selection_core(st_.cursor), 0);
       },
       "s ="},
      {"another store, then the editor's COPY again",
       [this] {
         ASSERT_EQ(var_clip_store(" ", 1, kClipLinear), 0);
         select(6, 7);
         ASSERT_EQ(pyedit_copy_selection_core(st_.cursor), 0);
       },
       e},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    pyedit_clear(st_, nullptr);
    ASSERT_TRUE(fill("s = \"" + e + "\"\nt = 1"));
    select(6, 7);
    ASSERT_EQ(pyedit_copy_selection_core(st_.cursor), 0);
    c.between();
    at(2, 6);
    EXPECT_EQ(pyedit_paste(st_), 1);
    EXPECT_EQ(saved(), "s = \"" + e + "\"\r\nt = 1" + c.pasted);
  }
}

// Pasted characters without a code take places in their table: a paste
// whose new ones do not all fit changes nothing (the table included), one
// with room for exactly them goes in.
TEST_F(ForeignChars, APasteWhoseCharactersDoNotFitTheTableChangesNothing) {
  auto script = [](int distinct) {
    std::string s;
    for (int i = 0; i < distinct; ++i) {
      if (i && i % 250 == 0) s += '\n';
      char u[4];
      s.append(u, charset_utf8_encode(0x20000 + i, u));
    }
    return s + "\ns = ''";
  };
  auto saved_of = [](std::string text) {
    for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) text.replace(at, 1, "\r\n");
    return text;
  };
  // Three new characters without a code (one of them twice) and one with.
  const std::string moved =
      "\xf0\x9f\x98\x80\xe2\x82\xac\xc2\xbd\xe2\x82\xac"
      "x";
  struct Case {
    int distinct;  // in the script pasted into
    bool fits;
  } kCases[] = {{31999, false}, {31997, false}, {31996, true}, {31990, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.distinct);
    pyedit_clear(st_, nullptr);
    ASSERT_TRUE(fill(moved));
    select(1, 6);
    ASSERT_EQ(pyedit_copy_selection_core(st_.cursor), 0);
    pyedit_clear(st_, nullptr);
    ASSERT_TRUE(fill(script(c.distinct)));
    const int table = pyedit_foreign_count();
    at(st_.line_count, 6);
    EXPECT_EQ(pyedit_paste(st_), c.fits ? 1 : 0);
    // Compared whole, not printed: 128 KB.
    if (c.fits) {
      EXPECT_TRUE(saved() == saved_of(script(c.distinct)).insert(saved_of(script(c.distinct)).size() - 1, moved));
      EXPECT_EQ(pyedit_foreign_count(), table + 3);
    } else {
      EXPECT_TRUE(saved() == saved_of(script(c.distinct))) << "the script as it was";
      EXPECT_EQ(pyedit_foreign_count(), table) << "no place kept by the refused paste";
      EXPECT_EQ(st_.cursor.column, 6);
    }
  }
  // The places given back: every character the table held is found where
  // it was, and the next new one takes the first free place.
  pyedit_clear(st_, nullptr);
  ASSERT_TRUE(fill(script(31997)));
  std::vector<uint16_t> cells;
  for (int i = 0; i < 31997; ++i) cells.push_back(pyedit_foreign_cell(0x20000 + i));
  at(st_.line_count, 6);
  ASSERT_EQ(pyedit_paste(st_), 0);
  for (int i = 0; i < 31997; ++i) ASSERT_EQ(pyedit_foreign_cell(0x20000 + i), cells[i]) << i;
  EXPECT_EQ(pyedit_foreign_count(), 31997);
  EXPECT_NE(pyedit_foreign_cell(0x1F600), 0);
  EXPECT_EQ(pyedit_foreign_count(), 31998);
}
