// Creating, deleting, renaming, searching and measuring the storage memory.
#include <sys/stat.h>

#include "firmware/storage/fls/fls.h"
#include "firmware/storage/fls/fls_replace.h"
#include "tests/storage/fls_fixture.h"

namespace fs = std::filesystem;

using StorageEntries = StorageRoot;

TEST_F(StorageEntries, CreateAndDelete) {
  int32_t size = 10;
  auto f = P("\\\\fls0\\ten.bin");
  EXPECT_EQ(fls_create(f.data(), 0, &size), 0);
  EXPECT_EQ(get("ten.bin"), std::string(10, '\0'));
  EXPECT_EQ(fls_create(f.data(), 0, &size), FLS_EXISTS);
  EXPECT_EQ(fls_create(P("\\\\fls0\\d").data(), kStorageModeFolder, nullptr), 0);
  EXPECT_EQ(fls_create(P("\\\\fls0\\d").data(), kStorageModeFolder, nullptr), FLS_EXISTS);
  EXPECT_EQ(fls_create(P("\\\\fls0\\no\\d").data(), kStorageModeFolder, nullptr), FLS_BAD_PATH);
  EXPECT_EQ(fls_create(P("\\\\fls0\\no\\x.txt").data(), 0, nullptr), FLS_NOT_FOUND);
  EXPECT_EQ(fls_create(P("\\\\fls0\\AUX").data(), 0, nullptr), FLS_BAD_PATH);
  EXPECT_EQ(fls_create(P("\\\\fls0\\COM1.txt").data(), 0, nullptr), FLS_BAD_PATH);
  EXPECT_EQ(fls_create(P("\\\\fls0\\aux.txt").data(), 0, nullptr), 0);
  // A folder goes with everything in it.
  ASSERT_EQ(fls_create(P("\\\\fls0\\d\\e").data(), kStorageModeFolder, nullptr), 0);
  ASSERT_EQ(fls_create(P("\\\\fls0\\d\\e\\x.txt").data(), 0, &size), 0);
  ::chmod(host("d/e/x.txt").c_str(), 0444);
  EXPECT_EQ(fls_delete(P("\\\\fls0\\d").data()), 0);
  EXPECT_FALSE(exists("d"));
  EXPECT_EQ(fls_delete(P("\\\\fls0\\d").data()), FLS_NOT_FOUND);
}

TEST_F(StorageEntries, Rename) {
  put("a.txt", "a");
  put("b.txt", "b");
  auto a = P("\\\\fls0\\a.txt");
  EXPECT_EQ(fls_rename(a.data(), P("\\\\fls0\\b.txt").data()), FLS_EXISTS);
  EXPECT_EQ(fls_rename(a.data(), P("\\\\fls0\\B.TXT").data()), FLS_EXISTS);
  EXPECT_EQ(fls_rename(P("\\\\fls0\\none.txt").data(), P("\\\\fls0\\c.txt").data()), FLS_NO_SOURCE);
  EXPECT_EQ(fls_rename(a.data(), P("\\\\fls0\\AUX.txt").data()), FLS_BAD_PATH);
  EXPECT_EQ(fls_rename(a.data(), P("\\\\fls0\\AUX").data()), FLS_BAD_PATH);
  EXPECT_EQ(fls_rename(a.data(), P("\\\\fls0\\aux.txt").data()), 0);
  EXPECT_EQ(get("aux.txt"), "a");
  // The move of a folder into one of its own folders fails and says so.
  ASSERT_EQ(fls_create(P("\\\\fls0\\f").data(), kStorageModeFolder, nullptr), 0);
  ASSERT_EQ(fls_create(P("\\\\fls0\\f\\g").data(), kStorageModeFolder, nullptr), 0);
  EXPECT_LT(fls_rename(P("\\\\fls0\\f").data(), P("\\\\fls0\\f\\g\\h").data()), 0);
  EXPECT_EQ(fls_rename(P("\\\\fls0\\f").data(), P("C:\\elsewhere").data()), FLS_WRONG_DEVICE);
}

