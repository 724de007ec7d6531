// Reading and running the number library's operations in bcdtool.
//
// Operand letters: W working value (number or x: + 24 hex digits), S stored
// real (number, stored through num_from_work, or x: + 24 hex digits), H 16-bit
// integer (units, counts), I 32-bit integer, U unsigned 32-bit integer, X a
// byte in two hex digits (unit codes), A a word of text, T the rest of the
// line as text with \xHH and \\ escapes.
#include <cstring>
#include <sstream>
#include <vector>

#include "firmware/number/exact/exact_fraction.h"
#include "firmware/number/text/num_text.h"
#include "tools/bcdtool/bcdtool.h"
#include "tools/bcdtool/bcdtool_num.h"
#include "tools/bcdtool/bcdtool_num_ops.h"
#include "tools/bcdtool/bcdtool_value_text.h"

namespace {

bool parse_int(const std::string& s, long long lo, long long hi, long long* out) {
  if (s.empty() || s.size() > 12) return false;
  size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (i == s.size()) return false;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  if (s[0] == '-') v = -v;
  if (v < lo || v > hi) return false;
  *out = v;
  return true;
}

int hexval(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool unescape(const std::string& s, std::string* out) {
  out->clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      *out += s[i];
      continue;
    }
    if (i + 1 < s.size() && s[i + 1] == '\\') {
      *out += '\\';
      ++i;
      continue;
    }
    if (i + 3 < s.size() && s[i + 1] == 'x' && hexval(s[i + 2]) >= 0 && hexval(s[i + 3]) >= 0) {
      *out += static_cast<char>(hexval(s[i + 2]) * 16 + hexval(s[i + 3]));
      i += 3;
      continue;
    }
    return false;
  }
  return true;
}

bool read_operand(char kind, const std::string& s, NumToolOperand* op) {
  long long v;
  switch (kind) {
    case 'W': return bcdtool_parse_value(s, &op->work);
    case 'S':
      if (s.rfind("x:", 0) == 0) {
        BcdWork raw;
        if (!bcdtool_parse_work(s, &raw)) return false;
        std::memcpy(op->real.bytes, raw.bytes, 12);
        return true;
      }
      if (!bcdtool_parse_value(s, &op->work)) return false;
      num_from_work(&op->work, &op->real);
      return true;
    case 'H':
      if (!parse_int(s, -32768, 32767, &v)) return false;
      op->i = v;
      return true;
    case 'I':
      if (!parse_int(s, -2147483648LL, 2147483647LL, &v)) return false;
      op->i = v;
      return true;
    case 'U':
      if (!parse_int(s, 0, 4294967295LL, &v)) return false;
      op->i = v;
      return true;
    case 'X':
      if (s.size() != 2 || hexval(s[0]) < 0 || hexval(s[1]) < 0) return false;
      op->i = hexval(s[0]) * 16 + hexval(s[1]);
      return true;
    case 'A':
    case 'T': return unescape(s, &op->text);
  }
  return false;
}

}  // namespace

std::string num_tool_hex(const uint8_t* p, int n) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (int i = 0; i < n; ++i) {
    if (i) out += ' ';
    out += hex[p[i] >> 4];
    out += hex[p[i] & 15];
  }
  return out;
}

std::string num_tool_code_text(uint16_t code, const BcdWork* x) {
  char text[kNumTextLen + 1];
  num_work_to_text(x, text, sizeof text);
  return std::to_string(code) + " |" + text + "|";
}

std::string num_tool_code_vt(uint16_t code, const BcdWork* x) {
  return std::to_string(code) + " " + bcdtool_value_text(x);
}

std::string num_tool_vts(const BcdWork* const* xs, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? " " : "") + bcdtool_value_text(xs[i]);
  return out;
}

bool bcdtool_run_num_line(const std::string& line, std::string* out, bool* ok) {
  std::istringstream in(line);
  std::string name;
  in >> name;
  const NumToolOp* op = nullptr;
  for (const NumToolOp* const* t = num_tool_tables; *t && !op; ++t)
    for (const NumToolOp* o = *t; o->name; ++o)
      if (name == o->name) op = o;
  if (!op) return false;
  *ok = false;
  *out = "BADARG";
  simp_fully_simplified = 0;  // each line shows what its own Simp set
  std::vector<NumToolOperand> ops(std::strlen(op->args) + 1);
  size_t k = 0;
  for (; op->args[k]; ++k) {
    std::string word;
    if (op->args[k] == 'T') {
      // the rest of the line after one separating blank
      size_t start = line.find(name) + name.size();
      if (start < line.size()) ++start;
      word = line.substr(start);
    } else if (!(in >> word)) {
      return true;
    }
    if (!read_operand(op->args[k], word, &ops[k])) return true;
  }
  std::string extra;
  if (op->args[0] != 'T' && (in >> extra)) return true;
  std::string result;
  if (!op->run(ops.data(), &result)) return true;
  *out = result;
  *ok = true;
  return true;
}
