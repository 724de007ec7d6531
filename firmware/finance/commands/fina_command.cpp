// The entry and exit of every financial command and the families' argument
// lists: the arguments go into one FinaMemory record, the calculation is
// handed to its own part, the result comes back as the operand value.
#include "firmware/finance/commands/fina_command.h"

#include <cstring>

#include "firmware/expr/calculus/calculus_frame.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/finance/cashflow/fina_cashflow.h"
#include "firmware/finance/commands/fina_args.h"
#include "firmware/finance/commands/fina_short.h"
#include "firmware/finance/dates/fina_dates.h"
#include "firmware/finance/fina_real.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/workblock/workblock.h"
#include "registry/error_codes.h"

namespace {
// The second byte of the command token. Each family is a run of consecutive codes whose offset
// from the first serves as an index, so the order here must match the tables and slots below.
enum Code : uint8_t {
  kSimpleInterest = 160,
  kSimpleFuture = 161,
  kCompoundFirst = 162,  // n, I%, PV, PMT, FV
  kCompoundLast = 166,
  kCashFirst = 167,  // NPV, IRR, PBP, NFV
  kCashLast = 170,
  kAmortFirst = 171,  // BAL, INT, PRN, sum of INT, sum of PRN
  kAmortLast = 175,
  kEffective = 176,
  kNominal = 177,
  kCost = 178,
  kSell = 179,
  kMargin = 180,
  kBondPrice = 183,
  kBondYield = 184,
  kDays = 189,
};
// Indexed by the code less kCashFirst: 168 gives entry 1, the IRR.
constexpr uint32_t kCashTargets[] = {FINA_T_NPV, FINA_T_IRR, FINA_T_PBP, FINA_T_NFV};
constexpr uint32_t kAmortTargets[] = {FINA_T_BAL, FINA_T_INT, FINA_T_PRN, FINA_T_SUM_INT, FINA_T_SUM_PRN};
// Three reals of 12 bytes each.
constexpr uint32_t kBondBlockSize = 36;

bool in_context() { return (g_setup_record[SETUP_EVAL_CONTEXT] & kEvalContextBits) != 0; }

// The answer of the calculation: a result, or the code that stops it.
struct Outcome {
  // Holds a code that stops the command. An error value may stand in the result instead;
  // fina_command recognises it there at its end.
  uint16_t error = 0;
  BcdReal result{};
};

BcdReal* compound_slot(FinaMemory* m, int k) {
  BcdReal* slots[] = {&m->n, &m->rate, &m->pv, &m->pmt, &m->fv};
  return slots[k];
}

// Solves one of the five compound-interest values from the other four. Outside every evaluation
// context the stored record is made sure of before any argument is read and updated after a good
// result; inside one it is only loaded.
bool compound(FinaArgRun* run, uint8_t code, Outcome* out) {
  const bool keep = !in_context();
  // The code goes into the run because fina_command looks there when false comes back.
  if (keep && (run->error = static_cast<uint16_t>(fina_mem_ensure()))) return false;
  FinaMemory m;
  fina_mem_load(&m);
  const int solved = code - kCompoundFirst;
  bool first = true;
  // The value solved for has no argument. Code 162 solves n, so I% at k = 1 is then the first one
  // read; that is why a flag, not k, decides whether a comma is due.
  for (int k = 0; k < 5; ++k) {
    if (k == solved) continue;
    const bool ok = k == 1 ? fina_read_rate(run, first, &m.rate) : fina_read_real(run, first, compound_slot(&m, k));
    if (!ok) return false;
    first = false;
  }
  if (!fina_eval_periods_args(run, &m)) return false;
  FinaWork w{};
  w.context = FINA_CTX_TVM;
  // The targets must be numbered in the order of the slots. With FINA_T_RATE one above FINA_T_N,
  // the null entry of kSolvers is never called: the rate takes the other branch, as its solver
  // also needs the record.
  w.target = FINA_T_N + static_cast<uint32_t>(solved);
  fina_tvm_prepare(m, &w);
  using Solve = BcdReal (*)(FinaWork*, BcdReal*);
  static constexpr Solve kSolvers[] = {fina_tvm_n, nullptr, fina_tvm_pv, fina_tvm_pmt, fina_tvm_fv};
  if (w.target == FINA_T_RATE) {
    fina_tvm_rate(m, &w, &out->result);
  } else {
    // Taken from the work record, so it must come after fina_tvm_prepare and before the solver.
    w.sign_flag = fina_sign_flag(w);
    kSolvers[solved](&w, &out->result);
  }
  // An error value is still handed back as the result, but the stored record then keeps its old
  // contents.
  if (keep && !fina_error_code(out->result)) {
    *compound_slot(&m, solved) = out->result;
    if (fina_mem_store(m) != 0) out->error = ERR_MEMORY;
  }
  return true;
}

bool cash(FinaArgRun* run, uint8_t code, Outcome* out) {
  FinaMemory m = fina_mem_default();
  const bool irr = code == kCashFirst + 1;
  if (!irr && !fina_read_rate(run, true, &m.rate)) return false;
  // The IRR takes no rate, so its list is the first argument; for the other three the list follows
  // I%.
  if (!fina_read_list(run, irr)) return false;
  m.list_number = -1;
  FinaWork w{};
  w.target = kCashTargets[code - kCashFirst];
  // Only the value's bytes are copied. The run still owns the list, and fina_command releases it
  // once the calculation is over.
  std::memcpy(w.cash_flows.b, run->list.b, sizeof w.cash_flows.b);
  out->error = fina_cash_flow(m, &w, &out->result);
  return true;
}

// The arguments come as PM1, PM2, I%, PV, PMT and then P/Y and C/Y if given.
bool amortization(FinaArgRun* run, uint8_t code, Outcome* out) {
  FinaMemory m = fina_mem_default();
  if (!fina_read_count(run, true, &m.pm1) || !fina_read_count(run, false, &m.pm2) ||
      !fina_read_rate(run, false, &m.rate) || !fina_read_real(run, false, &m.pv) ||
      !fina_read_real(run, false, &m.pmt) || !fina_eval_periods_args(run, &m))
    return false;
  FinaWork w{};
  w.target = kAmortTargets[code - kAmortFirst];
  out->error = fina_amortize(m, &w, &out->result);
  return true;
}

bool short_formula(FinaArgRun* run, uint8_t code, Outcome* out) {
  FinaMemory m = fina_mem_default();
  switch (code) {
    case kSimpleInterest:
    case kSimpleFuture:
      if (!fina_read_real(run, true, &m.n) || !fina_read_rate(run, false, &m.rate) ||
          !fina_read_real(run, false, &m.pv))
        return false;
      out->result = code == kSimpleInterest ? fina_simple_interest(m) : fina_simple_future_value(m);
      return true;
    case kEffective:
    case kNominal:
      if (!fina_read_real(run, true, &m.n) || !fina_read_rate(run, false, &m.rate)) return false;
      out->result = code == kEffective ? fina_effective_rate(m) : fina_nominal_rate(m);
      return true;
    default: {
      // the two values other than the one solved, in the order Cost, Sell, Margin
      BcdReal* fields[] = {&m.cost, &m.sell, &m.margin};
      bool first = true;
      for (int k = 0; k < 3; ++k) {
        // Code 180 solves the margin, index 2, so Cost and Sell are read.
        if (k == code - kCost) continue;
        if (!fina_read_real(run, first, fields[k])) return false;
        first = false;
      }
      out->result = code == kCost ? fina_cost(m) : code == kSell ? fina_sell(m) : fina_margin(m);
      return true;
    }
  }
}

// The three results of Bond_PRC( in a work block of its own, as a list.
void bond_price_list(const FinaMemory& m, TupleValue* value, Outcome* out) {
  // The block belongs to this function until val_set_ref puts it into the value; a failure before
  // that must free it here.
  const uint32_t handle = var_alloc(kBondBlockSize);
  if (!handle) {
    out->error = ERR_MEMORY;
    return;
  }
  BcdReal parts[3] = {};
  out->error = fina_bond_price(m, &parts[0], &parts[1], &parts[2]);
  // An error value in the price becomes the command's error, so no list is built around it.
  if (!out->error) out->error = fina_error_code(parts[0]);
  if (out->error) {
    var_free(handle);
    return;
  }
  std::memcpy(var_work_block_ptr(handle), parts, kBondBlockSize);
  std::memset(value->b, 0, sizeof value->b);
  val_set_ref(tuple_calc(value), kValListKind, 3, 1, handle, false);
}

bool dates(FinaArgRun* run, uint8_t code, TupleValue* value, Outcome* out) {
  FinaMemory m = fina_mem_default();
  const bool bond = code != kDays;
  if (!fina_eval_date_args(run, true, bond ? FINA_DATE_SETTLEMENT : FINA_DATE_DAYS, &m.d1) ||
      !fina_eval_date_args(run, false, bond ? FINA_DATE_MATURITY : FINA_DATE_DAYS, &m.d2))
    return false;
  if (!bond) {
    out->result = fina_int(fina_days_between(m.d1, m.d2));
    return true;
  }
  // A flag rather than a count: 1 makes the bond calculation use two coupons a year, 0 one.
  m.coupon_freq = g_setup_record[SETUP_PERIODS_PER_YEAR] == 1 ? 1 : 0;
  // RDV and CPN come first, then the known one of the pair: the yield for a price, the price for a
  // yield.
  if (!fina_read_real(run, false, &m.rdv) || !fina_read_real(run, false, &m.cpn) ||
      !fina_read_real(run, false, code == kBondPrice ? &m.yld : &m.prc))
    return false;
  if (code == kBondPrice)
    bond_price_list(m, value, out);
  else
    out->error = fina_bond_yield(m, &out->result);
  return true;
}

// Reads the arguments and computes; false when an argument failed.
bool dispatch(FinaArgRun* run, uint8_t code, TupleValue* value, Outcome* out) {
  if (code >= kCompoundFirst && code <= kCompoundLast) return compound(run, code, out);
  if (code >= kCashFirst && code <= kCashLast) return cash(run, code, out);
  if (code >= kAmortFirst && code <= kAmortLast) return amortization(run, code, out);
  if (code == kBondPrice || code == kBondYield || code == kDays) return dates(run, code, value, out);
  if (code == kSimpleInterest || code == kSimpleFuture || (code >= kEffective && code <= kMargin))
    return short_formula(run, code, out);
  // The outcome keeps its defaults, no error and a zero real, and that becomes the operand.
  return true;  // the setting tokens compute nothing
}
}  // namespace

