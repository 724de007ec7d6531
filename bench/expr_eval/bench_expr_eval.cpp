// bench_expr_eval [ROUNDS]: 1,000 generated expressions (literals of one or
// two digits, one in three under sin, square root or ln; + - x / and
// brackets; 4 to 12 operands) evaluated by
// expr_eval_core, and the same operations in the same order by direct calls
// of the typed operations (operands already converted, every result tidied
// as the evaluator tidies it), alternating for ROUNDS passes. Prints the
// fastest pass of each and `overhead R`, the evaluator's time over the
// direct calls'; then the same for 1,000 expressions without functions.
// For each set it also reads the expressions' program text into tokens with
// the program-text reader and prints `reader R`, the reader's time over the
// evaluator's.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "firmware/expr/core/expr_core.h"
#include "firmware/expr/format/progtext/progtext_text.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/number/typed/typed.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"

namespace {
struct Step {
  int op;  // 0 push a literal, else the operator token
  CalcValue literal;
};

struct Expression {
  std::vector<uint8_t> tokens;
  std::vector<Step> steps;  // postfix order
  std::string text;         // the tokens as program text
};

// Program text of the bench's tokens.
std::string program_text(const std::vector<uint8_t>& tokens) {
  std::string text;
  for (uint8_t t : tokens) {
    switch (t) {
      case 0x89:
        text += '+';
        break;
      case 0x99:
        text += '-';
        break;
      case 0xA9:
        text += '*';
        break;
      case 0xB9:
        text += '/';
        break;
      case 0x81:
        text += "sin ";
        break;
      case 0x86:
        text += "Sqrt";
        break;
      case 0x85:
        text += "ln ";
        break;
      default:
        if (t) text += static_cast<char>(t);
    }
  }
  return text;
}

struct ReadTokens {
  int status;
  uint32_t length = 0;
  uint8_t out[256];
};

// The expression's program text read back into tokens.
ReadTokens read_text(const Expression& e) {
  ReadTokens r;
  int mode = 0;
  MemorySource source(reinterpret_cast<const uint8_t*>(e.text.data()), static_cast<uint32_t>(e.text.size()));
  r.status = prog_read_text(&source, r.out, sizeof r.out, &r.length, &mode, nullptr);
  return r;
}

const uint8_t kOps[] = {0x89, 0x99, 0xA9, 0xB9};
const uint8_t kFunctions[] = {0x81, 0x86, 0x85};

void gen(std::mt19937& rng, int operands, Expression* e, bool bracket, bool functions) {
  if (operands == 1) {
    // One operand in three is under a function: sin, square root or ln.
    const uint8_t function = !functions || rng() % 3 ? 0 : kFunctions[rng() % 3];
    if (function) e->tokens.push_back(function);
    const int n = 1 + static_cast<int>(rng() % 99);
    if (n >= 10) e->tokens.push_back(static_cast<uint8_t>('0' + n / 10));
    e->tokens.push_back(static_cast<uint8_t>('0' + n % 10));
    Step s = {0, {}};
    num_from_int32(reinterpret_cast<BcdReal*>(s.literal.b), n);
    e->steps.push_back(s);
    if (function) e->steps.push_back({function, {}});
    return;
  }
  const int left = 1 + static_cast<int>(rng() % (operands - 1));
  if (bracket) e->tokens.push_back('(');
  gen(rng, left, e, left > 1, functions);
  const uint8_t op = kOps[rng() % 4];
  e->tokens.push_back(op);
  gen(rng, operands - left, e, operands - left > 1, functions);
  if (bracket) e->tokens.push_back(')');
  e->steps.push_back({op, {}});
}

void direct(const Expression& e) {
  CalcValue stack[16];
  int n = 0;
  for (const Step& s : e.steps) {
    if (s.op == 0) {
      stack[n++] = s.literal;
      continue;
    }
    CalcValue r = {};
    if (s.op == 0x81 || s.op == 0x86 || s.op == 0x85) {
      CalcValue& x = stack[n - 1];
      if (s.op == 0x81)
        val_sin(&x, &r, 1, 0);
      else if (s.op == 0x86)
        val_sqrt(&x, &r, 0);
      else
        val_ln(&x, &r, 0);
      val_trim_digits(&r, &x);
      continue;
    }
    CalcValue& a = stack[n - 2];
    const CalcValue& b = stack[n - 1];
    switch (s.op) {
      case 0x89:
        val_add(&a, &b, &r, 0);
        break;
      case 0x99:
        val_sub(&a, &b, &r, 0);
        break;
      case 0xA9:
        val_mul(&a, &b, &r, 0);
        break;
      default:
        val_div(&a, &b, &r, 0);
        break;
    }
    val_trim_digits(&r, &a);
    --n;
  }
}

void evaluate(const Expression& e) {
  ParserState state;
  expr_state_init(&state);
  TokCursor cursor = tok_cursor_own(e.tokens.data());
  Token token = {1, 0, 0};
  tok_next(&cursor, &token);
  TupleValue value = {};
  expr_eval_core(&cursor, &token, &value, &state, kExprAnyKind);
}

// One pass over every expression, in seconds.
template <typename F>
double pass(const std::vector<Expression>& all, F f) {
  const auto t0 = std::chrono::steady_clock::now();
  for (const Expression& e : all) f(e);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}
}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 100;
  if (!calc_memory_create() || var_reset_all() != 0) return 1;
  setup_reset();
  for (bool functions : {true, false}) {
    std::mt19937 rng(1000);
    std::vector<Expression> all(1000);
    for (Expression& e : all) {
      gen(rng, 4 + static_cast<int>(rng() % 9), &e, false, functions);
      e.tokens.push_back(0);
      e.text = program_text(e.tokens);
      if (static_cast<int>(e.text.size()) == 0) return 1;
    }
    // The reader must give back the bench's own tokens.
    for (const Expression& e : all) {
      const ReadTokens r = read_text(e);
      if (r.status != 0 || r.length + 1 != e.tokens.size() || std::memcmp(r.out, e.tokens.data(), r.length) != 0) {
        std::fprintf(stderr, "the reader does not give the tokens of %s\n", e.text.c_str());
        return 1;
      }
    }
    // The two alternate pass by pass and the fastest pass of each counts, so
    // that other load on the machine falls on both alike.
    double evaluator = 1e9, calls = 1e9, reader = 1e9;
    for (int r = 0; r < rounds; ++r) {
      evaluator = std::min(evaluator, pass(all, evaluate));
      calls = std::min(calls, pass(all, direct));
      reader = std::min(reader, pass(all, read_text));
    }
    const char* set = functions ? "" : " (arithmetic only)";
    std::printf("evaluator%s %.3f ms a pass\ndirect%s %.3f ms a pass\noverhead R%s %.2f\n", set, evaluator * 1e3, set,
                calls * 1e3, set, evaluator / calls);
    std::printf("reader%s %.3f ms a pass\nreader R%s %.2f\n", set, reader * 1e3, set, reader / evaluator);
  }
  return 0;
}
