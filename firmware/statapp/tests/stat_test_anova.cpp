// ANOVA's execution: the one- or two-factor analysis, its record, and its
// table in the answer matrix and the Save Res lists.
#include "firmware/statapp/form/stat_form.h"
#include "firmware/statapp/store/stat_store.h"
#include "firmware/statapp/tests/stat_test_body.h"
#include "firmware/statcalc/tests/anova1/anova_one_way.h"
#include "firmware/statcalc/tests/anova2/anova_two_way.h"
#include "firmware/storage/statresult/statresult.h"

namespace {
constexpr uint16_t kShowErrors = 1;
constexpr int kColumns = 5;

// These two adapt the analyses to the TestCompute signature; the Data argument goes unused.
uint16_t one_way(void* r, int) { return test_anova_one_way(static_cast<AnovaOneWayRecord*>(r), 0); }
uint16_t two_way(void* r, int) { return test_anova_two_way(static_cast<AnovaTwoWayRecord*>(r), 0); }

void put_word(DistWord* w, int32_t v) { w->set(v); }

// A factor row of the table, and the error row with F and p left 0.
void factor_row(BcdReal* at, const AnovaFactorRow& r) {
  // The column order df, SS, MS, F, p is the one stat_store_anova relies on when it splits the
  // table into lists.
  at[0] = r.df, at[1] = r.ss, at[2] = r.ms, at[3] = r.f, at[4] = r.p;
}
void error_row(BcdReal* at, const AnovaRow& r) {
  at[0] = r.df, at[1] = r.ss, at[2] = r.ms, at[3] = BcdReal{}, at[4] = BcdReal{};
}
}  // namespace

// The caller's table needs 10 cells for one factor and up to 20 for two; the rows are packed
// without gaps.
void stat_test_anova_table(int factors, const void* record, BcdReal* table, int* interaction) {
  if (factors == 1) {
    const auto* r = static_cast<const AnovaOneWayRecord*>(record);
    factor_row(table, r->a);
    error_row(table + kColumns, r->error);
    *interaction = 0;
    return;
  }
  const auto* r = static_cast<const AnovaTwoWayRecord*>(record);
  *interaction = r->flag.i32() == 0 ? 1 : 0;
  factor_row(table, r->a);
  factor_row(table + kColumns, r->b);
  if (*interaction) factor_row(table + 2 * kColumns, r->ab);
  // The error row follows the last factor row: it starts at cell 15 when the AB row is there and
  // at cell 10 when it is not. A record flag of 0 means that it is there.
  error_row(table + (*interaction ? 3 : 2) * kColumns, r->error);
}

bool stat_test_execute_anova(const TestBodyRow& row, StatParams* p, StatParamsX*, TestTurn* t) {
  // Any setting other than 2 is treated as one factor.
  const int factors = stat_get(p, STAT_HOW_MANY) == 2 ? 2 : 1;
  // An empty set stands in for the extra parameters, which this body does not use.
  StatParamsX no_lists = {};
  const int16_t save_res = stat_get(p, STAT_SAVE_RES);
  const uint32_t mask = row.save_mask | (factors == 2 ? uint32_t{SAVE_RES_FACTOR_B} : 0u);
  // Checked before the old result record is deleted, so a refused Save Res setting leaves that
  // record in place.
  if (stat_check_save_res(p, &no_lists, save_res, mask) != 0) return false;
  var_statv_delete();
  // Has to come before the words below, since it starts the record afresh and would wipe them.
  stat_test_fill_record(row, p, t->record);
  if (factors == 1) {
    // Both analyses share the turn's buffer, which is sized for the larger two-way record.
    auto* r = reinterpret_cast<AnovaOneWayRecord*>(t->record);
    put_word(&r->factor, stat_get(p, STAT_FACTOR_A));
    put_word(&r->dependent, stat_get(p, STAT_DEP_LIST));
  } else {
    auto* r = reinterpret_cast<AnovaTwoWayRecord*>(t->record);
    put_word(&r->factor_a, stat_get(p, STAT_FACTOR_A));
    put_word(&r->factor_b, stat_get(p, STAT_FACTOR_B));
    put_word(&r->dependent, stat_get(p, STAT_DEP_LIST));
  }
  if (!stat_test_computed(factors == 1 ? one_way : two_way, t->record, 0)) return false;
  // For ANOVA this field carries the number of factors in place of a Data setting.
  t->data = factors;
  t->factors = factors;
  if (stat_record_test(row.recorder, t->record, factors, kShowErrors) != 0) return false;
  // Built from the computed record and kept in the turn; it also sets the interaction flag that
  // the store below needs to count the rows.
  stat_test_anova_table(factors, t->record, t->table, &t->interaction);
  // No labelled result lines: the values of an ANOVA are in the table.
  t->results.count = 0;
  return stat_store_anova(t->table, factors, t->interaction, save_res) == 0;
}
