// The storage checks' patterns on a fake storage layer: which files a
// pattern leaves, how a failing create is reported, and that the Noterra
// work file is only made when it is missing.
#include <set>
#include <string>

#include "firmware/testmenu/storage/storage_checks.h"
#include "tests/testmenu/testmenu_fixture.h"

namespace {
// The fake storage: a set of names, a create that fails at one name, and
// a work file that counts its preparations.
struct FakeStorage {
  std::set<std::string> files;
  std::string fail_at;
  int fail_code = 0;
  bool work_exists = false;
  int prepared = 0;
  std::vector<int> reported;
} g_fake;

std::string name_of(StoragePath path) {
  std::string s;
  for (; *path && *path != 0xFFFF; ++path) s += static_cast<char>(*path);
  return s.substr(s.rfind('\\') + 1);
}

const TestStorageOps kFakeOps = {
    [](StoragePath p, int, const int32_t*) {
      const std::string n = name_of(p);
      if (n == g_fake.fail_at) return g_fake.fail_code;
      return g_fake.files.insert(n).second ? 0 : int{FLS_EXISTS};
    },
    [](StoragePath p, int) { return g_fake.files.count(name_of(p)) ? StorageHandle{1} : StorageHandle{FLS_NOT_FOUND}; },
    [](StorageHandle) { return 0; },
    [](StoragePath p) { return g_fake.files.erase(name_of(p)) ? 0 : int{FLS_NOT_FOUND}; },
    [](StoragePath a, StoragePath b) {
      if (!g_fake.files.erase(name_of(a))) return int{FLS_NOT_FOUND};
      g_fake.files.insert(name_of(b));
      return 0;
    },
    [](StoragePath p) { return g_fake.files.count(name_of(p)) ? 1 : 0; },
    [] { return g_fake.work_exists ? 1 : 0; },
    [] {
      ++g_fake.prepared;
      g_fake.work_exists = true;
      return 0;
    },
    [](StoragePath) { return int{FLS_DEVICE_FLASH}; },
    [](int code) {
      g_fake.reported.push_back(code);
      return 0;
    },
};

std::string check_name(int n) {
  StorageUnit path[kStoragePathLimit];
  test_check_file_path(n, path);
  return name_of(path);
}

class StorageChecks : public TestMenuRun {
 protected:
  void SetUp() override {
    TestMenuRun::SetUp();
    g_fake = {};
    saved_ = g_test_storage;
    g_test_storage = kFakeOps;
  }
  void TearDown() override {
    g_test_storage = saved_;
    TestMenuRun::TearDown();
  }
  TestStorageOps saved_{};
};
}  // namespace

TEST_F(StorageChecks, CheckFileNames) {
  EXPECT_EQ(check_name(1), "Z0001.g1e");
  EXPECT_EQ(check_name(2034), "Z07F2.g1e");
}

TEST_F(StorageChecks, PatternsLeaveTheirFiles) {
  struct Case {
    char key;
    size_t left;
    int absent, present;
  } cases[] = {
      {'0', 2033, 1, 2034},    {'3', 2033, 2034, 1},    {'4', 1017, 2033, 2034}, {'5', 1017, 2034, 2033},
      {'6', 1023, 1011, 1012}, {'7', 1011, 1012, 1011}, {'Z', 1011, 1012, 1011}, {'9', 2033, 2034, 2033},
  };
  for (const Case& c : cases) {
    g_fake.files.clear();
    EXPECT_EQ(test_run_pattern(static_cast<uint8_t>(c.key)), 1);
    EXPECT_EQ(g_fake.files.size(), c.left) << c.key;
    EXPECT_EQ(g_fake.files.count(check_name(c.absent)), 0u) << c.key;
    EXPECT_EQ(g_fake.files.count(check_name(c.present)), 1u) << c.key;
    EXPECT_TRUE(g_fake.reported.empty()) << c.key;
  }
  EXPECT_EQ(test_run_pattern('Q'), 0) << "a key without a pattern";
}

TEST_F(StorageChecks, PatternFourLeavesExactlyTheEvenFiles) {
  test_run_pattern('4');
  std::set<std::string> even;
  for (int n = 2; n <= 2034; n += 2) even.insert(check_name(n));
  EXPECT_EQ(g_fake.files, even);
}

