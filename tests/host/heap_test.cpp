/*
 * Checks the host heap's byte budget, its slot numbers and its pointer handles, then an index from
 * block pointer to slot, and last the fill of the calculator RAM. The heap is state shared by the
 * whole process, so the fixture empties it around each heap test, and the tests then count on the
 * first block taking slot 0. The index test needs no heap: it runs a `HeapBlockIndex` beside a
 * `std::map` and compares their answers.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "host/core/heap_block_index.h"

namespace {
class HeapTest : public ::testing::Test {
 protected:
  void SetUp() override { host_heap_free_all(); }
  void TearDown() override { host_heap_free_all(); }
};

// One block may not take the whole budget through `host_heap_alloc`, yet the total may reach it:
// after budget - 1, two more bytes would make budget + 1 and are refused, while one more byte
// lands exactly on it.
TEST_F(HeapTest, BudgetEdges) {
  EXPECT_EQ(host_heap_alloc(kHeapBudget), nullptr);
  void* big = host_heap_alloc(kHeapBudget - 1);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(host_heap_alloc(2), nullptr);
  void* one = host_heap_alloc(1);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(host_heap_total(), kHeapBudget);
  EXPECT_EQ(host_heap_alloc(0) != nullptr, true) << "size 0 is recorded like any block";
}

TEST_F(HeapTest, ReallocOverBudgetChangesNothing) {
  void* a = host_heap_alloc(kHeapBudget - 1);
  void* b = host_heap_alloc(1);
  ASSERT_TRUE(a && b);
  // Growing `a` by one byte would make the total budget + 1, because `b` still holds a byte. The
  // refusal must leave `a` valid, since it is resized again below.
  EXPECT_EQ(host_heap_realloc(a, kHeapBudget), nullptr);
  EXPECT_EQ(host_heap_total(), kHeapBudget);
  EXPECT_EQ(host_heap_slot_of(a), 0);
  // Shrinking and growing back within the budget keeps the slot.
  void* c = host_heap_realloc(a, 100);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(host_heap_total(), 101u);
  EXPECT_EQ(host_heap_slot_of(c), 0);
}

TEST_F(HeapTest, ReallocOfNullAllocatesUnderTheBudget) {
  void* a = host_heap_realloc(nullptr, kHeapBudget);
  ASSERT_NE(a, nullptr) << "a fresh block may fill the budget exactly";
  EXPECT_EQ(host_heap_realloc(nullptr, 1), nullptr);
}

TEST_F(HeapTest, FreeTwiceAndUnknownPointers) {
  void* a = host_heap_alloc(10);
  void* b = host_heap_alloc(20);
  int local = 0;
  host_heap_free(&local);
  host_heap_free(nullptr);
  EXPECT_EQ(host_heap_total(), 30u);
  host_heap_free(a);
  // The second free must not subtract the 10 bytes again: 30 - 10 = 20.
  host_heap_free(a);
  EXPECT_EQ(host_heap_total(), 20u);
  // The freed slot is the first one searched again.
  void* c = host_heap_alloc(5);
  EXPECT_EQ(host_heap_slot_of(c), 0);
  EXPECT_EQ(host_heap_slot_of(b), 1);
}

TEST_F(HeapTest, FreeAllEmptiesEverything) {
  void* a = host_heap_alloc(1000);
  host_heap_alloc(2000);
  host_heap_free_all();
  EXPECT_EQ(host_heap_total(), 0u);
  EXPECT_EQ(host_heap_slot_of(a), -1);
  EXPECT_EQ(host_heap_block_at(0), nullptr);
}

TEST_F(HeapTest, HandlesRoundTrip) {
  ASSERT_TRUE(calc_memory_create());
  void* block = host_heap_alloc(64);
  uint32_t h = hnd_from_ptr(block);
  // A heap handle is the flag combined with the slot number, here 0. A RAM handle is the plain
  // offset from `g_calc_ram`, and 0 stands for null in both directions.
  EXPECT_EQ(h, kHandleHeapFlag | 0u);
  EXPECT_EQ(hnd_to_ptr(h), block);
  uint8_t* in_ram = g_calc_ram + 40000;
  EXPECT_EQ(hnd_from_ptr(in_ram), 40000u);
  EXPECT_EQ(hnd_to_ptr(40000), in_ram);
  EXPECT_EQ(hnd_to_ptr(0), nullptr);
  EXPECT_EQ(hnd_from_ptr(nullptr), 0u);
  // The RAM size is the first offset past the end, so it is already out of range.
  EXPECT_EQ(hnd_to_ptr(kCalcRamSize), nullptr);
  host_heap_free(block);
  EXPECT_EQ(hnd_to_ptr(h), nullptr) << "a freed block's handle leads nowhere";
}

// Blocks recorded, found and forgotten in a random order, through growth
// and the closing of gaps, give the same answers as an ordered map;
// pointers that were never recorded are found nowhere.
TEST(HeapBlockIndex, AgreesWithAMapThroughInsertsAndErases) {
  HeapBlockIndex index;
  std::map<uintptr_t, uint32_t> model;
  std::mt19937 random(7);
  auto pointer = [](uintptr_t n) { return reinterpret_cast<const void*>(n); };
  for (int step = 0; step < 20000; ++step) {
    // The 6000 possible addresses lie 16 apart: a draw of 5 gives 0x10050. With so few of them,
    // erases hit recorded and absent pointers alike.
    const uintptr_t at = 0x10000 + 16 * (random() % 6000);
    if (random() % 3 == 0) {
      index.erase(pointer(at));
      model.erase(at);
    } else if (!model.count(at)) {
      // The step number serves as the slot, so a stale entry from an earlier insert at the same
      // address shows up as a wrong value.
      const uint32_t slot = static_cast<uint32_t>(step);
      index.insert(pointer(at), slot);
      model[at] = slot;
    }
    if (step % 1000 == 999)
      for (uintptr_t n = 0x10000; n < 0x10000 + 16 * 6000; n += 8) {
        const auto it = model.find(n);
        ASSERT_EQ(index.find(pointer(n)), it == model.end() ? -1 : static_cast<int32_t>(it->second)) << n;
      }
  }
  size_t seen = 0;
  index.for_each([&](const void*, uint32_t) { ++seen; });
  EXPECT_EQ(seen, model.size());
  index.clear();
  // `model.begin()` needs a model that still holds entries; its first key was recorded until
  // `clear`.
  EXPECT_EQ(index.find(pointer(model.begin()->first)), -1);
  EXPECT_EQ(index.find(nullptr), -1);
}

TEST(CalcRam, FilledAsTheFirmwareExpects) {
  ASSERT_TRUE(calc_memory_create());
  EXPECT_EQ(g_main_memory, g_calc_ram + kMainMemoryOffset);
  // The last byte of each area is read because a fill that stops short would miss it.
  EXPECT_EQ(g_calc_ram[kCalcRamSize - 1], 0x5A);
  EXPECT_EQ(g_video_memory[0], 0xFF);
  EXPECT_EQ(g_screen_copy->pixels[kVideoMemorySize - 1], 0xFF);
}
}  // namespace
