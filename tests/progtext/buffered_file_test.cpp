// The block buffer of text files and the progress meter: block boundaries,
// push-back, writes that fill a block, and the meter's report steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "firmware/sheet/textfile/buffered_file.h"
#include "firmware/sheet/textfile/progress_meter.h"
#include "tests/support/temp_storage.h"

namespace {

// Drives the block buffer against real files in a temporary folder, and the progress meter against
// a recording callback. The buffer tests open a handle through fls_open, place it in a
// BufferedFile and then check both the bytes seen and the struct's own counters. The meter test
// needs no storage, so it stands outside the fixture; it gathers the reports in a global vector
// because the callback takes no context argument.
class TextFile : public ::testing::Test {
 protected:
  void SetUp() override { make_temp_storage("bfile", &docs_, &root_); }
  void TearDown() override { std::filesystem::remove_all(docs_); }

  // Opens a file of `size` bytes (byte i is i % 251) for reading.
  BufferedFile open_file(size_t size) {
    std::string bytes(size, '\0');
    // 251 does not divide 4096, so a block delivered twice or skipped shows: byte 4096 is 80 (4096
    // - 16 * 251), while byte 0 is 0.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
    std::ofstream(root_ / "t.txt", std::ios::binary) << bytes;
    BufferedFile f;
    f.handle = fls_open(fls_path_from_text("\\\\fls0\\t.txt").data(), 1);
    EXPECT_GT(f.handle, 0);
    return f;
  }

  std::filesystem::path docs_, root_;
};

TEST_F(TextFile, ReadsBlockByBlockAndStopsAtTheEnd) {
  for (size_t size : {size_t{0}, size_t{4096}, size_t{4097}}) {
    BufferedFile f = open_file(size);
    uint8_t b = 0;
    size_t n = 0;
    while (bfile_read_byte(&f, &b) == 1) {
      EXPECT_EQ(b, n % 251) << size;
      ++n;
    }
    EXPECT_EQ(n, size);
    EXPECT_EQ(f.counted, size);
    // 4097 bytes leave a short second block of one byte, which sets at_end. For 0 and 4096 the
    // flag is still 0 after the loop, and the end shows only in the return value.
    EXPECT_EQ(f.at_end, size % 4096 ? 1 : 0) << "a full block, or none, is followed by one more read";
    EXPECT_EQ(bfile_read_byte(&f, &b), 0);
    EXPECT_EQ(bfile_close(&f), 0);
  }
}

TEST_F(TextFile, PushedBackByteComesFirstAndIsNotCountedAgain) {
  BufferedFile f = open_file(3);
  uint8_t b = 0;
  ASSERT_EQ(bfile_read_byte(&f, &b), 1);
  EXPECT_EQ(bfile_unread_byte(&f, 0x77), 0);
  EXPECT_EQ(bfile_unread_byte(&f, 0x78), -1) << "one byte waits already";
  ASSERT_EQ(bfile_read_byte(&f, &b), 1);
  EXPECT_EQ(b, 0x77);
  EXPECT_EQ(f.counted, 1u);
  ASSERT_EQ(bfile_read_byte(&f, &b), 1);
  EXPECT_EQ(b, 1);
  bfile_close(&f);
}

TEST_F(TextFile, WriteThatFillsTheBlockWritesItAndKeepsTheRest) {
  fls_create(fls_path_from_text("\\\\fls0\\w.txt").data(), 0, nullptr);
  BufferedFile f;
  f.handle = fls_open(fls_path_from_text("\\\\fls0\\w.txt").data(), 2);
  f.writing = 1;
  std::vector<uint8_t> first(4090, 'a'), ten(10, 'b');
  ASSERT_EQ(bfile_write(&f, first.data(), 4090), 4090);
  ASSERT_EQ(bfile_write(&f, ten.data(), 10), 10);
  // 4090 + 10 = 4100: the first six of the ten bytes complete the block, which goes out at once,
  // and four stay pending until the flush.
  EXPECT_EQ(f.pending, 4u);
  EXPECT_EQ(std::filesystem::file_size(root_ / "w.txt"), 4096u);
  EXPECT_EQ(bfile_flush(&f), 0);
  EXPECT_EQ(bfile_close(&f), 0);
  EXPECT_EQ(std::filesystem::file_size(root_ / "w.txt"), 4100u);

  BufferedFile none;  // no file: a block that falls due gives 0
  std::vector<uint8_t> block(4096, 'c');
  // Filling the block exactly still succeeds without a file; the full block falls due only with
  // the next byte.
  EXPECT_EQ(bfile_write(&none, block.data(), 4096), 4096);
  EXPECT_EQ(bfile_write(&none, ten.data(), 1), 0);
}

std::vector<std::pair<uint32_t, uint32_t>> g_reports;
void record(uint32_t current, uint32_t total) { g_reports.push_back({current, total}); }

TEST(ProgressMeter, ReportsStepsClampsAtTheTotalAndCloses) {
  struct Case {
    uint32_t total;
    std::vector<uint32_t> advances;
    std::vector<std::pair<uint32_t, uint32_t>> reports;  // after the start's report
  } cases[] = {
      {50, {0, 1, 1}, {{1, 50}, {1, 50}, {2, 50}}},  // step 1: every advance reports, 0 shows as 1
      {1000, {5, 5, 20, 2000}, {{5, 1000}, {10, 1000}, {30, 1000}, {1000, 1000}}},
  };
  for (const Case& c : cases) {
    ProgressMeter m;
    progress_start(&m, c.total);
    m.callback = record;  // the transfer box is not in this test
    // Drops the reports of the previous case, its closing one included.
    g_reports.clear();
    for (uint32_t a : c.advances) progress_advance(&m, a);
    // The second case runs through 5, 10 and 30; the last advance would give 2030 and is held at
    // 1000.
    EXPECT_EQ(g_reports, c.reports) << c.total;
    progress_end(&m);
    // A total of 0 marks the closing report, which repeats the last current value.
    EXPECT_EQ(g_reports.back(), std::make_pair(m.current, 0u));
  }
  progress_advance(nullptr, 5);  // no meter, no effect
}

}  // namespace
