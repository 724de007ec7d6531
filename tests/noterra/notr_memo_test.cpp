// Memos: the pixel wrap of the detail editor, its keys and view, the
// colour popup's key order, the box line's sideways scroll and marks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/noterra/memo/notr_memo.h"
#include "firmware/noterra/memodetail/notr_memodetail.h"
#include "firmware/noterra/wrap/notr_wrap.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "host/core/calc_ram.h"
#include "tests/noterra/notr_fixture.h"

namespace {
// The cast keeps a byte such as 0x81 at 129 where plain char is signed; without it the width would
// be asked for a negative value.
int width_of(char c) { return notr_memo_char_width(static_cast<uint8_t>(c)); }
// The most letters that stay below `limit` pixels.
int letters_below(int limit) { return (limit - 1) / width_of('a'); }
std::string letters(int n, char c = 'a') { return std::string(static_cast<size_t>(n), c); }

struct Place {
  int x, row;
};
// Runs the wrap walker up to a byte offset and hands back the pixel x and the row, counted from
// the start of the memo and not from the top of a view.
Place place(const std::string& t, int offset) {
  Place p{};
  notr_memo_wrap_offset_to_pos(t.c_str(), offset, &p.x, &p.row);
  return p;
}

// Tokens shown by long display names fill many rows with few bytes.
constexpr char kSin = '\x81';
std::string tokens(int n) { return std::string(static_cast<size_t>(n), kSin); }
}  // namespace

TEST(NotrMemoWrap, RowsAreFullAt377Pixels) {
  const int fit = letters_below(kNotrMemoWrapWidth);
  ASSERT_GT(fit, 10);
  // Rounded up, so one letter fewer stays below 371. Were a letter 12 pixels wide, this would give
  // 31 (372 pixels), and as 372 is still below 377 the letters would all fit while the cursor
  // behind them already needed a second row.
  const int cursor_row_at = (kNotrMemoCursorWrapX + width_of('a') - 1) / width_of('a');  // first count >= 371 px
  const struct {
    const char* what;
    std::string text;
    int rows;
  } cases[] = {
      {"empty", "", 1},
      {"one letter", "a", 1},
      {"below 371 pixels", letters(cursor_row_at - 1), 1},
      {"371 pixels or more: the cursor's own row", letters(cursor_row_at), 2},
      {"the letter that reaches 377 opens row 1", letters(fit + 1), 2},
  };
  for (const auto& c : cases) EXPECT_EQ(notr_memo_wrap_count_rows(c.text.c_str()), c.rows) << c.what;
  // Null counts no row at all, unlike the empty text above, which still has one for the cursor.
  EXPECT_EQ(notr_memo_wrap_count_rows(nullptr), 0);
  const std::string over = letters(fit + 1);
  // Offset `fit` is both the end of row 0 and the start of row 1; the walker must settle on the
  // lower row.
  EXPECT_EQ(place(over, fit).row, 1) << "the hard break";
  int start = 0, end = 0;
  // The span is half open: row 1 holds the single letter at `fit`, and its end is the length of
  // the text.
  ASSERT_TRUE(notr_memo_wrap_row_span(over.c_str(), 1, &start, &end));
  EXPECT_EQ(start, fit);
  EXPECT_EQ(end, fit + 1);
}