TEST_F(StorageChecks, AFailedCreateReportsItsStorageCodeAndKeepsTheFiles) {
  g_fake.fail_at = check_name(95);
  g_fake.fail_code = FLS_TOO_MANY_FILES;
  test_run_pattern('0');
  EXPECT_EQ(g_fake.reported, std::vector<int>{FLS_TOO_MANY_FILES}) << "the storage code, not the file number";
  EXPECT_EQ(g_fake.files.size(), 94u) << "files made stay, nothing is removed";
}

TEST_F(StorageChecks, ARepeatedPatternEndsAtTheFirstExistingFile) {
  test_run_pattern('9');
  test_run_pattern('9');
  EXPECT_EQ(g_fake.reported, std::vector<int>{FLS_EXISTS});
}

TEST_F(StorageChecks, TheWorkFileIsMadeOnlyWhenMissing) {
  g_fake.work_exists = true;
  for (char key : {'8', '9', 'A', 'B'}) {
    g_fake.files.clear();
    test_run_pattern(static_cast<uint8_t>(key));
    EXPECT_EQ(g_fake.files.size(), 2033u) << key;
  }
  EXPECT_EQ(g_fake.prepared, 0) << "an existing work file is never prepared (zeroed)";
  g_fake.work_exists = false;
  g_fake.files.clear();
  test_run_pattern('A');
  EXPECT_EQ(g_fake.prepared, 1);
}

TEST_F(StorageChecks, TheRenameChainOnItsPage) {
  // Page 1, page 2, rename: size 10, three renames.
  testmenu::g_keys = {"7", "1", "1", "0", "EXE", "3", "EXE", "EXIT", "EXIT", "EXIT"};
  test_storage_checks();
  EXPECT_EQ(g_fake.files, std::set<std::string>{"N000004.G1E"});
  EXPECT_TRUE(saw("Complete! Press EXIT"));
  EXPECT_TRUE(testmenu::g_keys.empty());
}

TEST_F(StorageChecks, TheDeviceCheck) {
  testmenu::g_keys = {"EXIT"};
  EXPECT_EQ(test_run_pattern('X'), 1);
  EXPECT_TRUE(saw("Complete! Press EXIT"));
  EXPECT_TRUE(testmenu::g_keys.empty());
}

namespace {
// The patterns on the real storage layer of a fresh storage folder.
class StorageChecksOnDisk : public TestMenuRun {
 protected:
  // The names of the storage root, the Z files counted apart.
  void files(size_t* checks, std::set<std::string>* others) const {
    *checks = 0;
    for (const auto& e : std::filesystem::directory_iterator(root_)) {
      const std::string n = e.path().filename().string();
      if (n.size() == 9 && n[0] == 'Z' && n.ends_with(".g1e"))
        ++*checks;
      else
        others->insert(n);
    }
  }
};
}  // namespace

// Pattern A makes the work file between its two runs of files (8, 9 and B
// take the same step at another point; each run costs seconds on disk).
TEST_F(StorageChecksOnDisk, TheWorkFileIsMadeBetweenTheRunsOfFiles) {
  EXPECT_EQ(test_run_pattern('A'), 1);
  size_t checks = 0;
  std::set<std::string> others;
  files(&checks, &others);
  EXPECT_EQ(checks, 2033u);
  EXPECT_EQ(others, std::set<std::string>{"NOTRWORK.tmp"});
  EXPECT_FALSE(saw("  Memory ERROR"));
}

TEST_F(StorageChecksOnDisk, AWorkFileThatCannotBeMadeGivesBoxFourAndNoFile) {
  // A link that leads out of the storage root stands where the work file
  // goes: it is neither followed nor replaced.
  std::filesystem::create_symlink(docs_ / "elsewhere", root_ / "NOTRWORK.tmp");
  testmenu::g_keys = {"EXIT"};
  EXPECT_EQ(test_run_pattern('8'), 1);
  EXPECT_TRUE(saw("  Memory ERROR"));
  size_t checks = 0;
  std::set<std::string> others;
  files(&checks, &others);
  EXPECT_EQ(checks, 0u) << "pattern 8 makes no file after the failure";
  EXPECT_FALSE(std::filesystem::exists(docs_ / "elsewhere"));
}
