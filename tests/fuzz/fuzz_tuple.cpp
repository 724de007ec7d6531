// Evaluator values from outside bytes (letter variables, list elements,
// imported items) through the operator dispatchers: any count byte, any
// token. Reference kinds are turned into reals, since a list or matrix
// reference is only ever made by the list routines themselves.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/number/dispatch/dispatch.h"

namespace {

void fill(TupleValue* t, const uint8_t* data, size_t size) {
  std::memset(t, 0, sizeof *t);
  std::memcpy(t->b, data, size < sizeof t->b ? size : sizeof t->b);
  if ((t->b[0] & 0x60) == 0x20 && (t->b[0] & 0xF0) != 0xF0) t->b[0] &= 0x8F;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const uint8_t selector = data[0], token[4] = {data[1], data[2], data[3], 0};
  data += 4;
  size -= 4;
  TupleValue a, b, r;
  fill(&a, data, size);
  fill(&b, size > 37 ? data + 37 : data, size > 37 ? size - 37 : 0);
  g_setup_record[23] = (selector >> 3 & 3) == 3 ? 9 : selector >> 3 & 1;
  const int unit = selector >> 5 & 3;
  switch (selector & 7) {
    case 0: val_binop_by_token(&a, token, &b, &r, unit, 0); break;
    case 1: val_func_by_token(&a, token, &r, unit, 0); break;
    case 2: val_postfix_by_token(&a, token, &r, unit, 0); break;
    case 3: ev_int_operand(&a, &r, selector >> 3 & 1 ? 1 : 9); break;
    case 4: ev_to_plain(&a, &r); break;
    case 5: ev_logab(&a, &b, &r, 0); break;
    default: ev_trim_digits(&a, &r); break;
  }
  g_setup_record[23] = 0;
  return 0;
}
