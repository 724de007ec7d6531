// Keeping the interrupted screen's status bar across the test menu.
#include "firmware/testmenu/entry/status_bar_keep.h"

#include <cstring>

#include "firmware/kernel/kern_screen_services.h"
#include "firmware/screen/video_memory.h"

namespace {
// Copies the status bar's settings, title, icons and pixels into a caller's TestBarKeep and later
// writes them back. The save must come first, since restore overwrites the live state with
// whatever the struct holds. Pixels take two bytes each.
constexpr size_t kBarBytes = static_cast<size_t>(kWorkTop) * kScreenWidth * 2;
}  // namespace

void test_bar_save(TestBarKeep* keep) {
  keep->enable = g_sbar_enable;
  keep->word = kglue_status_state(2, 0, &keep->colours[0], &keep->colours[1]);
  sbar_get_title(keep->title, keep->title_words);
  std::memcpy(keep->icons, g_sbar_app_icons, sizeof keep->icons);
  keep->rows.clear();
  if (g_video_memory) keep->rows.assign(g_video_memory, g_video_memory + kBarBytes);
}

void test_bar_restore(const TestBarKeep& keep) {
  g_sbar_enable = keep.enable;
  uint8_t c1 = keep.colours[0], c2 = keep.colours[1];
  kglue_status_state(3, keep.word, &c1, &c2);
  uint32_t words[3] = {keep.title_words[0], keep.title_words[1], keep.title_words[2]};
  kglue_status_title(2, keep.title, words);
  std::memcpy(g_sbar_app_icons, keep.icons, sizeof g_sbar_app_icons);
  // Rows stay empty when video memory was null at save time, so the size check keeps the copy from
  // reading past them.
  if (g_video_memory && keep.rows.size() == kBarBytes) std::memcpy(g_video_memory, keep.rows.data(), kBarBytes);
  sbar_busy_forget();
  sbar_mark_dirty();
}
