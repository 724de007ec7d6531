// The operator stack and the value stack of a ParserState.
#include <cstring>

#include "firmware/expr/core/expr_core.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/typed/typed.h"

namespace {
// Keeps waiting values in fixed entries and decides whether an operator must wait. A value marked
// complex takes two entries, real part below imaginary; a derivative tuple takes one. value_sizes
// is shifted by one, so value_sizes[value_count] describes the top entry: 0 for a plain value,
// else the tuple's count. Pops rely on that size and on the complex mark.
constexpr uint8_t kPlainMarker = 0x20;
constexpr uint8_t kComplexMark = 0x80;

// An entry spans three 12-byte rows: a value and up to two derivative components.
uint8_t* entry_slot(ParserState* s, int entry) { return s->values[3 * entry]; }
}  // namespace

void expr_state_init(ParserState* state) {
  // The stacks are read only below their counts.
  state->value_count = 0;
  state->op_count = 0;
  state->op_capacity = kOperatorCapacity;
  state->ref_depth = 0;
}

// Returns 0 when the top operator must be reduced first. A lower priority number binds tighter,
// and equal numbers give 0, so such operators group to the left. An empty stack gives 1.
int expr_should_push(const ParserState* state, const Token* incoming) {
  Token top = {};
  if (!expr_peek_operator(state, &top) || top.lead == kPlainMarker) return 1;
  const int top_priority = tok_priority(&top);
  if (top_priority == 15) return 1;
  if (top.lead == 0xBB && incoming->lead == 0xBB) return 1;  // fraction bars group to the right
  const int in_priority = tok_priority(incoming);
  if (top.lead == 0xBB && in_priority == 0) return 1;
  return in_priority < top_priority ? 1 : 0;
}

int expr_has_solve_marker(const ParserState* state) {
  // A two-byte token lies with its lead byte on top, so 0x7F is sought above 0x28.
  for (int i = state->op_count - 1; i >= 1; --i)
    if (state->ops[i] == 0x7F && state->ops[i - 1] == 0x28) return 1;
  return 0;
}

int expr_push_value(ParserState* state, TupleValue* value) {
  const bool complex = (value->b[0] & kComplexMark) != 0;  // complex scalars, lists, matrices and errors
  const int need = complex ? 2 : 1;
  // Checked before anything is written, so a failed push leaves the stack as it was.
  if (state->value_count + need > kValueEntries) {
    val_set_error(value->b, 7);
    return 0;
  }
  const int n = state->value_count;
  std::memcpy(entry_slot(state, n), value->b, 12);
  state->value_sizes[n + 1] = 0;
  if (complex) {
    uint8_t* imag = entry_slot(state, n + 1);
    std::memcpy(imag, value->b + 12, 12);
    // The mark on the upper entry tells expr_pop_value that two entries belong together.
    imag[0] |= kComplexMark;
    state->value_sizes[n + 2] = 0;
  }
  state->value_count = static_cast<uint8_t>(n + need);
  return 1;
}

// The count must be at most 2, or the copy would run into the next entry; push_current checks
// this.
int expr_push_tuple(ParserState* state, TupleValue* value) {
  const uint8_t count = value->b[kTupleCountByte];
  if (state->value_count >= kValueEntries) {
    val_set_error(value->b, 7);
    return 0;
  }
  const int n = state->value_count;
  std::memcpy(entry_slot(state, n), value->b, 12 * (count + 1));
  state->value_sizes[n + 1] = count;
  state->value_count = static_cast<uint8_t>(n + 1);
  return 1;
}

int expr_pop_value(ParserState* state, TupleValue* out) {
  const int n = state->value_count;
  if (n == 0 || state->value_sizes[n] != 0) {
    val_set_error(out->b, 2);
    out->b[kTupleCountByte] = 0;
    return 0;
  }
  std::memset(out->b, 0, sizeof out->b);
  const uint8_t* top = entry_slot(state, n - 1);
  if ((top[0] & kComplexMark) && n >= 2) {
    std::memcpy(out->b + 12, top, 12);
    // The mark served storage alone and would be read as part of the sign. The real part keeps its
    // own, so the value is still complex.
    out->b[12] &= static_cast<uint8_t>(~kComplexMark);
    std::memcpy(out->b, entry_slot(state, n - 2), 12);
    state->value_count = static_cast<uint8_t>(n - 2);
  } else {
    std::memcpy(out->b, top, 12);
    state->value_count = static_cast<uint8_t>(n - 1);
  }
  return 1;
}

int expr_pop_tuple(ParserState* state, TupleValue* out) {
  const int n = state->value_count;
  const uint8_t count = n ? state->value_sizes[n] : 0;
  if (n == 0 || count == 0 || count > 2) {
    val_set_error(out->b, 2);
    out->b[kTupleCountByte] = 0;
    return 0;
  }
  std::memset(out->b, 0, sizeof out->b);
  std::memcpy(out->b, entry_slot(state, n - 1), 12 * (count + 1));
  out->b[kTupleCountByte] = count;
  state->value_count = static_cast<uint8_t>(n - 1);
  return 1;
}

// An empty stack falls through to expr_pop_value, which reports error 2.
int expr_pop_any(ParserState* state, TupleValue* out) {
  const int n = state->value_count;
  if (n && state->value_sizes[n] != 0) return expr_pop_tuple(state, out);
  return expr_pop_value(state, out);
}

// Rolls the stack back after a failed evaluation and frees the blocks held by the dropped values.
void expr_release_values(ParserState* state, uint8_t keep) {
  while (state->value_count > keep) {
    TupleValue v;
    if (!expr_pop_any(state, &v)) break;
    if (v.b[kTupleCountByte] == 0) val_free_temp(tuple_calc(&v));
  }
  // Popping a two-entry value can step below keep, so the count is put back.
  if (state->value_count < keep) state->value_count = keep;
}
