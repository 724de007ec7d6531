// What a replacement keeps of the file it replaces: its permission bits (a
// private script stays private) and a link inside the storage root, which
// is saved through to its target. A mode that cannot be set fails the save.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/fault.h"
#include "tests/pyeditor/pyedit_fixture.h"

namespace {
namespace fs = std::filesystem;

class ReplaceKeeps : public EditorTest {
 protected:
  void TearDown() override {
    plat_fault_hook = nullptr;
    EditorTest::TearDown();
  }
  unsigned mode(const std::string& rel) const {
    struct stat st {};
    EXPECT_EQ(::stat(host(rel).c_str(), &st), 0) << rel;
    return st.st_mode & 0777;
  }
  int save(const std::string& name) { return pyedit_save_core(name.c_str(), g_pyedit.block); }
};

TEST_F(ReplaceKeeps, TheModeOfTheScript) {
  ASSERT_TRUE(fill("new"));
  for (unsigned m : {0600u, 0640u, 0755u, 0604u}) {
    put("s.py", "old");
    ASSERT_EQ(::chmod(host("s.py").c_str(), m), 0);
    EXPECT_EQ(save("s.py"), 0) << std::oct << m;
    EXPECT_EQ(get("s.py"), "new");
    EXPECT_EQ(mode("s.py"), m) << std::oct << m;
  }
  // A new script gets the usual mode less the umask.
  mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(save("fresh.py"), 0);
  EXPECT_EQ(mode("fresh.py"), 0644u & ~mask);
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

TEST_F(ReplaceKeeps, AFailedModeFailsTheSaveAndKeepsTheScript) {
  put("s.py", "old");
  ASSERT_EQ(::chmod(host("s.py").c_str(), 0600), 0);
  ASSERT_TRUE(fill("new"));
  plat_fault_hook = [](const char* step) { return std::strcmp(step, "chmod") == 0 ? EIO : 0; };
  EXPECT_EQ(save("s.py"), FLS_SAVE_DEVICE);
  plat_fault_hook = nullptr;
  EXPECT_EQ(get("s.py"), "old");
  EXPECT_EQ(mode("s.py"), 0600u);
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

TEST_F(ReplaceKeeps, ALinkInsideTheRootIsSavedThrough) {
  fs::create_directory(host("real"));
  put("real/a.py", "old");
  ASSERT_EQ(::chmod(host("real/a.py").c_str(), 0600), 0);
  fs::create_symlink("real/a.py", host("a.py"));
  // A link to a link ends at the same file.
  fs::create_symlink("a.py", host("b.py"));
  ASSERT_TRUE(fill("new"));
  EXPECT_EQ(save("a.py"), 0);
  EXPECT_TRUE(fs::is_symlink(host("a.py")));
  EXPECT_EQ(fs::read_symlink(host("a.py")), "real/a.py");
  EXPECT_EQ(get("real/a.py"), "new");
  EXPECT_EQ(mode("real/a.py"), 0600u);
  ASSERT_TRUE(fill("newer"));
  EXPECT_EQ(save("b.py"), 0);
  EXPECT_TRUE(fs::is_symlink(host("b.py")));
  EXPECT_EQ(get("real/a.py"), "newer");
  for (const auto& e : fs::directory_iterator(host("real")))
    EXPECT_EQ(e.path().filename(), "a.py") << "nothing left beside the target";
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

TEST_F(ReplaceKeeps, ALinkOutOfTheRootIsReplacedItself) {
  const fs::path outside = docs_ / "outside.py";
  std::ofstream(outside) << "theirs";
  fs::create_symlink(outside, host("out.py"));
  fs::create_symlink(host("missing.py"), host("dangling.py"));
  ASSERT_TRUE(fill("mine"));
  for (const char* name : {"out.py", "dangling.py"}) {
    EXPECT_EQ(save(name), 0) << name;
    EXPECT_FALSE(fs::is_symlink(host(name))) << name;
    EXPECT_EQ(get(name), "mine") << name;
  }
  std::ifstream in(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "theirs") << "nothing written outside";
  EXPECT_FALSE(fs::exists(host("missing.py")));
}
}  // namespace
