#pragma once
// The seventeen TEST and INTR command bodies: one loop for the tests (the
// records reloaded at each turn, DRAW for those with a graph) and one for
// the intervals, both driven by a row of data a command (its form rows,
// where each record field comes from, the computation, the recorder, the
// results and how they are labelled). Chi-square Test, chi-square GOF,
// LinearReg tTest and ANOVA bring their own execution step on top of the
// shared ones. A body answers -1 after QUIT, -2 after EXIT in the form, and
// 1-Sample ZTest 0 when its records cannot be reloaded after a graph.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/stat/params/stat_params.h"
#include "firmware/statapp/results/stat_results.h"
#include "firmware/statcalc/tests/records/test_recorders.h"

constexpr int kTestRowsMax = 12;
constexpr int kTestFieldsMax = 12;
constexpr int kTestResultsMax = 11;  // 2-Sample tTest: ten lines, sp only when pooled
constexpr int kTestRecordMax = 236;  // the largest record: two-way ANOVA

// Where a record field or a result value comes from: a value slot of
// StatParams (0-22), a 16-bit setting sign-extended into a 32-bit word
// (kFromSetting + its byte offset), a field of the computed record
// (kFromRecord + its offset), or nothing (a zero value).
constexpr int16_t kFromSetting = 0x100, kFromRecord = 0x200, kFromNone = -1;
struct TestField {
  uint8_t at;  // byte offset in the record; 0 (setup19) ends the list
  int16_t from;
};
struct TestResult {
  uint8_t id;  // StatResultId; 0 ends the list
  int16_t from;
  bool pooled_only = false;  // sp: a line only with Pooled On
};

// How the form's rows are chosen.
enum TestRowLayout : uint8_t {
  ROWS_BY_DATA,     // var_rows for Variable, list_rows for List data
  ROWS_FIXED,       // var_rows whatever Data holds (no Data row)
  ROWS_BY_FACTORS,  // ANOVA: var_rows for one factor, list_rows for two
};

struct TestTurn;
struct TestBodyRow;
// A computation on its record: 0 or an error code. data: the Data setting.
using TestCompute = uint16_t (*)(void* record, int data);
// One execution: the checks, the computation, the record and the stores;
// false when the form is to come back at once.
using TestExecute = bool (*)(const TestBodyRow& row, StatParams* p, StatParamsX* x, TestTurn* t);

struct TestBodyRow {
  uint16_t code;
  bool interval;
  uint8_t layout;  // TestRowLayout
  uint32_t var_rows[kTestRowsMax];
  uint32_t list_rows[kTestRowsMax];
  TestField fields[kTestFieldsMax];
  TestCompute compute;  // null for the bodies with their own execution
  TestRecorderId recorder;
  TestResult var_results[kTestResultsMax];
  TestResult list_results[kTestResultsMax];  // empty: as var_results
  uint8_t label_column;
  uint32_t save_mask;             // StatSaveResCheck bits
  bool graph = false;             // DRAW offered (an Execute row of kind 62)
  TestExecute execute = nullptr;  // null: stat_test_execute
};
extern const TestBodyRow kTestBodyRows[17];
// The row of a command code, or null.
const TestBodyRow* stat_test_row(uint32_t code);

// What one body run keeps between the turns of its loop.
struct TestTurn {
  int cursor = 1, top = 1, graph_valid = 0;
  int data = 0;  // the Data setting of the last execution (0 without a Data row)
  alignas(4) uint8_t record[kTestRecordMax] = {};
  StatResults results = {};
  uint32_t ids[kTestResultsMax] = {};
  // ANOVA: the number of factors, the interaction flag and the table.
  int factors = 1, interaction = 0;
  BcdReal table[4 * 5] = {};
};

// The loops. The test loop reloads the records at each turn and offers the
// graph where the row has one; the interval loop (also LinearReg tTest's)
// never reloads and never draws.
int stat_test_run(const TestBodyRow& row, StatParams* p, StatParamsX* x);
int stat_intr_run(const TestBodyRow& row, StatParams* p, StatParamsX* x);

// ---- the shared steps ---------------------------------------------------------
// The form rows of a turn; the count.
int stat_test_form_rows(const TestBodyRow& row, const StatParams* p, uint32_t out[kTestRowsMax]);
// A fresh record: setup19 first, then the row's fields from the records.
void stat_test_fill_record(const TestBodyRow& row, const StatParams* p, uint8_t* record);
// The Data setting a row's computation gets: 0 for the rows without a Data row.
int stat_test_data(const TestBodyRow& row, const StatParams* p);
// Runs a computation with the busy indicator, the break key armed and exact
// forms off (SETUP byte 98 restored on every path); an error is reported.
// True when it succeeded.
bool stat_test_computed(TestCompute compute, void* record, int data);
// The result lines of the row from the typed values (Variable) or the
// computed record (List); alt is the condition word.
void stat_test_results(const TestBodyRow& row, const StatParams* p, TestTurn* t);
// The first value of a test whose first line is its condition (the
// hypothesised value, or none) stays out of the stores: 1, else 0.
int stat_test_stored_from(const TestTurn& t);
// The common execution of the tests and intervals.
bool stat_test_execute(const TestBodyRow& row, StatParams* p, StatParamsX* x, TestTurn* t);

// The bodies with their own execution.
bool stat_test_execute_chi2(const TestBodyRow& row, StatParams* p, StatParamsX* x, TestTurn* t);
bool stat_test_execute_gof(const TestBodyRow& row, StatParams* p, StatParamsX* x, TestTurn* t);
bool stat_test_execute_linreg(const TestBodyRow& row, StatParams* p, StatParamsX* x, TestTurn* t);
bool stat_test_execute_anova(const TestBodyRow& row, StatParams* p, StatParamsX* x, TestTurn* t);

// The ANOVA table of a one- or two-factor record: five values (df, SS, MS,
// F, p) a row for A, B, AB and ERR as the analysis has them, F and p of the
// error row 0; interaction 1 when the AB row is there.
void stat_test_anova_table(int factors, const void* record, BcdReal* table, int* interaction);

// The DRAW routines of the test graphs: the record of the last execution,
// the Data setting (read by 1-Sample tTest and 2-Sample FTest) and 34
// (draw) or 35 (redraw); the graph screen's exit code.
int stat_test_draw(uint32_t code, void* record, int data, int mode);
