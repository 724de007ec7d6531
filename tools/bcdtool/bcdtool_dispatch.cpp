// bcdtool: operators by token, the base-n checks and the value helpers. Operands are typed
// operands or tuple literals <c0;c1> and <c0;c1;c2> (count 1 and 2); tokens
// are hex bytes (89, 7F54, E7B7B3). The dispatchers take the angle unit and
// the complex mode from SETUP bytes 19 and 42 and print "R VT".
#include <cstring>
#include <sstream>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/value/value_ops.h"
#include "tools/bcdtool/bcdtool_dispatch.h"
#include "tools/bcdtool/bcdtool_num_ops.h"
#include "tools/bcdtool/bcdtool_typed.h"

namespace {

}  // namespace

// The count byte is the index of the last component: "<3;4>" puts 3 at byte 0 and 4 at byte 12 and
// stores 1. Text without brackets is parsed as one typed operand straight into the zeroed tuple.
bool bcdtool_parse_tuple(const std::string& s, TupleValue* t) {
  std::memset(t, 0, sizeof *t);
  if (s.size() < 2 || s.front() != '<' || s.back() != '>')
    return bcdtool_parse_calc_value(s, tuple_calc(t));
  std::vector<std::string> parts;
  std::stringstream in(s.substr(1, s.size() - 2));
  for (std::string p; std::getline(in, p, ';');) parts.push_back(p);
  // getline yields no empty last part, so "<3;>" has one part and is refused, as is "<>", which
  // has none.
  if (parts.size() < 2 || parts.size() > 3) return false;
  for (size_t i = 0; i < parts.size(); ++i) {
    CalcValue c;
    // Only 12 bytes of the parsed value go into a component, so a list, a matrix or a complex
    // value is turned away before the copy.
    if (!bcdtool_parse_calc_value(parts[i], &c) || val_kind(c.b) == ValKind::List ||
        val_kind(c.b) == ValKind::Matrix || val_is_complex(c.b))
      return false;
    std::memcpy(t->b + 12 * i, c.b, 12);
  }
  t->b[kTupleCountByte] = static_cast<uint8_t>(parts.size() - 1);
  return true;
}

namespace {

std::string real_text(const BcdReal* x) {
  CalcValue c = {};
  std::memcpy(c.b, x->bytes, 12);
  return bcdtool_calc_value_text(c);
}

}  // namespace

// Consumes a plain value: with count 0 the text is built first and the temporary is then released,
// so call this once per result. An error is printed as a single value even when the count says
// there are more components.
std::string bcdtool_tuple_text(TupleValue* t) {
  const uint8_t count = t->b[kTupleCountByte];
  if (count == 0 || val_is_error(t->b)) {
    std::string s = bcdtool_calc_value_text(*tuple_calc(t));
    if (count == 0) val_free_temp(tuple_calc(t));
    return s;
  }
  std::string s = "<";
  // The count is inclusive, so 2 prints three parts. The second test keeps a larger count byte
  // from reading past the third component.
  for (int i = 0; i <= count && i < 3; ++i) s += (i ? ";" : "") + real_text(tuple_part(t, i));
  return s + ">";
}

namespace {

// Takes 1 to 3 bytes of hex and pads them with zeros to 4, so "7F54" becomes 7F 54 00 00. When a
// digit is bad, the bytes already read remain in out, and the callers drop the line.
bool parse_token(const std::string& s, std::vector<uint8_t>* out) {
  if (s.empty() || s.size() % 2 || s.size() > 6) return false;
  for (size_t k = 0; k < s.size(); k += 2) {
    char* end = nullptr;
    std::string byte = s.substr(k, 2);
    out->push_back(static_cast<uint8_t>(std::strtoul(byte.c_str(), &end, 16)));
    if (*end) return false;
  }
  out->resize(4, 0);
  return true;
}

std::string result_line(int r, TupleValue* t) { return std::to_string(r) + " " + bcdtool_tuple_text(t); }

}  // namespace

