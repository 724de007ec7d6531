// Graph pictures: fading, the saved screen's file kept whole when a save
// fails or is declined, a state block added to a picture without one, and
// damaged or foreign pictures that change nothing.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "host/core/calc_ram.h"
#include "platform/fault.h"
#include "tests/graph/graph_fixture.h"
#include "tests/support/temp_storage.h"

namespace {
namespace fs = std::filesystem;

// Each test works on real files in a temporary storage made for it. The tests write a picture
// through the firmware or byte by byte, call the picture functions on its storage path, then
// compare return codes, file bytes and the global g_graph_background.
class PictureTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    ASSERT_TRUE(calc_memory_create());
    make_temp_storage("graphpict", &docs_, &root_);
    // The background record is a global that outlives a test, so it is emptied here; otherwise a
    // picture loaded by an earlier test would still count as shown.
    g_graph_background = {};
  }
  void TearDown() override {
    // The hook is global too. Clearing it here keeps a simulated write error from reaching the
    // next test, however this one ended.
    plat_fault_hook = nullptr;
    fs::remove_all(docs_);
  }
  // A file that cannot be opened gives an empty vector, not an error, so a test comparing two
  // reads must first know that the file exists.
  static std::vector<uint8_t> file(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  static void put(const fs::path& p, const std::vector<uint8_t>& bytes) {
    fs::create_directories(p.parent_path());
    // The stream is a temporary: it closes at the end of the statement, so the bytes are in the
    // file before the next call opens it. Opening also empties an existing file, so a shorter
    // picture keeps no old tail.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  // An RGB565 picture whose row r is all the colour r.
  void rows_picture(const char* path, int width, int height) {
    std::vector<uint8_t> image(static_cast<size_t>(width) * height * 2);
    // Pixels are stored high byte first and only the low byte is set. Row 24 is therefore 00 18
    // throughout, and the second byte of a loaded pixel names its source row; 215, the highest row
    // used, still fits in it.
    for (int r = 0; r < height; ++r)
      for (int c = 0; c < width; ++c) image[(static_cast<size_t>(r) * width + c) * 2 + 1] = static_cast<uint8_t>(r);
    ASSERT_EQ(pict_write_image_file(fls_path_from_text(path).data(), width, height, 16, 1, 0, image.data()), 0);
  }
  fs::path docs_, root_;
};

TEST_F(PictureTest, FadeZeroCopiesAndFadeHundredWhitens) {
  const uint8_t source[4] = {0x12, 0x34, 0xF8, 0x00};
  std::vector<uint8_t> screen(384 * 192 * 2, 0);
  graph_blit_image(screen.data(), source, 0, 0, 0, 2, 1);
  EXPECT_TRUE(std::equal(source, source + 4, screen.begin()));
  graph_blit_image(screen.data(), source, 0, 0, 100, 2, 1);
  EXPECT_TRUE(std::all_of(screen.begin(), screen.begin() + 4, [](uint8_t b) { return b == 0xFF; }));
  // Fading moves a channel towards 63, the full 6-bit value: 0 + 63 × 50 / 100 = 31.5.
  EXPECT_EQ(graph_fade_channel(0, 50), 32);  // 31.5 rounds up
}

// The blit against the per-channel fade: rows skipped, columns cut at the
// screen's right edge, and fades outside 1..100 clamped.
TEST_F(PictureTest, BlitRowsMatchTheChannelFade) {
  const int width = 3, height = 3;
  std::vector<uint8_t> source(width * height * 2);
  // The factor is odd, so the 18 bytes all differ modulo 256 and a pixel taken from a wrong row or
  // column shows up.
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(0x9D * i + 0x31);
  // graph_fade_channel works on 6 bits. Green goes in as it is, while the 5-bit red and blue are
  // doubled first and halved after: red 0 at fade 50 gives 32, then 16.
  auto faded = [](uint16_t v, int p) -> uint16_t {
    if (p <= 0) return v;
    const int r = graph_fade_channel(((v >> 11) & 31) << 1, p) >> 1;
    const int g = graph_fade_channel((v >> 5) & 63, p);
    const int b = graph_fade_channel((v & 31) << 1, p) >> 1;
    return static_cast<uint16_t>(r << 11 | g << 5 | b);
  };
  struct Case {
    int32_t column, skip;
    int fade;
  } cases[] = {{0, 0, 0}, {5, 1, -5}, {382, 0, 0}, {381, 2, 37}, {0, 1, 100}, {10, 0, 150}};
  for (const Case& c : cases) {
    // The fill makes each untouched pixel read A5A5. The loops below visit the whole screen, so a
    // write outside the picture's area fails as well.
    std::vector<uint8_t> screen(384 * 192 * 2, 0xA5);
    graph_blit_image(screen.data(), source.data(), c.column, c.skip, c.fade, width, height);
    // At column 382 only 384 - 382 = 2 of the 3 columns fit; the third must not run on into the
    // next row.
    const int columns = std::min(width, 384 - c.column);
    for (int r = 0; r < 192; ++r)
      for (int x = 0; x < 384; ++x) {
        const size_t at = (static_cast<size_t>(r) * 384 + x) * 2;
        const uint16_t got = static_cast<uint16_t>(screen[at] << 8 | screen[at + 1]);
        uint16_t want = 0xA5A5;
        // Skipped rows come off the top of the source, and the rest moves up to screen row 0. With
        // skip 2, only source row 2 is drawn, on row 0.
        if (r < height - c.skip && x >= c.column && x < c.column + columns) {
          const size_t from = (static_cast<size_t>(r + c.skip) * width + (x - c.column)) * 2;
          want = faded(static_cast<uint16_t>(source[from] << 8 | source[from + 1]), std::min(c.fade, 100));
        }
        // The assertion ends the test at the first wrong pixel; a wrong blit could otherwise
        // report up to 384 × 192 = 73728 of them.
        ASSERT_EQ(got, want) << "column " << c.column << " skip " << c.skip << " fade " << c.fade << " at " << x << ","
                             << r;
      }
  }
}

TEST_F(PictureTest, TallPictureKeepsItsBottomRows) {
  rows_picture("\\\\fls0\\tall.g3p", 384, 216);
  ASSERT_EQ(graph_pict_load_file(fls_path_from_text("\\\\fls0\\tall.g3p").data(), &g_graph_background), 0);
  EXPECT_EQ(g_graph_background.height, 192);
  EXPECT_EQ(g_graph_background.format, GPICT_RGB565);
  EXPECT_EQ(graph_background_image()[1], 24);  // source row 24 is the first
  // Screen row 191 shows source row 191 + 24 = 215, the picture's last.
  EXPECT_EQ(graph_background_image()[(191 * 384) * 2 + 1], 215);
  EXPECT_EQ(g_graph_background.flags, static_cast<uint32_t>(GPICT_SHOWN));
}

TEST_F(PictureTest, TallCodePictureKeepsItsBottomRows) {
  // Row r holds colour code (r / 24) % 8: the first kept row (24) is blue.
  std::vector<uint8_t> codes(384 * 216 / 2);
  // Two 4-bit codes share a byte, so a row of 384 pixels takes 192 bytes, and the factor 0x11 puts
  // the code in both halves: row 24 has code 1, byte 0x11.
  for (int r = 0; r < 216; ++r) std::fill_n(codes.begin() + r * 192, 192, static_cast<uint8_t>(((r / 24) % 8) * 0x11));
  const auto path = fls_path_from_text("\\\\fls0\\codes.g3p");
  ASSERT_EQ(pict_write_image_file(path.data(), 384, 216, 3, 1, 0, codes.data()), 0);
  ASSERT_EQ(graph_pict_load_file(path.data(), &g_graph_background), 0);
  // The format still says codes, although the image read below already holds 16-bit colours, two
  // bytes a pixel.
  EXPECT_EQ(g_graph_background.format, GPICT_CODES);
  EXPECT_EQ(g_graph_background.height, 192);
  const uint8_t* image = graph_background_image();
  EXPECT_EQ(image[0] << 8 | image[1], 0x001F);
  const size_t last = (191u * 384u) * 2u;  // source row 215: code 0
  EXPECT_EQ(image[last] << 8 | image[last + 1], 0x0000);
}

TEST_F(PictureTest, StoringTheWindowAddsAStateBlockOfOneHundredForty) {
  rows_picture("\\\\fls0\\plain.g3p", 8, 8);
  const auto before = file(root_ / "plain.g3p");
  uint8_t window[132];
  // No byte is 0 and neighbours differ, so a block left empty or shifted by one byte cannot pass
  // the comparison.
  for (int i = 0; i < 132; ++i) window[i] = static_cast<uint8_t>(i % 10 == 0 ? 0x10 : i % 10);
  const auto path = fls_path_from_text("\\\\fls0\\plain.g3p");
  ASSERT_EQ(graph_pict_store_vwin(path.data(), window), 0);
  const auto after = file(root_ / "plain.g3p");
  // The block takes the 132 bytes of the window, 11 values of 12 bytes, and 8 bytes more.
  ASSERT_EQ(after.size(), before.size() + 140);
  StorageHandle h = fls_open(path.data(), 1);
  PictViewBlock view;
  ASSERT_EQ(pict_read_view_8(h, &view), 0);
  fls_close(h);
  EXPECT_TRUE(std::equal(window, window + 132, view.values));
  // The image still loads; a second store keeps the size.
  EXPECT_EQ(graph_pict_load_file(path.data(), &g_graph_background), 0);
  ASSERT_EQ(graph_pict_store_vwin(path.data(), window), 0);
  // The second store overwrites the block already there instead of appending another.
  EXPECT_EQ(file(root_ / "plain.g3p").size(), after.size());
}

TEST_F(PictureTest, PictureWindowBecomesTheCurrentOneOnlyWhenSound) {
  rows_picture("\\\\fls0\\win.g3p", 8, 8);
  const auto path = fls_path_from_text("\\\\fls0\\win.g3p");
  // A picture without a state block, and no file at all.
  EXPECT_EQ(graph_view_window_from_picture(path.data()), -1);
  EXPECT_EQ(graph_view_window_from_picture(fls_path_from_text("\\\\fls0\\none.g3p").data()), -1);

  uint8_t initial[kViewWindowSize];
  vwin_make_initial(initial, false);
  ASSERT_EQ(vwin_write(initial), 0);
  // Xmin -10, Xmax 27.8 (0.1 a pixel), Ymin -5, Ymax 5, pitch 0.5.
  uint8_t window[kViewWindowSize];
  // Starting from the initial window keeps the values not listed below (2, 6, 7 and 8) valid. Each
  // pair gives a value's index and its text; value k begins at byte 12 × k.
  std::copy(initial, initial + kViewWindowSize, window);
  const std::pair<int, const char*> values[] = {{0, "-10"}, {1, "27.8"}, {3, "0.1"}, {10, "0.2"},
                                                {4, "-5"},  {5, "5"},    {9, "0.5"}};
  for (const auto& [k, text] : values) std::copy_n(real(text).data(), 12, window + 12 * k);
  ASSERT_EQ(graph_pict_store_vwin(path.data(), window), 0);
  EXPECT_EQ(graph_view_window_from_picture(path.data()), 0);
  uint8_t now[kViewWindowSize];
  ASSERT_EQ(vwin_read(now), 0);
  // The half-width pixel follows from Xmin and Xmax (37.8 / 186).
  for (const auto& [k, text] : values) {
    if (k != 10) {
      EXPECT_TRUE(is(now + 12 * k, text)) << k;
    }
  }

  // A window whose Xdot is 0 or whose Ymax lies beyond 1e98 is refused and
  // the current one stays.
  for (const std::pair<int, const char*>& bad : {std::pair{3, "0"}, std::pair{5, "1e99"}}) {
    uint8_t damaged[kViewWindowSize];
    std::copy(initial, initial + kViewWindowSize, damaged);
    std::copy_n(real(bad.second).data(), 12, damaged + 12 * bad.first);
    // Storing does not judge the window: it succeeds even with a damaged one. The refusal, code
    // 16, comes only when the window is taken from the picture.
    ASSERT_EQ(graph_pict_store_vwin(path.data(), damaged), 0);
    EXPECT_EQ(graph_view_window_from_picture(path.data()), 16) << bad.second;
    uint8_t after[kViewWindowSize];
    ASSERT_EQ(vwin_read(after), 0);
    // The comparison is with the window taken from the picture before (Xmin -10), so falling back
    // to the initial window would fail too.
    EXPECT_TRUE(std::equal(now, now + kViewWindowSize, after)) << bad.second;
  }
}

TEST_F(PictureTest, DamagedPicturesChangeNothing) {
  rows_picture("\\\\fls0\\good.g3p", 384, 192);
  const auto good = file(root_ / "good.g3p");
  struct Case {
    const char* what;
    size_t at;
    // Bytes written over the good picture at `at`, high byte first: 01 81 is a width of 385 and 00
    // D9 a height of 217, each one above its limit. An empty list leaves the bytes alone, for the
    // case that only cuts the file.
    std::vector<uint8_t> bytes;
    size_t cut;  // the file's new size, 0 to keep it
  } cases[] = {
      {"width above 384", 184 + 10, {0x01, 0x81}, 0},         {"height above 216", 184 + 12, {0x00, 0xD9}, 0},
      {"block beyond the file", 56, {0x7F, 0, 0, 0}, 0},      {"stream cut short", 0, {}, good.size() - 40},
      {"other depth than stored", 184 + 14, {0x00, 0x03}, 0},
  };
  for (const Case& c : cases) {
    auto bad = good;
    std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + c.at);
    if (c.cut) bad.resize(c.cut);
    put(root_ / "bad.g3p", bad);
    // Values no picture here has, so any field the failed load touched would show. The loader must
    // finish its checks before it writes to the record.
    g_graph_background = {GPICT_CODES, GPICT_CURRENT, 7, 9, 33};
    EXPECT_LT(graph_pict_load_file(fls_path_from_text("\\\\fls0\\bad.g3p").data(), &g_graph_background), 0) << c.what;
    EXPECT_EQ(g_graph_background.flags, static_cast<uint32_t>(GPICT_CURRENT)) << c.what;
    EXPECT_EQ(g_graph_background.width, 7) << c.what;
    EXPECT_EQ(g_graph_background.fade, 33) << c.what;
  }
}

