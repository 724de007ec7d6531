#pragma once
// One call of a distribution command: the family's block (zeroed, setup19
// set), the data temporaries released on every way out, and the argument
// reader that turns the wrong kinds into the commands' error codes.
#include <cstddef>
#include <cstdint>

#include "firmware/expr/dist/dist_commands.h"
#include "firmware/number/stored/bcd_real.h"

struct DistCall {
  int k = 0;                           // the function: the token's low byte - 0x80
  alignas(8) uint8_t block[176] = {};  // the family's block, as its bytes
  CalcValue a = {}, b = {};            // data temporaries (x, Lower or Area; Upper)
  CalcValue result = {};
  TokCursor* cursor;
  Token* token;
  ParserState* state;

  DistCall(TupleValue* value, TokCursor* c, Token* t, ParserState* s);
  ~DistCall();
  template <class P>
  P* as() {
    static_assert(sizeof(P) <= sizeof block);
    return reinterpret_cast<P*>(block);
  }
  BcdReal* at(size_t offset) { return reinterpret_cast<BcdReal*>(block + offset); }
  // The error code into the result; returns 0.
  int fail(uint8_t code);
};

enum class DistArg { Real, Data };
// Argument `first` (else a ',' must come first, else 2): a real, or with
// Data a real or a list of reals. 1, or 0 with the error in call->result.
int dist_read_arg(DistCall* call, bool first, DistArg kind, CalcValue* out);
// A real argument straight into a block field: 1, or 0 as dist_read_arg.
int dist_read_real(DistCall* call, bool first, size_t offset);
// The data value's real into a block field (lists are mapped later).
void dist_put_real(DistCall* call, const CalcValue* value, size_t offset);
// Steps over a closing ')' and hands the result to the value record.
int dist_finish(DistCall* call, TupleValue* value);
