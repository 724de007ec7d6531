// Printers, the cursor, the cursor-printer family, widths and the trace.
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "tests/text/text_fixture.h"

namespace {
// Ink in the 18 x 24 cursor cell (column, row).
int cell_ink(int column, int row) { return TextTest::ink(column * 18, row * 24, column * 18 + 17, row * 24 + 23); }

TEST_F(TextTest, CursorPlacement) {
  EXPECT_EQ(disp_set_cursor(3, 2), 1);
  EXPECT_EQ(disp_set_cursor(21, 0), 0);
  EXPECT_EQ(disp_set_cursor(0, 8), 0);
  EXPECT_EQ(disp_set_cursor(-1, 0), 0);
  EXPECT_EQ(disp_cursor_column(), 3);
  EXPECT_EQ(disp_cursor_row(), 2);
  disp_locate(21, 8);
  EXPECT_EQ(disp_cursor_column(), 20);
  EXPECT_EQ(disp_cursor_row(), 7);
  disp_locate(0, 1);
  disp_locate(22, 1);
  EXPECT_EQ(disp_cursor_column(), 20);
}

TEST_F(TextTest, PrintAtCursorMovesToTheEndColumn) {
  disp_set_cursor(1, 0);
  disp_print_at_cursor("ABCDEFGHIJKLMNOPQRST", 0, 0, 7);
  EXPECT_EQ(disp_cursor_column(), 20);
  EXPECT_GT(cell_ink(20, 0), 0);
  disp_set_cursor(0, 1);
  disp_print_at_cursor("AB", 0, 0, 7);
  EXPECT_EQ(disp_cursor_column(), 2);
  disp_print_at_cursor(nullptr, 0, 0, 7);
  EXPECT_EQ(disp_cursor_column(), 2);
}

TEST_F(TextTest, PrintXyControlCodesAndLimits) {
  // B one line below A, at x 18; the cursor row follows.
  disp_set_cursor(0, 0);
  int end = disp_print_xy(0, 0, "A\xF9\xCA" "B", 0, -1, 0, kWhite, 1);
  EXPECT_EQ(end, 36);
  EXPECT_GT(cell_ink(0, 0), 0);
  EXPECT_EQ(cell_ink(1, 0), 0);
  EXPECT_GT(cell_ink(1, 1), 0);
  EXPECT_EQ(disp_cursor_row(), 1);
  // Left, right and home move the pen only.
  fill(kWhite);
  EXPECT_EQ(disp_print_xy(36, 48, "A\xF9\xC8\xF9\xC8" "B\xF9\xCD" "C\xF9\xC9", 0, -1, 0, kWhite, 1), 36);
  EXPECT_GT(cell_ink(1, 2), 0);  // B over the cell left of A's
  EXPECT_GT(cell_ink(0, 2), 0);  // C at x 0
  // An x-limit clears the rest of the field with blanks: black paper shows it.
  fill(kWhite);
  EXPECT_EQ(disp_print_xy(0, 0, "A", 0, 54, kWhite, 0, 1), 54);
  EXPECT_EQ(ink(18, 0, 53, 23), 36 * 24);
  EXPECT_EQ(ink(54, 0, 60, 23), 0);
  // Stops at 384 and draws nothing from x 384 on.
  EXPECT_EQ(disp_print_xy(378, 30, "AB", 0, -1, 0, kWhite, 1), 396);
  EXPECT_EQ(disp_print_xy(384, 30, "AB", 0, -1, 0, kWhite, 1), 384);
  // Far left: blanks of a limited field run off the screen without drawing.
  EXPECT_EQ(disp_print_xy(-2000000000, 100, "", 0, 18, 0, 0, 1), 34);
}

TEST_F(TextTest, NullTextsDrawNothing) {
  auto before = snapshot();
  EXPECT_EQ(disp_print_xy(5, 5, nullptr, 0, -1, 0, 0, 1), 5);
  int x = 5, y = 5;
  EXPECT_EQ(font_print_medium(&x, 5, nullptr, 0, -1, 0, 0, 1, nullptr), 1);
  EXPECT_EQ(font_print_small(&x, &y, nullptr, 0, -1, 0, 0, 1, nullptr), 5);
  EXPECT_EQ(font_print_label(&x, &y, nullptr, -1, 0, 1), 1);
  disp_print_line(nullptr);
  popup_print_at(4, nullptr, 1, 1, 0, 0, 7);
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(sink.lines.empty());
}

TEST_F(TextTest, MediumPrinterLimitAndDefaultWidth) {
  int wa = font_char_width('A', FONT_WORD_MEDIUM);
  int x = 0;
  EXPECT_EQ(font_print_medium(&x, 0, "AA", 0, -1, 0, kWhite, 1, nullptr), 1);
  EXPECT_EQ(x, 2 * wa);
  x = 0;
  font_print_medium(&x, 30, "AAA", 0, 2 * wa + 1, 0, kWhite, 1, nullptr);
  EXPECT_EQ(x, 2 * wa);  // the third would cross the limit
  x = 0;
  font_print_medium(&x, 60, "\xE7\xC0", 0, -1, 0, kWhite, 1, nullptr);
  EXPECT_EQ(x, 12);  // width 0 counts 12
  x = 380;
  EXPECT_EQ(font_print_medium(&x, 90, "AA", 0, -1, 0, kWhite, 1, nullptr), 0);
}

TEST_F(TextTest, SmallPitchAdvancesAndPadsWithPaper) {
  int w = font_char_width('I', FONT_WORD_SMALL);
  int x = 0, y = 0;
  EXPECT_EQ(font_print_small(&x, &y, "II", 0, 20, 0, 0xF800, 1, nullptr), 40);
  // Paper (red) fills the pitch beyond the glyph's own width.
  EXPECT_EQ(at(19, 0), 0xF800);
  EXPECT_EQ(at(39, 9), 0xF800);
  EXPECT_EQ(at(40, 0), kWhite);
  x = 0, y = 20;
  EXPECT_EQ(font_print_small(&x, &y, "II", 0, -1, 0, 0xF800, 1, nullptr), 2 * w);
  // Bit 16: the second small font.
  x = 0;
  EXPECT_EQ(font_print_small(&x, &y, "I", GLYPH_SMALL2, -1, 0, kWhite, 0, nullptr),
            font_char_width('I', FONT_WORD_SMALL2));
}

TEST_F(TextTest, Widths) {
  int a = font_char_width('A', FONT_WORD_SMALL), b = font_char_width('B', FONT_WORD_SMALL);
  EXPECT_EQ(font_string_width("AB", 0x8300), a + b + 1);
  EXPECT_EQ(font_string_width("AB", 0x300), a + b);
  EXPECT_EQ(font_string_width("AB", 0x8100), 36);
  EXPECT_EQ(font_string_width("AB", 0x100), 36);
  EXPECT_EQ(font_string_width("AB", 0x500), -1);
  EXPECT_EQ(font_string_width("AB", 0), -1);
  EXPECT_EQ(font_string_width("AB", 0x200), font_width_medium("AB"));
  // Measuring a new-line code moves the cursor row, as printing does.
  disp_set_cursor(0, 3);
  EXPECT_EQ(font_width_large("A\xF9\xCA" "B"), 36);
  EXPECT_EQ(disp_cursor_row(), 4);
  EXPECT_TRUE(sink.lines.empty());  // measuring traces nothing
}

TEST_F(TextTest, CodePageEscapesDrawCalculatorCharacters) {
  disp_print_xy(0, 0, "\xE5" "A", 0, -1, 0, kWhite, 1);
  auto direct = snapshot();
  fill(kWhite);
  font_install_gb_fetchers();
  int x = 0, y = 0;
  EXPECT_EQ(font_print_codepage(&y, &x, "\\\xE5\\A", 0, -1, 0, kWhite, 1, nullptr, 0), 18);
  EXPECT_EQ(snapshot(), direct);
  // A backslash just before the terminator ends the text there.
  fill(kWhite);
  x = 0;
  char tail[8] = {'A', '\\', 0, 'B', 0};
  EXPECT_EQ(font_print_codepage(&y, &x, tail, 0, -1, 0, kWhite, 1, nullptr, 0), 18);
  EXPECT_EQ(cell_ink(1, 0), 0);
  char lead_tail[8] = {'\\', '\xE5', '\\', 0, 'B', 0};
  x = 0;
  EXPECT_EQ(font_print_codepage(&y, &x, lead_tail, 0, -1, 0, kWhite, 1, nullptr, 0), 0);
  // Double backslash: a literal backslash; a double-byte code: one 24-wide glyph.
  x = 0;
  EXPECT_EQ(font_print_codepage(&y, &x, "\\\\\xB0\xA1", 0, -1, 0, kWhite, 0, nullptr, 0), 18 + 24);
  // 16-row cells: a calculator character in the medium font, a double-byte glyph 16 wide.
  x = 0;
  EXPECT_EQ(font_print_codepage(&y, &x, "\xB0\xA1", 0, -1, 0, kWhite, 0, nullptr, 1), 16);
  // The large printer hands over to the code page; the medium printer to the 16-row slot.
  EXPECT_EQ(disp_print_xy(0, 100, "\xB0\xA1\xB0\xA1", 0, -1, 0, kWhite, 1), 48);
  x = 0;
  font_print_medium(&x, 150, "\xB0\xA1", 0, -1, 0, kWhite, 1, nullptr);
  EXPECT_EQ(x, 16);
  font_clear_fetchers();
  x = 0;
  EXPECT_EQ(font_print_codepage(&y, &x, "A", 0, -1, 0, kWhite, 1, nullptr, 0), -1);
}

TEST_F(TextTest, CodePageLimitIsTheFieldsLastPixel) {
  // A glyph that ends on the limit's pixel is drawn, as the large printer
  // draws its last cell up to it; one that would cross it is not.
  struct Case {
    const char* text;
    int rows16, x, width, limit;
    bool drawn;
  } cases[] = {
      {"\xB0\xA1", 0, 354, 24, 377, true}, {"\xB0\xA1", 0, 354, 24, 376, false},  // a GB character
      {"\xB0\xA1", 1, 100, 16, 115, true}, {"\xB0\xA1", 1, 100, 16, 114, false},  // in 16 rows
      {"\\A", 0, 360, 18, 377, true},      {"\\A", 0, 360, 18, 376, false},       // a calculator character
  };
  font_install_gb_fetchers();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.limit) + (c.rows16 ? " 16 rows" : ""));
    fill(kWhite);
    int x = c.x, y = 0;
    EXPECT_EQ(font_print_codepage(&y, &x, c.text, 0, c.limit, 0, kWhite, 1, nullptr, c.rows16),
              c.drawn ? c.x + c.width : c.x);
    EXPECT_EQ(ink(c.x, 0, c.x + c.width - 1, 23) > 0, c.drawn);
    EXPECT_EQ(ink(c.x + c.width, 0, kScreenWidth - 1, 23), 0);
  }
  // The large printer ends on the same pixel.
  font_clear_fetchers();
  fill(kWhite);
  EXPECT_EQ(disp_print_xy(360, 0, "A", 0, 377, 0, kWhite, 1), 378);
  EXPECT_GT(ink(360, 0, 377, 23), 0);
}

