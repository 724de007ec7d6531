// The Memory-manager groups: finds, deletes, sizes in the earlier format and
// storage paths, on a fresh main memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "firmware/kernel/setup_record.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/memgroups/memgroups.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"

namespace {
// Starts each test with newly created and reset memory, so a lookup can find no item of an earlier
// test.
class MemGroups : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(calc_memory_create());
    var_reset_all();
  }
  // Creates the folder on first use. The data pointer is null because these tests look at names
  // and sizes, not content; size must be a multiple of 4.
  static void make(const char* folder, const char* item, uint32_t size = 4) {
    uint32_t index;
    if (mm_find_folder(folder, &index) != MM_OK) mm_create_folder(folder, &index);
    ASSERT_EQ(mm_write_item(folder, item, 212, size, nullptr), MM_OK) << folder << "/" << item;
  }
  static bool has(const char* folder, const char* item) {
    MmItemInfo info;
    return mm_find_item(folder, item, &info) == MM_OK;
  }
  // Gives the item an entry stands for as "folder/item", or "-1" when the lookup refuses. The
  // lookup itself takes the entry before the group.
  static std::string found(const char* group, const char* entry) {
    MemGroupEntry e;
    if (mm_group_lookup(entry, group, &e) < 0) return "-1";
    return std::string(e.folder) + "/" + e.item;
  }
};
}  // namespace

// CAPT21, CAPT0 and CAPT01 exist as items, yet their entries are refused: the number has to be in
// range and written without a leading zero. A group with several candidate items resolves to the
// first one present, so STAT gives DCLIST5 while nothing ahead of it exists. ALPHA MEM and SETUP
// resolve although no such item was made.
TEST_F(MemGroups, NumberedEntriesAndCandidateOrder) {
  for (const char* n : {"CAPT1", "CAPT21", "CAPT0", "CAPT01"}) make("@REV2", n);
  make("main", "DCLIST5");
  make("@EQUA", "EQSLVLMT");
  make("@LOCAL12", "X");
  const struct {
    const char *group, *entry, *want;
  } cases[] = {
      {"CAPTURE", "CAPT 1", "@REV2/CAPT1"}, {"CAPTURE", "CAPT 21", "-1"}, {"CAPTURE", "CAPT 0", "-1"},
      {"CAPTURE", "CAPT 01", "-1"},        {"STAT", "STAT", "main/DCLIST5"}, {"EQUATION", "EQUATION", "@EQUA/EQSLVLMT"},
      {"ALPHA MEM", "anything", "$GLOBAL/ALPHAMEM"}, {"SETUP", "SETUP", "$GLOBAL/SETUP"},
      {"@LOCAL12", "X", "-1"},             {"@EMPTY", "X", "-1"},
  };
  for (const auto& c : cases) EXPECT_EQ(found(c.group, c.entry), c.want) << c.group << " " << c.entry;
  // C_CND comes ahead of DCLIST5 among the candidates of STAT, so adding it changes the answer
  // although DCLIST5 is still there.
  make("@STAT", "C_CND");
  EXPECT_EQ(found("@STAT", "C_CND"), "@STAT/C_CND");  // a folder of the group's name
  EXPECT_EQ(found("STAT", "STAT"), "@STAT/C_CND");
}

TEST_F(MemGroups, DeletesRemoveOnlyTheirItems) {
  make("@DYNA", "D_MEM");
  make("@DYNA", "COND");
  // The last argument 1 asks for the delete. COND shares the folder with D_MEM and must survive.
  mm_group_handler("DYNA MEM", "DYNA MEM", nullptr, 1);
  EXPECT_FALSE(has("@DYNA", "D_MEM"));
  EXPECT_TRUE(has("@DYNA", "COND"));

  for (const char* n : {"3LIST1", "3LIST26", "C3LIST2", "4LIST1"}) make("main", n);
  // The lookup names a single item of list file 3, but the delete has to take the whole file: its
  // lists and the companion with C before the file number.
  ASSERT_EQ(found("LISTFILE", "LISTFILE 3"), "main/3LIST1");
  mm_group_handler("LISTFILE", "LISTFILE 3", nullptr, 1);
  EXPECT_FALSE(has("main", "3LIST1"));
  EXPECT_FALSE(has("main", "3LIST26"));
  EXPECT_FALSE(has("main", "C3LIST2"));
  EXPECT_TRUE(has("main", "4LIST1"));
  mm_group_handler("G-MEM", "G-MEM 9", nullptr, 1);  // missing: no error
}

