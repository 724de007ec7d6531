#pragma once
// Reading a financial command's arguments through the evaluator. Every
// reader stops at the first failure, keeping its error code in the run.
#include <cstdint>

#include "firmware/expr/core/expr_core.h"
#include "firmware/finance/memory/fina_memory.h"
#include "firmware/number/value/calc_value.h"

struct FinaArgRun {
  TokCursor* text;
  Token* token;
  ParserState* state;
  uint16_t error = 0;
  CalcValue list{};  // the cash-flow list read, freed at the exit
  bool has_list = false;
};

// Date modes: "Days_Prd(", a bond's settlement date, its maturity date.
enum FinaDateMode { FINA_DATE_DAYS = 0, FINA_DATE_SETTLEMENT = 1, FINA_DATE_MATURITY = 2 };

// One real; after the first argument a ',' must come first (else 2).
bool fina_read_real(FinaArgRun* run, bool first, BcdReal* out);
// I% above -100 (else 16).
bool fina_check_rate_arg(FinaArgRun* run, const BcdReal& rate);
bool fina_read_rate(FinaArgRun* run, bool first, BcdReal* out);
// An integer 1..9999 (else 64 or 16).
bool fina_check_count_arg(FinaArgRun* run, const BcdReal& value, BcdReal* field);
bool fina_read_count(FinaArgRun* run, bool first, BcdReal* out);
// P/Y and C/Y when given: both 12 first.
bool fina_eval_periods_args(FinaArgRun* run, FinaMemory* m);
// A list of reals (else 66, complex elements 25), remembered for the exit.
bool fina_read_list(FinaArgRun* run, bool first);
// Month, day and year, checked for the mode (16 out of range, 64 not integers).
bool fina_eval_date_args(FinaArgRun* run, bool first, int mode, FinaDate* out);
