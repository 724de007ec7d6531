/*
 * Bounds a token string by the memory that holds it. A pointer is tried against the items of main
 * memory, then against the calculator RAM, and otherwise gets a cursor without an end. The length
 * is measured through the same cursor, so both stop at the same limit.
 */
#include "firmware/expr/token/tok_cursor_stored.h"

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "host/core/calc_ram.h"

namespace {
// Whether p lies in [base, base + size); compared as numbers, since p may
// point into another object altogether.
bool inside(const uint8_t* p, const uint8_t* base, uint32_t size) {
  const auto at = reinterpret_cast<uintptr_t>(p), from = reinterpret_cast<uintptr_t>(base);
  return base && at >= from && at - from < size;
}
}  // namespace

TokCursor tok_cursor_stored(const void* text) {
  const auto* s = static_cast<const uint8_t*>(text);
  if (inside(s, g_main_memory, kMmSize)) {
    const uint32_t offset = static_cast<uint32_t>(s - g_main_memory);
    // An end of 0 means no item here; the RAM test below then decides.
    if (const uint32_t end = mm_item_end_at(offset)) return tok_cursor_n(s, end - offset);
  }
  if (inside(s, g_calc_ram, kCalcRamSize)) return tok_cursor_n(s, static_cast<size_t>(g_calc_ram + kCalcRamSize - s));
  return tok_cursor_own(s);
}

size_t tok_stored_length(const void* text) {
  const TokCursor bounds = tok_cursor_stored(text);
  const auto* s = static_cast<const char*>(text);
  if (!bounds.end) return static_cast<size_t>(str_length(s));
  return static_cast<size_t>(str_length_n(s, static_cast<int>(bounds.end - bounds.start)));
}