// The return value says whether the name was recognised, and ok whether the operands were good.
// BADARG and a false ok are set beforehand, so each early "return true" below reports bad
// operands. After a false return out may already hold BADARG, so the caller must not take it for
// an answer.
bool bcdtool_run_dispatch_line(const std::vector<std::string>& w, std::string* out, bool* ok) {
  if (w.empty()) return false;
  // Tuple operations get the line first, so a name they accept never reaches the chain below.
  if (bcdtool_run_tuple_line(w, out, ok)) return true;
  const int unit = g_setup_record[SETUP_ANGLE], mode = g_setup_record[SETUP_COMPLEX];
  const std::string& name = w[0];
  *ok = false;
  *out = "BADARG";
  std::vector<uint8_t> tok;
  TupleValue a, b, r = {};
  if (name == "val_binop_by_token") {
    if (w.size() != 4 || !bcdtool_parse_tuple(w[1], &a) || !parse_token(w[2], &tok) || !bcdtool_parse_tuple(w[3], &b)) return true;
    *out = result_line(val_binop_by_token(&a, tok.data(), &b, &r, unit, mode), &r);
  } else if (name == "val_func_by_token" || name == "val_postfix_by_token") {
    if (w.size() != 3 || !bcdtool_parse_tuple(w[1], &a) || !parse_token(w[2], &tok)) return true;
    const int rc = name == "val_func_by_token" ? val_func_by_token(&a, tok.data(), &r, unit, mode)
                                               : val_postfix_by_token(&a, tok.data(), &r, unit, mode);
    *out = result_line(rc, &r);
  } else if ((name == "val_int_operand" || name == "val_int_range_check") && w.size() == 3) {
    // The word count is part of this branch's condition: with any other count the line falls
    // through to the final "return false" instead of printing BADARG.
    CalcValue v, d = {};
    char* end = nullptr;
    const long m = std::strtol(w[2].c_str(), &end, 10);
    // The number must be used up to its end, so "12x" is refused.
    if (!bcdtool_parse_calc_value(w[1], &v) || *end) return true;
    if (name == "val_int_operand")
      val_int_operand(&v, &d, static_cast<int>(m));
    else
      val_int_range_check(&v, &d, static_cast<int>(m));
    val_free_temp(&v);
    *out = bcdtool_calc_value_text(d);
  } else if ((name == "val_postfix_plain" || name == "val_func2_by_token") && w.size() >= 3) {
    CalcValue v, v2 = {}, d = {};
    const bool two = name == "val_func2_by_token";
    // Here the token comes before the operands, while the dispatchers above take it after the
    // first one. The count is tested first, so w[3] is read only when it exists.
    if (w.size() != (two ? 4u : 3u) || !parse_token(w[1], &tok) || !bcdtool_parse_calc_value(w[2], &v) ||
        (two && !bcdtool_parse_calc_value(w[3], &v2)))
      return true;
    const int rc = two ? val_func2_by_token(tok.data(), &v, &v2, &d) : val_postfix_plain(tok.data(), &v, &d, unit, mode);
    val_free_temp(&v);
    // v2 starts as zeros and keeps them in the one-operand form, so this call needs no test of its
    // own.
    val_free_temp(&v2);
    *out = std::to_string(rc) + " " + bcdtool_calc_value_text(d);
    // The result is released last because its text is built from it.
    val_free_temp(&d);
  } else if (name == "num_to_int16" || name == "num_to_uint32" || name == "num_compare_with_one") {
    CalcValue v;
    // These helpers take one 12-byte real, so lists and matrices are refused. A complex operand is
    // let through, and just its first 12 bytes are used.
    if (w.size() != 2 || !bcdtool_parse_calc_value(w[1], &v) || val_kind(v.b) == ValKind::List ||
        val_kind(v.b) == ValKind::Matrix)
      return true;
    BcdReal x;
    std::memcpy(x.bytes, v.b, 12);
    *out = name == "num_to_int16"    ? std::to_string(num_to_int16(&x))
           : name == "num_to_uint32" ? std::to_string(num_to_uint32(&x))
                                     : std::to_string(num_compare_with_one(&x));
  } else if (name == "cplx_make") {
    BcdReal re, im;
    if (w.size() != 3 || !bcdtool_parse_tuple(w[1], &a) || !bcdtool_parse_tuple(w[2], &b)) return true;
    // Only the first 12 bytes of each operand count, so "<1;2>" given as the real part contributes
    // 1.
    std::memcpy(re.bytes, a.b, 12);
    std::memcpy(im.bytes, b.b, 12);
    CalcValue v;
    cplx_make(&re, &im, &v);
    *out = bcdtool_calc_value_text(v);
  } else if (name == "num_small_int") {
    char* end = nullptr;
    const long n = w.size() == 2 ? std::strtol(w[1].c_str(), &end, 10) : -1;
    // A wrong word count makes n -1, and the test of n comes first, so the null end pointer is not
    // followed. The upper bound matters for the cast below: 256 would turn into 0.
    if (n < 0 || n > 255 || *end) return true;
    BcdReal x;
    num_small_int(&x, static_cast<uint8_t>(n));
    *out = real_text(&x);
  } else {
    return false;
  }
  *ok = true;
  return true;
}
