#pragma once
// A work block of list or matrix elements being filled one by one: real
// parts first; the first complex element doubles the block for the
// imaginary parts, and the added half is zeroed so that no stale heap bytes
// can reach a stored list or Ans through the slot of a real element.
#include <cstdint>

#include "firmware/number/value/calc_value.h"

struct ElementBlock {
  uint32_t handle = 0;
  uint32_t count = 0;
  bool complex = false;
};

// A block for count elements: 0, or error 4 (nothing allocated).
uint8_t eblock_alloc(ElementBlock* block, uint32_t count);
// Element i (0-based) from a 24-byte value: its real part as it stands and,
// for a complex value, its imaginary part. 0, or error 4 (block released).
uint8_t eblock_put(ElementBlock* block, uint32_t i, const CalcValue* element);
// Releases the block (nothing when none is held).
void eblock_free(ElementBlock* block);
// The value becomes a reference to the block (kind 0x20 or 0x30, rows x
// columns); the value owns the block from then on.
void eblock_give(ElementBlock* block, CalcValue* value, uint8_t kind, uint16_t rows, uint16_t columns);
// The element block of a list or matrix value copied into a new work block
// that the value then refers to: 1, or 0 with error 4 in value.
int eblock_copy_into_work(CalcValue* value);
