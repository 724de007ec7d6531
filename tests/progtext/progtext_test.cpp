// Program text: an export that fails at any step keeps the previous file, a
// break ends a reading with 7, and arbitrary bytes import without fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "firmware/expr/format/progtext/progtext_text.h"
#include "host/core/key_queue.h"
#include "platform/fault.h"
#include "tests/support/temp_storage.h"

namespace {

// Exercises export, reading and import of program text in a temporary root, disturbing the work
// from outside through plat_fault_hook and the two break globals. These are process-wide, so
// TearDown clears them before the next test can meet them. The export test first runs with a hook
// that only counts the steps, then repeats the export once for each step with that one failing,
// and compares the file's text and the folder listing each time.
class ProgText : public ::testing::Test {
 protected:
  void SetUp() override {
    make_temp_storage("progtext", &docs_, &root_);
    g_breaks_armed = 0;
    g_break_request = 0;
  }
  void TearDown() override {
    plat_fault_hook = nullptr;
    g_breaks_armed = 0;
    g_break_request = 0;
    std::filesystem::remove_all(docs_);
  }
  std::string read(const std::string& rel) const {
    std::ifstream in(root_ / rel, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(root_)) out.push_back(e.path().filename().string());
    return out;
  }
  std::filesystem::path docs_, root_;
};

int g_step = 0, g_fail_at = 0;
std::string g_failed;
// Counts the steps from 1 and fails only the one numbered g_fail_at, so with g_fail_at at 0 it
// merely measures how many there are.
int fail_hook(const char* step) {
  if (++g_step != g_fail_at) return 0;
  g_failed = step;
  return EIO;
}

TEST_F(ProgText, FailedExportKeepsThePreviousFileAtEveryStep) {
  auto path = fls_path_from_text("\\\\fls0\\P.txt");
  // In the text 0x89 becomes +, 0xA9 becomes * and 0x0D becomes CR LF, so the second program reads
  // 3*4 and 5 on two lines.
  const uint8_t first[] = {0x31, 0x89, 0x32}, second[] = {0x33, 0xA9, 0x34, 0x0D, 0x35};
  uint32_t length = 0;
  ASSERT_EQ(prog_text_export(path.data(), first, sizeof first, 0, &length), PROG_OK);
  const std::string old = read("P.txt");
  ASSERT_EQ(old, "'ProgramMode:RUN\r\n1+2");
  const auto before = files();

  // The counting run replaces an existing P.txt, as the runs in the loop do, so its step numbers
  // hold there too.
  g_step = 0, g_fail_at = 0;
  plat_fault_hook = fail_hook;
  length = 0;
  ASSERT_EQ(prog_text_export(path.data(), second, sizeof second, 0, &length), PROG_OK);
  const int steps = g_step;
  ASSERT_GE(steps, 4);
  ASSERT_EQ(prog_text_export(path.data(), first, sizeof first, 0, &length), PROG_OK);

  for (int k = 1; k <= steps; ++k) {
    // Clearing g_failed keeps the step name of an earlier round from deciding what this round
    // expects.
    g_step = 0, g_fail_at = k, g_failed.clear();
    length = 0;
    int r = prog_text_export(path.data(), second, sizeof second, 0, &length);
    std::string now = read("P.txt");
    // An export may succeed although a step failed; then the new text must be there in full, and
    // the old one is put back for the next round.
    if (r == PROG_OK) {
      EXPECT_EQ(now, "'ProgramMode:RUN\r\n3*4\r\n5") << "step " << k;
      plat_fault_hook = nullptr;
      ASSERT_EQ(prog_text_export(path.data(), first, sizeof first, 0, &length), PROG_OK);
      plat_fault_hook = fail_hook;
    } else {
      // Only a folder sync can fail once the new text has its name.
      EXPECT_EQ(now, g_failed == "syncdir" ? "'ProgramMode:RUN\r\n3*4\r\n5" : old) << "step " << k << " " << g_failed;
      // After a failed folder sync P.txt already holds the new text, so the old one has to be
      // exported again, with the hook off.
      if (g_failed == "syncdir") {
        plat_fault_hook = nullptr;
        ASSERT_EQ(prog_text_export(path.data(), first, sizeof first, 0, &length), PROG_OK);
        plat_fault_hook = fail_hook;
      }
    }
    EXPECT_EQ(files(), before) << "step " << k << ": no temporary stays";
  }
}

TEST_F(ProgText, BreakDuringAReadingEndsItWith7) {
  const std::string text = "1+2\r\n3";
  g_breaks_armed = 1;
  // The request is pending before the reading starts, yet the 1 is still stored before PROG_BREAK
  // comes back.
  g_break_request = 1;
  MemorySource source(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()));
  uint8_t out[16];
  uint32_t length = 0;
  int mode = 0;
  EXPECT_EQ(prog_read_text(&source, out, sizeof out, &length, &mode, nullptr), PROG_BREAK);
  EXPECT_EQ(length, 1u) << "the token of the first round is kept";
}

TEST_F(ProgText, RandomBytesImportWithEveryTokenWhole) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::string bytes(1 << 20, '\0');
  for (auto& c : bytes) c = static_cast<char>(rng());
  std::ofstream(root_ / "r.txt", std::ios::binary) << bytes;
  std::vector<uint8_t> out(1 << 21);
  uint32_t length = 0;
  int mode = 0;
  ASSERT_EQ(prog_text_import(fls_path_from_text("\\\\fls0\\r.txt").data(), out.data(),
                             static_cast<uint32_t>(out.size()), &length, &mode),
            PROG_OK);
  // Every token is whole: a lead byte always has its second byte.
  const uint8_t leads[] = {0x7F, 0xF7, 0xF9, 0xE5, 0xE6, 0xE7};
  // Walks token by token: the extra ++i steps over the second byte, which may itself equal a lead
  // value and must not be taken for one.
  for (uint32_t i = 0; i < length; ++i)
    if (std::find(std::begin(leads), std::end(leads), out[i]) != std::end(leads)) {
      ASSERT_LT(i + 1, length) << "a lead byte ends the tokens";
      ++i;
    }
  EXPECT_GT(length, 0u);
}

}  // namespace
