// The Python folder output: one dump per item of "@PYTHON" in the folder's
// order, names that cannot be file names skipped, nothing for an empty or
// missing folder, and the request carried out at the list's key wait.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "firmware/python/export/pyexport.h"
#include "host/core/host_diagnostics.h"
#include "tests/pyexam/pyexam_fixture.h"

namespace {
class PyExamExport : public PyExamTest {
 protected:
  void SetUp() override {
    PyExamTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("orv-pyexport-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    PyExamTest::TearDown();
  }
  std::filesystem::path out() const { return dir_ / "FLASH_Folder" / "outMainMem"; }
  std::vector<std::string> dumps() const {
    std::vector<std::string> names;
    if (!std::filesystem::exists(out())) return names;
    for (const auto& e : std::filesystem::directory_iterator(out())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string read(const std::string& name) const {
    std::ifstream f(out() / name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  std::filesystem::path dir_, old_;
};

TEST_F(PyExamExport, EveryItemBecomesAHexDumpAndTheWalkEndsOnTheLast) {
  script("a.py", "print(1)");
  script("b.py");
  script("c.py", "x");
  EXPECT_EQ(pyapp_export_folder(), 3);
  EXPECT_EQ(dumps(), (std::vector<std::string>{"a.py", "b.py", "c.py"}));
  EXPECT_STREQ(reinterpret_cast<const char*>(g_var_current.name), "c.py");
  const uint8_t a[12] = {0, 0, 0, 8, 'p', 'r', 'i', 'n', 't', '(', '1', ')'};
  EXPECT_EQ(read("a.py"), host_dump_text(a, sizeof a));
}

TEST_F(PyExamExport, NamesThatAreNoFileNamesAreSkipped) {
  script("a.py");
  script("..");
  script("x/y.py");
  script("z.py");
  EXPECT_EQ(pyapp_export_folder(), 2);
  EXPECT_EQ(dumps(), (std::vector<std::string>{"a.py", "z.py"}));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "FLASH_Folder" / "y.py"));
}

TEST_F(PyExamExport, NoFolderOrAnEmptyOneWritesNothing) {
  EXPECT_EQ(pyapp_export_folder(), 0);
  ASSERT_EQ(mm_delete_folder(kPyScriptFolder), 0);
  EXPECT_EQ(pyapp_export_folder(), 0);
  EXPECT_TRUE(dumps().empty());
}

TEST_F(PyExamExport, ARequestRunsWhileTheListWaitsForAKey) {
  scripts(3);
  pyapp_request_export();
  // Nothing is queued: the list waits, the export runs at that wait, and
  // the key that ends the list comes once the dumps are there.
  std::thread presser([this] {
    for (int i = 0; i < 500 && dumps().size() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    key_push_code(KEY_F1, 2);
  });
  EXPECT_EQ(run_list(), static_cast<uint32_t>(PYLIST_RUN));
  presser.join();
  EXPECT_EQ(dumps(), (std::vector<std::string>{"a.py", "b.py", "c.py"}));
}
}  // namespace
