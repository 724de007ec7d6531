// The two chi-square tests' executions: the independence test leaves its
// expected frequencies in the Expected matrix, the goodness-of-fit test its
// contributions in the CNTRB list.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/statapp/form/stat_form.h"
#include "firmware/statapp/store/stat_store.h"
#include "firmware/statapp/tests/stat_test_body.h"
#include "firmware/statcalc/tests/records/chi2_records.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/statresult/statresult.h"

namespace {
constexpr uint16_t kShowErrors = 1;
constexpr int kValues = 3;  // chi-square, p, df

void put_word(DistWord* w, int32_t v) { w->set(v); }

// The three values of the record, into the turn's results.
void three_values(const TestBodyRow& row, const StatParams* p, TestTurn* t) {
  t->data = 0;
  stat_test_results(row, p, t);
}
}  // namespace

bool stat_test_execute_chi2(const TestBodyRow& row, StatParams* p, StatParamsX*, TestTurn* t) {
  const int16_t observed = stat_get(p, STAT_OBS_MAT), expected = stat_get(p, STAT_EXP_MAT);
  if (observed == expected) {
    err_show_box(kStatDataInUse, 1);
    return false;
  }
  var_statv_delete();
  stat_test_fill_record(row, p, t->record);
  auto* r = reinterpret_cast<Chi2TwoWayRecord*>(t->record);
  put_word(&r->matrix, observed);
  if (!stat_test_computed(row.compute, r, 0)) return false;
  three_values(row, p, t);
  if (stat_record_test(row.recorder, r, 0, kShowErrors) != 0) return false;
  // The expected frequencies the computation left in the answer matrix. A
  // copy refused for room leaves the user's matrix as it was; any other
  // failure leaves no half-made matrix.
  const uint8_t target = static_cast<uint8_t>(expected);
  if (const int c = var_mat_copy(kMatAns, 1, target, 1)) {
    if (c != MAT_NO_ROOM) stat_delete_matrix(target);
    stat_store_fail(kStatStoreMemory);
    return false;
  }
  return stat_store_results(1, t->results.values, stat_get(p, STAT_SAVE_RES), kValues) == 0;
}

bool stat_test_execute_gof(const TestBodyRow& row, StatParams* p, StatParamsX* x, TestTurn* t) {
  const int16_t cntrb = stat_get_x(x, STATX_CNTRB_LIST), save_res = stat_get(p, STAT_SAVE_RES);
  if (stat_check_save_res(p, x, save_res, row.save_mask) != 0 ||
      stat_check_save_res(p, x, cntrb, SAVE_RES_OBS | SAVE_RES_EXP) != 0)
    return false;
  var_statv_delete();
  stat_test_fill_record(row, p, t->record);
  auto* r = reinterpret_cast<Chi2GofRecord*>(t->record);
  put_word(&r->observed, stat_get_x(x, STATX_OBS_LIST));
  put_word(&r->expected, stat_get_x(x, STATX_EXP_LIST));
  std::memcpy(r->df.bytes, stat_slot(p, SLOT_DF), sizeof r->df.bytes);
  if (!stat_test_computed(row.compute, r, 0)) return false;
  three_values(row, p, t);
  if (stat_record_test(row.recorder, r, 0, kShowErrors) != 0) return false;
  // The contributions the computation left in "0LIST0" into the CNTRB list.
  if (var_list_copy(0, 0, static_cast<uint8_t>(cntrb), 1) != 0) {
    stat_store_fail(kStatStoreMemory);
    return false;
  }
  if (var_list_ensure(0, 0, kValues) != 0) return false;
  for (int i = 0; i < kValues; ++i) {
    CalcValue v = {};
    std::memcpy(v.b, t->results.values[i].bytes, sizeof t->results.values[i].bytes);
    var_list_store_element(0, 0, static_cast<uint32_t>(i + 1), &v);  // written again just below
  }
  return stat_store_results(1, t->results.values, save_res, kValues) == 0;
}
