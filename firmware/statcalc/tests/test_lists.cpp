/*
 * Each reader branches on the value pointer: null sends the call to the statistics list routines,
 * otherwise the real is widened to a value record and the list is read from that.
 */
#include "firmware/statcalc/tests/test_lists.h"

#include <cstring>

#include "firmware/number/typed/typed_block.h"
#include "firmware/stat/lists/stat_lists.h"
#include "registry/error_codes.h"

CalcValue test_list_as_value(const BcdReal& value) {
  CalcValue v{};
  std::memcpy(v.b, value.bytes, sizeof value.bytes);
  return v;
}

uint32_t test_list_count(const TestList& list) {
  if (!list.value) return stat_list_length(list.number);
  const CalcValue v = test_list_as_value(*list.value);
  return val_kind(&v) == ValKind::List ? val_count(&v) : 0;
}

bool test_list_named(const TestList& list) {
  uint8_t file, number;
  return list.value || stat_list_address(list.number, &file, &number);
}

uint16_t test_list_get(const TestList& list, uint32_t i, BcdReal* out) {
  if (!list.value) return stat_get_list_element(list.number, i, out);
  const CalcValue v = test_list_as_value(*list.value);
  if (val_kind(&v) != ValKind::List || i < 1 || i > val_count(&v)) return ERR_NO_DATA;
  if (val_is_complex(v.b)) return ERR_COMPLEX_IN_LIST;
  const uint8_t* block = val_block(&v);
  if (!block) return ERR_NO_DATA;
  // Elements are 12 bytes each and i counts from 1, so i = 3 starts at byte 24; the range test
  // above keeps i - 1 from wrapping at i = 0.
  std::memcpy(out->bytes, block + 12 * (i - 1), sizeof out->bytes);
  return 0;
}