TEST(NotrMemoWrap, WordsBreakBehindTheLastBlankAndABlankAtTheEdgeIsDropped) {
  const int fit = letters_below(kNotrMemoWrapWidth);
  // A word that does not fit moves to the next row whole.
  const std::string words = letters(fit - 5) + " " + letters(8, 'b');
  // The blank sits at offset fit - 5 and the first b at fit - 4. The eight b's would end past the
  // row, so the break falls between those two offsets.
  EXPECT_EQ(place(words, fit - 4).row, 1) << "the cursor at the break goes down";
  EXPECT_EQ(place(words, fit - 4).x, 0);
  // This blank still fits on row 0, so it stays a visible character although the row breaks right
  // behind it.
  EXPECT_EQ(notr_memo_wrap_is_dropped_blank(words.c_str(), fit - 5), 0);
  // A blank that would reach 377 is dropped; the next row starts behind it.
  const std::string dropped = letters(fit) + " " + letters(3, 'c');
  // Whether the blank reaches the limit depends on the font. With 31 letters of 12 pixels (372), a
  // blank of 5 would reach 377 and be dropped, while one of 4 would stay on the row.
  if (fit * width_of('a') + width_of(' ') >= kNotrMemoWrapWidth) {
    EXPECT_EQ(notr_memo_wrap_is_dropped_blank(dropped.c_str(), fit), 1);
    EXPECT_EQ(notr_memo_wrap_is_dropped_blank(dropped.c_str(), fit + 1), 0);
    EXPECT_EQ(place(dropped, fit + 1).row, 1);
    EXPECT_EQ(place(dropped, fit + 1).x, 0);
  }
}

TEST(NotrMemoWrap, ColumnWrapKeepsItsOwnRule) {
  // The shared walker still fills text strips by 21 characters.
  EXPECT_EQ(notr_wrap_count_rows(letters(21).c_str()), 2);
  // Twenty-one characters fill a row exactly and already count as two rows, so 20 is the longest
  // text that counts as one.
  EXPECT_EQ(notr_wrap_count_rows(letters(20).c_str()), 1);
  EXPECT_EQ(notr_wrap_is_dropped_blank((letters(21) + " abc").c_str(), 21), 1);
}

// The orders fit a grid with 1 and 3 above 2 and 4: DOWN and UP run along the numbers, RIGHT and
// LEFT along the rows, and each pair is the same cycle walked in opposite directions.
TEST(NotrMemoColour, KeysWalkTheGridInTheirOrders) {
  const struct {
    uint32_t key;
    int order[4];  // from 1 on, where the key leads
  } cases[] = {
      {KEY_DOWN, {1, 2, 3, 4}},
      {KEY_UP, {1, 4, 3, 2}},
      {KEY_RIGHT, {1, 3, 2, 4}},
      {KEY_LEFT, {1, 4, 2, 3}},
  };
  for (const auto& c : cases) {
    int n = 1;
    for (int step = 0; step < 4; ++step) {
      // Checked before the step is taken, so the loop covers the start and three moves; the fourth
      // move is the wrap checked behind it.
      EXPECT_EQ(n, c.order[step]) << "key " << c.key << " step " << step;
      n = notr_memo_colour_step(n, c.key);
    }
    EXPECT_EQ(n, 1) << "key " << c.key << " wraps";
  }
  // Indexed by choice; 0 stands for no colour, and choices 1 to 4 do not follow the order of the
  // colour values.
  const uint8_t colours[5] = {kNotrNoMemoColor, 5, 2, 3, 6};
  for (int choice = 0; choice <= 4; ++choice) EXPECT_EQ(notr_memo_colour_of(choice), colours[choice]);
  // The table's labels and colours agree with the choice.
  for (const NotrMemoColourEntry& e : kNotrMemoColourTable)
    EXPECT_EQ(notr_memo_colour_of(static_cast<int>(e.number)), e.colour);
}

