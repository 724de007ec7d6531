// The test menu opened over a box or popup (which locks the function keys):
// the test screens' function keys act as over a bare screen, and the box
// gets its lock back when the menu is left.
#include <deque>
#include <string>
#include <vector>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "tests/testmenu/testmenu_fixture.h"

namespace {
// The keys of a road, then EXIT at every further wait.
void feed_then_exit() {
  if (key_queue_count() > 0) return;
  if (testmenu::g_keys.empty()) testmenu::g_keys.push_back("EXIT");
  testmenu::feed_key();
}

// The texts a road draws, over an open popup level or not.
std::vector<std::string> drawn(const std::deque<std::string>& keys, bool popup, uint16_t* lock_after) {
  popup_stack_reset();
  fkey_lock_reset();
  if (popup) popup_save_area(36, 24, 347, 143);
  testmenu::g_sink.clear();
  testmenu::g_keys = keys;
  uint32_t code = 0;
  key_read(&code, 0, nullptr);
  *lock_after = fkey_lock_get();
  if (popup) popup_close();
  return testmenu::g_sink.texts;
}
}  // namespace

TEST_F(TestMenuRun, FunctionKeysActOverAnOpenPopupAndItsLockComesBack) {
  struct Road {
    const char* what;
    std::deque<std::string> keys;  // the last key is the function key
  } roads[] = {
      {"variable manager F3 (SETUP bytes)", {"TEST", "1", "F3"}},
      {"variable manager F6 (storage chooser)", {"TEST", "1", "F6"}},
      {"test SETUP F2 (Mode)", {"TEST", "2", "5", "F2"}},
      {"the chooser's F4", {"TEST", "1", "F6", "1", "1", "0", "EXE", "F4"}},
  };
  key_set_wait_hooks(feed_then_exit, nullptr);
  for (const Road& r : roads) {
    uint16_t lock = 0;
    std::deque<std::string> without_fkey = r.keys;
    without_fkey.pop_back();
    const std::vector<std::string> unpressed = drawn(without_fkey, false, &lock);
    const std::vector<std::string> bare = drawn(r.keys, false, &lock);
    setup_reset();
    EXPECT_EQ(lock, 0u) << r.what;
    ASSERT_NE(bare, unpressed) << r.what << ": the key acts over a bare screen";
    const std::vector<std::string> over_popup = drawn(r.keys, true, &lock);
    setup_reset();
    EXPECT_EQ(over_popup, bare) << r.what;
    EXPECT_EQ(lock, 1u) << r.what << ": the popup's lock";
  }
}
