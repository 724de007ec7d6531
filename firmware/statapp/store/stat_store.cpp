// The stores of single results and result lists into Ans, "0LIST0" and the
// Save Res lists.
#include "firmware/statapp/store/stat_store.h"

#include <cstring>
#include <vector>

#include "firmware/stat/lists/stat_lists.h"
#include "firmware/stat/record/stat_record.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/statresult/statresult.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kAnsToken = 0xC0;

// An error value has F in the high half of its first byte and its code in the second; a second
// byte of 0 is not taken as an error.
bool is_error(const BcdReal& v) { return (v.bytes[0] & 0xF0) == 0xF0 && v.bytes[1] != 0; }

uint16_t to_answer(const BcdReal* value) {
  // Zeroed first because only the bytes of the real are copied in; the rest of the letter value
  // stays 0.
  uint8_t cv[kLetterValueSize] = {};
  std::memcpy(cv, value->bytes, sizeof value->bytes);
  return var_set_letter(kAnsToken, cv) == 0 ? 0 : kStatStoreMemory;
}

// The elements of a result list; 77 when it is missing or empty, else the
// code of the first error element (reading stops there).
uint16_t read_list(uint8_t file, uint8_t number, std::vector<BcdReal>& out) {
  const uint32_t count = var_list_dim(file, number);
  if (count == 0) return ERR_NO_DATA;
  out.assign(count, BcdReal{});
  for (uint32_t i = 0; i < count; ++i) {
    CalcValue v = {};
    if (var_list_get(file, number, i + 1, &v) != 0) return ERR_NO_DATA;
    std::memcpy(out[i].bytes, v.b, sizeof out[i].bytes);
    if (is_error(out[i])) return out[i].bytes[1];
  }
  return 0;
}
}  // namespace

uint16_t stat_error_scan(const BcdReal* values, int count) {
  for (int i = 0; i < count; ++i)
    if (is_error(values[i])) return values[i].bytes[1];
  return 0;
}

// The result record and "0LIST0" go before the code is reported, and callers get whatever
// stat_record_report answers.
uint16_t stat_store_fail(uint16_t code) {
  var_statv_delete();
  stat_delete_list(0);
  return stat_record_report(code, 1);
}

uint16_t stat_fill_list(int32_t n, const BcdReal* values, uint32_t count) {
  uint8_t code = 0, number = 0;
  // List 0 is refused although it has an address: it is the result list, not one the user can name
  // for saving.
  if (!stat_list_address(n, &code, &number) || n == 0) return kStatStoreBadList;
  // Three outcomes: refused with the old list intact, failed in another way so that the list must
  // be deleted, or 0 with room for count elements.
  const int sized = var_list_ensure(code, number, count);
  if (sized == LIST_NO_ROOM_COPY) return kStatStoreMemory;  // refused: the list is as it was
  if (sized != 0) {
    stat_delete_list(n);
    return kStatStoreMemory;
  }
  for (uint32_t i = 0; i < count; ++i) {
    // A failed element deletes the whole list, so no list is left part new and part old.
    if (stat_put_list_element(n, i + 1, &values[i]) != 0) {
      stat_delete_list(n);
      return kStatStoreMemory;
    }
  }
  return 0;
}

// The scan runs before anything is stored, so an error value among the results never reaches Ans
// or a list. One value goes to Ans, two or more to "0LIST0", and with answer 0 neither is touched.
uint16_t stat_store_results(int answer, const BcdReal values[], int32_t n, int count) {
  if (const uint16_t e = stat_error_scan(values, count)) return stat_store_fail(e);
  if (count == 1 && answer) {
    if (const uint16_t e = to_answer(&values[0])) return stat_store_fail(e);
  } else if (count > 1 && answer) {
    if (stat_result_list_make(0, 0, static_cast<uint32_t>(count)) != 0) return stat_store_fail(kStatStoreMemory);
    for (int i = 0; i < count; ++i)
      if (stat_result_list_put(0, 0, static_cast<uint32_t>(i + 1), &values[i]) != 0)
        return stat_store_fail(kStatStoreMemory);
  }
  if (n != 0)
    if (const uint16_t e = stat_fill_list(n, values, static_cast<uint32_t>(count))) return stat_store_fail(e);
  return 0;
}

// The first value is read whatever count says, so there must be at least one.
uint16_t stat_store_result_values(const BcdReal values[], int count, int32_t n) {
  if (const uint16_t e = stat_error_scan(values, count)) return stat_store_fail(e);
  if (const uint16_t e = to_answer(&values[0])) return stat_store_fail(e);
  if (n != 0)
    if (const uint16_t e = stat_fill_list(n, values, static_cast<uint32_t>(count))) return stat_store_fail(e);
  return 0;
}

uint16_t stat_save_result_list(int32_t n) {
  // File 0, number 0 is the same result list that stat_store_results fills.
  const ResultList answer = {0, 0};
  return stat_save_result_lists(n, &answer, 1);
}

// Works in two passes: the k lists are read and checked in full before the first one is written,
// so an error element in the last of them still leaves the user's lists alone.
uint16_t stat_save_result_lists(int32_t n, const ResultList lists[], int k) {
  std::vector<std::vector<BcdReal>> values(static_cast<size_t>(k));
  for (int i = 0; i < k; ++i)
    if (const uint16_t e = read_list(lists[i].file, lists[i].number, values[static_cast<size_t>(i)]))
      return stat_store_fail(e);
  // With no target list the call has served as the check for error elements.
  if (n == 0) return 0;
  for (int i = 0; i < k; ++i) {
    const std::vector<BcdReal>& v = values[static_cast<size_t>(i)];
    // Consecutive targets: n = 5 with three lists fills lists 5, 6 and 7.
    if (const uint16_t e = stat_fill_list(n + i, v.data(), static_cast<uint32_t>(v.size()))) return stat_store_fail(e);
    uint8_t code = 0, number = 0;
    if (stat_list_address(n + i, &code, &number)) var_list_companion_copy(lists[i].file, lists[i].number, code, number);
  }
  return 0;
}