TEST(NotrMemoLine, CursorStaysInViewAndLeftBringsBackOneCharacter) {
  std::string text = letters(80);
  std::vector<char> buf(kNotrTextBuffer, 0);
  std::memcpy(buf.data(), text.data(), text.size());
  int cursor = 80, first = 0;
  // The old first character goes in and the new one comes out, so the caller has to carry it from
  // key to key.
  first = notr_memo_line_first(buf.data(), cursor, kNotrMemoTextWidth, first);
  EXPECT_GT(first, 0);
  EXPECT_LE((cursor - first) * width_of('a') + 10, kNotrMemoTextWidth);
  // LEFT down to the first shown character: one more comes into view.
  const int shown_from = first;
  while (cursor > shown_from) notr_memo_line_key(buf.data(), KEY_LEFT, &cursor, &first);
  // The line scrolls as soon as the cursor lands on the first shown character, not one key later,
  // so a character stays visible to its left.
  EXPECT_EQ(first, shown_from - 1);
  // DEL at 0 takes the character at the cursor.
  cursor = 0, first = 0;
  // The setup record is global, so the insert setting is fixed here instead of being inherited
  // from whichever test ran before.
  g_setup_record[SETUP_INSERT] = 2;
  notr_memo_line_key(buf.data(), KEY_DEL, &cursor, &first);
  EXPECT_EQ(std::strlen(buf.data()), 79u);
  EXPECT_EQ(cursor, 0);
  notr_memo_line_key(buf.data(), KEY_AC, &cursor, &first);
  EXPECT_EQ(buf[0], 0);
}

// A two-byte character whose second byte is 0 (Xmin 0x7F 0x00, If 0xF7 0x00)
// is one character of the memo: the text behind it is measured and scrolled.
TEST(NotrMemoLine, ZeroSecondByteIsNoEndOfTheMemo) {
  ASSERT_TRUE(calc_memory_create());
  const struct {
    const char* name;
    // Tokens ending in a zero byte are built with an explicit length, since a std::string made
    // from the bare literal would stop at that zero.
    std::string token;
  } cases[] = {{"Xmin", std::string("\x7F\x00", 2)}, {"If", std::string("\xF7\x00", 2)}, {"D8", "\x7F\xD8"}};
  for (const auto& c : cases) {
    const std::string text = "ab" + c.token + letters(80);
    std::vector<char> buf(kNotrTextBuffer, 0);
    // Copied by size: a string copy would end inside Xmin or If, after three of the 84 bytes.
    std::memcpy(buf.data(), text.data(), text.size());
    const int end = static_cast<int>(text.size());
    const int first = notr_memo_line_first(buf.data(), end, kNotrMemoTextWidth, 0);
    // The token fills offsets 2 and 3. A first character beyond 4 means only a's are left in view,
    // which lets the next check multiply by one letter's width.
    EXPECT_GT(first, 4) << c.name << ": the line scrolls to a cursor behind the token";
    EXPECT_LE((end - first) * width_of('a') + 10, kNotrMemoTextWidth) << c.name;
    // The drawer keeps the cursor past the token too.
    EXPECT_EQ(notr_memo_line_draw(buf.data(), end, kNotrMemoTextX, 72, kNotrMemoTextWidth, kNotrMemoLineEdit, 0), first)
        << c.name;
  }
}

TEST(NotrMemoLine, HiddenTextShowsBothMarks) {
  ASSERT_TRUE(calc_memory_create());
  ASSERT_NE(g_video_memory, nullptr);
  const std::string text = letters(120);
  const int x = kNotrMemoTextX, y = 72;
  auto block = [&](int at) {
    std::vector<uint8_t> out;
    for (int row = y; row < y + 16; ++row) {
      // Two bytes a pixel; y counts from the top of the work area, so kWorkTop is added to reach
      // the screen row.
      const uint8_t* p = g_video_memory + ((kWorkTop + row) * kScreenWidth + at) * 2;
      out.insert(out.end(), p, p + 2 * 8);
    }
    return out;
  };
  // Draws a mark by itself on a filled screen, as the reference for an exact comparison of pixels.
  // It wipes the video memory, so both references must be taken before the line is drawn.
  auto mark_alone = [&](const char* mark, int at) {
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    font_print_medium_bold(at, y, mark, 0, 0, 7, nullptr);
    return block(at);
  };
  const auto left = mark_alone("\xE6\x9A", x);
  const auto right = mark_alone("\xE6\x9B", x + kNotrMemoTextWidth - 10);
  // Wiped again, or the right mark left by the last reference would pass for one drawn by the
  // line.
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  const int first = notr_memo_line_draw(text.c_str(), 60, x, y, kNotrMemoTextWidth, kNotrMemoLineEdit, 0);
  // With the cursor at 60 of 120 letters, text is hidden on the left only if the line has
  // scrolled.
  ASSERT_GT(first, 0);
  EXPECT_EQ(block(x), left);
  EXPECT_EQ(block(x + kNotrMemoTextWidth - 10), right);
}

