// The main menu's grid moves and shortcuts, the system-state table's packing
// and the flash driver's readers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/kernel/dialog_hooks.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/main_menu/app_table.h"
#include "firmware/kernel/main_menu/menu_main.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/kernel/sysstate/popup_save.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/kernel/sysstate/state_table.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_state.h"
#include "firmware/storage/flash/flash_driver.h"
#include "firmware/storage/kernel_services/storage_kernel_services.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"
#include "host/core/host_settings.h"

namespace {
TEST(MainMenu, GridMovesWithTwentyTwoRecords) {
  struct Case {
    uint16_t from;
    uint32_t key;
    uint16_t to;
  } cases[] = {
      {17, KEY_DOWN, 21}, {18, KEY_DOWN, 21}, {19, KEY_DOWN, 21}, {20, KEY_DOWN, 0}, {21, KEY_DOWN, 1},
      {0, KEY_UP, 20},    {1, KEY_UP, 21},    {2, KEY_UP, 21},    {3, KEY_UP, 21},   {7, KEY_UP, 3},
      {21, KEY_RIGHT, 0}, {0, KEY_LEFT, 21},  {5, KEY_RIGHT, 6},  {4, KEY_DOWN, 8},
  };
  for (const Case& c : cases) EXPECT_EQ(menu_move(c.from, c.key, 21), c.to) << c.from << " " << c.key;
  // Without the add-in place the last index is 20.
  EXPECT_EQ(menu_move(16, KEY_DOWN, 20), 20);
  EXPECT_EQ(menu_move(1, KEY_UP, 20), 20);  // clamped to the last
}

TEST(MainMenu, ShortcutsByCharacterAndToken) {
  EXPECT_EQ(menu_shortcut_index('1'), 0);
  EXPECT_EQ(menu_shortcut_index('9'), 8);
  EXPECT_EQ(menu_shortcut_index('A'), 9);
  EXPECT_EQ(menu_shortcut_index('H'), 16);
  EXPECT_EQ(menu_shortcut_index('Z'), 34);
  EXPECT_EQ(menu_shortcut_index(0x95), menu_shortcut_index('B'));  // log
  EXPECT_EQ(menu_shortcut_index('0'), menu_shortcut_index('Z'));
  EXPECT_EQ(menu_shortcut_index(0x99), menu_shortcut_index('Y'));  // minus
  EXPECT_EQ(menu_shortcut_index('a'), -1);
  EXPECT_EQ(menu_shortcut_index('.'), -1);
}

class StateTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(calc_memory_create());
    mm_format();
    host_region = 2;
    storage_install_kernel_services();  // SETUP's reset removes the background item
    setup_reset();
    std::memset(g_letter_vars, 0, sizeof g_letter_vars);
  }
};

TEST_F(StateTable, DefaultsAndTheirPackedSize) {
  EXPECT_EQ(setup_default_byte(198), 10);
  EXPECT_EQ(setup_default_byte(199), 0);
  EXPECT_EQ(setup_default_byte(200), 0);
  EXPECT_EQ(setup_default_byte(-1), 0);
  EXPECT_EQ(setup_default_byte(92), 1);
  host_region = 0;
  EXPECT_EQ(setup_default_byte(92), 0);
  host_region = 2;
  EXPECT_EQ(sfile_state_packed_size(0x8000), 84u);
  EXPECT_EQ(sfile_state_full_size(0x8000), 912u);
  for (uint32_t mask : {0x0800u, 0x1000u, 0x4000u}) EXPECT_EQ(sfile_state_packed_size(mask), 84u);
  // The 50 application-context records fill the 5,760 bytes ahead of the
  // screen area.
  EXPECT_EQ(sfile_state_packed_size(0x2000), 5760u);
  EXPECT_EQ(sfile_state_full_size(0x2000), 5760u);
}

