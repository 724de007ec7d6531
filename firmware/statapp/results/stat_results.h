#pragma once
// The screens that show a statistics command's results: the result-line
// screen, the list tables of the distributions run on lists, the ANOVA
// table and the re-check popup of the discrete inverses. They only show;
// the command bodies compute and store before calling them.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/stat/params/stat_params.h"
#include "firmware/statcalc/dist/dist_params.h"

// What the result-line screen is handed: the count of lines, the
// alternative of the condition line (`alt`), then one value a line.
constexpr int kStatResultsMax = 32;
struct StatResults {
  uint32_t count;
  int32_t alt;
  BcdReal values[kStatResultsMax];
};

// The label message of a result id (1-42 and 45), or 0 for an unknown id.
int32_t stat_result_label(uint32_t id);
// Result ids the screens treat on their own.
enum StatResultId : uint32_t {
  RID_MU = 1,
  RID_MU1 = 2,
  RID_PROP = 3,
  RID_P = 5,
  RID_XBAR = 6,
  RID_XBAR1 = 7,
  RID_XBAR2 = 8,
  RID_SX = 9,
  RID_SX1 = 10,
  RID_SX2 = 11,
  RID_N = 12,
  RID_N1 = 13,
  RID_N2 = 14,
  RID_DF = 21,
  RID_SIGMA1 = 22,
  RID_BETA = 25,
  RID_A = 27,
  RID_B = 28,
  RID_P1 = 32,
  RID_Z_LOW = 33,
  RID_Z_UP = 34,
  RID_T_LOW = 35,
  RID_T_UP = 36,
  RID_X_INV = 40,
  RID_X1_INV = 41,
  RID_X2_INV = 42,
  RID_CNTRB = 45,
};

// Ten significant digits for a decimal exponent from -2 to 5, else six; one
// fewer for a negative value. An error value is copied as it is. Returns out.
BcdReal* stat_round_for_display(const BcdReal* in, BcdReal* out);
// The text of a result value as the result line shows it (rounded for
// display, then formatted), in the calculator's character set.
void stat_result_value_text(const BcdReal* value, char* out, int size);

// Keeps x-bar, sx, n and df of a List computation in the Variable form's
// slots (other ids keep nothing) and rewrites "STATap".
void stat_keep_data_values(uint32_t id, const BcdReal* value, StatParams* p);

// What the screens answer.
enum StatScreenResult : int { STAT_SCREEN_QUIT = 2, STAT_SCREEN_EXIT = 3, STAT_SCREEN_OTHER = 4 };
// The result-line screen: one line a value labelled by ids[i], the label at
// x = 18 * label_column; six lines visible, UP and DOWN scroll.
int stat_show_results(const StatResults* results, const uint32_t ids[], int label_column, StatParams* p,
                      StatParamsX* x);

// The list screens of the distributions run on List data: "0LIST0" alone,
// or several result lists each headed by its label message.
struct StatResultColumn {
  ResultList list;
  int32_t label;
};
int stat_show_result_list(uint32_t code);
int stat_show_result_lists(uint32_t code, const StatResultColumn columns[], int count);

// The re-check popup of the discrete inverses: 1 when the last inverse left
// a second answer and the popup was shown, else 0 (nothing drawn).
int stat_inverse_recheck_popup();
// One popup line: the label and the value formatted in 13 characters with
// its leading blanks removed ("ERROR" for an error value or a null value).
void stat_recheck_line(const char* label, const BcdReal* value, char* out, int size);
