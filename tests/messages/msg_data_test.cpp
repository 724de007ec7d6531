// The build-time checks of the message texts and label rows refuse bad
// rows, naming the line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {
int run(const std::string& cmd) {
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The system interpreter starts fastest; the one CMake found otherwise.
std::string python() { return fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : ORV_PYTHON; }

struct TempDir {
  fs::path path;
  TempDir() {
    char tmpl[] = "/tmp/orv_msgdata_XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() { fs::remove_all(path); }
};

TEST(MsgData, CheckRefusesBadTexts) {
  struct {
    const char* rows;
    const char* args;
    int rc;
    const char* message;
  } cases[] = {
      {"2\t\"   Press:[EXIT]  \"\n", "", 0, ""},
      {"1\t\"\xe4\xb8\xad\xe6\x96\x87\"\n", " 936", 0, ""},
      {"1\t\"x\"\n1\t\"y\"\n", "", 1, ":2: message 1 given twice"},
      {"# note\n7\t\"0123456789012345678901234567890123456789012345678901234567890123456789012345678901234\"\n", "",
       1, ":2: message 7: text of 85 bytes; at most 84"},
      {"8\t\"\xe4\xb8\xad\"\n", "", 1, ":1: message 8: character"},
      {"9\t\"\xce\xa9\"\n", " 936", 0, ""},  // Omega is in GB 2312
      {"9\t\"A{E5}\"\n", "", 1, ":1: message 9: calculator code 0xE500 has no charset row"},
      {"3150\t\"x\"\n", "", 1, ":1: message 3150 is beyond the table's last number 3149"},
      {"5\tno quotes\n", "", 1, ":1: the text must stand in double quotes"},
      {"5\"x\"\n", "", 1, ":1: expected a number, a tab and the quoted text"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    fs::path tsv = dir.path / "t.tsv";
    std::ofstream(tsv) << c.rows;
    std::string cmd = python() + " " ORV_SOURCE_DIR "/tools/messages/msgcheck.py " + tsv.string() + c.args +
                      " >/dev/null 2>" + (dir.path / "err").string();
    EXPECT_EQ(run(cmd), c.rc) << c.rows;
    EXPECT_NE(slurp(dir.path / "err").find(c.message), std::string::npos) << slurp(dir.path / "err");
  }
}

TEST(MsgData, LabelRowsAreChecked) {
  struct {
    const char* rows;
    int rc;
    const char* message;
  } cases[] = {
      {"6\tpage\t\"\"\n178\ttab\t\"LIST\"\n", 0, ""},
      {"6\tpage\t\"\"\n6\tbox\t\"X\"\n", 1, ":2: label 6 given twice"},
      {"1395\tbox\t\"X\"\n", 1, ":1: label 1395 outside 1..1394"},
      {"7\tround\t\"X\"\n", 1, ":1: unknown look 'round'"},
      {"7\tbox\tX\n", 1, ":1: the text must stand in double quotes"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    fs::path tsv = dir.path / "labels.tsv";
    std::ofstream(tsv) << c.rows;
    std::string cmd = python() + " " ORV_SOURCE_DIR "/tools/labels/labelgen.py " + tsv.string() +
                      " " ORV_SOURCE_DIR "/firmware/screen/fonts/data " + (dir.path / "out.cpp").string() + " 2>" +
                      (dir.path / "err").string();
    EXPECT_EQ(run(cmd), c.rc) << c.rows;
    EXPECT_NE(slurp(dir.path / "err").find(c.message), std::string::npos) << slurp(dir.path / "err");
    EXPECT_EQ(fs::exists(dir.path / "out.cpp"), c.rc == 0) << c.rows;
    fs::remove(dir.path / "out.cpp");
  }
}
}  // namespace