TEST_F(StateTable, ShortSetupRestoreKeepsTheUpperDefaults) {
  ASSERT_EQ(mm_write_item("main", "BACKGROU", 0x4E, 4, nullptr), 0);
  // A 100-byte SETUP block: four bitmap words, only byte 0 set.
  uint8_t stream[4 + 16 + 4 + 16] = {};
  stream[4] = 0x80;   // byte 0 present
  stream[20] = 0x2A;  // its value
  for (int i = 100; i < 200; ++i) g_setup_record[i] = 0x77;
  g_setup_record[19] = 0x55;
  sfile_state_restore(0x8000, stream, sizeof stream, 0);
  EXPECT_EQ(g_setup_record[0], 0x2A);
  EXPECT_EQ(g_setup_record[19], 0);  // absent below 100: zero
  for (int i = 100; i < 200; ++i) ASSERT_EQ(g_setup_record[i], setup_default_byte(static_cast<int16_t>(i))) << i;
  MmItemInfo info;
  EXPECT_NE(mm_find_item("main", "BACKGROU", &info), 0);

  // The full form sets every absent byte of 0-199 to 0.
  uint8_t full[4 + 28 + 4 + 16] = {};
  full[4] = 0x80;
  full[32] = 0x2B;
  sfile_state_restore(0x8000, full, sizeof full, 1);
  EXPECT_EQ(g_setup_record[0], 0x2B);
  for (int i = 1; i < 200; ++i) ASSERT_EQ(g_setup_record[i], 0) << i;
}

TEST_F(StateTable, LettersRoundTripWithReferencesReversed) {
  const uint8_t real[12] = {0x01, 0x15};
  const uint8_t list[12] = {0x20, 0x00, 0x00, 0x03, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x07};
  const uint8_t matrix[12] = {0x30, 0x00, 0x00, 0x02, 0x00, 0x05, 0, 0, 0x12, 0x34, 0x56, 0x78};
  std::memcpy(g_letter_vars[0], real, 12);
  std::memcpy(g_letter_vars[28], list, 12);
  std::memcpy(g_letter_vars[2], matrix, 12);
  g_letter_vars[3][12] = 0x09;  // imaginary part only: absent
  uint8_t stream[kStateCalcMax] = {};
  sfile_state_table_copy(0x8000, stream, 0, 1, 1);
  EXPECT_EQ(std::vector<uint8_t>(stream, stream + 4), (std::vector<uint8_t>{0x28, 0x00, 0x00, 0x02}));
  EXPECT_EQ(stream[4 + 24 * 2 + 2], 0x03);  // Ans after A and C: count reversed
  EXPECT_EQ(stream[4 + 24 * 2 + 8], 0x07);
  uint8_t back[12];
  sfile_value_order(stream + 4 + 24, back);
  EXPECT_EQ(0, std::memcmp(back, matrix, 12));
  std::memset(g_letter_vars, 0xEE, sizeof g_letter_vars);
  sfile_state_table_copy(0x8000, stream, 1, 1, 1);
  EXPECT_EQ(0, std::memcmp(g_letter_vars[0], real, 12));
  EXPECT_EQ(0, std::memcmp(g_letter_vars[28], list, 12));
  EXPECT_EQ(0, std::memcmp(g_letter_vars[2], matrix, 12));
  for (int b = 0; b < 24; ++b) ASSERT_EQ(g_letter_vars[3][b], 0);
}

TEST_F(StateTable, RestoreStopsAtTheEndOfTheStream) {
  g_letter_vars[5][0] = 0x01;
  g_state_reserved_word = 0x11223344;
  uint8_t stream[kStateCalcMax] = {};
  uint32_t n = sfile_state_packed_size(0x8000);
  sfile_state_table_copy(0x8000, stream, 0, 1, 1);
  g_state_reserved_word = 0;
  // Cut inside the reserved words: the letters and SETUP come back, the
  // words not reached keep their value.
  EXPECT_EQ(sfile_state_restore(0x8000, stream, n - 16, 1), n - 16);
  EXPECT_EQ(g_letter_vars[5][0], 0x01);
  EXPECT_EQ(g_state_reserved_word, 0u);
  EXPECT_EQ(sfile_state_restore(0x8000, stream, n, 1), n);
  EXPECT_EQ(g_state_reserved_word, 0x11223344u);
}

