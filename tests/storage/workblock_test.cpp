// Work blocks: the 256 slots, the pointer kinds and turning a block into an
// item.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/storage/workblock/workblock.h"
#include "host/core/heap.h"

namespace {
class StorageWorkBlocks : public testing::Test {
 protected:
  // Emptying the heap does not tell the slot table, so the slots are cleared right after it and
  // each test starts with all 256 free.
  void SetUp() override {
    host_heap_free_all();
    var_work_slots_forget();
    ASSERT_EQ(var_reset_all(), 0);
  }
  void TearDown() override { var_free_all(); }
};

TEST_F(StorageWorkBlocks, SlotsRunOut) {
  std::vector<uint32_t> handles;
  for (int k = 0; k < 256; ++k) {
    uint32_t h = var_alloc(16);
    ASSERT_NE(h, 0u) << k;
    // The low byte of a handle is its slot number, which is why the tests index the address and
    // size tables with h & 0xFF.
    EXPECT_EQ(h, kWorkHandleFlag | static_cast<uint32_t>(k));
    handles.push_back(h);
  }
  EXPECT_EQ(var_alloc(16), 0u);
  var_free(handles[7]);
  EXPECT_EQ(var_alloc(16), handles[7]);  // the lowest free slot
}

TEST_F(StorageWorkBlocks, PointerKinds) {
  uint32_t h = var_alloc(16);
  ASSERT_NE(h, 0u);
  // 0 stands for a live work block, 1 for an address in main memory, 2 for neither.
  EXPECT_EQ(var_pointer_kind(h), 0);
  EXPECT_EQ(var_pointer_kind(g_work_block_addr[h & 0xFF]), 0);  // the heap handle itself
  EXPECT_EQ(var_pointer_kind(32768), 1);
  // The address just past the last byte still counts as main memory.
  EXPECT_EQ(var_pointer_kind(32768 + 64048), 1);
  EXPECT_EQ(var_pointer_kind(32768 + 64049), 2);
  EXPECT_EQ(var_pointer_kind(32767), 2);
  var_free(h);
  EXPECT_EQ(var_pointer_kind(h), 2);
  var_free(h);  // twice: nothing happens
  EXPECT_EQ(var_pointer_kind(0), 2);
}

TEST_F(StorageWorkBlocks, ReallocKeepsTheSlotOrReleases) {
  uint32_t h = var_alloc(8);
  std::memcpy(var_work_block_ptr(h), "abcdefgh", 8);
  EXPECT_EQ(var_realloc(h, 70000), h);
  EXPECT_EQ(g_work_block_size[h & 0xFF], 70000u);  // sizes are not cut to 16 bits
  EXPECT_EQ(std::memcmp(var_work_block_ptr(h), "abcdefgh", 8), 0);
  // The limit itself is already too large. Unlike the C library's realloc, a failure here releases
  // the old block, so its handle must not be used again.
  EXPECT_EQ(var_realloc(h, kWorkBlockLimit), 0u);
  EXPECT_EQ(var_pointer_kind(h), 2);
  EXPECT_EQ(var_realloc(h, 8), 0u);
  EXPECT_EQ(var_alloc(kWorkBlockLimit), 0u);
}

TEST_F(StorageWorkBlocks, StoreTurnsABlockIntoAnItem) {
  uint32_t h = var_alloc(6);
  std::memcpy(var_work_block_ptr(h), "elemnt", 6);
  // The 4 head bytes go before the block's 6, and 10 is rounded up to 12. Success uses up the
  // block.
  ASSERT_EQ(var_store_work_block(5, "LIST1", h, "HEAD", 4), 0);
  EXPECT_EQ(var_pointer_kind(h), 2);
  MmItemInfo info;
  ASSERT_EQ(mm_find_item("main", "LIST1", &info), 0);
  EXPECT_EQ(info.type, 138);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(mm_area() + info.data), info.size),
            std::string("HEADelemnt\0\0", 12));
  EXPECT_STREQ(reinterpret_cast<char*>(g_var_current.name), "LIST1");

  h = var_alloc(5);
  std::memcpy(var_work_block_ptr(h), "12345", 5);
  // Kind 8 has no type of its own, so the item goes into "main" with type 0.
  ASSERT_EQ(var_store_work_block(8, "X", h, nullptr, 0), 0);
  ASSERT_EQ(mm_find_item("main", "X", &info), 0);
  EXPECT_EQ(info.type, 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(mm_area() + info.data), info.size), std::string("12345\0\0\0", 8));
}

TEST_F(StorageWorkBlocks, StoreReleasesTheBlockOnFailure) {
  ASSERT_EQ(mm_write_item("main", "BIG", 138, 61396, nullptr), 0);
  uint32_t h = var_alloc(64);
  std::vector<uint8_t> before(mm_area(), mm_area() + kMmSize);
  // Only 61440 - 61396 - 20 = 24 bytes are free, too few for 64. The block is released all the
  // same, so the caller must neither free it nor try again with it.
  EXPECT_EQ(var_store_work_block(5, "L", h, nullptr, 0), 48);
  EXPECT_EQ(var_pointer_kind(h), 2);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), mm_area()));
  EXPECT_EQ(var_store_work_block(5, "L", h, nullptr, 0), 64);  // no longer recorded
}

TEST_F(StorageWorkBlocks, ResetForgetsAddressesKeepsSizes) {
  uint32_t h = var_alloc(40);
  ASSERT_EQ(var_reset_all(), 0);
  // The address alone tells whether a slot is in use; the size left behind means nothing.
  EXPECT_EQ(g_work_block_addr[h & 0xFF], 0u);
  EXPECT_EQ(g_work_block_size[h & 0xFF], 40u);
  // The reset dropped the address without freeing the block, so the heap is emptied here.
  host_heap_free_all();
}
}  // namespace
