// The generators: the font generator remakes the committed glyph tables
// byte for byte (when its source fonts are installed), and the charset
// table writer refuses bad rows, naming the line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {
// Returns the exit code, or -1 when the command did not end normally, which no exit code can
// equal.
int run(const std::string& cmd) {
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as an empty string, without an error.
std::string read_file(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

struct TempDir {
  fs::path path;
  TempDir() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char tmpl[] = "/tmp/orv_fontgen_XXXXXX";
    path = mkdtemp(tmpl);
  }
  // Also runs when an ASSERT or a skip leaves the test early.
  ~TempDir() { fs::remove_all(path); }
};

TEST(FontGen, RemakesTheCommittedTables) {
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
  TempDir out;
  std::string cmd = std::string("/usr/bin/python3 " ORV_SOURCE_DIR "/tools/fontgen/fontgen.py --out ") +
                    out.path.string() + " 2>" + (out.path / "err").string();
  int rc = run(cmd);
  // Exit code 3 means missing source fonts and is tested first; any other nonzero code is a
  // failure.
  if (rc == 3) GTEST_SKIP() << "source fonts absent: " << read_file(out.path / "err");
  ASSERT_EQ(rc, 0) << read_file(out.path / "err");
  fs::path committed = fs::path(ORV_SOURCE_DIR) / "firmware/screen/fonts/data";
  int files = 0;
  for (const auto& e : fs::directory_iterator(committed)) {
    if (e.path().extension() != ".bin") continue;
    ++files;
    // Compared inside EXPECT_TRUE so that a mismatch prints the file name and not the binary
    // contents.
    EXPECT_TRUE(read_file(e.path()) == read_file(out.path / e.path().filename())) << e.path().filename();
  }
  // Without this count an empty directory would pass.
  EXPECT_EQ(files, 9);
}

TEST(CharsetGen, RefusesBadRowsNamingTheLine) {
  struct {
    const char* rows;
    // The number is the line in the file, comments included.
    const char* message;
  } cases[] = {
      {"0x41\tU+0041\tA\n0x41\tU+0042\tB\n", ":2: duplicate code 0x41"},
      {"0x41\tU+0041\tA\n0xG1\tU+0041\tA\n", ":2: malformed code '0xG1'"},
      {"# comment\n0x141\tU+0041\tA\n", ":2: malformed code '0x141'"},
      {"0xE841\tU+0041\tA\n", ":1: 0xE841 has no lead byte"},
      {"0x42\tU+00ZZ\tB\n", ":1: malformed code point 'U+00ZZ'"},
      {"0x42\tU+0042\n", ":1: expected code, Unicode and evidence"},
  };
  // The system interpreter starts fastest; the one CMake found otherwise.
  std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : ORV_PYTHON;
  TempDir dir;
  for (const auto& c : cases) {
    fs::path tsv = dir.path / "bad.tsv";
    // The temporary stream closes at the end of this statement, so the rows are on disk before the
    // generator starts.
    std::ofstream(tsv) << c.rows;
    std::string cmd = python + " " ORV_SOURCE_DIR "/tools/charset/charset_gen.py " + tsv.string() +
                      " " + (dir.path / "out.cpp").string() + " 2>" + (dir.path / "err").string();
    // Exactly 1, because a shell that cannot find the interpreter returns 127.
    EXPECT_EQ(run(cmd), 1) << c.rows;
    EXPECT_NE(read_file(dir.path / "err").find(c.message), std::string::npos) << read_file(dir.path / "err");
    // A refused table must leave no output behind.
    EXPECT_FALSE(fs::exists(dir.path / "out.cpp"));
  }
}
}  // namespace
