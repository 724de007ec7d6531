// LinearReg tTest's execution: the test on the x and y lists, its results
// in "0LIST0" and Save Res, and the residuals of the fitted line in the
// residual list of the calculator's setup.
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/stat/lists/stat_lists.h"
#include "firmware/statapp/form/stat_form.h"
#include "firmware/statapp/store/stat_store.h"
#include "firmware/statapp/tests/stat_test_body.h"
#include "firmware/statcalc/tests/records/test_records.h"
#include "firmware/storage/statresult/statresult.h"

namespace {
constexpr uint16_t kShowErrors = 1;
}  // namespace

bool stat_test_execute_linreg(const TestBodyRow& row, StatParams* p, StatParamsX*, TestTurn* t) {
  // Save Res, then the residual list, must not overwrite the lists read
  // (nor each other), whatever Data the other commands left.
  StatParamsX no_lists = {};
  const int16_t save_res = stat_get(p, STAT_SAVE_RES);
  if (stat_check_save_res(p, &no_lists, save_res, row.save_mask) != 0 ||
      stat_check_save_res(p, &no_lists, g_setup_record[SETUP_RESID_LIST], row.save_mask | SAVE_RES_SAME) != 0)
    return false;
  var_statv_delete();
  t->data = 0;
  stat_test_fill_record(row, p, t->record);
  if (!stat_test_computed(row.compute, t->record, 0)) return false;
  stat_test_results(row, p, t);
  if (stat_record_test(row.recorder, t->record, 0, kShowErrors) != 0) return false;
  const auto* r = reinterpret_cast<const LinRegTRecord*>(t->record);
  const int32_t xlist = stat_get(p, STAT_LIST1), ylist = stat_get(p, STAT_LIST2);
  const uint32_t points = stat_list_length(xlist);
  // Room for every result list first: nothing is written when one would fail.
  if (!stat_resid_room(points, save_res)) {
    err_show_box(kStatStoreMemory, 1);
    var_statv_delete();
    return false;
  }
  const int from = stat_test_stored_from(*t);
  if (stat_store_results(1, t->results.values + from, save_res, static_cast<int>(t->results.count) - from) != 0)
    return false;
  if (stat_store_residuals(xlist, ylist, &r->a, &r->b, points) != 0) {
    var_statv_delete();
    return false;
  }
  return true;
}
