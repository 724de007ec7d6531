// Application folders after a reset, folder lists and resets by mode, and
// the Dyna settings record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/storage/appfolders/appfolders.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"

namespace {
std::string entry_name(uint32_t index) {
  // A name fills up to 8 bytes and then has no closing zero, as with @FINANCE or @LOCAL40, so the
  // length is limited here. An unused entry gives "".
  const char* p = reinterpret_cast<const char*>(mm_area() + mm_folder_entry_offset(index));
  return std::string(p, strnlen(p, 8));
}

std::vector<std::string> list(uint32_t mode) {
  uint8_t names[kFolderListRoom][8];
  // The filler makes sure that the zeros found behind the last name were written by the call
  // itself.
  std::memset(names, 0x5A, sizeof names);
  int n = var_app_folder_list(mode, names);
  std::vector<std::string> out;
  for (int k = 0; k < n; ++k) out.emplace_back(reinterpret_cast<char*>(names[k]), strnlen(reinterpret_cast<char*>(names[k]), 8));
  for (int k = n; k < kFolderListRoom; ++k)
    for (int b = 0; b < 8; ++b) EXPECT_EQ(names[k][b], 0);  // cleared first
  return out;
}

class StorageAppFolders : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(var_reset_all(), 0); }
};

// Entry numbers are fixed positions: the 15 application folders take 3 to 17, 18 is free, @NOTR
// sits at 102 and the 40 local folders run from 103 to 142.
TEST_F(StorageAppFolders, ResetLayout) {
  const char* order[] = {"@ROVUV", "@STAT",   "@GRAPH",  "@DYNA",   "@RECUR",  "@CONICS", "@EQUA", "@PROG",
                         "@FINANCE", "@SSHEET", "@TABLE", "@LINK", "@SYSTEM", "@MEMORY", "@D-LOG4"};
  for (uint32_t k = 0; k < 15; ++k) EXPECT_EQ(entry_name(3 + k), order[k]);
  EXPECT_EQ(entry_name(18), "");
  EXPECT_EQ(entry_name(102), "@NOTR");
  EXPECT_EQ(entry_name(147), "system");
  EXPECT_EQ(entry_name(103), "@LOCAL1");
  EXPECT_EQ(entry_name(142), "@LOCAL40");
  EXPECT_EQ(entry_name(2), "main");
  EXPECT_EQ(entry_name(1), "@APLWORK");
  EXPECT_EQ(mm_check(nullptr), 0);
  // Creating again leaves everything alone.
  std::vector<uint8_t> before(mm_area(), mm_area() + kMmSize);
  var_app_folder_create();
  EXPECT_TRUE(std::equal(before.begin(), before.end(), mm_area()));
}

// Deleting @NOTR frees entry 102. The 85 new folders then fill 18 to 102, as 18 + 84 = 102, so U84
// lands in the place where @NOTR belongs and has to keep its name.
TEST_F(StorageAppFolders, NotrNeverRenamesAnotherFolder) {
  ASSERT_EQ(mm_delete_folder("@NOTR"), 0);
  for (int k = 0; k < 85; ++k) {
    char name[9];
    std::snprintf(name, sizeof name, "U%d", k);
    ASSERT_EQ(mm_create_folder(name, nullptr), 0) << k;
  }
  EXPECT_EQ(entry_name(102), "U84");
  var_app_folder_create();
  EXPECT_EQ(entry_name(102), "U84");
}

// Folders without items, such as @GRAPH, are not listed, so each folder here gets one. @REV2,
// @LOCAL3 and @APLWORK stay out in spite of theirs, and the last two modes drop @REV1 and @NOTR as
// well. The order is that of the list, not of creation.
TEST_F(StorageAppFolders, ListsByMode) {
  for (const char* folder : {"system", "@REV1", "@REV2", "@NOTR", "@LOCAL3", "@APLWORK", "main", "@STAT"})
    ASSERT_EQ(mm_write_item(folder, "X", 212, 4, nullptr), 0) << folder;
  std::vector<std::string> all = {"system", "@REV1", "@NOTR", "@STAT", "main"};
  std::vector<std::string> no_rev = {"system", "@STAT", "main"};
  EXPECT_EQ(list(0x4000), all);
  EXPECT_EQ(list(0x8000), all);
  EXPECT_EQ(list(0x1000), no_rev);
  EXPECT_EQ(list(0x800), no_rev);
}

