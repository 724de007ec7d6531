// Replays every script of tests/storage/scripts through the store and
// through the Python model of the image, comparing the result line and all
// 64,048 bytes after each step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "tools/orvantis-probe/mem_calls.h"

namespace fs = std::filesystem;

namespace {
// A file that cannot be opened gives an empty string, so the size test in the replay fails before
// any byte of the image is indexed.
std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Drops blank lines, # lines and outer spaces. The position of a call in the result is its step
// number k, which picks both line k of results.txt and step_k.bin, so the model has to skip the
// same lines.
std::vector<std::string> script_calls(const fs::path& p) {
  std::vector<std::string> calls;
  std::ifstream in(p);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line[start] == '#') continue;
    calls.push_back(line.substr(start));
  }
  return calls;
}

class StorageModelReplay : public testing::TestWithParam<std::string> {};

TEST_P(StorageModelReplay, MatchesModelByteForByte) {
  fs::path src = fs::path(ORV_SOURCE_DIR) / "tests/storage";
  fs::path script = src / "scripts" / GetParam();
  // With no slash rfind gives npos, and npos + 1 wraps to 0, so "items.txt" is kept whole while
  // "items/lists.txt" gives "lists.txt".
  std::string stem = GetParam().substr(GetParam().rfind('/') + 1);
  fs::path out = fs::temp_directory_path() / ("orv-mm-" + std::to_string(getpid()) + "-" + stem);
  // Clears what an earlier run with the same process number may have left. An ASSERT that fails
  // below returns before the last remove_all, so the model's images then stay on disk.
  fs::remove_all(out);
  fs::create_directories(out);
  // Scripts of items/ run against the model of list and matrix items, with
  // list file 1 current and exact forms off.
  bool items = GetParam().rfind("items/", 0) == 0;
  g_setup_record[46] = items ? 1 : 0;
  g_setup_record[98] = 0;
  std::string model = items ? "listitem_model.py" : "mainmem_model.py";
  std::string cmd = "python3 '" + (src / model).string() + "' '" + script.string() + "' '" +
                    out.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::vector<std::string> expected;
  {
    std::ifstream in(out / "results.txt");
    for (std::string line; std::getline(in, line);) expected.push_back(line);
  }
  std::vector<std::string> calls = script_calls(script);
  // Makes expected[k] valid for every k of the loop.
  ASSERT_EQ(calls.size(), expected.size());
  // The script starts from an all-zero area. memset goes round the store's own writers, so
  // mm_image_written has to report the change.
  std::memset(mm_area(), 0, kMmSize);
  mm_image_written();
  for (size_t k = 0; k < calls.size(); ++k) {
    std::string line;
    ASSERT_TRUE(mem_call(calls[k], line)) << line;
    EXPECT_EQ(line, expected[k]) << "step " << k << ": " << calls[k];
    std::string image = read_all(out / ("step_" + std::to_string(k) + ".bin"));
    ASSERT_EQ(image.size(), kMmSize);
    size_t diff = 0;
    while (diff < kMmSize && static_cast<uint8_t>(image[diff]) == mm_area()[diff]) ++diff;
    // The first differing byte ends the test, whereas a wrong result line above lets it go on. The
    // message is built on failure alone, when diff is still a valid index.
    ASSERT_EQ(diff, kMmSize) << "step " << k << " (" << calls[k] << "): first difference at offset " << diff
                             << ", model " << int(static_cast<uint8_t>(image[diff])) << ", firmware "
                             << int(mm_area()[diff]);
  }
  fs::remove_all(out);
}

INSTANTIATE_TEST_SUITE_P(Scripts, StorageModelReplay,
                         testing::Values("items.txt", "bytes.txt", "moves.txt", "folders.txt", "blocks.txt", "limits.txt",
                                         "fill.txt", "items/lists.txt", "items/companions.txt",
                                         "items/matrices.txt", "items/statresults.txt"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // GoogleTest names take letters, digits and underscores, so folder and
                           // extension go. The remaining stems must differ from each other.
                           std::string stem = info.param.substr(info.param.rfind('/') + 1);
                           return stem.substr(0, stem.find('.'));
                         });
}  // namespace
