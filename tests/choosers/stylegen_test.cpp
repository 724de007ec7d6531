// The style sample generator remakes the data the build compiled, byte for byte.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {
std::string slurp(const fs::path& p) {
  // Binary mode keeps every byte as stored, which a byte-for-byte comparison needs.
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

TEST(StyleGen, RemakesTheBuiltSamples) {
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
  // The name sits in a writable array because mkdtemp overwrites the six X characters in place.
  char tmpl[] = "/tmp/orv_stylegen_XXXXXX";
  fs::path dir = mkdtemp(tmpl);
  fs::path out = dir / "samples.cpp";
  std::string cmd = "/usr/bin/python3 " ORV_SOURCE_DIR "/tools/stylesamples/stylegen.py " + out.string();
  int status = std::system(cmd.c_str());
  // std::system returns a wait status, not an exit code, so WEXITSTATUS means something only once
  // WIFEXITED holds.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(slurp(out), slurp(fs::path(ORV_BINARY_DIR) / "firmware/dialogs/generated/style_sample_data.cpp"));
  fs::remove_all(dir);
}
}  // namespace
