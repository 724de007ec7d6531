// Copies, the "_chkFdr" shadow and the Noterra work file.
#include <sys/stat.h>

#include "firmware/storage/fls/fls.h"
#include "tests/storage/fls_fixture.h"

namespace fs = std::filesystem;

using StorageCopies = StorageRoot;

TEST_F(StorageCopies, CopyFileReplacesOrKeepsTheTarget) {
  put("src.txt", "new content");
  put("dst.txt", "old");
  EXPECT_EQ(fls_copy_file(P("\\\\fls0\\src.txt").data(), P("\\\\fls0\\dst.txt").data()), 0);
  EXPECT_EQ(get("dst.txt"), "new content");
  // A source that fails to read (a folder) leaves the old target as it was.
  fs::create_directories(root_ / "dir.x");
  // The first copy left "new content" here, so the target gets its old text back before the two
  // failing copies; otherwise "old" could not show that they left it alone.
  put("dst.txt", "old");
  EXPECT_LT(fls_copy_file(P("\\\\fls0\\dir.x").data(), P("\\\\fls0\\dst.txt").data()), 0);
  EXPECT_EQ(get("dst.txt"), "old");
  EXPECT_LT(fls_copy_file(P("\\\\fls0\\missing.txt").data(), P("\\\\fls0\\dst.txt").data()), 0);
  EXPECT_EQ(get("dst.txt"), "old");
  // Counts the names in the root that begin with "tmp", after one copy that worked and two that
  // failed: rfind with position 0 is a prefix test, and its result adds 0 or 1.
  size_t count = 0;
  for (auto& e : fs::directory_iterator(root_)) count += e.path().filename().string().rfind("tmp", 0) == 0;
  EXPECT_EQ(count, 0u);  // no temporary left behind
  // A read-only target is not replaced while read-only files are protected.
  ::chmod(host("dst.txt").c_str(), 0444);
  // The source is still readable, so the refusal comes from the target's mode 0444 together with
  // the protection flag that SetUp turns on.
  EXPECT_EQ(fls_copy_file(P("\\\\fls0\\src.txt").data(), P("\\\\fls0\\dst.txt").data()), FLS_ACCESS_DENIED);
}

TEST_F(StorageCopies, CopyFilesTargetsAndPatterns) {
  put("a.txt", "A");
  put("b.txt", "B");
  put("c.bin", "C");
  fs::create_directories(root_ / "out");
  fs::create_directories(root_ / "v1.0");
  // No dot: a folder; a dot in the folder name: taken for a file path.
  EXPECT_EQ(fls_copy_files(P("\\\\fls0\\a.txt").data(), P("\\\\fls0\\out").data()), 0);
  EXPECT_EQ(get("out/a.txt"), "A");
  // The dot makes "v1.0" a file path, and a folder already holds that name, so the copy is refused
  // and nothing lands inside it.
  EXPECT_EQ(fls_copy_files(P("\\\\fls0\\a.txt").data(), P("\\\\fls0\\v1.0").data()), FLS_ACCESS_DENIED);
  EXPECT_TRUE(fs::is_empty(root_ / "v1.0"));
  // With a wildcard in the source the same target is taken for a folder: a.txt and b.txt go into
  // it, c.bin does not match.
  EXPECT_EQ(fls_copy_files(P("\\\\fls0\\*.txt").data(), P("\\\\fls0\\v1.0").data()), 0);
  EXPECT_EQ(get("v1.0/b.txt"), "B");
  EXPECT_FALSE(exists("v1.0/c.bin"));
  // A wildcard is accepted in the source only; in the target it makes a bad path.
  EXPECT_EQ(fls_copy_tree(P("\\\\fls0\\a.txt").data(), P("\\\\fls0\\o*").data()), FLS_BAD_PATH);
}

