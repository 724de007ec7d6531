// The storage checks of page 1 on the real storage memory: the chosen
// file's ".TST" sibling and the run of files beside a chosen one.
#include <filesystem>
#include <fstream>

#include "firmware/testmenu/storage/storage_checks.h"
#include "tests/testmenu/testmenu_fixture.h"

namespace fs = std::filesystem;

TEST_F(TestMenuRun, MakeFreeFileMakesTheTstSibling) {
  std::ofstream(root_ / "A.txt") << "text";
  // [1], the size 10, the browser's first file (F1 opens it), then EXIT on "Complete!".
  testmenu::g_keys = {"1", "1", "0", "EXE", "F1", "EXIT", "EXIT"};
  test_storage_checks();
  ASSERT_TRUE(fs::exists(root_ / "A.TST"));
  EXPECT_EQ(fs::file_size(root_ / "A.TST"), 10u);
  EXPECT_TRUE(fs::exists(root_ / "A.txt")) << "the chosen file stays";
  EXPECT_TRUE(saw("Complete! Press EXIT"));
  EXPECT_TRUE(testmenu::g_keys.empty());
}

TEST_F(TestMenuRun, MakeSomeFilesNamesThemAfterTheChosenFile) {
  std::ofstream(root_ / "A.txt") << "text";
  testmenu::g_keys = {"2", "3", "EXE", "F1", "EXIT"};
  test_storage_checks();
  EXPECT_EQ(fs::file_size(root_ / "A.txt"), 10u) << "the chosen file is made anew";
  EXPECT_TRUE(fs::exists(root_ / "A0002.G1E"));
  EXPECT_TRUE(fs::exists(root_ / "A0003.G1E"));
  EXPECT_FALSE(fs::exists(root_ / "A0004.G1E"));
  EXPECT_TRUE(testmenu::g_keys.empty());
}
