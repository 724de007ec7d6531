// The document view: scrolling and moves between strips, titles, text rows
// with their selections and cursor, picture strips clipped to the view, the
// document-file probes, the status badges and the function-key tables.
#include <cstring>
#include <filesystem>
#include <vector>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/noterra/fkeys/notr_fkeys.h"
#include "firmware/noterra/pack/notr_pack.h"
#include "firmware/noterra/picture/notr_picture.h"
#include "firmware/noterra/probe/notr_probe.h"
#include "firmware/noterra/textdraw/notr_textdraw.h"
#include "firmware/noterra/view/notr_view.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/video_memory.h"
#include "host/core/calc_ram.h"
#include "host/core/host_screen.h"
#include "registry/key_codes.h"
#include "tests/noterra/notr_fixture.h"
#include "tests/support/temp_storage.h"

namespace {
// Fill colour laid down before drawing, so a pixel that still reads black was not painted. Marked
// text cells are the exception: their paper is black too.
constexpr uint16_t kBlack = 0x0000;
// The read hook is a lambda without captures, so it can reach the test's local vector only through
// this pointer. Each pair is the offset and byte count of one read.
std::vector<std::pair<int32_t, int32_t>>* s_reads = nullptr;

// Opens TEXT1 on a black screen with no shift state. Tests then set strips, the current position
// and the selection anchor directly in g_notr_state and the setup record, call one view routine,
// and read back state or pixels.
class NotrView : public NotrFixture {
 protected:
  void SetUp() override {
    // A failed creation ends the set-up here, before the base fixture and the state writes below
    // run.
    ASSERT_TRUE(calc_memory_create());
    NotrFixture::SetUp();
    std::strcpy(g_kern_app_folder, "@NOTR");
    g_setup_record[SETUP_SHIFT_STATE] = 0;
    g_setup_record[SETUP_INSERT] = 2;
    fill(kBlack);
    open_text1();
  }
  static void fill(uint16_t v) {
    for (int row = 0; row < kScreenHeight; ++row)
      for (int x = 0; x < kScreenWidth; ++x) video_write(x, row, v);
  }
  // Pixel at view row y.
  static uint16_t at(int x, int y) { return video_read(x, y + kWorkTop); }
  // Sets the current strip and its view row without scrolling or drawing, so a test can start from
  // a position the view itself would correct, such as row 100 for strip 1.
  static void place(int32_t cur, int32_t y) {
    g_notr_state.cur_strip = cur;
    g_notr_state.cur_strip_y = y;
  }
  // A picture strip at n naming `path`, 384 x height.
  static void picture_strip(int32_t n, uint16_t height, const char* path = "\\\\fls0\\P.g3p") {
    uint8_t record[kNotrFileStripSize] = {};
    NotrStripDesc desc = {};
    const auto p = fls_path_from_text(path);
    // A failure here leaves only this helper, not the calling test, which goes on without the
    // strip it asked for.
    ASSERT_EQ(notr_build_picture_strip(384, n, &desc, p.data(), height, 0, 16, 1, record), 0);
  }
  // The cursor index goes in by address, and the value the move leaves in it is returned.
  static int move(uint32_t key, int index = 0) {
    notr_move_cursor(key, &index);
    return index;
  }
};

// --- keeping the current strip in view and moving between strips ---------

TEST_F(NotrView, ShortDocumentsSitOnRowZero) {
  // With one 24-row strip above it, strip 1 belongs at row 24 once strip 0 is at row 0. Starting
  // rows too low, too high and already right must all end there.
  insert_text(1, "B");
  insert_text(2, "C");
  for (int32_t y : {100, -10, 24}) {
    place(1, y);
    notr_scroll_to_current(0);
    EXPECT_EQ(g_notr_state.cur_strip_y, 24) << "from " << y;
  }
}

TEST_F(NotrView, TallStripsScrollALineBeforeTheCursorLeaves) {
  picture_strip(0, 216);
  place(0, 0);
  // Current strip and its row after each DOWN. The 216-row picture moves up 24 rows at a time; at
  // -48 its last 168 rows remain, and the third DOWN scrolls to -72 and steps onto strip 1, whose
  // row is 216 - 72 = 144.
  const int32_t expected[][2] = {{0, -24}, {0, -48}, {1, 144}};
  for (const auto& e : expected) {
    move(KEY_DOWN);
    EXPECT_EQ(g_notr_state.cur_strip, e[0]);
    EXPECT_EQ(g_notr_state.cur_strip_y, e[1]);
  }
  // UP on strip 0 at row 0 changes nothing.
  place(0, 0);
  move(KEY_UP);
  EXPECT_EQ(g_notr_state.cur_strip, 0);
  EXPECT_EQ(g_notr_state.cur_strip_y, 0);
}

TEST_F(NotrView, PageDownOnTheLastStripKeepsIt) {
  const NotrMemoBuffer m = memo();
  const NotrLineBuffer l = line("");
  ASSERT_EQ(notr_insert_strip(notr_desc(kNotrKindSeparator, 378, 12), &m, &l, 1, nullptr, 1), 1);
  place(1, 30);
  move(KEY_SHIFT_DOWN);
  // There is no strip after 1 to page to, so the selection stays while the strip's row goes from
  // 30 to 0. That differs from notr_scroll_to_current, which would keep strip 0 on show above it
  // at row 24.
  EXPECT_EQ(g_notr_state.cur_strip, 1);
  EXPECT_EQ(g_notr_state.cur_strip_y, 0);
}

TEST_F(NotrView, MovingOntoACalculationLineScrollsItBack) {
  insert_text(1, "1+2", kNotrKindCalc);
  uint8_t* data = notr_strip_address(1);
  ASSERT_NE(data, nullptr);
  // Byte 4 of a calculation line's data keeps its sideways scroll; moving onto the line must put
  // it back to 1.
  data[4] = 9;  // shown scrolled sideways
  place(0, 0);
  move(KEY_DOWN);
  EXPECT_EQ(g_notr_state.cur_strip, 1);
  EXPECT_EQ(notr_strip_address(1)[4], 1);
}

// --- drawing --------------------------------------------------------------

TEST_F(NotrView, TitleShowsItsFirstEightBytes) {
  // Replaces strip 0 with a title of the given text, draws it on black and returns the screen
  // bytes from the top through the last view row. Two texts that show the same title therefore
  // give equal snapshots.
  auto draw_title = [&](const std::string& text) {
    const NotrMemoBuffer m = memo();
    const NotrLineBuffer l = line(text);
    notr_delete_strip(0);
    EXPECT_EQ(notr_insert_strip(notr_desc(kNotrKindTitle, 378, 24), &m, &l, 0, nullptr, 0), 1);
    fill(kBlack);
    notr_draw_strip(0, 0, 0, 0, 0);
    return std::vector<uint8_t>(g_video_memory, g_video_memory + kScreenWidth * 2 * (kWorkTop + kNotrViewRows));
  };
  EXPECT_EQ(draw_title("ABCDEFGHIJ"), draw_title("ABCDEFGH"));
  // A two-byte character that would not fit whole is left out.
  EXPECT_EQ(draw_title("ABCDEFG\xE6\x91X"), draw_title("ABCDEFG"));
}

TEST_F(NotrView, TextRowsDrawTheCellBehindTheText) {
  // A row has 21 cells, and the cell after the text is drawn as well. 21 letters fill row 0, so
  // that cell falls on row 1 and two rows are drawn; 22 letters still need only two. Empty text
  // draws one row for its single blank cell.
  struct Case {
    std::string text;
    int drawn_rows;
  } cases[] = {{"", 1}, {"ABC", 1}, {std::string(21, 'A'), 2}, {std::string(22, 'A'), 2}};
  for (const auto& c : cases) {
    fill(kBlack);
    const NotrLineBuffer l = line(c.text);
    notr_draw_text_strip(&l, 0, 0, 0, 0, 0, 0);
    for (int row = 0; row < 3; ++row) {
      // The last cell of a row is blank paper when the row is drawn.
      const bool drawn = at(20 * 18 + 1, row * 24 + 1) == kWhite;
      EXPECT_EQ(drawn, row < c.drawn_rows) << "\"" << c.text << "\" row " << row;
    }
  }
}

TEST_F(NotrView, SelectionsMarkColumnsAndRows) {
  g_setup_record[SETUP_SHIFT_STATE] = SHIFT_CLIP;
  insert_text(0, "ABCDEFGH");  // strip 0; TEXT1's own strip is now 1
  insert_text(1, "IJKLMNOP");
  insert_text(2, "QRSTUVWX");
  NotrSelRows rows;
  // One strip, offsets 2 to 5: columns 2, 3 and 4.
  g_notr_state.sel_anchor = 0, g_notr_state.sel_anchor_pos = 2;
  place(0, 0);
  // The end offset is exclusive and last_column inclusive, so a selection from 2 to 5 ends at
  // column 4. Offsets equal columns here because each letter is one byte and one cell wide.
  EXPECT_EQ(notr_sel_rows(&rows, "ABCDEFGH", 0, 5), NOTR_SEL_INSIDE);
  EXPECT_EQ(rows.first_column, 2);
  EXPECT_EQ(rows.last_column, 4);
  EXPECT_EQ(notr_row_mark_kind(NOTR_SEL_INSIDE, rows, 0), NOTR_ROW_BETWEEN);
  // Three strips, from offset 3 of strip 0 to offset 2 of strip 2.
  g_notr_state.sel_anchor_pos = 3;
  // The anchor stays in strip 0 while the current strip becomes 2, so the three strips take
  // different parts: from column 3 to the end, the whole of strip 1, then columns 0 and 1. Row 48
  // is two 24-row strips down.
  place(2, 48);
  EXPECT_EQ(notr_sel_rows(&rows, "ABCDEFGH", 0, 2), NOTR_SEL_TO_END);
  EXPECT_EQ(rows.first_column, 3);
  EXPECT_EQ(notr_sel_rows(&rows, "IJKLMNOP", 1, 2), NOTR_SEL_WHOLE);
  EXPECT_EQ(notr_sel_rows(&rows, "QRSTUVWX", 2, 2), NOTR_SEL_FROM_START);
  EXPECT_EQ(rows.last_column, 1);
  // A placed anchor that is not active yet selects nothing.
  g_notr_state.sel_anchor_pos = -4;
  EXPECT_EQ(notr_sel_rows(&rows, "IJKLMNOP", 1, 2), NOTR_SEL_NONE);
}

TEST_F(NotrView, MarkedCellsShowTheComplementaryColours) {
  g_setup_record[SETUP_SHIFT_STATE] = SHIFT_CLIP;
  g_notr_state.sel_anchor = 0, g_notr_state.sel_anchor_pos = 2;
  place(0, 0);
  const NotrLineBuffer l = line("ABCDEFGH");
  // The 5 passed here is the moving end of the selection whose anchor is offset 2; being
  // exclusive, it leaves column 5 unmarked.
  notr_draw_text_strip(&l, 0, 0, 5, 0, NOTR_MARK_SELECT, 0);
  // Column 1 plain white paper, columns 2-4 black paper, column 5 white.
  EXPECT_EQ(at(1 * 18 + 1, 1), kWhite);
  // Cells are 18 pixels wide, and the pixel one in from a cell's top left corner is sampled to
  // read the paper colour and not the letter.
  for (int c = 2; c <= 4; ++c) EXPECT_EQ(at(c * 18 + 1, 1), kBlack) << c;
  EXPECT_EQ(at(5 * 18 + 1, 1), kWhite);
}

TEST_F(NotrView, OverwriteCursorTakesTheRedBackground) {
  g_setup_record[SETUP_INSERT] = 1;
  // One colour byte per character: 0x40 for A, 0x70 for B. The background expected below, 4, is
  // the high nibble of A's byte, and palette entry 4 is red.
  const NotrLineBuffer l = line("AB", {0x40, 0x70});
  notr_draw_text_strip(&l, 0, 24, 0, 1, 0, 0);
  EXPECT_EQ(g_cursor.background, 4);
  EXPECT_EQ(g_cursor.kind, 64u);
  EXPECT_EQ(g_cursor.row, 24);
}

TEST_F(NotrView, DisplayNamesAreCutToTheColumnsLeft) {
  char out[kNotrRowBytes + 1];
  const std::string twenty(20, 'A');
  // Twenty letters leave one of the 21 columns free, so each case turns on what a single column
  // can still take.
  notr_row_display_text(out, (twenty + "\x81").c_str(), 21);  // sin: only its first letter fits
  EXPECT_EQ(std::string(out), twenty + "s");
  // The limit counts columns, not bytes: this result is 22 bytes long in 21 columns. Cutting at 21
  // bytes would leave a lone lead byte at the end.
  notr_row_display_text(out, (twenty + "\x04").c_str(), 21);  // a two-byte character kept whole
  EXPECT_EQ(std::string(out), twenty + "\xE6\x4B");
  // Empty text gives one blank, not an empty string, even with a count of 0.
  notr_row_display_text(out, "", 0);
  EXPECT_EQ(std::string(out), " ");
  uint8_t colors[kNotrRowColors] = {0x14, 0x25};
  // The array is both input and output: it comes in with one colour per stored byte and leaves
  // with one per displayed byte. 0x04 is shown as two bytes, so its 0x25 is doubled, and what
  // follows is filled with the plain colour.
  notr_row_display_colors("A\x04", 2, colors);
  EXPECT_EQ(colors[0], 0x14);
  EXPECT_EQ(colors[1], 0x25);
  EXPECT_EQ(colors[2], 0x25);
  EXPECT_EQ(colors[3], kNotrPlainColor);
}

TEST_F(NotrView, PackedPictureOfAWrongHeightDrawsItsFrame) {
  // The record is filled in by hand, not by notr_build_picture_strip, to give a packed picture
  // this height. Width is stored low byte first: 384 is 0x80, 0x01.
  uint8_t record[kNotrFileStripSize] = {};
  record[544] = 1;  // packed
  record[546] = 384 & 0xFF, record[547] = 384 >> 8;
  record[548] = 200;  // neither 216 nor 192
  record[552] = 1;
  notr_delete_strip(0);
  ASSERT_EQ(notr_insert_strip(notr_desc(kNotrKindPicture, 384, 200), nullptr, nullptr, 0, record, 0), 1);
  // White ground this time: the red frame must show at both sides while the inside stays as it
  // was, which tells that no image was drawn. The call still returns 0.
  fill(kWhite);
  EXPECT_EQ(notr_draw_picture_strip(0, 0, 1), 0);
  EXPECT_EQ(at(0, 50), palette_colour(4)) << "the selected strip's red frame";
  EXPECT_EQ(at(377, 50), palette_colour(4));
  EXPECT_EQ(at(100, 50), kWhite);
}

// Adds a temporary host folder for tests that need real files: what is written under root_ is read
// back by the firmware code as \\fls0\.
class NotrViewFiles : public NotrView {
 protected:
  void SetUp() override {
    NotrView::SetUp();
    make_temp_storage("notrview", &docs_, &root_);
  }
  void TearDown() override { std::filesystem::remove_all(docs_); }
  // A 16-bit picture whose row r has every pixel r + 1.
  static void write_picture(const char* path, uint16_t height) {
    // Pixels are stored high byte first, so the row number goes in the second byte. Counting from
    // 1 keeps row 0 apart from the black ground, and 192 rows stay below the 255 one byte can
    // hold.
    std::vector<uint8_t> image(384u * height * 2);
    for (uint32_t r = 0; r < height; ++r)
      for (uint32_t x = 0; x < 384; ++x) image[(r * 384 + x) * 2 + 1] = static_cast<uint8_t>(r + 1);
    ASSERT_EQ(pict_write_image_file(fls_path_from_text(path).data(), 384, height, 16, 1, 1, image.data()), 0);
  }
  // Writes a document file whose packed item lists `kinds` behind a state
  // of `state` bytes; its header may claim another state length.
  void write_document(const char* name, const std::vector<uint8_t>& kinds, uint32_t state = 20, uint32_t claimed = 0) {
    // Layout: 32-byte file header, 16-byte pack header, the state, 36 more bytes, then the strip
    // directory. The directory is a big-endian count, one 4-byte entry per strip with the kind in
    // its top byte, and a closing zero.
    std::vector<uint8_t> file(32 + 16 + state + 36, 0);
    auto be32 = [&](uint32_t v) {
      for (int k = 3; k >= 0; --k) file.push_back(static_cast<uint8_t>(v >> (8 * k)));
    };
    be32(static_cast<uint32_t>(kinds.size()));
    for (uint8_t k : kinds) be32(static_cast<uint32_t>(k) << 24 | 8);
    be32(0);
    const uint32_t length = static_cast<uint32_t>(file.size());
    sfile_notr_header_make(file.data(), length, 0);
    // Changed only after the file is laid out, so the pack header can claim a state the file does
    // not hold. With one strip and a claim of 5000, the file is just 116 bytes long.
    if (claimed) state = claimed;
    const uint8_t pack[16] = {static_cast<uint8_t>(length >> 24),
                              static_cast<uint8_t>(length >> 16),
                              static_cast<uint8_t>(length >> 8),
                              static_cast<uint8_t>(length),
                              static_cast<uint8_t>(state >> 24),
                              static_cast<uint8_t>(state >> 16),
                              static_cast<uint8_t>(state >> 8),
                              static_cast<uint8_t>(state),
                              0,
                              1,
                              4,
                              0};
    std::memcpy(file.data() + 32, pack, sizeof pack);
    FILE* f = std::fopen((root_ / name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
  }
  std::filesystem::path docs_, root_;
};

TEST_F(NotrViewFiles, PicturesAreClippedToTheView) {
  write_picture("\\\\fls0\\P.g3p", 192);
  notr_delete_strip(0);
  picture_strip(0, 192);
  struct Case {
    int top, first_view_row, first_picture_row;
  } cases[] = {{100, 100, 0}, {-50, 0, 50}};
  for (const auto& c : cases) {
    fill(kBlack);
    notr_draw_picture_strip(0, c.top, 0);
    // A pixel's value is its picture row plus 1, so it tells which row landed there. With top -50,
    // view row 0 must show picture row 50, value 51.
    EXPECT_EQ(at(50, c.first_view_row), c.first_picture_row + 1) << c.top;
    // The last visible row is the picture's own end or the view's, whichever comes first: top -50
    // ends at row 141 with value 192, while top 100 would reach 291 and is cut at the view's edge.
    const int last = c.top + 191 < kNotrViewRows ? c.top + 191 : kNotrViewRows - 1;
    EXPECT_EQ(at(50, last), last - c.top + 1) << c.top;
    if (last + 1 < kNotrViewRows) {
      EXPECT_EQ(at(50, last + 1), kBlack) << c.top;
    }
    EXPECT_EQ(at(50, kNotrViewRows), kBlack) << "the function-key rows stay";
    if (c.top > 0) {
      EXPECT_EQ(at(50, c.top - 1), kBlack);
    }
  }
}

TEST_F(NotrViewFiles, ProbesReadTheDirectoryInBlocks) {
  std::vector<std::pair<int32_t, int32_t>> reads;
  notr_probe_read_hook = [](int32_t at, int32_t count) { s_reads->push_back({at, count}); };
  s_reads = &reads;
  const auto path = fls_path_from_text("\\\\fls0\\D.g3e");
  struct Case {
    // Four bytes are read for the strip count, then the entries in blocks of at most 1024 bytes,
    // or 256 entries. 300 strips take 1200 bytes, read as 1024 + 176; 256 and 512 fill their
    // blocks exactly and must not cause a further empty read. The memo at 299 is found only if the
    // short last block is searched.
    size_t strips;
    int memo_at;  // -1: none
    std::vector<int32_t> counts;
    int32_t memo, flags;
  } cases[] = {
      {256, -1, {4, 1024}, -1, 0},
      {512, -1, {4, 1024, 1024}, -1, 0},
      {300, 299, {4, 1024, 176}, 0, kNotrProbeHasMemo},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> kinds(c.strips, kNotrKindLine);
    if (c.memo_at >= 0) kinds[static_cast<size_t>(c.memo_at)] |= kNotrMemoBit;
    write_document("D.g3e", kinds);
    reads.clear();
    EXPECT_EQ(notr_file_has_memo(path.data()), c.memo) << c.strips;
    std::vector<int32_t> counts;
    // Copied before notr_file_strip_flags runs, so the counts hold only the reads of
    // notr_file_has_memo.
    for (const auto& r : reads) counts.push_back(r.second);
    EXPECT_EQ(counts, c.counts) << c.strips;
    EXPECT_EQ(notr_file_strip_flags(path.data()), c.flags) << c.strips;
  }
  // A picture strip and a memo: both flags; a state running past the end: -1.
  write_document("D.g3e", {kNotrKindPicture, kNotrKindLine | kNotrMemoBit});
  EXPECT_EQ(notr_file_strip_flags(path.data()), kNotrProbeHasMemo | kNotrProbeHasPicture);
  write_document("D.g3e", {kNotrKindLine | kNotrMemoBit}, 20, 5000);
  EXPECT_EQ(notr_file_has_memo(path.data()), -1);
  EXPECT_EQ(notr_file_strip_flags(path.data()), -1);
  const auto missing = fls_path_from_text("\\\\fls0\\none.g3e");
  // The two probes answer differently for a file that is not there: 23 here, -1 from the flags.
  // For notr_file_has_memo, 0 means a memo was found, so a caller must compare with 0 and not test
  // for a non-negative result.
  EXPECT_EQ(notr_file_has_memo(missing.data()), 23);
  EXPECT_EQ(notr_file_strip_flags(missing.data()), -1);
  // The hook writes through s_reads into this test's local vector, so it must be off before the
  // vector goes.
  notr_probe_read_hook = nullptr;
}

// --- status badges and function keys ----------------------------------------

TEST_F(NotrView, BadgesTakeTheFirstIconRecord) {
  for (int colour : {2, 3, 5, 6}) {
    notr_status_memo_badge(colour);
    EXPECT_EQ(g_sbar_app_icons[0].width, 36) << colour;
    EXPECT_EQ(g_sbar_app_icons[0].placement, 2);
    // The offset counts from the right edge: 384 - 1 - 36 puts the badge's left side at column
    // 347.
    EXPECT_EQ(384 - g_sbar_app_icons[0].offset - g_sbar_app_icons[0].width, 347);
  }
  // A colour without a badge clears the record, so the icon from the loop above does not stay on
  // show.
  notr_status_memo_badge(4);
  EXPECT_EQ(g_sbar_app_icons[0].bitmap, nullptr);
  // Setting and expected answer: 1, 7, 9 and 15 are returned as they are and show a badge; other
  // values, such as 3 and 200, give 0 and leave no bitmap.
  const std::pair<uint8_t, int> bases[] = {{1, 1}, {7, 7}, {9, 9}, {15, 15}, {3, 0}, {200, 0}};
  const uint8_t kept = g_setup_record[23];  // later tests lay out in the mode they found
  for (const auto& [setting, answer] : bases) {
    g_setup_record[23] = setting;
    EXPECT_EQ(notr_status_base_badge(), answer) << int(setting);
    EXPECT_EQ(g_sbar_app_icons[0].bitmap != nullptr, answer != 0) << int(setting);
  }
  g_setup_record[23] = kept;
}

TEST_F(NotrView, FunctionKeysFollowTheStripKind) {
  std::strcpy(g_notr_state.doc_item, "NOTR1");
  const FkeyMenu* doc = notr_doc_fkey_menus();
  struct Case {
    uint8_t kind;
    // Indexes into the document menu table for function-key menus 0 to 2. The memo bit must not
    // affect the choice: the 2D strip carrying it gets the same records as a plain line.
    int records[3];
    bool catalog_off, clip_off;
  } cases[] = {
      {kNotrKindValue, {1, 5, 1}, true, false},     {kNotrKindSeparator, {1, 5, 1}, true, false},
      {kNotrKindCalc, {1, 4, 7}, false, false},     {kNotrKindApp, {2, 22, 2}, false, true},
      {kNotrKindLine, {0, 3, 6}, false, false},     {kNotrKind2D | kNotrMemoBit, {0, 3, 6}, false, false},
      {kNotrKindPicture, {19, 20, 19}, true, true},
  };
  for (const auto& c : cases) {
    notr_strip_fkeys(static_cast<uint32_t>(c.kind) << 24, doc);
    for (int id = 0; id < 3; ++id) EXPECT_EQ(fkey_menu_record(id), &doc[c.records[id]]) << int(c.kind) << " " << id;
    EXPECT_EQ((g_fkey_family_disable & FKEY_OFF_CATALOG) != 0, c.catalog_off) << int(c.kind);
    EXPECT_EQ((g_fkey_family_disable & FKEY_OFF_CLIP) != 0, c.clip_off) << int(c.kind);
  }
  // The title keeps the menus; another document changes only the families.
  notr_strip_fkeys(static_cast<uint32_t>(kNotrKindTitle) << 24, doc);
  // Record 19 is what the picture case, last in the table, left in menu 0. Reordering the cases
  // changes what this check and the next one must expect.
  EXPECT_EQ(fkey_menu_record(0), &doc[19]);
  // In NOTR1 a line strip would set menu 0 to record 0; under another document name it has to stay
  // at 19.
  std::strcpy(g_notr_state.doc_item, "TEXT1");
  notr_strip_fkeys(static_cast<uint32_t>(kNotrKindLine) << 24, doc);
  EXPECT_EQ(fkey_menu_record(0), &doc[19]);
  // The document records follow the notes menus directly.
  EXPECT_EQ(notr_notes_fkey_menus() + kNotrNotesMenus, doc);
}
}  // namespace