// The hook gets the name of a step and returns the error to simulate, or 0 to let it run. Only
// writes fail here, as on a full disk.
int fail_writes(const char* step) { return std::string(step) == "write" ? ENOSPC : 0; }

TEST_F(PictureTest, FailedSaveKeepsTheOldPicture) {
  const auto path = fls_path_from_text("\\\\fls0\\Pict\\Pict01.g3p");
  int declined = -1;
  ASSERT_EQ(graph_pict_save_file(nullptr, path.data(), &declined, 3), 0);
  EXPECT_EQ(declined, 0);
  const auto old = file(root_ / "Pict" / "Pict01.g3p");
  // Without this check, two missing files would compare as equal further down.
  ASSERT_FALSE(old.empty());
  // Changes the screen, so the next save has other content. Otherwise an overwritten file would
  // look the same as a kept one.
  disp_clear_work_area(4);
  plat_fault_hook = fail_writes;
  EXPECT_EQ(graph_pict_save_file(nullptr, path.data(), &declined, 3), 42);
  plat_fault_hook = nullptr;
  EXPECT_EQ(file(root_ / "Pict" / "Pict01.g3p"), old);
  // One entry in the folder: the failed save leaves no partial file beside the old picture.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "Pict"), fs::directory_iterator()), 1);
  // Saved again without the fault, the new screen replaces it.
  EXPECT_EQ(graph_pict_save_file(nullptr, path.data(), &declined, 3), 0);
  EXPECT_NE(file(root_ / "Pict" / "Pict01.g3p"), old);
}

