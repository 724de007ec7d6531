// The kernel's start, resets and launches reach main memory through the
// table storage fills; without it they leave main memory alone.
#include <gtest/gtest.h>

#include "firmware/kernel/boot/app_start_cleanup.h"
#include "firmware/kernel/kern_storage_services.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/storage/kernel_services/storage_kernel_services.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "host/core/calc_ram.h"

namespace {
// Each test starts with a freshly formatted main memory holding one known item, BACKGROU in
// "main", whose survival or removal tells whether a kernel call got through to storage.
class KernStorage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(calc_memory_create());
    ASSERT_EQ(mm_format(), MM_OK);
    ASSERT_EQ(mm_write_item("main", "BACKGROU", 0x4E, 4, nullptr), MM_OK);
  }
  // The service table is a global that tests here empty, so it is filled again for whatever runs
  // next in the same program.
  void TearDown() override { storage_install_kernel_services(); }
  static bool has(const char* folder, const char* item) { return mm_find_item(folder, item, nullptr) == MM_OK; }
};

TEST_F(KernStorage, WithoutStorageMainMemoryIsLeftAlone) {
  g_kern_storage = {};
  setup_reset();
  kstore_memory_reset();
  kstore_app_work_clear();
  kern_app_start_cleanup();
  EXPECT_TRUE(has("main", "BACKGROU"));
  EXPECT_EQ(kstore_memory_check(), 0);
  EXPECT_EQ(kstore_in_notr_mode(), 0u);
  EXPECT_EQ(kstore_restore_work_state(), 23u);  // nothing to restore from: the system error
  // Zero comes back although no folder is made, as the next check shows; this value alone does not
  // tell a caller that the folder exists.
  EXPECT_EQ(kstore_folder_ready("@NEWAPP"), 0);
  EXPECT_NE(mm_find_folder("@NEWAPP", nullptr), MM_OK);
}

TEST_F(KernStorage, StorageFillsEveryEntry) {
  g_kern_storage = {};
  storage_install_kernel_services();
  const KernStorageServices& s = g_kern_storage;
  // The entries have different signatures, so they are cast to one pointer type to share an array.
  const void* entries[] = {
      reinterpret_cast<const void*>(s.memory_check),       reinterpret_cast<const void*>(s.memory_reset),
      reinterpret_cast<const void*>(s.storage_reopen),     reinterpret_cast<const void*>(s.in_notr_mode),
      reinterpret_cast<const void*>(s.restore_work_state), reinterpret_cast<const void*>(s.mark_normal_mode),
      reinterpret_cast<const void*>(s.folder_ready),       reinterpret_cast<const void*>(s.app_work_clear),
      reinterpret_cast<const void*>(s.background_forget)};
  // Compares sizes instead of counts: nine listed entries of 8 bytes make 72 on a 64-bit host, and
  // a tenth entry in the struct would make it 80 and stop the build until it is listed here.
  static_assert(sizeof entries / sizeof entries[0] * sizeof(void (*)()) == sizeof(KernStorageServices),
                "every entry is listed");
  for (size_t i = 0; i < sizeof entries / sizeof entries[0]; ++i) EXPECT_NE(entries[i], nullptr) << i;
}

TEST_F(KernStorage, ResetsAndLaunchesReachMainMemory) {
  storage_install_kernel_services();
  // An application's folder is made once and then found.
  EXPECT_EQ(kstore_folder_ready("@NEWAPP"), 0);
  EXPECT_EQ(kstore_folder_ready("@NEWAPP"), 0);
  EXPECT_EQ(mm_find_folder("@NEWAPP", nullptr), MM_OK);
  EXPECT_NE(kstore_folder_ready(""), 0);  // a name main memory refuses

  // The start clean-up removes the application's work items (type 211) and
  // keeps the others of "@APLWORK".
  ASSERT_EQ(mm_write_item("@APLWORK", "WORK1", 211, 4, nullptr), MM_OK);
  ASSERT_EQ(mm_write_item("@APLWORK", "WORK2", 211, 4, nullptr), MM_OK);
  ASSERT_EQ(mm_write_item("@APLWORK", "KEEP", 212, 4, nullptr), MM_OK);
  kern_app_start_cleanup();
  EXPECT_FALSE(has("@APLWORK", "WORK1"));
  EXPECT_FALSE(has("@APLWORK", "WORK2"));
  EXPECT_TRUE(has("@APLWORK", "KEEP"));

  EXPECT_EQ(kstore_memory_check(), 0);
  setup_reset();
  EXPECT_FALSE(has("main", "BACKGROU"));
  // setup_reset has already removed BACKGROU, so a new item is needed to show that
  // kstore_memory_reset clears main memory by itself.
  ASSERT_EQ(mm_write_item("main", "X", 0x4E, 4, nullptr), MM_OK);
  kstore_memory_reset();
  EXPECT_FALSE(has("main", "X"));
}
}  // namespace