TEST_F(StateTable, TwoScreenExchangesRestoreTheScreens) {
  uint32_t (*flag)() = [] { return 0u; };
  g_sysstate_strip_flag_source = flag;
  std::vector<uint8_t> app_screen(kVideoMemorySize), app_popup(sizeof g_ctx_popup_save0);
  for (size_t i = 0; i < app_screen.size(); ++i) app_screen[i] = static_cast<uint8_t>(i * 7);
  for (size_t i = 0; i < app_popup.size(); ++i) app_popup[i] = static_cast<uint8_t>(i * 3);
  std::memcpy(g_video_memory, app_screen.data(), kVideoMemorySize);
  std::memcpy(g_ctx_popup_save0, app_popup.data(), app_popup.size());
  std::vector<uint8_t> stream(8192);
  sfile_state_table_copy(0x2000, stream.data(), 0, 1, 0);  // copies the screens aside
  std::memset(g_video_memory, 0x11, kVideoMemorySize);   // another world draws
  std::memset(g_ctx_popup_save0, 0x22, sizeof g_ctx_popup_save0);
  g_sysstate_strip_flag_source = [] { return 1u; };
  sfile_state_table_copy(0x2000, stream.data(), 0, 1, 0);  // exchange: the app's screens back
  EXPECT_EQ(0, std::memcmp(g_video_memory, app_screen.data(), kVideoMemorySize));
  EXPECT_EQ(0, std::memcmp(g_ctx_popup_save0, app_popup.data(), app_popup.size()));
  sfile_state_table_copy(0x2000, stream.data(), 0, 1, 0);  // and the other world's again
  EXPECT_EQ(g_video_memory[100], 0x11);
  sfile_state_table_copy(0x2000, stream.data(), 0, 1, 0);
  EXPECT_EQ(0, std::memcmp(g_video_memory, app_screen.data(), kVideoMemorySize));
  g_sysstate_strip_flag_source = nullptr;
}

// A title holding a name in tokens (Xmin is 0x7F 0x00, If 0xF7 0x00) goes
// into the application's state and comes back whole, and is read whole.
TEST_F(StateTable, TitleWithZeroSecondBytesTravelsWhole) {
  const std::string titles[] = {std::string("P\x7F\x00Q", 4), std::string("\xF7\x00", 2), "TITLE"};
  for (const std::string& title : titles) {
    uint32_t words[3] = {1, 0, 0x700};
    kglue_status_title(2, title.c_str(), words);
    std::vector<uint8_t> stream(8192);
    sfile_state_table_copy(0x2000, stream.data(), 0, 1, 1);
    kglue_status_title(0, nullptr, nullptr);
    sfile_state_table_copy(0x2000, stream.data(), 1, 1, 1);
    char got[kStatusTitleMax + 1];
    std::memset(got, 0x55, sizeof got);
    ASSERT_EQ(sbar_get_title(got, nullptr), title.size()) << title;
    EXPECT_EQ(std::string(got, title.size() + 1), title + '\0') << title;
  }
  kglue_status_title(0, nullptr, nullptr);
}

TEST_F(StateTable, AddressWordsTravelAsHandles) {
  static const int constant_data = 5;
  const void* heap_free = &constant_data;
  uint32_t h = sysstate_pointer_handle(heap_free);
  EXPECT_EQ(h & 0x80000000u, 0x80000000u);
  EXPECT_EQ(sysstate_pointer_handle(heap_free), h);  // one place for the run
  EXPECT_EQ(sysstate_handle_pointer(h), heap_free);
  const void* in_ram = g_calc_ram + 100;
  uint32_t r = sysstate_pointer_handle(in_ram);
  EXPECT_EQ(r & 0x80000000u, 0u);
  EXPECT_EQ(sysstate_handle_pointer(r), in_ram);
  EXPECT_EQ(sysstate_pointer_handle(nullptr), 0u);
  EXPECT_EQ(sysstate_handle_pointer(0x80FFFFFFu), nullptr);
}

// Flash images: the storage area's table block with `used` records.
std::string flash_image(uint32_t used, uint32_t link, uint32_t block2_used = 0) {
  char path[] = "/tmp/orv_flash_XXXXXX";
  int fd = mkstemp(path);
  std::vector<uint8_t> img(0x2A0000, 0xFF);
  auto use = [&](uint32_t at) {
    img[at] = 0x02;  // kind (2, 0x00)
    img[at + 1] = img[at + 2] = img[at + 3] = 0x00;
  };
  for (uint32_t n = 0; n < used && n < 2047; ++n) use(0x270000 + n * 32);
  img[0x270000 + 0xFFE0] = 0x01;
  img[0x270000 + 0xFFE3] = 0x01;
  for (int i = 0; i < 4; ++i) img[0x270000 + 0xFFE4 + i] = static_cast<uint8_t>(link >> (24 - 8 * i));
  for (uint32_t n = 0; n < block2_used; ++n) use(0x280000 + n * 32);
  if (block2_used) img[0x280000 + 0xFFE4] = 0x00, img[0x280000 + 0xFFE5] = 0x29, img[0x280000 + 0xFFE6] = 0x00,
                   img[0x280000 + 0xFFE7] = 0x00;  // a link on to a third block
  EXPECT_EQ(write(fd, img.data(), img.size()), static_cast<ssize_t>(img.size()));
  close(fd);
  return path;
}

