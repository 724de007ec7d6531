// A lookup keeps its verdict on the image until somebody writes the area's
// tables: every kind of writer must end that verdict. Each row spoils the
// end of the used space right after a lookup passed, then mends it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "tools/orvantis-probe/mem_calls.h"

namespace {
constexpr uint32_t kFreeByte = 40000;  // in the free space: no check reads it

void by_word(uint32_t used_end) { mm_write32(kMmWordUsedEnd, used_end); }
void by_half_word(uint32_t used_end) { mm_write16(kMmWordUsedEnd, static_cast<uint16_t>(used_end)); }
void by_mover(uint32_t used_end) {
  uint8_t* a = mm_area();
  for (int k = 0; k < 4; ++k) a[kFreeByte + k] = static_cast<uint8_t>(used_end >> (8 * k));
  mm_move_bytes(kMmWordUsedEnd, kFreeByte, 4);
  std::memset(a + kFreeByte, 0, 4);
}
void by_raw_edit(uint32_t used_end) {
  mm_area()[kMmWordUsedEnd] = static_cast<uint8_t>(used_end);
  mm_image_written();
}
void by_image_load(uint32_t used_end) {
  std::vector<uint8_t> image(mm_area(), mm_area() + kMmSize);
  image[kMmWordUsedEnd] = static_cast<uint8_t>(used_end);
  image[kMmWordUsedEnd + 1] = static_cast<uint8_t>(used_end >> 8);
  std::memcpy(mm_area(), image.data(), kMmSize);
  mm_image_written();
}
void by_probe_call(uint32_t used_end) {
  std::string line;
  ASSERT_TRUE(mem_call("set8 0 " + std::to_string(used_end & 0xFF), line)) << line;
}

struct Writer {
  const char* what;
  void (*put)(uint32_t used_end);
};

class StorageMainMemWriters : public testing::TestWithParam<Writer> {};

TEST_P(StorageMainMemWriters, SpoiltImageRefusedMendedOneRead) {
  ASSERT_EQ(var_reset_all(), 0);
  ASSERT_EQ(mm_write_item("main", "A", 138, 4, "AAAA"), 0);
  const uint32_t used_end = mm_read32(kMmWordUsedEnd);
  ASSERT_EQ(mm_find_item("main", "A", nullptr), 0);
  ASSERT_EQ(mm_find_item("main", "A", nullptr), 0);  // the verdict stands

  GetParam().put(used_end + 4);
  EXPECT_EQ(mm_find_item("main", "A", nullptr), MM_INCONSISTENT);
  EXPECT_FALSE(mm_image_sound());

  GetParam().put(used_end);
  MmItemInfo info;
  ASSERT_EQ(mm_find_item("main", "A", &info), 0);
  EXPECT_EQ(std::memcmp(mm_area() + info.data, "AAAA", 4), 0);
  EXPECT_EQ(mm_write_item("main", "B", 138, 4, nullptr), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StorageMainMemWriters,
                         testing::Values(Writer{"word", by_word}, Writer{"half_word", by_half_word},
                                         Writer{"mover", by_mover}, Writer{"raw_edit", by_raw_edit},
                                         Writer{"image_load", by_image_load}, Writer{"probe_call", by_probe_call}),
                         [](const testing::TestParamInfo<Writer>& info) { return std::string(info.param.what); });
}  // namespace