// The detail editor's keys need only a text buffer and a view, so no document or main memory is
// set up here.
class NotrMemoDetail : public ::testing::Test {
 protected:
  void SetUp() override {
    g_setup_record[SETUP_INSERT] = 2;
    std::memset(text, 0, sizeof text);
  }
  // Copies no terminator and relies on the zeroed buffer; a shorter text set after a longer one
  // would keep the old tail.
  void set(const std::string& t) { std::memcpy(text, t.data(), t.size()); }
  int row_of_cursor() const { return place(text, view.cursor).row; }
  char text[kNotrTextBuffer] = {};
  NotrMemoDetailView view = {0, 0};
};

TEST_F(NotrMemoDetail, DelAtTheStartTakesTheFirstCharacter) {
  set("xyz");
  EXPECT_EQ(notr_memo_detail_key(text, &view, KEY_DEL), 1);
  EXPECT_STREQ(text, "yz");
  EXPECT_EQ(view.cursor, 0);
  // Away from the start DEL takes the character before the cursor: at 2 in "yz" that is the z.
  view.cursor = 2;
  EXPECT_EQ(notr_memo_detail_key(text, &view, KEY_DEL), 1);
  EXPECT_STREQ(text, "y");
  EXPECT_EQ(view.cursor, 1);
}

TEST_F(NotrMemoDetail, DownOnTheEighthRowScrollsAndUpOnTheFirstScrollsBack) {
  set(tokens(200));
  ASSERT_GE(notr_memo_wrap_count_rows(text), 10);
  // From row 0 to row 7, the last of the eight shown, so the view must not have moved yet.
  for (int k = 0; k < 7; ++k) notr_memo_detail_key(text, &view, KEY_DOWN);
  EXPECT_EQ(row_of_cursor(), 7);
  EXPECT_EQ(view.top_row, 0);
  notr_memo_detail_key(text, &view, KEY_DOWN);
  EXPECT_EQ(row_of_cursor(), 8) << "the ninth row";
  EXPECT_EQ(view.top_row, 1) << "the view scrolled by one row";
  // From row 8 up to row 1, which is now the top shown row; the view stays until the cursor would
  // leave it.
  for (int k = 0; k < 7; ++k) notr_memo_detail_key(text, &view, KEY_UP);
  EXPECT_EQ(row_of_cursor(), 1);
  EXPECT_EQ(view.top_row, 1);
  notr_memo_detail_key(text, &view, KEY_UP);
  EXPECT_EQ(row_of_cursor(), 0);
  EXPECT_EQ(view.top_row, 0) << "UP on the first shown row scrolls back";
}

TEST_F(NotrMemoDetail, TypingPastTheEighthRowFollowsTheCursor) {
  set(tokens(120));
  ASSERT_GT(notr_memo_wrap_count_rows(text), 8);
  view.cursor = static_cast<int>(std::strlen(text));
  // The cursor was set by hand, so the view has to be brought after it before any key is typed.
  notr_memo_detail_follow(text, &view);
  EXPECT_EQ(view.top_row, row_of_cursor() - 7);
  for (int k = 0; k < 5; ++k) notr_memo_detail_type(text, &view, 'q');
  EXPECT_LE(row_of_cursor() - view.top_row, 7);
  EXPECT_GE(row_of_cursor(), view.top_row);
  // Typing stops at 255 bytes.
  while (notr_memo_detail_type(text, &view, 'q')) {
  }
  // The last byte stays free for the terminator. From 120 tokens and five letters, 130 more are
  // accepted before typing is refused.
  EXPECT_EQ(std::strlen(text), kNotrTextBuffer - 1);
}

