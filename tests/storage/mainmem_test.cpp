// The store's own rules that the model replay does not show: costs and
// offsets of the first items, the boot check, the byte mover and damaged
// images.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"

namespace {
// Formats the area before each test, so the absolute positions and free sizes below hold whatever
// ran earlier.
class StorageMainMem : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(mm_format(), 0); }
  static MmItemInfo item(const char* folder, const char* name) {
    MmItemInfo info;
    EXPECT_EQ(mm_find_item(folder, name, &info), 0) << name;
    return info;
  }
};

// 61440 free bytes are the 64048 of the area less the 2608 that a fresh image uses. 2576 is the
// position of the folder entry of "main".
TEST_F(StorageMainMem, FreshAreaPassesTheCheck) {
  uint32_t index = 99;
  EXPECT_EQ(mm_check(&index), 0);
  EXPECT_EQ(mm_free_space(), 61440u);
  EXPECT_EQ(mm_read32(kMmWordCurrentFolder), 2576u);
}

// A 4-byte item costs 24 bytes: a 20-byte entry and its data. A goes in ahead of B although it is
// written later, so B's data moves up by those 24. B's offset counts from the start of the table:
// two entries (40) and A's 4 bytes make 44.
TEST_F(StorageMainMem, FirstItemsCostAndMove) {
  ASSERT_EQ(mm_write_item("main", "B", 138, 4, "bbbb"), 0);
  EXPECT_EQ(mm_free_space(), 61440u - 24);
  uint32_t b_data = item("main", "B").data;
  ASSERT_EQ(mm_write_item("main", "A", 138, 4, "aaaa"), 0);
  MmItemInfo b = item("main", "B");
  EXPECT_EQ(b.data, b_data + 24);
  EXPECT_EQ(mm_read32(b.entry + 8), 44u);
  EXPECT_EQ(std::memcmp(mm_area() + b.data, "bbbb", 4), 0);
  // Sizes must be a nonzero multiple of 4; 6 and 0 get the same refusal.
  EXPECT_EQ(mm_write_item("main", "C", 138, 6, "x"), 16);
  EXPECT_EQ(mm_write_item("main", "C", 138, 0, "x"), 16);
  // A longer name is cut to its first 8 characters, and the item is then found under the cut name.
  ASSERT_EQ(mm_write_item("main", "ABCDEFGHIJ", 138, 4, "long"), 0);
  EXPECT_EQ(item("main", "ABCDEFGH").size, 4u);
  EXPECT_EQ(mm_check(nullptr), 0);
}

TEST_F(StorageMainMem, ExactFitThenNoRoom) {
  // 61440 - 20 - 61396 leaves 24 bytes, exactly the cost of one more 4-byte item. S takes them,
  // and T is refused with 80.
  ASSERT_EQ(mm_write_item("main", "BIG", 138, 61396, nullptr), 0);
  EXPECT_EQ(mm_write_item("main", "S", 138, 4, nullptr), 0);
  EXPECT_EQ(mm_free_space(), 0u);
  EXPECT_EQ(mm_write_item("main", "T", 138, 4, nullptr), 80);
}

TEST_F(StorageMainMem, FolderRefusals) {
  EXPECT_EQ(mm_delete_folder("main"), 70);
  EXPECT_EQ(mm_delete_folder("@LOCAL7"), 70);
  ASSERT_EQ(mm_create_folder("USER", nullptr), 0);
  ASSERT_EQ(mm_write_item("USER", "X", 212, 4, nullptr), 0);
  // A folder that still holds an item is refused with 69, a different code from the 70 above.
  EXPECT_EQ(mm_delete_folder("USER"), 69);
  // USER and F1 to F99 make 100 created folders; the next one is refused with 67.
  for (int k = 1; k < 100; ++k) {
    char name[9];
    std::snprintf(name, sizeof name, "F%d", k);
    ASSERT_EQ(mm_create_folder(name, nullptr), 0) << k;
  }
  EXPECT_EQ(mm_create_folder("F100", nullptr), 67);
}

TEST_F(StorageMainMem, ItemRefusals) {
  ASSERT_EQ(mm_write_item("main", "A", 138, 8, "12345678"), 0);
  // The new name is already taken, here by the item itself.
  EXPECT_EQ(mm_rename_item("main", "A", "A"), 49);
  ASSERT_EQ(mm_write_item("main", "P", 199, 4, nullptr), 0);
  // P, written with type 199, is not replaced by a second write, unlike a new item of that type
  // just before.
  EXPECT_EQ(mm_write_item("main", "P", 199, 8, nullptr), 53);
  // Offset 8 is the end of the 8-byte item: overwriting there gives 21 and removing there gives
  // 23.
  EXPECT_EQ(mm_overwrite_bytes("main", "A", 8, 1, "x"), 21);
  EXPECT_EQ(mm_remove_bytes("main", "A", 8, 4), 23);
  std::vector<uint8_t> before(mm_area(), mm_area() + kMmSize);
  // Removing nothing succeeds and must leave all bytes of the area alone, while removing all 8
  // bytes takes the item itself away, so the lookup then gives 48.
  EXPECT_EQ(mm_remove_bytes("main", "A", 0, 0), 0);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), mm_area()));
  EXPECT_EQ(mm_remove_bytes("main", "A", 0, 8), 0);
  EXPECT_EQ(mm_find_item("main", "A", nullptr), 48);
}

