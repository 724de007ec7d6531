// The whole kernel on a firmware thread of its own, driven by key presses:
// launches, the menu over an application, exit hooks, barred records, the
// error-23 restart and the stack diagnostic. One kernel runs for the whole
// program, so the tests run in order and each starts where the last ended.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>

#include "firmware/boot/install_list.h"
#include "firmware/exam/exam.h"
#include "firmware/kernel/boot/kernel.h"
#include "firmware/kernel/contexts/fiber.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/main_menu/app_table.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "host/core/calc_ram.h"
#include "host/core/firmware_thread.h"
#include "host/core/host_settings.h"
#include "host/core/key_queue.h"
#include "host/headless/driver/key_names.h"
#include "platform/paths.h"
#include "tests/support/firmware_thread_test.h"

namespace {
using namespace std::chrono_literals;

// What the test applications saw, written on the firmware thread.
std::atomic<int> g_entry_fiber{-9}, g_hook_fiber{-9}, g_hook_context{-9}, g_hook_runs{0};
std::atomic<uint32_t> g_last_code{0}, g_codes_read{0};
std::atomic<int32_t> g_free_in_app{0};
// Element counts of a graph work list and a user list as the entry finds them.
std::atomic<uint32_t> g_stat5_at_entry{99}, g_user_list_at_entry{99};

void hook_a() {
  g_hook_fiber = fiber_current();
  g_hook_context = g_kern_context;
  ++g_hook_runs;
}

// An application: registers its hook and reads keys for ever; a key "9"
// (character) asks for the error-23 restart, "8" for the stack screen.
void test_app(uint32_t, uint32_t) {
  g_entry_fiber = fiber_current();
  g_stat5_at_entry = var_list_dim(255, 5);
  g_user_list_at_entry = var_list_dim(1, 1);
  kern_set_exit_hook(hook_a);
  g_free_in_app = kern_stack_free();
  for (;;) {
    uint32_t code = 0;
    uint32_t is_char = key_read(&code, 0, nullptr);
    g_last_code = code;
    ++g_codes_read;
    if (is_char && code == '9') {
      mm_write_item("main", "KEEPME", 0x4E, 8, nullptr);
      kern_report_or_restart(23);
    }
    if (is_char && code == '8') kern_stack_screen();
  }
}

class KernelBoot : public FirmwareThreadTest {
 protected:
  static void SetUpTestSuite() {
    static bool started = false;
    if (started) return;
    started = true;
    char dir[] = "/tmp/orv_kernel_boot_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    plat_set_documents_dir(dir);
    for (int i = 0; i < 4; ++i) g_app_table[i].entry = test_app;
    static CThread thread;
    ASSERT_TRUE(thread.start(kern_thread_entry));
    settle();
  }

