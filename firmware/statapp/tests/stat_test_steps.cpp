// The steps every TEST and INTR body shares: the form rows, the record
// filled from the saved values, the computation with exact forms off, the
// result lines and the common execution (check, compute, record, store).
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/input/input.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/statapp/form/stat_form.h"
#include "firmware/statapp/store/stat_store.h"
#include "firmware/statapp/tests/exact_forms_off.h"
#include "firmware/statapp/tests/stat_test_body.h"
#include "firmware/storage/statresult/statresult.h"

namespace {
constexpr uint16_t kShowErrors = 1;

// The word goes in through memcpy, so the offset into the byte record needs no alignment.
void put_word(uint8_t* at, int32_t v) {
  DistWord w;
  w.set(v);
  std::memcpy(at, w.b, sizeof w.b);
}

// Ids of a condition line. stat_test_stored_from asks this of the first result line alone, to show
// it on the screen but keep it out of the stored lists.
bool is_condition(uint32_t id) {
  return id == RID_MU || id == RID_MU1 || id == RID_PROP || id == RID_SIGMA1 || id == RID_BETA || id == RID_P1;
}
}  // namespace

// The second row list is taken when Data is not 0, or when the factor count is exactly 2. Copying
// ends at a 0 id or at kTestRowsMax. No end mark is written to out, so the caller must go by the
// returned count.
int stat_test_form_rows(const TestBodyRow& row, const StatParams* p, uint32_t out[kTestRowsMax]) {
  bool second = false;
  if (row.layout == ROWS_BY_DATA) second = stat_get(p, STAT_DATA) != 0;
  if (row.layout == ROWS_BY_FACTORS) second = stat_get(p, STAT_HOW_MANY) == 2;
  const uint32_t* rows = second ? row.list_rows : row.var_rows;
  int count = 0;
  while (count < kTestRowsMax && rows[count] != 0) {
    out[count] = rows[count];
    ++count;
  }
  return count;
}

int stat_test_data(const TestBodyRow& row, const StatParams* p) {
  return row.layout == ROWS_BY_DATA && stat_get(p, STAT_DATA) != 0 ? 1 : 0;
}

void stat_test_fill_record(const TestBodyRow& row, const StatParams* p, uint8_t* record) {
  // Clears the full kTestRecordMax bytes whatever the record's own type, so nothing from an
  // earlier turn survives; the buffer must be that large.
  std::memset(record, 0, kTestRecordMax);
  put_word(record, static_cast<int8_t>(g_setup_record[SETUP_ANGLE]));
  for (const TestField& f : row.fields) {
    // Offset 0 already holds the angle word, which leaves 0 free to mark the end of the field
    // table.
    if (f.at == 0) break;
    // A source at or above kFromSetting is a setting, stored as a word; a smaller one is a slot
    // number, copied as a BcdReal.
    if (f.from >= kFromSetting)
      put_word(record + f.at, stat_get(p, static_cast<StatSetting>(f.from - kFromSetting)));
    else
      std::memcpy(record + f.at, stat_slot(p, f.from), sizeof(BcdReal));
  }
}

bool stat_test_computed(TestCompute compute, void* record, int data) {
  if (sbar_busy_suppress != 1) sbar_busy_show();
  break_arm();
  uint16_t e;
  {
    // The inner block ends this object's life before err_report runs, so the error box is not
    // shown under it.
    ExactFormsOff exact;
    e = compute(record, data);
  }
  if (e) err_report(e);
  return e == 0;
}

void stat_test_results(const TestBodyRow& row, const StatParams* p, TestTurn* t) {
  // The list layout needs both list data and a first id that is not 0; a test without list results
  // falls back to the variable layout.
  const TestResult* list = t->data && row.list_results[0].id ? row.list_results : row.var_results;
  const bool on = stat_get(p, STAT_POOLED) != 0;
  uint32_t count = 0;
  for (int i = 0; i < kTestResultsMax && list[i].id; ++i) {
    const TestResult& r = list[i];
    // A skipped line does not advance count, so values and ids stay packed and share one index.
    if (r.pooled_only && !on) continue;
    BcdReal& v = t->results.values[count];
    if (r.from == kFromNone)
      v = BcdReal{};
    else if (r.from >= kFromRecord)
      std::memcpy(v.bytes, t->record + (r.from - kFromRecord), sizeof v.bytes);
    else
      std::memcpy(v.bytes, stat_slot(p, r.from), sizeof v.bytes);
    t->ids[count++] = r.id;
  }
  t->results.count = count;
  t->results.alt = row.interval ? 0 : stat_get(p, STAT_ALT);
}

// Index of the first result to store. With five lines led by RID_MU it is 1, and four values are
// stored; with no lines it is 0.
int stat_test_stored_from(const TestTurn& t) { return t.results.count > 0 && is_condition(t.ids[0]) ? 1 : 0; }

bool stat_test_execute(const TestBodyRow& row, StatParams* p, StatParamsX*, TestTurn* t) {
  StatParamsX no_lists = {};
  const int16_t save_res = stat_get(p, STAT_SAVE_RES);
  // Checked before var_statv_delete, so a refused Save Res leaves the earlier statistics variables
  // in place.
  if (stat_check_save_res(p, &no_lists, save_res, row.save_mask) != 0) return false;
  var_statv_delete();
  // Must be set before the computation, the result lines and the recorder, which all choose their
  // layout by it.
  t->data = stat_test_data(row, p);
  stat_test_fill_record(row, p, t->record);
  if (!stat_test_computed(row.compute, t->record, t->data)) return false;
  stat_test_results(row, p, t);
  if (stat_record_test(row.recorder, t->record, t->data, kShowErrors) != 0) return false;
  const int from = stat_test_stored_from(*t);
  return stat_store_results(1, t->results.values + from, save_res, static_cast<int>(t->results.count) - from) == 0;
}