TEST_F(TextTest, CursorPrinterTableLimitsAndPadding) {
  struct Case {
    void (*print)(const char*);
    int start, text_cells, end_column;
  } cases[] = {
      {disp_print_line, 18, 2, 20},                                // A, B and one blank at 20
      {disp_print_line, 0, 2, 20},                                 // pads the whole line
      {disp_print_text, 18, 2, 20},                                // no padding
      {disp_print_text, 0, 2, 2},
      {[](const char* s) { disp_print_field(s, 0, 6); }, 2, 2, 6},   // pads up to column 6 (1-based)
      {[](const char* s) { disp_print_field(s, 0, 3); }, 2, 1, 3},   // stops after column 3
      {[](const char* s) { disp_print_field(s, 0, 2); }, 2, 0, 2},   // beyond the limit: nothing
      {[](const char* s) { disp_print_one_char(s, 0); }, 5, 1, 6},   // one character only
      {disp_print_line_reverse, 19, 2, 20},                        // B at column 20, then stops
  };
  for (const auto& c : cases) {
    fill(kWhite);
    disp_set_cursor(c.start, 0);
    c.print("AB");
    EXPECT_EQ(disp_cursor_column(), c.end_column) << c.start;
    for (int col = c.start; col < c.start + c.text_cells; ++col) EXPECT_GT(cell_ink(col, 0), 0) << col;
    if (c.start + c.text_cells <= 20) {
      EXPECT_EQ(cell_ink(c.start + c.text_cells, 0), 0) << c.start;
    }
  }
  // Reverse padding shows: blanks drawn reversed are black cells.
  fill(kWhite);
  disp_set_cursor(17, 0);
  disp_print_line_reverse("A");
  EXPECT_EQ(cell_ink(19, 0), 18 * 24);
  EXPECT_EQ(cell_ink(20, 0), 18 * 24);
  EXPECT_EQ(disp_cursor_column(), 20);
}

