// The kernel's side of Noterra: entering and leaving it, and the switches
// between Noterra and a strip's application, on a real Noterra document.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "firmware/kernel/main_menu/app_table.h"
#include "firmware/noterra/app/notr_app.h"
#include "firmware/noterra/notrswitch/notrswitch.h"
#include "firmware/storage/appfolders/appfolders.h"
#include "firmware/storage/vars/vars.h"
#include "tests/kernel/kernel_fixture.h"
#include "tests/noterra/strip_document.h"
#include "tests/support/temp_storage.h"

namespace {
bool has(const char* item) { return mm_find_item("main", item, nullptr) == MM_OK; }
// The returns to Noterra's launcher (there is none here to go back to).
int g_returns = 0;

class NotrSwitch : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    make_temp_storage("notrswitch", &docs_, &root_);
    ASSERT_EQ(var_reset_all(), 0);
    g_notr_state = {};  // no document open
    g_returns = 0;
    g_strip_return = [](uint32_t code) { g_returns += static_cast<int>(code); };
    g_strip_stack_free = [] { return int32_t{100000}; };
    g_kern_strip_state = 1;
  }
  void TearDown() override {
    g_strip_stack_free = kern_stack_free;
    g_strip_return = notr_strip_return;
    g_notr_state = {};
    g_notr_work_slot = 0;
    g_rev2_limit = 0;
    std::filesystem::remove_all(docs_);
    KernelTest::TearDown();
  }
  // Noterra runs with a strip that never started, its own item "N" in main.
  void noterra_with_strip() {
    g_notr_work_slot = mm_reserve_top_block();
    ASSERT_NE(g_notr_work_slot, 0u);
    ASSERT_TRUE(StripDocument::make(0));
    ASSERT_EQ(var_create_in_folder("main", "N", 4, "NNNN"), 0);
  }
  std::string work_file() {
    std::ifstream in(root_ / "NOTRWORK.tmp", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::filesystem::path docs_, root_;
};

TEST_F(NotrSwitch, PrepareLeaveAndResumeSwapTheWorlds) {
  noterra_with_strip();
  g_setup_record[83] = 1;
  ASSERT_EQ(kern_strip_prepare(), 1u);
  EXPECT_FALSE(has("N"));
  EXPECT_EQ(mm_find_item("@NOTR", "EDIT_PAC", nullptr), MM_OK);
  EXPECT_EQ(g_setup_record[83], 0);  // a first start
  ASSERT_EQ(var_create_in_folder("main", "S", 4, "SSSS"), 0);

  ASSERT_EQ(kern_strip_leave(), 1u);
  EXPECT_TRUE(has("N"));
  EXPECT_FALSE(has("S"));
  EXPECT_EQ(mm_find_item("@NOTR", "EDIT_PAC", nullptr), MM_NO_ITEM);

  ASSERT_EQ(kern_strip_resume(), 1u);
  EXPECT_TRUE(has("S"));
  EXPECT_FALSE(has("N"));
  ASSERT_EQ(kern_strip_leave(), 1u);
  EXPECT_TRUE(has("N"));
  EXPECT_FALSE(has("S"));
}

TEST_F(NotrSwitch, TooLittleStackRefusesAndChangesNothing) {
  noterra_with_strip();
  g_strip_stack_free = [] { return kStripStackNeed; };
  std::string was(reinterpret_cast<const char*>(mm_area()), kMmSize);
  EXPECT_EQ(kern_strip_prepare(), 0u);
  EXPECT_EQ(kern_strip_resume(), 0u);
  EXPECT_TRUE(std::string(reinterpret_cast<const char*>(mm_area()), kMmSize) == was);
  g_strip_stack_free = [] { return kStripStackNeed + 4; };
  EXPECT_EQ(kern_strip_prepare(), 1u);
}

TEST_F(NotrSwitch, SystemErrorOfTheLeaveReturnsToNoterra) {
  noterra_with_strip();
  ASSERT_EQ(kern_strip_prepare(), 1u);
  g_kern_strip_state = 2;
  ASSERT_EQ(mm_delete_item("@NOTR", "NOTR1"), MM_OK);  // the strip's pack has nowhere to go
  key_push_code(KEY_EXIT, 0);                          // closes the error box
  EXPECT_EQ(kern_strip_leave(), 0u);
  EXPECT_EQ(g_kern_strip_state, 1);
  EXPECT_EQ(g_returns, 1);
}

TEST_F(NotrSwitch, ToggleOffAnApplicationStripRestoresTheKeys) {
  g_setup_record[SETUP_SHIFT_STATE] = SHIFT_SHIFT;
  g_fkey_family_disable = 5;
  EXPECT_EQ(kern_strip_toggle(), 7u);
  EXPECT_EQ(setup_shift_state(), SHIFT_SHIFT);
  EXPECT_EQ(g_fkey_family_disable, 5);
}

TEST_F(NotrSwitch, EnterKeepsTheWorkStateAndLeaveRestoresIt) {
  ASSERT_EQ(var_create_in_folder("main", "W", 4, "WWWW"), 0);
  ASSERT_EQ(kern_notr_enter(), 1u);
  EXPECT_EQ(work_file().substr(0, 11), std::string("InNotrMode\0", 11));
  EXPECT_NE(g_notr_work_slot, 0u);
  EXPECT_EQ(var_rev2_room_ok(kMmSize), 0);
  EXPECT_FALSE(has("W"));  // Noterra starts on emptied folders
  ASSERT_EQ(mm_write_item("@REV2", "CLIP", 0xCE, 8, "CLIPCLIP"), MM_OK);

  kern_notr_leave();
  EXPECT_EQ(g_notr_work_slot, 0u);
  EXPECT_EQ(mm_read32(kMmWordBlocksStart), kMmSize);
  EXPECT_TRUE(has("W"));                                     // the work state is back ...
  EXPECT_EQ(mm_find_item("@REV2", "CLIP", nullptr), MM_OK);  // ... with "@REV2" as it was
  EXPECT_EQ(work_file().substr(0, 11), std::string("NormalMode\0", 11));
  EXPECT_EQ(var_rev2_room_ok(kMmSize), 1);
}

TEST_F(NotrSwitch, EnterWithoutRoomForTheBlockIsRefused) {
  // "@REV2" is not emptied for Noterra.
  ASSERT_EQ(mm_write_item("@REV2", "BIG", 0xCE, mm_free_space() - 30000, nullptr), MM_OK);
  ASSERT_EQ(var_create_in_folder("main", "W", 4, "WWWW"), 0);
  key_push_code(KEY_EXIT, 0);  // closes the "Memory ERROR" box
  EXPECT_EQ(kern_notr_enter(), 0u);
  EXPECT_EQ(g_notr_work_slot, 0u);
  EXPECT_TRUE(has("W"));
  EXPECT_EQ(mm_find_item("@REV2", "BIG", nullptr), MM_OK);
  EXPECT_EQ(work_file().substr(0, 11), std::string("NormalMode\0", 11));
}
}  // namespace

