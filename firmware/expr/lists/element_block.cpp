// Filling list and matrix element blocks; see element_block.h.
#include "firmware/expr/lists/element_block.h"

#include <cstring>

#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/workblock/workblock.h"
#include "registry/error_codes.h"

namespace {
// Bytes in one real or imaginary part; a complex element of 24 bytes fills two slots.
constexpr uint32_t kSlot = 12;
}  // namespace

// Reserves real parts only, and does not clear them, so each slot must be filled before
// eblock_give.
uint8_t eblock_alloc(ElementBlock* block, uint32_t count) {
  *block = ElementBlock{};
  block->handle = var_alloc(count * kSlot);
  if (!block->handle || !var_work_block_ptr(block->handle)) {
    eblock_free(block);
    return ERR_MEMORY;
  }
  block->count = count;
  return 0;
}

// Needs i below count. With count 3, element 1 has its real part at byte 12 and its imaginary part
// at byte 48, (3 + 1) * 12.
uint8_t eblock_put(ElementBlock* block, uint32_t i, const CalcValue* element) {
  const bool cplx = val_is_complex(element->b);
  if (cplx && !block->complex) {
    const uint32_t half = block->count * kSlot;
    block->handle = var_realloc(block->handle, 2 * half);  // frees the block when it fails
    auto* bytes = block->handle ? static_cast<uint8_t*>(var_work_block_ptr(block->handle)) : nullptr;
    if (!bytes) {
      eblock_free(block);
      return ERR_MEMORY;
    }
    std::memset(bytes + half, 0, half);
    block->complex = true;
  }
  // Fetched again from the handle, since growing the block may have moved it.
  auto* bytes = static_cast<uint8_t*>(var_work_block_ptr(block->handle));
  std::memcpy(bytes + i * kSlot, element->b, kSlot);
  if (cplx) std::memcpy(bytes + (block->count + i) * kSlot, element->b + kSlot, kSlot);
  return 0;
}

// The reset clears the handle, so a second call does nothing.
void eblock_free(ElementBlock* block) {
  if (block->handle) var_free(block->handle);
  *block = ElementBlock{};
}

void eblock_give(ElementBlock* block, CalcValue* value, uint8_t kind, uint16_t rows, uint16_t columns) {
  std::memset(value->b, 0, sizeof value->b);
  val_set_ref(value, kind, rows, columns, block->handle, block->complex);
  *block = ElementBlock{};
}

// An empty or absent source block takes the same error path as a failed allocation. The old block
// is not released here.
int eblock_copy_into_work(CalcValue* value) {
  const uint8_t* from = val_block(value);
  const uint32_t bytes = kSlot * val_count(value) * (val_is_complex(value->b) ? 2 : 1);
  const uint32_t handle = from && bytes ? var_alloc(bytes) : 0;
  auto* to = handle ? static_cast<uint8_t*>(var_work_block_ptr(handle)) : nullptr;
  if (!to) {
    if (handle) var_free(handle);
    val_set_error(value->b, ERR_MEMORY);
    return 0;
  }
  std::memcpy(to, from, bytes);
  // Bytes 8 to 11 hold the handle, low byte first; kind and dimensions stay unchanged.
  for (int k = 0; k < 4; ++k) value->b[8 + k] = static_cast<uint8_t>(handle >> (8 * k));
  return 1;
}