TEST_F(TextTest, TraceHasOneRecordPerOutermostCall) {
  disp_locate(19, 1);
  disp_print_line("AB");
  disp_print_xy(10, 100, "Hi", DRAW_SCREEN_ROWS, -1, 0, kWhite, 1);
  disp_print_xy(10, 100, "No", 0, -1, 0, kWhite, 0);  // not drawn: no record
  int x = 5;
  font_print_medium(&x, 0, "M", 0, -1, 0, kWhite, 1, nullptr);
  int y = 0;
  x = 0;
  font_print_small(&x, &y, "s", GLYPH_SMALL2, -1, 0, kWhite, 1, nullptr);
  font_print_outlined(1, 2, "o");
  font_install_gb_fetchers();
  x = 0, y = 0;
  font_print_codepage(&y, &x, "\\A", 0, -1, 0, kWhite, 1, nullptr, 1);
  // A GB text whose last byte would lead a calculator character (0xF7).
  x = 0, y = 0;
  font_print_codepage(&y, &x, "\xc6\xf7", 0, -1, 0, kWhite, 1, nullptr, 1);
  std::vector<std::string> expect = {
      "324,24 large AB", "10,100 large Hi", "5,24 medium M", "0,24 small2 s", "1,26 small o", "0,24 cp16 A",
      "0,24 cp16 ?",  // one character, without the terminator
  };
  EXPECT_EQ(sink.lines, expect);
}
}  // namespace