TEST_F(PictureTest, BackgroundFileOnlyInsideTheStorageMemory) {
  rows_picture("\\\\fls0\\bg.g3p", 384, 192);
  // The copy is a valid picture, so only its place can be the reason for refusing it.
  put(docs_ / "outside.g3p", file(root_ / "bg.g3p"));
  g_setup_record[SETUP_BACKGROUND] = kBackgroundFile;
  struct Case {
    const char* path;
    int depth_result;
  } cases[] = {
      {"\\\\fls0\\bg.g3p", 0},   {"\\\\fls0\\..\\outside.g3p", 4}, {"\\\\fls0\\.\\bg.g3p", 4},
      {"\\\\fls0\\\\bg.g3p", 4}, {"\\\\crd0\\bg.g3p", 4},          {"bg.g3p", 4},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(var_store_background(fls_path_from_text(c.path).data()), 0) << c.path;
    int depth = -1;
    EXPECT_EQ(graph_background_depth(&depth), c.depth_result) << c.path;
    if (c.depth_result == 0) {
      EXPECT_EQ(depth, 2) << c.path;
    }
    g_graph_background = {};
    // Loading returns 0 for a refused path as well; whether a background is shown is what tells
    // the cases apart. The record is emptied first so that the previous case's picture does not
    // count.
    EXPECT_EQ(graph_background_load(0), 0) << c.path;
    // Only the file inside the storage memory is loaded.
    EXPECT_EQ(graph_background_shown(), c.depth_result == 0) << c.path;
  }
}