TEST_F(NotrMemoDetail, LeftAndRightSkipTheDroppedBlank) {
  const int fit = letters_below(kNotrMemoWrapWidth);
  if (fit * width_of('a') + width_of(' ') < kNotrMemoWrapWidth) GTEST_SKIP() << "no blank is dropped at this width";
  set(letters(fit) + " " + letters(3, 'c'));
  ASSERT_EQ(notr_memo_wrap_is_dropped_blank(text, fit), 1);
  view.cursor = fit - 1;
  notr_memo_detail_key(text, &view, KEY_RIGHT);
  // One key moves two bytes, past the last letter and the blank: with 31 letters to a row, from 30
  // to 32, and LEFT goes back to 30. The cursor never rests in front of the dropped blank.
  EXPECT_EQ(view.cursor, fit + 1) << "RIGHT steps over the blank";
  notr_memo_detail_key(text, &view, KEY_LEFT);
  EXPECT_EQ(view.cursor, fit - 1) << "LEFT steps back over it";
}

TEST_F(NotrMemoDetail, UpAndDownPickTheNearestPlace) {
  // Row 0 of a-letters, row 1 of wide letters: DOWN from the middle of row 0
  // lands on the row-1 boundary nearest in x.
  const int fit = letters_below(kNotrMemoWrapWidth);
  set(letters(fit) + letters(10, 'W'));
  view.cursor = 6;
  const int x = place(text, 6).x;
  notr_memo_detail_key(text, &view, KEY_DOWN);
  EXPECT_EQ(row_of_cursor(), 1);
  const int got = place(text, view.cursor).x;
  const int w = width_of('W');
  // Boundaries on row 1 lie one W apart, so the nearest is at most half a W away.
  EXPECT_LE(std::abs(got - x), w / 2) << "nearest boundary";
  // A tie arises only if the font's widths happen to give one. With an a of 12 and a W of 16, x is
  // 72, halfway between 64 and 80, and 64 must win.
  if ((x % w) * 2 == w) {
    EXPECT_LT(got, x) << "the left one on a tie";
  }
  notr_memo_detail_key(text, &view, KEY_UP);
  EXPECT_EQ(row_of_cursor(), 0);
}

class NotrMemoStore : public NotrFixture {};

TEST_F(NotrMemoStore, StoringSetsTheMemoBitAndKeepsTheColourOfEntry) {
  open_text1();
  ASSERT_EQ(insert_text(1, "AB"), 1);
  NotrLineBuffer l = line("");
  // Colour 9 differs from the 3 passed to the store, so the stored byte shows which of the two was
  // used.
  NotrMemoBuffer m = memo("NOTE", 9);
  m.flag = 1;
  NotrStripDesc d = {};
  // The descriptor of strip 1 is fetched first because the store takes it as input.
  ASSERT_TRUE(notr_get_strip_extent(1, &d, 1));
  ASSERT_EQ(notr_memo_store(&l, &m, &d, 1, 3), 1);
  const Bytes b = item();
  EXPECT_EQ(kind(b, 1), kNotrKindLine | kNotrMemoBit);
  const Bytes s = strips(b)[1];
  // Text and memo each end in a zero and are filled up to a multiple of four: AB takes 4 bytes,
  // NOTE takes 8, and the colour follows at offset 12.
  const Bytes want = {'A', 'B', 0, 0, 'N', 'O', 'T', 'E', 0, 0, 0, 0, 3};
  // Guards the iterator range below, which would run past the end of a shorter strip.
  ASSERT_GE(s.size(), want.size());
  EXPECT_EQ(Bytes(s.begin(), s.begin() + static_cast<long>(want.size())), want);
  EXPECT_STREQ(reinterpret_cast<const char*>(l.text), "AB") << "the line buffer reloaded from the strip";
}