TEST(FlashDriver, ScanAndReaders) {
  flash_close_image();
  flash_reset_open_files();
  EXPECT_EQ(flash_scan_records(), FLASH_FAILED);  // no image: as in the running system
  EXPECT_EQ(g_flash.record_count, 0);
  EXPECT_EQ(g_flash_open_files[0], kFlashNoRecord);
  struct Case {
    uint32_t used, link, block2;
    int result;
    uint16_t count;
  } cases[] = {{0, 0xFFFFFFFF, 0, 0, 0}, {5, 0xFFFFFFFF, 0, 0, 5}, {2047, 0xFFFFFFFF, 0, 0, 2047},
               {2047, 0x280000, 3, 0, 2050}};
  for (const Case& c : cases) {
    std::string path = flash_image(c.used, c.link, c.block2);
    ASSERT_GE(flash_open_image(path.c_str()), 0);
    EXPECT_EQ(flash_scan_records(), c.result) << c.used;
    EXPECT_EQ(g_flash.record_count, c.count) << c.used;
    if (c.block2) {
      EXPECT_EQ(flash_read_record(2048), 0);
      flash_select_field(0);
      EXPECT_EQ(flash_get_field32(), 0x02000000u);
      EXPECT_EQ(flash_read_record(4095), FLASH_RANGE);
      EXPECT_EQ(flash_read_record(4094), FLASH_BLOCKS);  // lies in a third table block
    } else {
      EXPECT_EQ(flash_read_record(3000), FLASH_RANGE);  // no link to a second block
    }
    flash_close_image();
    unlink(path.c_str());
  }
}

TEST(FlashDriver, FieldsBitmapsAndTheWriteGuard) {
  std::string path = flash_image(1, 0xFFFFFFFF);
  ASSERT_GE(flash_open_image(path.c_str()), 0);
  ASSERT_EQ(flash_read_record(0), 0);
  flash_select_field(20);  // kind (2, 0x00): field 20 is the u16 at 20
  uint16_t out[8] = {};
  flash_get_field(2, out);
  EXPECT_EQ(out[0], 0xFFFF);
  flash_select_field(25);  // the 10-byte field at 22: 0xFFFF takes the fill word
  g_flash.fill = 0x1234;
  flash_get_field(10, out);
  EXPECT_EQ(out[0], 0x1234);
  // Only 1 -> 0 changes can be written without an erase.
  g_flash.read[5] = 0x00;
  g_flash.work[5] = 0x01;
  EXPECT_EQ(flash_write_record(), FLASH_NOT_ERASED);
  // A write below the storage area is refused and reported as error 851.
  const DialogHooks saved_hooks = g_dialog_hooks;
  static uint32_t guard_code;
  guard_code = 0;
  g_dialog_hooks.error_box = [](uint32_t code, int) {
    guard_code = code;
    return 0;
  };
  uint8_t data[2] = {};
  EXPECT_EQ(flash_write_at(0x26FFFE, data, 2), -1);
  EXPECT_EQ(flash_write_at(0x270001, data, 2), -1);
  g_dialog_hooks = saved_hooks;
  EXPECT_EQ(guard_code, 851u);
  uint32_t word = 0;
  flash_bit_set(&word, 0, 1);
  flash_bit_set(&word, 31, 1);
  EXPECT_EQ(word, 0x80000001u);
  EXPECT_EQ(flash_bit_get(&word, 0), 1u);
  EXPECT_EQ(flash_bit_get(&word, 1), 0u);
  flash_close_image();
  unlink(path.c_str());
}

// Every application name fits its 92-pixel cell in every language, with a
// pixel to spare on each side for the highlight's outline.
TEST(MainMenu, NamesFitTheirCellsInEveryLanguage) {
  ASSERT_TRUE(calc_memory_create());
  menu_fill_addin_records();
  const int32_t found = g_msg_language;
  const MsgTableHeader* found_header = g_msg_header;
  for (int language = 0; language < 8; ++language) {
    msg_set_language(language);
    for (uint32_t i = 0; i < kAppRecords; ++i)
      EXPECT_LE(kglue_message_width(g_app_name_message[i]), 90)
          << "language " << language << " record " << i;
  }
  g_msg_language = found;  // the language it found, none at start
  g_msg_header = found_header;
}
}  // namespace
