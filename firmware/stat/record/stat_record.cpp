/*
 * Checks a set of results, stores them as the statistics result record and reports what goes
 * wrong. stat_record_one picks its single value and hands it to stat_record_results, which looks
 * for error values, writes the header and then the elements. A failure there deletes the record
 * before it is reported. Errors reach the screens through the shared stat_record_services, whose
 * guard stays null until it is filled.
 */
#include "firmware/stat/record/stat_record.h"

#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/stat/lists/stat_lists.h"
#include "firmware/stat/record/stat_record_services.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/statresult/statresult.h"
#include "registry/error_codes.h"

StatRecordServices stat_record_services = {err_report, nullptr};

namespace {
constexpr int32_t kUnnamedList = 0;  // "0LIST0" in the statistics numbering

// An error value has F in the high half of byte 0 and its code in byte 1: F0 4D gives 77. Any
// other value gives 0.
uint16_t error_code_of(const BcdReal& v) { return (v.bytes[0] & 0xF0) == 0xF0 && v.bytes[1] != 0 ? v.bytes[1] : 0; }

uint16_t fail(uint16_t code, uint16_t show_errors) {
  var_statv_delete();
  return stat_record_report(code, show_errors);
}
}  // namespace

uint16_t stat_record_report(uint16_t code, uint16_t show_errors) {
  if (!show_errors || code == 0) return code;
  if (code == kStatRecordExamCode) {
    if (stat_record_services.stack_guard) stat_record_services.stack_guard(0);
  } else if (stat_record_services.show_error) {
    stat_record_services.show_error(code);
  }
  return code;
}

uint16_t stat_record_results(uint8_t code, uint8_t a1, uint8_t a2, int count, const BcdReal* values,
                             uint16_t show_errors) {
  if (count < 1) return 0;
  // The whole set is checked before the first write, so an error value never leaves a half-filled
  // record.
  for (int i = 0; i < count; ++i)
    if (const uint16_t e = error_code_of(values[i])) return fail(e, show_errors);
  if (var_stat_result_store(0, code, a1, a2, static_cast<uint32_t>(count)) != 0) return fail(ERR_MEMORY, show_errors);
  for (int i = 0; i < count; ++i) {
    CalcValue v = {};  // the imaginary half stays zero
    std::memcpy(v.b, values[i].bytes, sizeof values[i].bytes);
    if (var_statv_store(&v, static_cast<uint32_t>(i + 1)) != 0) return fail(ERR_MEMORY, show_errors);
  }
  return 0;
}

uint16_t stat_record_one(uint8_t code, uint16_t list_mode, const BcdReal* value, uint16_t show_errors) {
  BcdReal v = *value;
  if (list_mode == 1) {
    const uint32_t n = stat_list_length(kUnnamedList);
    // An empty list is caught here because element n would be element 0, and elements count from
    // 1.
    const uint16_t read = n == 0 ? ERR_NO_DATA : stat_get_list_element(kUnnamedList, n, &v);
    if (read) return stat_record_report(read, show_errors);
  }
  return stat_record_results(code, 0, 0, 1, &v, show_errors);
}

uint16_t stat_record_last_of(uint8_t file, uint8_t number, BcdReal* out) {
  const uint32_t n = var_list_dim(file, number);
  CalcValue v = {};
  // out is written only after a successful read.
  if (n == 0 || var_list_get(file, number, n, &v) != 0) return ERR_NO_DATA;
  std::memcpy(out->bytes, v.b, sizeof out->bytes);
  return 0;
}
