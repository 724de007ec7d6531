// Running a distribution entry over its data: once for reals, once per
// element for lists (a new list in a work block), then the record from a
// command line.
#include <cstring>

#include "firmware/expr/dist/dist_commands.h"
#include "firmware/expr/lists/element_block.h"
#include "firmware/expr/lists/list_operands.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/statcalc/dist/commands/dist_func_table.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "firmware/storage/statresult/statresult.h"
#include "registry/error_codes.h"

namespace {
uint8_t* field(void* block, uint16_t offset) { return static_cast<uint8_t*>(block) + offset; }

// Returns 0 so that callers can pass the failure straight on. The whole value is overwritten
// without a release, so a list held in it must be freed beforehand.
int fail(CalcValue* result, uint8_t code) {
  std::memset(result->b, 0, sizeof result->b);
  val_set_error(result->b, code);
  return 0;
}

// The data of one or two fields: copies element i of each list (or the
// reals themselves, i 0) into the block.
void put_data(void* block, const uint16_t* fields, const CalcValue* const* data, int count, uint32_t i) {
  // Element numbers start at 1, which leaves i 0 free to mean the value itself.
  for (int d = 0; d < count; ++d) {
    CalcValue e = {};
    if (i == 0)
      e = *data[d];
    else
      val_list_get_element(data[d], i, &e);
    // Only the leading BcdReal of the value is copied, so the block's neighbouring fields stay as
    // the caller filled them.
    std::memcpy(field(block, fields[d]), e.b, sizeof(BcdReal));
  }
}

// The first operand alone decides between the real and the list path. The block is shared by all
// rounds: each one overwrites the data fields, runs the entry on it and picks the answer out of
// result_field, while the other parameters stay in place.
int map(CalcValue* result, int k, void* block, const uint16_t* fields, const CalcValue* const* data, int count,
        uint16_t result_field) {
  const bool from_line = dist_from_command_line();
  // The old statistics results go before anything is computed, so a command that fails afterwards
  // does not bring them back.
  if (from_line) {
    var_statv_delete();
    sgraph_delete_apst_lists();
  }
  const DistRoutine entry = DistFuncTable[k];
  if (val_kind(data[0]->b) == ValKind::List) {
    // The length comes from the first list only, and a second list is read at the same element
    // numbers. Equal lengths are therefore a precondition that is not checked here.
    const uint32_t n = val_count(data[0]);
    ElementBlock list;
    if (const uint8_t code = eblock_alloc(&list, n)) return fail(result, code);
    for (uint32_t i = 1; i <= n; ++i) {
      if (dist_poll()) {
        eblock_free(&list);
        return fail(result, ERR_BREAK);
      }
      put_data(block, fields, data, count, i);
      // One failing element fails the whole list: the elements already computed are freed and only
      // the code is returned.
      if (const uint16_t code = entry(0, block, 0)) {
        eblock_free(&list);
        return fail(result, static_cast<uint8_t>(code));
      }
      CalcValue e = {};
      std::memcpy(e.b, field(block, result_field), sizeof(BcdReal));
      // Elements are read from 1 but stored from 0: with n = 3 the last round reads element 3 and
      // fills slot 2.
      if (const uint8_t code = eblock_put(&list, i - 1, &e)) return fail(result, code);
    }
    std::memset(result->b, 0, sizeof result->b);
    eblock_give(&list, result, kValListKind, static_cast<uint16_t>(n), 1);
  } else {
    put_data(block, fields, data, count, 0);
    if (const uint16_t code = entry(0, block, 0)) return fail(result, static_cast<uint8_t>(code));
    std::memset(result->b, 0, sizeof result->b);
    std::memcpy(result->b, field(block, result_field), sizeof(BcdReal));
  }
  if (from_line) {
    // The recorder sits kDistRecorderBase places after its command in the same table and works on
    // the block as the last run left it, so after a list it sees the last element's data. If it
    // fails, the finished result is released before the error overwrites it.
    if (const uint16_t code = DistFuncTable[k + kDistRecorderBase](0, block, 0)) {
      val_free_temp(result);
      return fail(result, static_cast<uint8_t>(code));
    }
  }
  return 1;
}
}  // namespace

int dist_map_list(CalcValue* result, int k, void* block, uint16_t data_field, const CalcValue* data,
                  uint16_t result_field) {
  const CalcValue* d[] = {data};
  return map(result, k, block, &data_field, d, 1, result_field);
}

int dist_map_list2(CalcValue* result, int k, void* block, uint16_t lower_field, uint16_t upper_field,
                   const CalcValue* lower, const CalcValue* upper, uint16_t result_field) {
  // Fields and operands pair up by position, so both arrays must keep the same order. With lower
  // first, the lower bound is the one that selects list or real.
  const uint16_t fields[] = {lower_field, upper_field};
  const CalcValue* d[] = {lower, upper};
  return map(result, k, block, fields, d, 2, result_field);
}
