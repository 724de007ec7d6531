// The screen capture on queued keys: names, room, the request rules, the
// dialog, the 3-bit codes and the files it writes.
#include <cerrno>
#include <cstring>

#include "firmware/capture/capture.h"
#include "firmware/catalog/catalog.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/link/settings/link_settings.h"
#include "firmware/picture/pict.h"
#include "platform/fault.h"
#include "tests/browser/browser_fixture.h"
#include "tests/support/save_outcomes.h"

namespace {
// F-key codes run consecutively, so F6 is five above F1.
constexpr uint16_t EXIT = KEY_EXIT, EXE = KEY_EXE, F1 = KEY_F1, F6 = KEY_F1 + 5;

// Drives the capture code through keys queued in advance, so a dialog takes its answers from the
// queue instead of waiting. Results are then checked in three places: files under root_, texts
// collected in sink_, and video memory. SetUp puts the capture level, menu flag, colour mode and
// storage mode back to fixed values, because the tests change these globals.
class Capture : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    g_kern_capture_state = 0;
    g_kern_menu_flag = 0;
    g_kern_full_colour = 1;
    g_link_capture_mode = LINK_CAPTURE_MEMORY;
    g_catalog_open = 0;
    // Neighbouring pixels get different values. The product is cut to 16 bits, so pixel 9363 gives
    // 65541 - 65536 = 5; as 7 is odd, a value comes back only after 65536 pixels.
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i)
      video_write(i % kScreenWidth, i / kScreenWidth, static_cast<uint16_t>(i * 7));
  }
  std::string capt(const std::string& name) const { return (root_ / "Capt" / name).string(); }
  bool exists(const std::string& name) const { return std::filesystem::exists(capt(name)); }
  // A file that cannot be opened reads as an empty string, so two equal reads do not by themselves
  // show that the file exists.
  std::string bytes(const std::string& name) const {
    std::ifstream f(capt(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  // Counts recorded texts that contain the piece, not its occurrences. The total grows over the
  // whole test unless sink_ is cleared.
  int count(const std::string& text) const {
    int n = 0;
    for (const auto& t : sink_.texts)
      if (t.find(text) != std::string::npos) ++n;
    return n;
  }
  // The dialog through the capture key's entry with the typed digits.
  void capture_keys(const std::string& digits, std::initializer_list<uint16_t> after) {
    for (char c : digits) queue_char(c);
    // EXE ends the number entry. The keys in after answer whatever box follows, so an empty list
    // suits a capture that asks nothing more.
    queue({EXE});
    queue(after);
    capture_request();
  }
};

TEST_F(Capture, FileNames) {
  // Kind 1 goes to Capt, kinds 0 and 2 to Pict; format 1 gives g3p and 0 gives bmp. Positive
  // numbers take two digits, while zero and negative ones show an underscore and the magnitude: -3
  // becomes _3.
  struct Case {
    int n, kind, format;
    const char* path;
  } cases[] = {
      {3, 1, 1, "\\\\fls0\\Capt\\Capt03.g3p"}, {20, 1, 0, "\\\\fls0\\Capt\\Capt20.bmp"},
      {0, 1, 1, "\\\\fls0\\Capt\\Capt_0.g3p"}, {-3, 2, 1, "\\\\fls0\\Pict\\Pict_3.g3p"},
      {12, 0, 0, "\\\\fls0\\Pict\\Pict12.bmp"},
  };
  for (const Case& c : cases) {
    StorageUnit out[kStoragePathLimit] = {};
    pict_file_name(c.n, c.kind, c.format, out);
    EXPECT_EQ(text_of(out), c.path) << c.n;
  }
}

TEST_F(Capture, ThreeBitCodesAreTheTopBitsTwoPixelsAByte) {
  // The code takes bit 15 as 4, bit 10 as 2 and bit 4 as 1. 0x8410 has just those three bits set
  // and gives 7; 0x7BEF has all the others and gives 0.
  const uint16_t pixels[] = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x8410, 0x7BEF, 0x0000, 0x8000};
  const uint8_t codes[] = {4, 2, 1, 7, 7, 0, 0, 4};
  for (int i = 0; i < 8; ++i) video_write(i, 0, pixels[i]);
  // The work area gets the same pixels in reverse, so packing from the wrong row shows up: the
  // first byte is 0x42 for the whole screen but 0x40 for the work area.
  for (int i = 0; i < 8; ++i) video_write(i, kWorkTop, pixels[7 - i]);
  const uint8_t* whole = capture_pack_3bit(1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(whole[i], codes[2 * i] << 4 | codes[2 * i + 1]) << i;
  const uint8_t* work = capture_pack_3bit(0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(work[i], codes[7 - 2 * i] << 4 | codes[6 - 2 * i]) << i;
}

TEST_F(Capture, RoomCountsAnExistingFileInWholeUnits) {
  auto path = P("\\\\fls0\\Capt\\Capt01.g3p");
  EXPECT_EQ(pict_check_space(path.data(), 5000), 1);
  uint32_t free_bytes = 0;
  ASSERT_EQ(fls_free_space(&free_bytes), 0);
  // Free space is rounded up to whole units: 10000 free bytes would count as 3 units, so 12288
  // bytes fit and 12289 do not.
  uint32_t units = (free_bytes + 4095) / 4096;
  EXPECT_EQ(pict_check_space(path.data(), units * 4096), 1);
  EXPECT_EQ(pict_check_space(path.data(), units * 4096 + 1), 0);
  put("Capt/Capt01.g3p", 4097);
  // Storing the 4097-byte file changed the free space, so it has to be read again before the limit
  // is worked out.
  ASSERT_EQ(fls_free_space(&free_bytes), 0);
  units = (free_bytes + 4095) / 4096 + 2;  // the old file's two units count
  EXPECT_EQ(pict_check_space(path.data(), units * 4096), 1);
  EXPECT_EQ(pict_check_space(path.data(), units * 4096 + 1), 0);
  EXPECT_EQ(pict_check_space(P("\\\\crd0\\x.g3p").data(), 1), 0) << "the card has no room";
}

TEST_F(Capture, MainMenuWithAPopupOpenTakesNoCapture) {
  g_kern_menu_flag = 1;
  ASSERT_EQ(popup_open(4), 1);
  // A dialog opened here would take this EXIT and end, and the count below would then report it.
  queue({EXIT});
  capture_request();
  EXPECT_EQ(g_kern_capture_state, 0u);
  EXPECT_EQ(count("Store In"), 0);
  popup_close();
}

TEST_F(Capture, NestedRequestRunsOnlyWithTheSameMenuFlag) {
  // A dialog is open (level 1) and the request comes from inside it.
  g_kern_capture_state = 1;
  // This holds the menu flag that the nested request is compared with. Equal flags let it run;
  // once g_kern_menu_flag becomes 1 the request is dropped.
  g_capture_menu_flag = 0;
  queue({EXIT});
  capture_request();
  EXPECT_EQ(count("Store In"), 1) << "the nested dialog ran";
  EXPECT_EQ(g_kern_capture_state, 1u) << "back to the outer level";

  g_kern_menu_flag = 1;
  capture_request();
  EXPECT_EQ(count("Store In"), 1) << "the main menu came up in between";
  EXPECT_EQ(g_kern_capture_state, 1u);

  // From level 2 up a request is ignored and the level stays untouched. No key is queued for these
  // calls.
  for (uint32_t level : {2u, 99u}) {
    g_kern_capture_state = level;
    capture_request();
    EXPECT_EQ(g_kern_capture_state, level);
  }
  EXPECT_EQ(count("Store In"), 1);
  key_flush();
}

TEST_F(Capture, DialogStoresAPictureFileAndRestoresTheState) {
  g_setup_record[SETUP_SHIFT_STATE] = SHIFT_ALPHA_LOCK;
  // Taken before the dialog opens, so the comparisons below fail if any of the popup stays on the
  // screen or gets into the stored picture.
  std::vector<uint8_t> before(g_video_memory, g_video_memory + kVideoMemorySize);
  capture_keys("3", {});
  EXPECT_EQ(g_kern_capture_state, 0u);
  EXPECT_EQ(setup_shift_state(), SHIFT_ALPHA_LOCK);
  // The status bar is redrawn for the shift state; the work area is as it was.
  const size_t work = kWorkTop * kScreenWidth * 2;
  EXPECT_TRUE(std::equal(before.begin() + work, before.end(), g_video_memory + work)) << "the popup gave the screen back";
  ASSERT_TRUE(exists("Capt03.g3p"));
  std::string file = bytes("Capt03.g3p");
  // The length is stored high byte first: 00 00 12 34 means 4660 data bytes and a file of 4868.
  // The casts matter because a signed char of 0x80 or more would spread its sign over the higher
  // bytes.
  uint32_t L = (uint8_t(file[204]) << 24) | (uint8_t(file[205]) << 16) | (uint8_t(file[206]) << 8) | uint8_t(file[207]);
  EXPECT_EQ(file.size(), 208 + L);
  auto path = P("\\\\fls0\\Capt\\Capt03.g3p");
  StorageHandle h = fls_open(path.data(), 1);
  ASSERT_GE(h, 0);
  std::vector<uint8_t> image(kPictScreenBytes);
  EXPECT_EQ(pict_read_pixels_1(h, image.data()), 0);
  fls_close(h);
  EXPECT_TRUE(std::equal(before.begin() + work, before.end(), image.begin() + work));
}

TEST_F(Capture, NumbersOutsideOneToTwentyStoreNothing) {
  for (const char* digits : {"21", "0", "00"}) {
    // EXIT closes the error box. sink_ is not cleared between rounds, so the three refusals add up
    // to the 3 expected below.
    capture_keys(digits, {EXIT});
    EXPECT_FALSE(std::filesystem::exists(root_ / "Capt" / "Capt21.g3p"));
    EXPECT_FALSE(std::filesystem::exists(root_ / "Capt" / "Capt00.g3p"));
  }
  EXPECT_EQ(count("Out of Domain"), 3);
  EXPECT_EQ(g_kern_capture_state, 0u);
}

TEST_F(Capture, OverwriteQuestionKeepsOrReplaces) {
  capture_keys("3", {});
  std::string old = bytes("Capt03.g3p");
  // Changes the screen so that a new capture differs from the old file; otherwise the F1 check
  // could not tell replacing from keeping.
  video_write(0, 100, 0x1234);
  capture_keys("3", {F6});
  EXPECT_EQ(bytes("Capt03.g3p"), old);
  capture_keys("3", {F1});
  EXPECT_NE(bytes("Capt03.g3p"), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_ / "Capt"), {}), 1) << "no temporary file left";
}

TEST_F(Capture, ProtectedCaptureIsKept) {
  capture_keys("3", {});
  std::string old = bytes("Capt03.g3p");
  // Taking away the host file's write permission is what makes the capture see it as protected.
  std::filesystem::permissions(capt("Capt03.g3p"), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  video_write(0, 100, 0x1234);
  capture_keys("3", {EXIT});
  EXPECT_EQ(count("Data is protected"), 1);
  EXPECT_EQ(bytes("Capt03.g3p"), old);
}

TEST_F(Capture, FailuresAreToldApart) {
  // Static, because the hook is a lambda without captures and could not reach ordinary locals.
  static const char* step = "";
  static int err = 0;
  for (const auto& c : kSaveOutcomeCases) {
    SCOPED_TRACE(std::string(c.step) + " " + std::strerror(c.err));
    // Without the old file there is no overwrite question to use up the EXIT, and the exists check
    // speaks for this case alone.
    std::filesystem::remove(capt("Capt03.g3p"));
    sink_.clear();
    step = c.step, err = c.err;
    plat_fault_hook = [](const char* s) { return std::strcmp(s, step) == 0 ? err : 0; };
    capture_keys("3", {EXIT});
    plat_fault_hook = nullptr;
    // Looks for each message in the table, so a wrong message fails the case just as a missing one
    // does.
    for (const auto& k : kSaveOutcomeCases) EXPECT_EQ(sink_.saw(k.shown), k.shown == c.shown) << k.shown;
    EXPECT_EQ(exists("Capt03.g3p"), c.saved);
  }
}

TEST_F(Capture, EightColourScreenIsStoredAtDepthThree) {
  g_kern_full_colour = 0;
  int answer = 0;
  ASSERT_EQ(capture_write_g3p(5, 0, &answer), 0);
  auto path = P("\\\\fls0\\Capt\\Capt05.g3p");
  StorageHandle h = fls_open(path.data(), 1);
  ASSERT_GE(h, 0);
  PictBlockHeader block{};
  EXPECT_EQ(pict_read_block_1(h, &block), 0);
  EXPECT_EQ(block.depth, 3);
  std::vector<uint8_t> image(kPictScreenBytes);
  EXPECT_EQ(pict_read_pixels_1(h, image.data()), 0);
  fls_close(h);
  // At two pixels a byte, 41472 bytes hold 82944 pixels. The screen has not changed since the
  // write, so packing it again gives the expected data.
  EXPECT_TRUE(std::equal(image.begin(), image.begin() + 41472, capture_pack_3bit(1)));
}

TEST_F(Capture, BitmapFormatReplacesWithoutAQuestion) {
  g_link_capture_mode = LINK_CAPTURE_BITMAP;
  EXPECT_EQ(capture_to_slot(3), 0);
  EXPECT_EQ(bytes("Capt03.bmp").size(), kBmpFullFileSize);
  g_kern_full_colour = 0;
  // The same slot is written again in eight colours; the new size shows that the first bitmap was
  // replaced.
  EXPECT_EQ(capture_to_slot(3), 0) << "no key is queued: a question would wait";
  EXPECT_EQ(bytes("Capt03.bmp").size(), kBmpEightFileSize);
}

TEST_F(Capture, NoRoomFailsBeforeAnyFileIsMade) {
  uint32_t free_bytes = 0;
  ASSERT_EQ(fls_free_space(&free_bytes), 0);
  put("big.bin", free_bytes - 2048);
  // The folder must exist beforehand, since directory_iterator throws on a missing one.
  pict_make_folder(1);
  int answer = 0;
  EXPECT_EQ(capture_write_g3p(4, 0, &answer), 42);
  EXPECT_EQ(capture_write_bmp(4, &answer), 42);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_ / "Capt"), {}), 0);
}
}  // namespace
