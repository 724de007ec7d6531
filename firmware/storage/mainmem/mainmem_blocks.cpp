// Reserved blocks at the top of the area. The descriptor table grows down
// from the area's end in 8-byte slots {position, size}; the blocks lie
// directly below it in slot order.
#include <cstring>

#include "firmware/storage/mainmem/mainmem_internal.h"

namespace {
void drop_occupied_slots(uint32_t from_slot, uint32_t down_to, uint32_t delta) {
  for (int64_t s = from_slot; s >= static_cast<int64_t>(down_to); s -= 8) {
    uint32_t pos = mm_read32(static_cast<uint32_t>(s));
    if (pos) mm_write32(static_cast<uint32_t>(s), pos - delta);
  }
}
}  // namespace

uint32_t mm_reserve_top_block() {
  if (!mm_image_sound()) return 0;
  if (mm_free_space() < kMmTopBlockSize + 8) return 0;
  uint32_t blocks = mm_read32(kMmWordBlocksStart);
  uint32_t slots = mm_read32(kMmWordSlotsStart);
  uint32_t slot = 0, position = 0;
  if (blocks == slots) {
    slot = slots - 8;
    position = slot - kMmTopBlockSize;
    mm_write32(kMmWordSlotsStart, slot);
    mm_write32(kMmWordBlocksStart, position);
  } else {
    uint32_t free_slot = 0;
    for (uint32_t s = kMmSize - 8; s >= slots && s < kMmSize; s -= 8) {
      if (mm_read32(s) == 0) {
        free_slot = s;
        break;
      }
    }
    if (free_slot == 0) {
      // A new slot at the bottom of the table: the block area steps down 8.
      mm_move_bytes(blocks - 8, blocks, slots - blocks);
      drop_occupied_slots(kMmSize - 8, slots, 8);
      slot = slots - 8;
      position = blocks - 8 - kMmTopBlockSize;
      mm_write32(kMmWordSlotsStart, slot);
      mm_write32(kMmWordBlocksStart, blocks - 8 - kMmTopBlockSize);
    } else {
      // The blocks below the free slot's place step down by one block.
      uint32_t end = free_slot == kMmSize - 8 ? slots : mm_read32(free_slot + 8);
      mm_move_bytes(blocks - kMmTopBlockSize, blocks, end - blocks);
      if (free_slot > slots) drop_occupied_slots(free_slot - 8, slots, kMmTopBlockSize);
      slot = free_slot;
      position = end - kMmTopBlockSize;
      mm_write32(kMmWordBlocksStart, blocks - kMmTopBlockSize);
    }
  }
  std::memset(mm_area() + position, 0, kMmTopBlockSize);
  mm_write32(slot, position);
  mm_write32(slot + 4, kMmTopBlockSize);
  return slot;
}