// Each row damages a freshly reset image and names the first failing test.
struct Damage {
  // Also the test's name suffix, so it has to be unique and made of letters, digits and
  // underscores.
  const char* what;
  uint32_t offset;
  uint32_t value;
  int code;
  // Expected index output of mm_check; the row without damage expects the 0 that the test puts in
  // beforehand.
  uint32_t index;
};

class StorageMainMemCheck : public testing::TestWithParam<Damage> {};

TEST_P(StorageMainMemCheck, NamesFirstFailure) {
  ASSERT_EQ(var_reset_all(), 0);
  ASSERT_EQ(mm_write_item("main", "A", 138, 8, nullptr), 0);
  ASSERT_EQ(mm_write_item("main", "B", 138, 4, nullptr), 0);
  const Damage& d = GetParam();
  // Row offset_gap sets B's offset to 44 where 40 + 8 = 48 is right, so B would start at 2652,
  // inside A's data at 2648 to 2655. Row last_size makes B end at 2656 + 8 = 2664, past the used
  // end of 2660.
  mm_write32(d.offset, d.value);
  uint32_t index = 0;
  EXPECT_EQ(mm_check(&index), d.code);
  EXPECT_EQ(index, d.index);
  // No operation works on a damaged image, and none goes outside it.
  EXPECT_EQ(mm_write_item("main", "C", 138, 4, nullptr), d.code ? 255 : 0);
}

// A lookup keeps the verdict of its check while the checked bytes stay; the
// same damage made right after a lookup still stops the next one.
TEST_P(StorageMainMemCheck, DamageAfterALookupIsSeen) {
  ASSERT_EQ(var_reset_all(), 0);
  ASSERT_EQ(mm_write_item("main", "A", 138, 8, nullptr), 0);
  ASSERT_EQ(mm_write_item("main", "B", 138, 4, nullptr), 0);
  // Puts a passing verdict in place first. Without it the later lookup would have to check the
  // image anyway, and the test would not show that mm_write32 ends a verdict.
  ASSERT_EQ(mm_find_item("main", "A", nullptr), 0);
  ASSERT_TRUE(mm_image_sound());
  const Damage& d = GetParam();
  mm_write32(d.offset, d.value);
  EXPECT_EQ(mm_image_sound(), d.code == 0);
  EXPECT_EQ(mm_find_item("main", "A", nullptr), d.code ? 255 : 0);
}

// "main" (index 2) holds A (8 bytes) and B (4): its table at 2608, entries
// at 2608 and 2628, data at 2648 and 2656; word 0 = 2660.
INSTANTIATE_TEST_SUITE_P(
    Table, StorageMainMemCheck,
    testing::Values(Damage{"word0_short", 0, 2656, 194, 1}, Damage{"apl_position", 2592 + 8, 2664, 194, 1},
                    Damage{"main_unaligned", 2576 + 8, 2610, 207, 2},
                    Damage{"limit_unaligned", 0, 2662, 208, 1},
                    Damage{"offset_gap", 2628 + 8, 44, 209, 2}, Damage{"size_zero", 2628 + 12, 0, 198, 2},
                    Damage{"last_size", 2628 + 12, 8, 192, 2}, Damage{"count", 2576 + 12, 0x10001, 192, 2},
                    Damage{"slot_size_zero", 12, 64040, 201, 1}, Damage{"fine", 40, 0, 0, 0}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.what); });

TEST(StorageMainMemLoad, DamagedHeaderWordsOfAResetImage) {
  ASSERT_EQ(var_reset_all(), 0);
  mm_write32(0, 2612);
  uint32_t index = 0;
  EXPECT_EQ(mm_check(&index), 194);
  EXPECT_EQ(index, 1u);
  // A second reset, so that the next verdict concerns the unaligned position of "main" alone.
  ASSERT_EQ(var_reset_all(), 0);
  mm_write32(2576 + 8, 2610);
  EXPECT_EQ(mm_check(&index), 207);
  EXPECT_EQ(index, 2u);
}

