// What the application's entry and exit reset, in both script stores.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "firmware/expr/clipboard/clip_load.h"
#include "firmware/python/app/pyapp.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/host_settings.h"

namespace {
// Checks what entering the script application and resetting its files change: the script folder in
// main memory, the file records, the current folder and the clipboard. The global host_exam_state
// selects the script store, so TearDown sets it back to normal. SetUp resets main memory first, so
// the tests start without the folder.
class AppState : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(var_reset_all(), 0); }
  void TearDown() override { host_exam_state = EXAM_NORMAL; }
  static bool has_script_folder() {
    uint32_t f = 0;
    return mm_find_folder(kPyScriptFolder, &f) == MM_OK;
  }
  // Copies the whole main memory area, so comparing two images reveals a change in a single byte.
  static std::vector<uint8_t> image() { return {mm_area(), mm_area() + kMmSize}; }
};

TEST_F(AppState, ExaminationEntryMakesTheScriptFolder) {
  host_exam_state = EXAM_ON;
  ASSERT_FALSE(has_script_folder());
  pyapp_reset_state();
  EXPECT_TRUE(has_script_folder());
  // A second entry finds it there and keeps its scripts.
  ASSERT_EQ(pyport_create("keep"), 0);
  pyapp_reset_state();
  EXPECT_EQ(mm_find_item(kPyScriptFolder, "keep", nullptr), MM_OK);
}

TEST_F(AppState, NormalEntryLeavesMainMemoryAlone) {
  const std::vector<uint8_t> before = image();
  pyapp_reset_state();
  EXPECT_FALSE(has_script_folder());
  EXPECT_EQ(image(), before);
}

TEST_F(AppState, ResetsForgetRecordsFolderAndClipboard) {
  host_exam_state = EXAM_ON;
  pyapp_reset_state();
  ASSERT_EQ(pyport_create("s"), 0);
  // The record is left open on purpose: the reset has to drop it, or the delete at the end would
  // be refused.
  ASSERT_GE(pyport_open(1, "s"), 0);
  std::strcpy(g_pyapp_folder, "sub");
  ASSERT_EQ(var_clip_store("abc", 3, kClipLinear), 0);
  pyapp_reset_files();
  EXPECT_EQ(g_pyapp_folder[0], 0);
  EXPECT_EQ(var_clip_length(), 0u);
  for (const PyFileRecord& r : g_pyfiles.records) EXPECT_EQ(r.position, -1);
  // The script is no longer held open: it can be deleted.
  EXPECT_EQ(pyport_delete_script("s"), 0);
}
}  // namespace