int fina_command(TupleValue* value, TokCursor* text, Token* token, ParserState* state) {
  if (kern_ready_word != 1) sbar_busy_show();
  const uint8_t exact_forms = g_setup_record[SETUP_EXACT_RESULTS];
  // From here to the restore below there must be no early return, or the setting would stay
  // cleared; failures therefore travel in run and out.
  g_setup_record[SETUP_EXACT_RESULTS] = 0;
  expr_arm_breaks();
  // Read before the next line replaces the token with the first argument's.
  const uint8_t code = token->second;
  tok_next_checked(text, token);

  FinaArgRun run{text, token, state};
  Outcome out;
  // The error path releases the value whatever happened before, so it must not hold old contents
  // by then.
  std::memset(value->b, 0, sizeof value->b);
  bool read = false;
  {
    // an argument's Seq( or integral leaves X as the command found it
    SavedLetterX saved;
    read = dispatch(&run, code, value, &out);
  }
  // The run's code counts only when reading failed; otherwise the calculation's does.
  uint16_t error = read ? out.error : run.error;
  // Bond_PRC( has already put its list reference into the value, and this copy would overwrite it.
  if (read && !error && code != kBondPrice) std::memcpy(value->b, out.result.bytes, 12);

  if (token->lead == ')') tok_next_checked(text, token);
  g_setup_record[SETUP_EXACT_RESULTS] = exact_forms;
  // Done on success and failure alike, and only now because the cash-flow calculation worked on
  // this list.
  if (run.has_list) val_release(&run.list);
  if (error) {
    // A finished result may be there already, so it is released before the error takes its place.
    val_release(tuple_calc(value));
    std::memset(value->b, 0, sizeof value->b);
    val_set_error(value->b, static_cast<uint8_t>(error));
    return 0;
  }
  // A calculation can succeed in form and still leave an error value as its result, which counts
  // as a failure too.
  return val_is_error(value->b) ? 0 : 1;
}