// Here 0 means found, 48 no such item and 64 no such folder. Mode 0x1000 keeps the contents of
// @REV1 and @NOTR, removes USER altogether and empties @STAT without moving it from entry 4. Mode
// 0x8000 clears @REV1 too.
TEST_F(StorageAppFolders, ResetByMode) {
  ASSERT_EQ(mm_create_folder("USER", nullptr), 0);
  for (const char* folder : {"main", "@REV1", "@NOTR", "USER", "@STAT"})
    ASSERT_EQ(mm_write_item(folder, "X", 212, 4, nullptr), 0) << folder;
  EXPECT_EQ(var_app_folder_reset(0x1000), 0);
  EXPECT_EQ(mm_find_item("@REV1", "X", nullptr), 0);
  EXPECT_EQ(mm_find_item("@NOTR", "X", nullptr), 0);
  EXPECT_EQ(mm_find_item("main", "X", nullptr), 48);
  EXPECT_EQ(mm_find_folder("USER", nullptr), 64);
  EXPECT_EQ(mm_find_item("@STAT", "X", nullptr), 48);
  EXPECT_EQ(entry_name(4), "@STAT");
  EXPECT_EQ(var_app_folder_reset(0x8000), 0);
  EXPECT_EQ(mm_find_item("@REV1", "X", nullptr), 48);
  EXPECT_EQ(entry_name(102), "@NOTR");
  // A protected item stops the reset with 23.
  ASSERT_EQ(mm_write_item("@STAT", "P", 212, 4, nullptr), 0);
  MmItemInfo info;
  ASSERT_EQ(mm_find_item("@STAT", "P", &info), 0);
  // Sets the protection directly in the folder entry's item record, so the storage has to be told
  // afterwards that its image was changed from outside.
  mm_area()[info.entry + 17] = 1;
  mm_image_written();
  EXPECT_EQ(var_app_folder_reset(0x8000), 23);
}

// The protected B stops the clearing: A before it is gone, while C after it stays although it is
// not protected itself.
TEST_F(StorageAppFolders, FolderClearStopsAtFirstRefusal) {
  for (const char* name : {"A", "B", "C"}) ASSERT_EQ(mm_write_item("@EQUA", name, 212, 4, nullptr), 0);
  MmItemInfo info;
  ASSERT_EQ(mm_find_item("@EQUA", "B", &info), 0);
  mm_area()[info.entry + 17] = 1;
  mm_image_written();
  var_folder_clear("@EQUA");
  EXPECT_EQ(mm_find_item("@EQUA", "A", nullptr), 48);
  EXPECT_EQ(mm_find_item("@EQUA", "B", nullptr), 0);
  EXPECT_EQ(mm_find_item("@EQUA", "C", nullptr), 0);
}

TEST_F(StorageAppFolders, Rev2RoomOutsideNoterra) { EXPECT_EQ(var_rev2_room_ok(0xFFFFFFFF), 1); }

TEST_F(StorageAppFolders, DynaDefaults) {
  uint8_t rec[kDynaRecordSize];
  // A reset does not create the record, so reading gives 4 until the defaults have been written.
  EXPECT_EQ(var_dyna_read(rec), 4);
  ASSERT_EQ(var_dyna_write_default(), 0);
  ASSERT_EQ(var_dyna_read(rec), 0);
  // The bytes not listed are zero, so all 12 bytes of each number are compared.
  const uint8_t one[12] = {0x10, 0x01}, five[12] = {0x10, 0x05};
  EXPECT_EQ(std::memcmp(rec, one, 12), 0);
  EXPECT_EQ(std::memcmp(rec + 12, five, 12), 0);
  EXPECT_EQ(std::memcmp(rec + 24, one, 12), 0);
  const uint8_t word[4] = {0x03, 0x00, 0x01, 0x00};
  EXPECT_EQ(std::memcmp(rec + 36, word, 4), 0);
  // Makes the record differ from the defaults, so the comparison below fails if the write did
  // nothing.
  rec[1] = 0x02;
  ASSERT_EQ(var_dyna_write(rec), 0);
  uint8_t back[kDynaRecordSize];
  ASSERT_EQ(var_dyna_read(back), 0);
  EXPECT_EQ(std::memcmp(rec, back, kDynaRecordSize), 0);
  MmItemInfo info;
  ASSERT_EQ(mm_find_item("@DYNA", "COND", &info), 0);
  EXPECT_EQ(info.size, 44u);
  EXPECT_EQ(info.type, 212);
}
}  // namespace