TEST_F(MemGroups, OldFormatSizes) {
  make("@GRAPH", "GMEM7", 1000);
  make("main", "C2LIST26", 40);
  make("main", "C7LIST1", 40);
  make("main", "GCOLOR", 20);
  // Reaches an entry in two ways: by group and entry name, or by a folder and item filled in
  // directly, for items that no entry names by themselves. The 0 passed to mm_entry_find_or_delete
  // asks for the find alone. -1 means not found, which differs from a size of 0.
  auto size = [](const char* group, const char* entry, const char* folder = nullptr, const char* item = nullptr) {
    MemGroupEntry e;
    if (folder) {
      std::memcpy(e.folder, folder, strnlen(folder, 8));
      std::memcpy(e.item, item, strnlen(item, 8));
      if (mm_entry_find_or_delete(&e, 0) < 0) return -1;
    } else if (mm_group_lookup(entry, group, &e) < 0) {
      return -1;
    }
    return static_cast<int>(mm_entry_old_format_size(&e));
  };
  EXPECT_EQ(size("G-MEM", "G-MEM 7"), 448);
  // Size 0 means that the earlier format has no place for the item. The C item of list file 2
  // gives 0, while the one of list file 7 keeps its 40 bytes.
  EXPECT_EQ(size(nullptr, nullptr, "main", "C2LIST26"), 0);
  EXPECT_EQ(size(nullptr, nullptr, "main", "C7LIST1"), 40);
  EXPECT_EQ(size(nullptr, nullptr, "main", "GCOLOR"), 0);
  EXPECT_EQ(size("SETUP", "SETUP"), 100);
  // Deleted and made again, so that the same entry is now judged with 500 bytes instead of 1000.
  mm_delete_item("@GRAPH", "GMEM7");
  make("@GRAPH", "GMEM7", 500);
  EXPECT_EQ(size("G-MEM", "G-MEM 7"), 0);  // the earlier format cannot hold it
}

// A path is the base, a folder for the group and the entry's name with .g3m, where spaces and
// hyphens drop out: "G-MEM 4" gives GMEM\GMEM4.g3m. ALPHA MEM has no folder of its own and lies
// directly below the base.
TEST(MemGroupPaths, FoldersAndFileNames) {
  auto base = fls_path_from_text("\\\\fls0\\X");
  auto path = [&](const char* group, const char* entry) {
    StorageUnit out[kStoragePathLimit] = {};
    if (mm_entry_storage_path(base.data(), out, group, entry) != 0) return std::string("22");
    std::string s;
    // Narrowing each unit to a char is enough because the expected paths are plain ASCII.
    for (int i = 0; out[i]; ++i) s += static_cast<char>(out[i]);
    return s;
  };
  EXPECT_EQ(path("G-MEM", "G-MEM 4"), "\\\\fls0\\X\\GMEM\\GMEM4.g3m");
  EXPECT_EQ(path("ALPHA MEM", "ALPHA MEM"), "\\\\fls0\\X\\ALPHAMEM.g3m");
  EXPECT_EQ(path("LISTFILE", "LIST ANS"), "\\\\fls0\\X\\LISTFILE\\LISTANS.g3m");
  EXPECT_EQ(path("@PICTPLT", "PICTPLOT"), "\\\\fls0\\X\\@PICTPLT\\PICTPLOT.g3m");
  EXPECT_EQ(mm_entry_storage_path(base.data(), nullptr, "SETUP", "SETUP"), 22);
  // 7 + 250 = 257 units before the folder and file name are added, too long for a storage path.
  // The output still starts with 0 after the refusal, so no partial path is left in it.
  auto longbase = fls_path_from_text("\\\\fls0\\" + std::string(250, 'A'));
  StorageUnit out[kStoragePathLimit] = {};
  EXPECT_EQ(mm_entry_storage_path(longbase.data(), out, "G-MEM", "G-MEM 4"), 22);
  EXPECT_EQ(out[0], 0);
}
