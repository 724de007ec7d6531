// The main-memory fill tool: sizes, the default folder replaced, other
// folders untouched, the colour mode given back and the field-3 text.
#include "firmware/kernel/kern_state.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/system_screens/filltool/filltool.h"
#include "tests/setupscreen/setup_fixture.h"

// The typed count is rounded up to a multiple of 4, so 5 leaves 8 bytes free and 12 stays 12. The
// first EXE ends the edit and the second starts the fill, which is why EXIT in its place cancels.
TEST_F(SetupTest, FillLeavesTheRoundedCountFree) {
  struct Case {
    std::vector<Key> keys;
    uint32_t want_free;  // 0: as before
  } cases[] = {
      {{chr('5'), ctrl(KEY_EXE), ctrl(KEY_EXE)}, 8},
      {{chr('1'), chr('2'), ctrl(KEY_EXE), ctrl(KEY_EXE)}, 12},
      {{ctrl(KEY_EXE)}, 0},                                      // field 3 empty: nothing
      {{chr('5'), ctrl(KEY_EXE), ctrl(KEY_EXIT)}, 0},            // cancelled
      {{Key{0x87, true}, chr('5'), ctrl(KEY_EXE), ctrl(KEY_EXE)}, 0},  // a negative count
      {{chr('9'), chr('9'), chr('9'), chr('9'), chr('9'), chr('9'), ctrl(KEY_EXE), ctrl(KEY_EXE)}, 0},  // too large
  };
  for (const Case& c : cases) {
    // Each case needs an empty memory, since a fill from the case before would leave almost
    // nothing free.
    ASSERT_EQ(var_reset_all(), 0);
    const uint32_t before = mm_free_space();
    for (const Key& k : c.keys) queue({k});
    mm_fill_tool_run();
    EXPECT_EQ(mm_free_space(), c.want_free ? c.want_free : before);
    uint32_t index;
    // The folder must exist exactly in the cases that filled; a refused or cancelled run leaves
    // none behind.
    EXPECT_EQ(mm_find_folder("@ADDIN3", &index) == MM_OK, c.want_free != 0);
  }
}

TEST_F(SetupTest, FillReplacesItsOwnFolderOnly) {
  // Keys for both runs are queued at once, and each run takes its own three or four. The first
  // leaves 8 bytes free, so ending with 12 is possible only if the second gives up the old
  // folder's space.
  queue({chr('5'), ctrl(KEY_EXE), ctrl(KEY_EXE), chr('1'), chr('2'), ctrl(KEY_EXE), ctrl(KEY_EXE)});
  mm_fill_tool_run();
  mm_fill_tool_run();
  EXPECT_EQ(mm_free_space(), 12u);
  uint32_t index;
  ASSERT_EQ(mm_find_folder("@ADDIN3", &index), MM_OK);
  EXPECT_EQ(mm_folder_count(index), 1);
  MmItemInfo info;
  ASSERT_EQ(mm_find_item("@ADDIN3", "ADDIN3_A", &info), MM_OK);
  EXPECT_EQ(info.type, kFillItemType);

  // Another existing folder is left alone.
  ASSERT_EQ(var_reset_all(), 0);
  ASSERT_EQ(mm_create_folder("@ZZ", &index), MM_OK);
  ASSERT_EQ(mm_write_item("@ZZ", "A", 0, 8, nullptr), MM_OK);
  const uint32_t before = mm_free_space();
  // The dialog starts on field 3; two UPs lead to the folder's field, where the name is typed
  // without its "@".
  queue({ctrl(KEY_UP), ctrl(KEY_UP), chr('Z'), chr('Z'), ctrl(KEY_EXE), ctrl(KEY_DOWN), chr('5'), ctrl(KEY_EXE),
         ctrl(KEY_EXE)});
  mm_fill_tool_run();
  EXPECT_EQ(mm_free_space(), before);
  EXPECT_EQ(mm_folder_count(index), 1);
}

TEST_F(SetupTest, FillGivesBackTheColourMode) {
  for (uint8_t mode : {0, 1, 3}) {
    g_kern_full_colour = mode;
    queue({ctrl(KEY_EXIT)});
    mm_fill_tool_run();
    EXPECT_EQ(g_kern_full_colour, mode);
  }
  // The loop ends with mode 3 in this global, which would carry over into later tests.
  g_kern_full_colour = 0;
}

// A leading 0x87 or 0x99 makes the text "-1", and an empty field stays empty. 99999999 would round
// up to nine digits, so it gives 99999996, the largest multiple of 4 with eight.
TEST_F(SetupTest, FieldThreeText) {
  struct Case {
    const char* typed;
    const char* want;
  } cases[] = {
      {"\x87" "5", "-1"}, {"\x99" "5", "-1"}, {"5", "8"}, {"8", "8"}, {"0", "0"}, {"", ""}, {"99999999", "99999996"},
  };
  for (const Case& c : cases) {
    char out[16] = {};
    mm_fill_unused_text(c.typed, out);
    EXPECT_STREQ(out, c.want) << c.typed;
  }
}

// The dialog's rows, the reversed field and the edit line stay inside the
// popup's frame: the frame's bands look as the frame alone draws them.
namespace {
constexpr int kFrameTop = 9, kFrameBottom = 129;
struct Band {
  int x1, x2;
};
constexpr Band kBands[] = {{20, 35}, {342, 363}};
std::vector<uint16_t> g_frame_alone;
int g_frame_waits, g_frame_faults;

std::vector<uint16_t> bands() {
  std::vector<uint16_t> out;
  for (const Band& b : kBands)
    for (int y = kFrameTop; y <= kFrameBottom; ++y)
      for (int x = b.x1; x <= b.x2; ++x) out.push_back(video_read(x, kWorkTop + y));
  return out;
}
void compare_frame() {
  // Waits are counted too, because a dialog that never waited would otherwise pass with no faults.
  ++g_frame_waits;
  if (bands() != g_frame_alone) ++g_frame_faults;
}
}  // namespace

TEST_F(SetupTest, FillDialogStaysInsideItsFrame) {
  popup_draw_frame(kPopupLeft, kFrameTop, kPopupRight, kFrameBottom);
  // The reference is taken before any dialog runs, from the frame alone on the white screen.
  g_frame_alone = bands();
  for (int language = 0; language < 8; ++language) {
    msg_set_language(language);
    // White again for each language, so that pixels left by the one before cannot hide or cause a
    // difference.
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    g_frame_waits = g_frame_faults = 0;
    key_set_wait_hooks(compare_frame, nullptr);
    // The first rows, an edit of field 3, its reversed row, then field 1.
    queue({chr('9'), chr('9'), chr('9'), chr('9'), chr('9'), chr('9'), chr('9'), chr('9'), chr('9'), ctrl(KEY_EXE),
           ctrl(KEY_UP), ctrl(KEY_UP), ctrl(KEY_RIGHT), chr('W'), ctrl(KEY_EXE), ctrl(KEY_EXIT)});
    mm_fill_tool_run();
    key_set_wait_hooks(nullptr, nullptr);
    EXPECT_GE(g_frame_waits, 10) << language;
    EXPECT_EQ(g_frame_faults, 0) << language;
  }
  msg_set_language(0);
}