TEST_F(StorageEntries, SearchOrderAndTypes) {
  ASSERT_EQ(fls_create(P("\\\\fls0\\empty").data(), kStorageModeFolder, nullptr), 0);
  EXPECT_EQ(find_all("\\\\fls0\\empty\\*.*"), (std::vector<std::string>{".:8", "..:9"}));
  put("b.g3m", "");
  put("A.g3p", "");
  put("c", "");
  put("NOTRWORK.tmp", "");
  put("x.g3l", "");
  put("y.g4m", "");
  fs::create_directories(root_ / "Sub");
  put("Sub/z.g3l", "");
  put("Sub/n.g2e", "");
  // "." and "..", then by name without case; types by extension, root rules in the root.
  EXPECT_EQ(find_all("\\\\fls0\\*.*"),
            (std::vector<std::string>{".:8", "..:9", "A.g3p:45", "b.g3m:46", "c:41", "empty:0", "NOTRWORK.tmp:47",
                                      "Sub:0", "x.g3l:44", "y.g4m:41"}));
  // The find operations classify every entry with the root rules; the file information does not.
  EXPECT_EQ(find_all("\\\\fls0\\Sub\\*.g3l"), (std::vector<std::string>{"z.g3l:44"}));
  StorageFileInfo info{};
  EXPECT_EQ(fls_stat(P("\\\\fls0\\Sub\\z.g3l").data(), &info), 0);
  EXPECT_EQ(info.type, FLS_TYPE_FILE);
  EXPECT_EQ(fls_stat(P("\\\\fls0\\x.g3l").data(), &info), 0);
  EXPECT_EQ(info.type, FLS_TYPE_LANGUAGE);
  EXPECT_EQ(info.id, 0x0FFE);
  EXPECT_EQ(info.address, 0x270000u);
  EXPECT_EQ(fls_stat(P("\\\\fls0\\Sub").data(), &info), 0);
  EXPECT_EQ(info.type, FLS_TYPE_FOLDER);
  EXPECT_EQ(info.file_size, 4096u);
  EXPECT_EQ(fls_stat(P("\\\\fls0\\nothing").data(), &info), FLS_NOT_FOUND);
  // "*.*" takes names without a dot; a pattern ending in a backslash finds nothing.
  EXPECT_EQ(find_all("\\\\fls0\\?"), (std::vector<std::string>{".:8", "c:41"}));
  StorageFileInfo fi{};
  std::vector<StorageUnit> name(kStoragePathLimit + 1);
  int32_t search = 5;
  EXPECT_EQ(fls_find_first(P("\\\\fls0\\Sub\\").data(), &fi, name.data(), &search), FLS_NOT_FOUND);
  EXPECT_EQ(search, -1);
  EXPECT_EQ(fls_find_first(P("\\\\fls0\\*.zzz").data(), &fi, name.data(), &search), FLS_NOT_FOUND);
  EXPECT_EQ(fls_find_close(12345), FLS_OTHER);
}

TEST_F(StorageEntries, AttributesInSearches) {
  put("r.txt", "");
  ::chmod(host("r.txt").c_str(), 0444);
  put("h.txt", "");
  ASSERT_EQ(fls_set_attributes(P("\\\\fls0\\h.txt").data(), 0x02), 0);
  put("n.txt", "");
  ASSERT_EQ(fls_clear_attributes(P("\\\\fls0\\n.txt").data()), 0);
  EXPECT_EQ(find_all("\\\\fls0\\*.txt"), (std::vector<std::string>{"h.txt:11", "n.txt:1", "r.txt:61"}));
  // Writing a file gives it the archive bit again; a rename keeps the bits.
  StorageHandle h = fls_open(P("\\\\fls0\\n.txt").data(), 2);
  ASSERT_GE(h, 0);
  fls_close(h);
  ASSERT_EQ(fls_rename(P("\\\\fls0\\h.txt").data(), P("\\\\fls0\\k.txt").data()), 0);
  EXPECT_EQ(find_all("\\\\fls0\\*.txt"), (std::vector<std::string>{"k.txt:11", "n.txt:41", "r.txt:61"}));
  EXPECT_EQ(fls_get_attributes(P("\\\\fls0\\k.txt").data()), 0x02);
  // The table itself is never listed nor counted.
  EXPECT_TRUE(exists(".orvantis-attributes"));
  EXPECT_EQ(find_all("\\\\fls0\\.*").size(), 2u);
}

// The table as another program may have left it: a line per entry, LF or a
// last line without one; a CR stays part of the name; lines without bits or
// a name are passed over; bits other than hidden and archive are dropped.
TEST_F(StorageEntries, AttributeTableLinesFromOutside) {
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}) put(name, "");
  put(".orvantis-attributes", "2 a.txt\n22 b.txt\r\nzz c.txt\nnospace\n2 \n\n0 e.txt\nff d.txt");
  const std::vector<std::pair<const char*, int>> cases = {
      {"a.txt", 0x02}, {"b.txt", 0x20}, {"c.txt", 0x20}, {"d.txt", 0x22}, {"e.txt", 0x80}};
  for (const auto& [name, bits] : cases)
    EXPECT_EQ(fls_get_attributes(P(std::string("\\\\fls0\\") + name).data()), bits) << name;
}

// A table that cannot be written (its name held by a folder) is reported as
// the device's failure by every call that writes it; the work file itself is
// still saved, and its save reports the table.
TEST_F(StorageEntries, AnUnwritableAttributeTableIsReported) {
  put("a.txt", "");
  put("b.txt", "");
  ASSERT_EQ(fls_set_attributes(P("\\\\fls0\\b.txt").data(), 0x02), 0);
  fs::remove(root_ / ".orvantis-attributes");
  fs::create_directories(root_ / ".orvantis-attributes");
  EXPECT_EQ(fls_set_attributes(P("\\\\fls0\\a.txt").data(), 0x02), FLS_SAVE_DEVICE);
  EXPECT_EQ(fls_clear_attributes(P("\\\\fls0\\a.txt").data()), FLS_SAVE_DEVICE);
  put("NOTRWORK.tmp", "old");
  EXPECT_EQ(fls_work_file_replace("new", 3), FLS_SAVE_DEVICE);
  EXPECT_EQ(get("NOTRWORK.tmp"), "new");
  fs::remove(root_ / ".orvantis-attributes");
  EXPECT_EQ(fls_work_file_replace("newer", 5), 0);
}