  // The steps, in the order the scenario runs them.
  void ColdStartShowsTheNoticeThenTheMenu();
  void ApplicationRunsInTheApplicationContext();
  void MenuOverTheApplicationResumesTheSameKeyWait();
  void BarredRecordInExamLeavesTheApplicationAsItWas();
  void ExitHookRunsOnTheApplicationStackWhenAnotherRecordLaunches();
  void StackDiagnosticCountsTheUntouchedFill();
  void ErrorTwentyThreeRestartKeepsSoundMemory();
};

void KernelBoot::ColdStartShowsTheNoticeThenTheMenu() {
  EXPECT_EQ(g_kern_menu_flag, 1);  // the notice raises it while it waits
  EXPECT_EQ(g_kern_running.variant, 0xFFFF);
  keys("MENU");
  EXPECT_EQ(g_kern_menu_flag, 1);
  EXPECT_EQ(g_kern_context, 0);
  EXPECT_EQ(fiber_suspended(FIBER_MAIN), false);
}

void KernelBoot::ApplicationRunsInTheApplicationContext() {
  keys("1");
  EXPECT_EQ(g_entry_fiber, FIBER_CHLD);
  EXPECT_EQ(g_kern_context, 1);
  EXPECT_EQ(g_kern_menu_flag, 0);
  EXPECT_EQ(g_kern_running.index, 0);
  EXPECT_EQ(g_kern_running.variant, 0);
  EXPECT_STREQ(g_kern_app_folder, "@ROVUV");
  EXPECT_GT(g_free_in_app.load(), 400000);
  EXPECT_LT(g_free_in_app.load(), 524292);
  EXPECT_EQ(fiber_stack_size(FIBER_CHLD), 524292u);
  EXPECT_EQ(fiber_stack_size(FIBER_MAIN), 512004u);
}

void KernelBoot::MenuOverTheApplicationResumesTheSameKeyWait() {
  uint32_t read = g_codes_read;
  keys("MENU");
  EXPECT_EQ(g_kern_menu_flag, 1);
  EXPECT_EQ(g_kern_context, 0);
  EXPECT_EQ(g_codes_read, read);  // MENU never reached the application
  keys("MENU");
  EXPECT_EQ(g_kern_menu_flag, 0);
  EXPECT_EQ(g_kern_context, 1);
  keys("EXE");
  EXPECT_EQ(g_codes_read, read + 1);
  EXPECT_EQ(g_last_code, KEY_EXE);
  // Re-selecting the running record resumes it as well.
  keys("MENU 1");
  EXPECT_EQ(g_kern_menu_flag, 0);
  EXPECT_EQ(g_hook_runs, 0);
  keys("EXE");
  EXPECT_EQ(g_codes_read, read + 2);
}

void KernelBoot::BarredRecordInExamLeavesTheApplicationAsItWas() {
  uint32_t read = g_codes_read;
  host_exam_state = 1;
  keys("MENU");
  EXPECT_EQ(kern_app_barred_in_exam(2), 1u);
  keys("3");  // record 2 ("@NOTR") is barred: the examination popup
  keys("EXIT");
  EXPECT_EQ(g_kern_menu_flag, 1);  // the menu stays
  EXPECT_EQ(g_kern_running.index, 0);
  EXPECT_EQ(g_hook_runs, 0);
  host_exam_state = 0;
  keys("MENU EXE");
  EXPECT_EQ(g_kern_context, 1);
  EXPECT_EQ(g_codes_read, read + 1);
}

void KernelBoot::ExitHookRunsOnTheApplicationStackWhenAnotherRecordLaunches() {
  g_entry_fiber = -9;
  // The firmware waits for a key: the work folder gets an item of each kind.
  mm_create_folder("@APLWORK", nullptr);
  ASSERT_EQ(mm_write_item("@APLWORK", "WORK1", 211, 8, nullptr), 0);  // kind 255
  ASSERT_EQ(mm_write_item("@APLWORK", "KEEP1", 212, 8, nullptr), 0);
  // ... and work lists of the statistical graphs and the spreadsheet beside
  // a user list.
  ASSERT_EQ(var_list_create(255, 5, 3), 0);
  ASSERT_EQ(var_list_companion_create(255, 5, 3), 0);
  ASSERT_EQ(var_list_create(1, 27, 2), 0);
  ASSERT_EQ(var_list_create(1, 1, 2), 0);
  keys("MENU 2");
  MmItemInfo info;
  EXPECT_NE(mm_find_item("@APLWORK", "WORK1", &info), 0);  // the start deleted it
  EXPECT_EQ(mm_find_item("@APLWORK", "KEEP1", &info), 0);
  // The lists were gone before the entry ran; the user's list is kept.
  EXPECT_EQ(g_stat5_at_entry, 0u);
  EXPECT_EQ(g_user_list_at_entry, 2u);
  EXPECT_EQ(mm_find_item("main", "CSTAT5", &info), MM_NO_ITEM);
  EXPECT_EQ(var_list_dim(1, 27), 0u);
  EXPECT_EQ(g_hook_runs, 1);
  EXPECT_EQ(g_hook_fiber, FIBER_CHLD);
  EXPECT_EQ(g_hook_context, 1);
  EXPECT_EQ(g_entry_fiber, FIBER_CHLD);
  EXPECT_EQ(g_kern_running.index, 1);
  EXPECT_EQ(g_kern_context, 1);
}

void KernelBoot::StackDiagnosticCountsTheUntouchedFill() {
  keys("8");
  // The screen waits for EXIT: the application's stack was filled at its
  // launch and only its top is used.
  uint32_t chld = kern_stack_untouched(FIBER_CHLD);
  EXPECT_GT(chld, 400000u);
  EXPECT_LT(chld, 524292u);
  EXPECT_GT(kern_stack_untouched(FIBER_MAIN), 400000u);
  keys("EXIT");
  EXPECT_EQ(g_kern_context, 1);
}

void KernelBoot::ErrorTwentyThreeRestartKeepsSoundMemory() {
  keys("9");  // the application stores an item and asks for the restart
  keys("EXIT");  // closes the error box: the firmware starts again
  MmItemInfo info;
  EXPECT_EQ(mm_find_item("main", "KEEPME", &info), 0);  // memory passed its check
  EXPECT_EQ(g_kern_menu_flag, 1);                        // straight to the menu, no notice
  EXPECT_EQ(g_kern_running.variant, 0xFFFF);
  EXPECT_EQ(g_kern_context, 0);
  keys("1");
  EXPECT_EQ(g_kern_context, 1);
}

TEST_F(KernelBoot, Scenario) {
  {
    SCOPED_TRACE("ColdStartShowsTheNoticeThenTheMenu");
    ColdStartShowsTheNoticeThenTheMenu();
  }
  {
    SCOPED_TRACE("ApplicationRunsInTheApplicationContext");
    ApplicationRunsInTheApplicationContext();
  }
  {
    SCOPED_TRACE("MenuOverTheApplicationResumesTheSameKeyWait");
    MenuOverTheApplicationResumesTheSameKeyWait();
  }
  {
    SCOPED_TRACE("BarredRecordInExamLeavesTheApplicationAsItWas");
    BarredRecordInExamLeavesTheApplicationAsItWas();
  }
  {
    SCOPED_TRACE("ExitHookRunsOnTheApplicationStackWhenAnotherRecordLaunches");
    ExitHookRunsOnTheApplicationStackWhenAnotherRecordLaunches();
  }
  {
    SCOPED_TRACE("StackDiagnosticCountsTheUntouchedFill");
    StackDiagnosticCountsTheUntouchedFill();
  }
  {
    SCOPED_TRACE("ErrorTwentyThreeRestartKeepsSoundMemory");
    ErrorTwentyThreeRestartKeepsSoundMemory();
  }
}
}  // namespace