namespace {
TEST_F(NotrSwitch, LeaveWithASaveWritesTheDocumentUnderTheNewName) {
  ASSERT_EQ(kern_notr_enter(), 1u);
  ASSERT_TRUE(StripDocument::make(0));
  const char name[] = "\\\\fls0\\NOTE.g2e";
  for (size_t i = 0; name[i]; ++i) g_notr_state.doc_path[i] = static_cast<uint8_t>(name[i]);
  g_notr_state.modified = 1;  // the leave asks to save
  notr_dir_set_end();         // the directory marked for the packer, as Noterra's save does
  // A strip's application runs: Noterra's own world is parked.
  ASSERT_EQ(kern_strip_prepare(), 1u);
  ASSERT_EQ(mm_find_item("@NOTR", "EDIT_PAC", nullptr), MM_OK);

  key_push_code(KEY_F1, 0);    // Yes to the save question
  key_push_code(KEY_EXIT, 0);  // an unexpected error box fails the test instead of waiting
  kern_notr_leave();
  EXPECT_FALSE(std::filesystem::exists(root_ / "NOTE.g2e"));
  std::ifstream in(root_ / "NOTE.g3e", std::ios::binary);
  std::string doc{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(doc.size(), 48u);
  EXPECT_EQ(static_cast<uint8_t>(~doc[8]), 0x49);
  EXPECT_EQ(doc.substr(42, 2), std::string("\x04\x00", 2));  // saved as this model's document
  EXPECT_EQ(g_notr_work_slot, 0u);
}
}  // namespace

namespace {
TEST_F(NotrSwitch, SelectingAStripTakesItsEntryAndFolder) {
  StripDescriptor unknown{};
  unknown.folder = "@NOSUCH";
  EXPECT_EQ(kern_select_strip(&unknown), 6u);
  ASSERT_EQ(mm_delete_folder("@TABLE"), MM_OK);
  StripDescriptor table{};
  table.folder = "@TABLE";
  table.variant = 2;
  g_kern_entry = nullptr;
  EXPECT_EQ(kern_select_strip(&table), 0u);
  EXPECT_EQ(table.kind, 3);
  EXPECT_NE(g_kern_entry, nullptr);
  EXPECT_EQ(g_kern_launch.index, 0);
  EXPECT_EQ(g_kern_launch.variant, 2);
  EXPECT_EQ(mm_find_folder("@TABLE", nullptr), MM_OK);  // made again
}
}  // namespace
