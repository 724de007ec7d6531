// bcdtool: stored-real conversions, error values and number text.
#include <cstring>

#include "firmware/number/exact/exact_forms.h"
#include "firmware/number/text/num_text.h"
#include "tools/bcdtool/bcdtool_num_ops.h"

namespace {

bool op_to_work(NumToolOperand* o, std::string* out) {
  BcdWork w;
  // Cleared first, so that a byte the routine leaves alone prints as 00 and not as stack content.
  std::memset(w.bytes, 0, sizeof w.bytes);
  num_to_work(&o[0].real, &w);
  *out = num_tool_hex(w.bytes, 12);
  return true;
}

bool op_to_work_exact(NumToolOperand* o, std::string* out) {
  BcdWork w;
  std::memset(w.bytes, 0, sizeof w.bytes);
  num_to_work_exact(&o[0].real, &w);
  *out = num_tool_hex(w.bytes, 12);
  return true;
}

bool op_from_work(NumToolOperand* o, std::string* out) {
  BcdReal r;
  num_from_work(&o[0].work, &r);
  *out = num_tool_hex(r.bytes, 12);
  return true;
}

bool op_set_error(NumToolOperand* o, std::string* out) {
  if (o[1].i < 0 || o[1].i > 65535) return false;
  uint16_t code = num_work_set_error(&o[0].work, static_cast<uint16_t>(o[1].i));
  *out = num_tool_code_text(code, &o[0].work);
  return true;
}

bool op_error_code(NumToolOperand* o, std::string* out) {
  *out = std::to_string(num_work_error_code(&o[0].work));
  return true;
}

bool op_kind(NumToolOperand* o, std::string* out) {
  *out = std::to_string(num_work_kind(&o[0].work));
  return true;
}

bool op_to_text(NumToolOperand* o, std::string* out) {
  char text[kNumTextLen + 1];
  uint16_t code = num_work_to_text(&o[0].work, text, sizeof text);
  *out = std::to_string(code) + " |" + text + "|";
  return true;
}

bool op_parse_text(NumToolOperand* o, std::string* out) {
  BcdWork w;
  // The length goes along because the text may hold a zero byte, written \x00, where a C string
  // would end.
  num_parse_text(o[0].text.data(), &w, o[0].text.size());
  *out = num_tool_hex(w.bytes, 12);
  return true;
}

// The text helpers print "CODE |TEXT|" with the destination's text.
constexpr size_t kTextCap = 64;

// A nonzero code prints empty bars whatever the buffer holds: code 0 with text 12 gives "0 |12|",
// code 3 gives "3 ||".
std::string code_and(uint16_t code, const char* text) {
  return std::to_string(code) + " |" + (code ? "" : text) + "|";
}

// An A operand is one word and so cannot hold a typed blank; \x20 puts one in.
bool op_text_copy(NumToolOperand* o, std::string* out) {
  char buf[kTextCap] = "";
  *out = code_and(num_text_copy(o[0].text.c_str(), buf, sizeof buf), buf);
  return true;
}

bool op_text_append(NumToolOperand* o, std::string* out) {
  char buf[kTextCap] = "";
  // The second operand is loaded as the text already in the buffer. If that fails the answer is
  // BADARG, so a printed code belongs to the append alone.
  if (num_text_copy(o[1].text.c_str(), buf, sizeof buf)) return false;
  *out = code_and(num_text_append(o[0].text.c_str(), buf, sizeof buf), buf);
  return true;
}

bool op_text_pad_zeros(NumToolOperand* o, std::string* out) {
  char buf[kTextCap] = "";
  *out = code_and(num_text_pad_zeros(o[0].text.c_str(), buf, sizeof buf, static_cast<int>(o[1].i)), buf);
  return true;
}

bool op_text_from_int(NumToolOperand* o, std::string* out) {
  char buf[kTextCap] = "";
  *out = code_and(num_text_from_int(static_cast<int32_t>(o[0].i), buf, sizeof buf), buf);
  return true;
}

}  // namespace

extern const NumToolOp num_tool_ops_stored[] = {
    {"num_to_work", "S", op_to_work},
    {"num_to_work_exact", "S", op_to_work_exact},
    {"num_from_work", "W", op_from_work},
    {"num_work_set_error", "WI", op_set_error},
    {"num_work_error_code", "W", op_error_code},
    {"num_work_kind", "W", op_kind},
    {"num_work_to_text", "W", op_to_text},
    {"num_parse_text", "T", op_parse_text},
    {"num_text_copy", "A", op_text_copy},
    {"num_text_append", "AA", op_text_append},
    {"num_text_pad_zeros", "AH", op_text_pad_zeros},
    {"num_text_from_int", "I", op_text_from_int},
    {nullptr, nullptr, nullptr},
};

// The runner searches the tables in this order and stops after the first that holds the name;
// within one table a later duplicate wins. The closing nullptr ends the search, so a new table
// goes before it.
extern const NumToolOp* const num_tool_tables[] = {num_tool_ops_stored, num_tool_ops_work,
                                                   num_tool_ops_compare, num_tool_ops_exact,
                                                   num_tool_ops_exact_arith, num_tool_ops_fraction,
                                                   num_tool_ops_surd, num_tool_ops_pi_trig,
                                                   num_tool_ops_integer, num_tool_ops_complex,
                                                   num_tool_ops_entries, num_tool_ops_bits_prob, nullptr};