TEST_F(StorageCopies, CopyTreeDepthFirst) {
  // "B" and "a" are chosen because byte order would put "B" (0x42) before "a" (0x61), while the
  // order without case checked below is "a", then "B".
  fs::create_directories(root_ / "t" / "B" / "deep");
  fs::create_directories(root_ / "t" / "a");
  put("t/top.txt", "1");
  put("t/B/deep/leaf.txt", "2");
  put("t/a/x.txt", "3");
  EXPECT_EQ(fls_copy_tree(P("\\\\fls0\\t").data(), P("\\\\fls0\\u").data()), 0);
  EXPECT_EQ(get("u/top.txt"), "1");
  EXPECT_EQ(get("u/B/deep/leaf.txt"), "2");
  EXPECT_EQ(get("u/a/x.txt"), "3");
  std::vector<StorageUnit> found(kStoragePathLimit + 1, 0);
  auto none = P("");
  // The second argument is the name found last, and an empty one starts the walk. Passing each
  // answer back in gives "a", then "B", then FLS_NO_MORE; the file top.txt is never among the
  // answers.
  ASSERT_EQ(fls_next_subfolder(P("\\\\fls0\\t").data(), none.data(), found.data()), 0);
  EXPECT_EQ(found[0], 'a');
  ASSERT_EQ(fls_next_subfolder(P("\\\\fls0\\t").data(), P("a").data(), found.data()), 0);
  EXPECT_EQ(found[0], 'B');
  EXPECT_EQ(fls_next_subfolder(P("\\\\fls0\\t").data(), P("B").data(), found.data()), FLS_NO_MORE);
}

TEST_F(StorageCopies, ShadowOfTheWatchedFolder) {
  fs::create_directories(root_ / "_chkFdr");
  put("_chkFdr/a.txt", "first");
  put("_chkFdr/noext", "n");
  StorageHandle h = fls_open(P("\\\\fls0\\_chkFdr\\a.txt").data(), 1);
  ASSERT_GE(h, 0);
  fls_close(h);
  EXPECT_FALSE(exists("_tmpFdr"));  // reading never makes a shadow
  h = fls_open(P("\\\\fls0\\_chkFdr\\a.txt").data(), 2);
  ASSERT_GE(h, 0);
  EXPECT_EQ(fls_write(h, "SECOND", 6), 6);
  fls_close(h);
  // The shadow keeps what the file held before the write: "first", not "SECOND".
  EXPECT_EQ(get("_tmpFdr/a.txt"), "first");
  // Making the shadow also makes seven folders beside the copied file, and the search lists them
  // all by name without case.
  EXPECT_EQ(find_all("\\\\fls0\\_tmpFdr\\*.*"),
            (std::vector<std::string>{".:8", "..:9", "1Pict:10", "2Txt:10", "3CSV:10", "4Memory:10", "5Others:10",
                                      "a.txt:41", "ATypePict:10", "BTypePict:10"}));
  // Later writes copy nothing.
  h = fls_open(P("\\\\fls0\\_chkFdr\\a.txt").data(), 2);
  ASSERT_GE(h, 0);
  fls_close(h);
  // The watched file holds "SECOND" by now, so a shadow that still reads "first" was not copied
  // again.
  EXPECT_EQ(get("_tmpFdr/a.txt"), "first");
  // A path without a dot is taken for a folder: no copy, the open goes on.
  h = fls_open(P("\\\\fls0\\_chkFdr\\noext").data(), 2);
  EXPECT_GE(h, 0);
  fls_close(h);
  EXPECT_FALSE(exists("_tmpFdr/noext"));
}

TEST_F(StorageCopies, WorkFile) {
  EXPECT_EQ(fls_work_file_exists(), 0);
  EXPECT_GE(fls_work_file_prepare(), 0);
  EXPECT_EQ(get("NOTRWORK.tmp"), "");
  EXPECT_EQ(fls_work_file_write("hello", 5, 10), 5);
  char buf[5];
  EXPECT_EQ(fls_work_file_read(buf, 5, 10), 5);
  EXPECT_EQ(std::string(buf, 5), "hello");
  put("NOTRWORK.tmp", std::string(70, 'x'));
  ::chmod(host("NOTRWORK.tmp").c_str(), 0444);
  EXPECT_EQ(fls_work_file_exists(), 1);
  // An existing work file is blanked even when it is read-only and protection is on: 70 bytes of
  // 'x' become 96 zero bytes, whereas a missing file was made empty above.
  EXPECT_EQ(fls_work_file_prepare(), 0);
  EXPECT_EQ(get("NOTRWORK.tmp"), std::string(96, '\0'));
}