// Host conventions: a name beginning with "." lists as hidden; a link that
// leads out of the root is not listed, one that stays inside lists as what it
// leads to.
TEST_F(StorageEntries, DotNamesHiddenAndLinksOutLeftOut) {
  put("x.py", "print(1)\n");
  put(".hidden.py", "");
  put("._x.py", "");
  std::filesystem::create_directories(docs_ / "outside" / "dir");
  std::ofstream(docs_ / "outside" / "o.py") << "print(3)\n";
  std::filesystem::create_symlink(docs_ / "outside" / "o.py", host("out.py"));
  std::filesystem::create_symlink(docs_ / "outside" / "dir", host("outdir"));
  std::filesystem::create_symlink("/nowhere/at/all", host("gone.py"));
  std::filesystem::create_symlink(host("x.py"), host("in.py"));
  std::filesystem::create_directory(host("sub"));
  std::filesystem::create_symlink(host("sub"), host("insub"));
  EXPECT_EQ(find_all("\\\\fls0\\*.*"),
            (std::vector<std::string>{".:8", "..:9", ".hidden.py:51", "._x.py:51", "in.py:41", "insub:0", "sub:0",
                                      "x.py:41"}));
}

TEST_F(StorageEntries, FreeSpace) {
  uint32_t free_bytes = 0;
  EXPECT_EQ(fls_free_space(&free_bytes), 0);
  EXPECT_EQ(free_bytes, kStorageCapacity);
  put("one.bin", "x");
  fs::create_directories(root_ / "folder");
  EXPECT_EQ(fls_free_space(&free_bytes), 0);
  EXPECT_EQ(free_bytes, 16793600u);
  put("folder/big.bin", std::string(4097, 'b'));
  EXPECT_EQ(fls_free_space(&free_bytes), 0);
  EXPECT_EQ(free_bytes, 16793600u - 8192u);
}

TEST_F(StorageEntries, DeleteAllFilesKeepsFolders) {
  put("a.txt", "a");
  put("b.g3m", "b");
  fs::create_directories(root_ / "keep");
  put("keep/c.txt", "c");
  ASSERT_EQ(fls_set_attributes(P("\\\\fls0\\keep").data(), 0x02), 0);
  EXPECT_EQ(fls_delete_all_files(), 0);
  EXPECT_FALSE(exists("a.txt"));
  EXPECT_FALSE(exists("b.g3m"));
  EXPECT_TRUE(exists("keep/c.txt"));
  EXPECT_EQ(fls_get_attributes(P("\\\\fls0\\keep").data()), 0x12);
}

TEST_F(StorageEntries, NameHelpers) {
  EXPECT_EQ(fls_name_allowed(P("\\\\fls0\\PRN").data()), 0);
  EXPECT_EQ(fls_name_allowed(P("\\\\fls0\\LPT9.abc").data()), 0);
  EXPECT_EQ(fls_name_allowed(P("\\\\fls0\\prn").data()), 1);
  EXPECT_EQ(fls_name_allowed(P("\\\\fls0\\PRNX").data()), 1);
  const std::string many_a(200, 'a');
  struct Case {
    const char* pattern;
    const char* name;
    int fold, exact;
  } cases[] = {{"*.*", "abc", 1, 1},   {"*.*", "", 0, 0},      {"a*.*", "ab", 1, 1},   {"a*.*", "a", 0, 0},
               {"*.TXT", "a.txt", 1, 0}, {"?", "", 0, 0},      {"a?c", "abc", 1, 1},   {"*b*", "aaa", 0, 0},
               {"", "", 1, 1},         {"*a*a*a*a*a*b", many_a.c_str(), 0, 0}};
  for (const auto& c : cases) {
    auto p = P(c.pattern), n = P(c.name);
    EXPECT_EQ(fls_wmatch(p.data(), n.data()), c.fold) << c.pattern << " " << c.name;
    EXPECT_EQ(fls_wmatch_exact(p.data(), n.data()), c.exact) << c.pattern << " " << c.name;
  }
  StorageUnit s[6] = {'a', 'b', 0xFFFF, 7, 7, 7};
  StorageUnit d[6];
  fls_wcopy_n(s, d, 6);
  EXPECT_EQ(d[2], 0xFFFF);
  EXPECT_EQ(d[5], 0xFFFF);
  fls_wclear_tail(d, 6);
  EXPECT_EQ(d[2], 0);
  char narrow[4];
  fls_wide_to_narrow(4, narrow, s);
  EXPECT_EQ(static_cast<uint8_t>(narrow[3]), 0xFF);
  EXPECT_EQ(fls_wlen(s), 2);
  EXPECT_EQ(fls_wrfind(s, 0xFFFF), s + 2);
  EXPECT_EQ(fls_wfind_backslash(s), s + 3);
}
