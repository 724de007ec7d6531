// bcdtool: the integer mode's bitwise operations, the normal probabilities
// and regression estimates (printed "R VT"), and "statv CMD V1 V2 ..." which
// makes "STATV0" the list of the values with the reference {CMD, 0, 0, 0}.
#include <cstring>
#include <sstream>
#include <vector>

#include "firmware/number/stored/num_stored.h"
#include "firmware/storage/statresult/statresult.h"
#include "firmware/storage/vars/vars.h"
#include "tools/bcdtool/bcdtool_num_ops.h"
#include "tools/bcdtool/bcdtool_value_text.h"

namespace {

// Main memory is made on the first line that needs it.
void ensure_main_memory() {
  // The flag is set only when the reset returns 0, so a failed one is tried again on the next line
  // that needs memory. After a success it is not repeated, and what a statv line stores stays
  // available to later lines of the run.
  static bool ready = false;
  if (!ready) ready = var_reset_all() == 0;
}

// Fits a two-operand routine to the table's common signature. The text comes from the record that
// Fn returns, not from r directly.
template <BcdReal* (*Fn)(const BcdReal*, const BcdReal*, BcdReal*)>
bool op_bits2(NumToolOperand* o, std::string* out) {
  BcdReal r;
  *out = num_tool_real_vt(Fn(&o[0].real, &o[1].real, &r));
  return true;
}

bool op_num_bit_not(NumToolOperand* o, std::string* out) {
  BcdReal r;
  *out = num_tool_real_vt(num_bit_not(&o[0].real, &r));
  return true;
}

template <int (*Fn)(BcdReal*)>
bool op_in_place(NumToolOperand* o, std::string* out) {
  ensure_main_memory();
  // The operand is both input and result. The call has its own statement because the text below
  // must be made from the changed record.
  int answer = Fn(&o[0].real);
  *out = std::to_string(answer) + " " + num_tool_real_vt(&o[0].real);
  return true;
}

// "statv 1 10 20 30" stores command 1 with three values. Every word is parsed before anything is
// stored, so an unreadable value leaves the previous result as it was.
bool op_statv(NumToolOperand* o, std::string* out) {
  ensure_main_memory();
  std::istringstream in(o[0].text);
  long command = -1;
  if (!(in >> command) || command < 0 || command > 255) return false;
  std::vector<CalcValue> values;
  for (std::string word; in >> word;) {
    BcdWork w;
    if (!bcdtool_parse_value(word, &w)) return false;
    BcdReal r;
    num_from_work(&w, &r);
    // The real fills the first 12 bytes and the rest of the value stays zero.
    CalcValue v{};
    std::memcpy(v.b, r.bytes, 12);
    values.push_back(v);
  }
  uint32_t n = static_cast<uint32_t>(values.size());
  // The result is stored with its length n before the elements are written into it. Elements are
  // numbered from 1, hence k + 1.
  if (var_stat_result_store(0, static_cast<int>(command), 0, 0, n) != 0) return false;
  for (uint32_t k = 0; k < n; ++k)
    if (var_statv_store(&values[k], k + 1) != 0) return false;
  *out = "statv " + o[0].text;
  return true;
}

}  // namespace

// A const table is local to its source file by default; extern makes it visible to the others. The
// null row marks the end and must stay last.
extern const NumToolOp num_tool_ops_bits_prob[] = {
    {"num_bit_and", "SS", op_bits2<num_bit_and>},
    {"num_bit_or", "SS", op_bits2<num_bit_or>},
    {"num_bit_xor", "SS", op_bits2<num_bit_xor>},
    {"num_bit_xnor", "SS", op_bits2<num_bit_xnor>},
    {"num_bit_not", "S", op_num_bit_not},
    {"num_prob_p", "S", op_in_place<num_prob_p>},
    {"num_prob_q", "S", op_in_place<num_prob_q>},
    {"num_prob_r", "S", op_in_place<num_prob_r>},
    {"num_prob_t", "S", op_in_place<num_prob_t>},
    {"num_reg_x_hat", "S", op_in_place<num_reg_x_hat>},
    {"num_reg_y_hat", "S", op_in_place<num_reg_y_hat>},
    {"statv", "T", op_statv},
    {nullptr, nullptr, nullptr},
};