TEST_F(PictureTest, ForeignFileIsInvalidType) {
  put(root_ / "text.g3p", std::vector<uint8_t>(400, 0x41));
  rows_picture("\\\\fls0\\bg.g3p", 8, 8);
  auto other = file(root_ / "bg.g3p");
  // Only this byte differs from a valid picture, which separates the two errors: 62 for a storage
  // file of another type, 43 for the plain text file.
  other[8] = static_cast<uint8_t>(~0x31);  // a storage file of another type
  put(root_ / "other.g3p", other);
  g_setup_record[SETUP_BACKGROUND] = kBackgroundFile;
  int depth = -1;
  ASSERT_EQ(var_store_background(fls_path_from_text("\\\\fls0\\other.g3p").data()), 0);
  EXPECT_EQ(graph_background_depth(&depth), 62);
  ASSERT_EQ(var_store_background(fls_path_from_text("\\\\fls0\\text.g3p").data()), 0);
  EXPECT_EQ(graph_background_depth(&depth), 43);
}

// The last case guards the folding: '[' (5B) and '{' (7B) differ by 20 hex, just as 'A' and 'a'
// do, but are not letters and must stay different. The second checks that a path is not equal to
// its own beginning.
TEST(PicturePaths, EqualIgnoringLowerCaseLetters) {
  struct Case {
    const char* a;
    const char* b;
    int equal;
  } cases[] = {{"\\\\fls0\\Pict\\A.g3p", "\\\\FLS0\\pict\\a.G3P", 1},
               {"\\\\fls0\\a.g3p", "\\\\fls0\\a.g3", 0},
               {"\\\\fls0\\a[", "\\\\fls0\\a{", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(fls_path_equal(fls_path_from_text(c.a).data(), fls_path_from_text(c.b).data()), c.equal) << c.a;
}

// Modes 3 and 8 share format 1, so a format alone does not give the mode back.
TEST(PictureModes, FormatOfEachColourMode) {
  EXPECT_EQ(pict_mode_to_format(1), 3);
  EXPECT_EQ(pict_mode_to_format(3), 1);
  EXPECT_EQ(pict_mode_to_format(16), 2);
  EXPECT_EQ(pict_mode_to_format(8), 1);
}
}  // namespace