TEST(StorageMainMemLoad, WildPositionsStayInsideTheArea) {
  // Positions far outside the area: every operation refuses with 255.
  ASSERT_EQ(var_reset_all(), 0);
  // The first value lies so near the top of 32 bits that adding one 20-byte entry wraps to 4.
  // 64048 is the first offset past the area, and 1 is inside it but unaligned.
  const uint32_t wild[] = {0xFFFFFFF0u, 64048, 70000, 1};
  for (uint32_t v : wild) {
    mm_write32(2576 + 8, v);
    // Makes "main" claim three entries at the wild position, so a check that followed it would
    // have entries to read there.
    mm_write16(2576 + 12, 3);
    EXPECT_NE(mm_check(nullptr), 0);
    EXPECT_EQ(mm_write_item("main", "A", 138, 4, nullptr), 255);
    EXPECT_EQ(mm_find_item("main", "A", nullptr), 255);
    EXPECT_EQ(mm_delete_item("main", "A"), 255);
    // This call returns a position, so its refusal is 0 and not 255.
    EXPECT_EQ(mm_reserve_top_block(), 0u);
  }
  mm_write32(12, 0xFFFFFFF8u);
  EXPECT_NE(mm_check(nullptr), 0);
}

TEST(StorageMainMemMover, CarriesTheTrackedPosition) {
  ASSERT_EQ(mm_format(), 0);
  ASSERT_EQ(mm_write_item("main", "B", 138, 8, "BBBBBBBB"), 0);
  MmItemInfo b;
  ASSERT_EQ(mm_find_item("main", "B", &b), 0);
  // Points into the middle of B's data. Writing A shifts B by 24 bytes, and the tracked word has
  // to shift with it to stay at b.data + 4.
  mm_write32(kMmWordTracked, b.data + 4);
  ASSERT_EQ(mm_write_item("main", "A", 138, 4, "aaaa"), 0);
  ASSERT_EQ(mm_find_item("main", "B", &b), 0);
  EXPECT_EQ(mm_read32(kMmWordTracked), b.data + 4);
  // Overlapping moves in both directions.
  std::memcpy(mm_area() + 40000, "0123456789", 10);
  // Arguments are target, source, count. The ranges overlap by 6 bytes, so a plain forward copy
  // would repeat "01" through the target; the second move overlaps the other way.
  mm_move_bytes(40002, 40000, 8);
  EXPECT_EQ(std::memcmp(mm_area() + 40000, "0101234567", 10), 0);
  mm_move_bytes(40000, 40002, 8);
  EXPECT_EQ(std::memcmp(mm_area() + 40000, "0123456767", 10), 0);
  std::memset(mm_area() + 40000, 0, 10);
}

// A copy put back is the area as it was, judged again: a damaged copy is
// refused, and pointers taken before are known stale.
TEST(StorageMainMemRestore, PutsBackTheCopyAndItsVerdict) {
  ASSERT_EQ(mm_format(), 0);
  ASSERT_EQ(mm_write_item("main", "A", 138, 4, "aaaa"), 0);
  const std::vector<uint8_t> sound(mm_area(), mm_area() + kMmSize);
  ASSERT_EQ(mm_write_item("main", "B", 138, 4, "bbbb"), 0);
  ASSERT_EQ(mm_find_item("main", "B", nullptr), 0);
  uint32_t shifts = mm_shift_count();
  mm_image_restore(sound.data());
  // Whoever holds a pointer into the area can compare this count with the one noted earlier, so a
  // restore must change it as well.
  EXPECT_NE(mm_shift_count(), shifts);
  EXPECT_TRUE(std::memcmp(mm_area(), sound.data(), kMmSize) == 0);
  EXPECT_EQ(mm_find_item("main", "B", nullptr), MM_NO_ITEM);
  EXPECT_EQ(mm_find_item("main", "A", nullptr), 0);

  std::vector<uint8_t> damaged = sound;
  // One item puts the used end at 2608 + 24 = 2632, or 0x0A48. With the low byte 0x34 it becomes
  // 0x0A34 = 2612, while A's entry runs from 2608 to 2627.
  damaged[0] = 0x34;  // the used end inside the item table
  // A good verdict stands before the damaged copy goes in, so the refusal after it shows that the
  // restore itself ended that verdict.
  ASSERT_TRUE(mm_image_sound());
  mm_image_restore(damaged.data());
  EXPECT_FALSE(mm_image_sound());
  mm_image_restore(sound.data());
  EXPECT_TRUE(mm_image_sound());
}

TEST(StorageMainMemNames, TwoByteCharactersStayWhole) {
  MmName n;
  EXPECT_EQ(mm_pad_name("", &n), 240);
  EXPECT_EQ(mm_pad_name(nullptr, &n), 240);
  // 0xE5 leads a two-byte character. Here its second byte would be the ninth, so the lead is
  // dropped too and a zero fills the place. In the next name the pair fills bytes 7 and 8 and only
  // Z is cut.
  ASSERT_EQ(mm_pad_name("ABCDEFG\xE5\x41", &n), 0);
  EXPECT_EQ(std::memcmp(n.b, "ABCDEFG\0", 8), 0);
  ASSERT_EQ(mm_pad_name("ABCDEF\xE5\x41Z", &n), 0);
  EXPECT_EQ(std::memcmp(n.b, "ABCDEF\xE5\x41", 8), 0);
}
}  // namespace
