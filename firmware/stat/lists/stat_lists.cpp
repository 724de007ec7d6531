// Statistics list numbers onto the list items of the storage layer.
#include "firmware/stat/lists/stat_lists.h"

#include <cstring>

#include "firmware/number/value/calc_value.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/vars/vars.h"
#include "registry/error_codes.h"

namespace {
// Maps the statistics' single list number to the storage layer's pair of code and number, and
// reads, writes, makes and deletes lists through it. The stat_list functions resolve n with
// stat_list_address first and touch no storage when it fails. The stat_result_list functions take
// the pair directly and skip that step. Storage failures are folded into the statistics' few error
// codes.
constexpr int32_t kLastFileList = 26;
constexpr uint8_t kWorkListCode = 255;  // "STAT" followed by the number
// The storage layer numbers a list with one byte: STAT255 is the last work
// list it can name. A larger number would alias a smaller one.
constexpr int32_t kLastWorkList = kStatWorkListBase + 255;
}  // namespace

// 26 gives {0, 26}, 101 gives {255, 1} and 355 gives {255, 255}. Negative numbers, 27 to 100 and
// anything above 355 are refused with both outputs unchanged.
bool stat_list_address(int32_t n, uint8_t* code, uint8_t* number) {
  if (n >= 0 && n <= kLastFileList) {
    *code = 0;
    *number = static_cast<uint8_t>(n);
    return true;
  }
  if (n > kStatWorkListBase && n <= kLastWorkList) {
    *code = kWorkListCode;
    *number = static_cast<uint8_t>(n - kStatWorkListBase);
    return true;
  }
  return false;
}

uint32_t stat_list_length(int32_t n) {
  uint8_t code = 0, number = 0;
  if (!stat_list_address(n, &code, &number)) return ERR_SYSTEM;
  return var_list_dim(code, number);
}

uint16_t stat_get_list_element(int32_t n, uint32_t i, BcdReal* out) {
  uint8_t code = 0, number = 0;
  if (!stat_list_address(n, &code, &number)) return ERR_SYSTEM;
  CalcValue v{};
  if (var_list_get(code, number, i, &v) != 0) return ERR_NO_DATA;
  // The error test comes first so that an error element is passed on as a value and not reported
  // as complex.
  if (!val_is_error(v.b) && val_is_complex(v.b)) return ERR_COMPLEX_IN_LIST;
  std::memcpy(out->bytes, v.b, sizeof out->bytes);
  return 0;
}

uint16_t stat_put_list_element(int32_t n, uint32_t i, const BcdReal* value) {
  uint8_t code = 0, number = 0;
  if (!stat_list_address(n, &code, &number)) return ERR_SYSTEM;
  CalcValue v{};
  std::memcpy(v.b, value->bytes, sizeof value->bytes);
  int c = var_list_store_element(code, number, i, &v);
  if (c == VAR_NO_ITEM) {  // no such list yet: made empty, then appended to
    // Created with no elements, so the second store appends: with i = 5 on a missing list, the
    // value becomes element 1.
    c = var_list_create(code, number, 0);
    if (c == 0) c = var_list_store_element(code, number, i, &v);
  }
  return c == 0 ? 0 : ERR_MEMORY;
}

uint16_t stat_make_list(int32_t n, uint32_t count) {
  uint8_t code = 0, number = 0;
  if (!stat_list_address(n, &code, &number)) return ERR_SYSTEM;
  return var_list_ensure(code, number, count) == 0 ? 0 : ERR_MEMORY;
}

void stat_delete_list(int32_t n) {
  uint8_t code = 0, number = 0;
  if (stat_list_address(n, &code, &number)) var_list_delete(code, number);
}

uint16_t stat_result_list_make(uint8_t file, uint8_t number, uint32_t count) {
  // The old list goes first, so when the creation fails the earlier results are gone as well.
  var_list_delete(file, number);
  return var_list_create(file, number, count) == 0 ? 0 : ERR_MEMORY;
}

// Unlike stat_put_list_element, a missing list is not created here: stat_result_list_make has to
// come before.
uint16_t stat_result_list_put(uint8_t file, uint8_t number, uint32_t i, const BcdReal* value) {
  CalcValue v{};
  std::memcpy(v.b, value->bytes, sizeof value->bytes);
  return var_list_store_element(file, number, i, &v) == 0 ? 0 : ERR_MEMORY;
}

void stat_result_list_delete(uint8_t file, uint8_t number) { var_list_delete(file, number); }
