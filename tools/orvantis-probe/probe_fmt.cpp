// orvantis-probe fmt: calls the number formatters on given values.
//   fmt [--set BYTE=V]... [--lang N] [--exp-style N] [--app NAME] (OP VALUE)... | -
// Each call prints `OP -> "TEXT" state=<SETUP bytes 61-65 in hex>`; the
// rounding ops print the rounded value as `OP -> x:<hex>`. The SETUP record
// carries over from call to call; `-` reads `OP VALUE` lines from stdin.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "firmware/format/conversions/fmt_conversions.h"
#include "firmware/format/digits/fmt_state.h"
#include "firmware/format/fields/fmt_fields.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/text/num_text.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_language.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/probe.h"
#include "tools/orvantis-probe/probe_fmt.h"

namespace {
// Turns command-line or standard-input pairs into calls of the number formatters and prints what
// each one produced. Flags are applied first, some directly to firmware globals; run_call then
// finds the operation in kOps, parses the value and runs the table's lambda into a text buffer.
// This variable keeps the chosen exponent style between calls: it is copied to ExpStyle just
// before a formatter runs, and ExpStyle goes back to 0 afterwards. The two functions at the end
// serve other probes with the same quoting and the same handling of ExpStyle.
int32_t g_exp_style = 0;

// The whole text must be a number within lo to hi. Base 0 also takes hex, so "0x10" is 16. out may
// be written even when the result is false.
bool parse_int(const std::string& s, long lo, long hi, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 0);
  return *end == 0 && out >= lo && out <= hi;
}

bool parse_hex(const std::string& s, uint8_t* out, size_t n) {
  if (s.size() != 2 * n) return false;
  for (size_t i = 0; i < n; ++i) {
    char pair[3] = {s[2 * i], s[2 * i + 1], 0};
    char* end = nullptr;
    out[i] = static_cast<uint8_t>(std::strtoul(pair, &end, 16));
    // strtoul alone would accept a pair such as " 5" or "+5", since it skips blanks and takes a
    // sign; the test of the first character excludes these.
    if (*end != 0 || !std::isxdigit(static_cast<unsigned char>(pair[0]))) return false;
  }
  return true;
}

// The character test keeps other text from the firmware parser. The number passes through the
// working form and is then packed into the 12 stored bytes.
bool parse_real(const std::string& s, uint8_t* out) {
  if (s.empty() || s.find_first_not_of("0123456789.+-eE") != std::string::npos) return false;
  BcdWork w;
  num_parse_text(s.c_str(), &w);
  BcdReal r;
  num_from_work(&w, &r);
  std::memcpy(out, r.bytes, 12);
  return true;
}

// decimal text, RE,IM, x:HEX (24 or 48 digits) or err:N.
bool parse_value(const std::string& s, CalcValue& v) {
  // Clearing first leaves the second half zero for a real value, which fills only bytes 0 to 11.
  v = CalcValue{};
  long code;
  if (s.rfind("err:", 0) == 0) {
    if (!parse_int(s.substr(4), 1, 255, code)) return false;
    val_set_error(v.b, static_cast<uint8_t>(code));
    return true;
  }
  if (s.rfind("x:", 0) == 0) {
    std::string hex = s.substr(2);
    // Any length but 48 is checked as 12 bytes, so parse_hex refuses everything except 24 digits.
    // The bytes go in raw, and a complex mark has to be part of them.
    return parse_hex(hex, v.b, hex.size() == 48 ? 24 : 12);
  }
  size_t comma = s.find(',');
  if (comma == std::string::npos) return parse_real(s, v.b);
  if (!parse_real(s.substr(0, comma), v.b) || !parse_real(s.substr(comma + 1), v.b + 12)) return false;
  // The mark has to follow the parsing, which overwrites byte 0. It is set even for a zero
  // imaginary part, so "1,0" stays complex.
  v.b[0] |= 0x80;
  return true;
}

std::string state_hex() { return call_hex_bytes(g_setup_record + SETUP_STEP_MODE, 5); }

using Formatter = void (*)(const CalcValue& v, int arg, char* out);

// takes_arg tells whether "name:N" is allowed; an operation that takes an argument but is given
// none runs with 0.
struct Op {
  const char* name;
  bool takes_arg;
  Formatter fn;
};

// Gives 24 hex digits after "x:" for a real and 48 for a complex value.
void shown_value(const CalcValue& v, char* out) {
  std::string hex = "x:" + call_hex_bytes(v.b, val_is_complex(v.b) ? 24 : 12);
  std::snprintf(out, kFmtTextSize, "%s", hex.c_str());
}

// The lambdas bring formatters with differing parameter orders to one signature. Where a formatter
// wants the argument by address it gets the lambda's own copy, so a change to it does not reach
// the caller.
const Op kOps[] = {
    {"fmt_value_result", true, [](const CalcValue& v, int a, char* o) { fmt_value_result(&a, &v, o); }},
    {"fmt_value_result_2d", true,
     [](const CalcValue& v, int a, char* o) {
       uint8_t form_kind;
       fmt_value_result_2d(&v, &a, o, &form_kind);
     }},
    {"fmt_value_default", false, [](const CalcValue& v, int, char* o) { fmt_value_default(&v, o); }},
    {"fmt_value_real_text", true,
     [](const CalcValue& v, int a, char* o) {
       uint8_t form = 0;
       fmt_value_real_text(&v, &a, o, &form);
     }},
    {"fmt_value_cell", true, [](const CalcValue& v, int a, char* o) { fmt_value_cell(&v, &a, o, 0); }},
    {"fmt_shift_value", true, [](const CalcValue& v, int a, char* o) { fmt_shift_value(&v, o, a); }},
    {"fmt_value_plain", true, [](const CalcValue& v, int a, char* o) { fmt_value_plain(&v, o, a); }},
    {"fmt_value_6", false, [](const CalcValue& v, int, char* o) { fmt_value_6(&v, o); }},
    {"fmt_value_6_frac", false, [](const CalcValue& v, int, char* o) { fmt_value_6_frac(&v, o); }},
    {"fmt_value_13", false, [](const CalcValue& v, int, char* o) { fmt_value_13(&v, o); }},
    {"fmt_value_14", false, [](const CalcValue& v, int, char* o) { fmt_value_14(&v, o); }},
    {"fmt_value_14_frac", false, [](const CalcValue& v, int, char* o) { fmt_value_14_frac(&v, o); }},
    {"fmt_value_geometry", false, [](const CalcValue& v, int, char* o) { fmt_value_geometry(&v, o); }},
    {"fmt_value_geometry_polar", false, [](const CalcValue& v, int, char* o) { fmt_value_geometry_polar(&v, o); }},
    {"fmt_round_norm", true,
     [](const CalcValue& v, int a, char* o) {
       // The rounding functions work in place and v is const, so a copy is rounded and shown.
       CalcValue c = v;
       fmt_round_norm(&c, a);
       shown_value(c, o);
     }},
    {"fmt_round_fix", true,
     [](const CalcValue& v, int a, char* o) {
       CalcValue c = v;
       fmt_round_fix(&c, a);
       shown_value(c, o);
     }},
    {"fmt_round_sci", true,
     [](const CalcValue& v, int a, char* o) {
       CalcValue c = v;
       fmt_round_sci(&c, a);
       shown_value(c, o);
     }},
};

// One call; false for an unknown op or a bad value.
bool run_call(const std::string& op_text, const std::string& value_text) {
  std::string name = op_text;
  long arg = 0;
  size_t colon = op_text.find(':');
  if (colon != std::string::npos) {
    // "fmt_round_fix:2" becomes the name "fmt_round_fix" and the argument 2; the full text is kept
    // for the output line.
    name = op_text.substr(0, colon);
    if (!parse_int(op_text.substr(colon + 1), -1000, 1000, arg)) return false;
  }
  const Op* op = nullptr;
  for (const Op& o : kOps)
    if (name == o.name) op = &o;
  CalcValue v;
  // The null test comes first because the next test reads op->takes_arg.
  if (!op || (colon != std::string::npos && !op->takes_arg) || !parse_value(value_text, v)) return false;
  char out[kFmtTextSize] = {};
  ExpStyle = g_exp_style;
  op->fn(v, static_cast<int>(arg), out);
  ExpStyle = 0;
  bool rounding = name.rfind("fmt_round_", 0) == 0;
  std::printf("%s -> %s", op_text.c_str(), rounding ? out : probe_quote_text(out).c_str());
  // The state is read after the formatter has run, so it includes any change the call made to
  // those bytes.
  if (!rounding) std::printf(" state=%s", state_hex().c_str());
  std::printf("\n");
  return true;
}

int fmt(const ProbeArgs& args) {
  size_t i = 0;
  long n;
  // Flags come in pairs and take effect at once, in the order given. A lone "-" does not start
  // with "--" and so ends this loop.
  for (; i < args.size() && args[i].rfind("--", 0) == 0; i += 2) {
    if (i + 1 >= args.size()) return probe_usage("fmt");
    const std::string& flag = args[i];
    const std::string& val = args[i + 1];
    if (flag == "--set") {
      size_t eq = val.find('=');
      long byte, v;
      if (eq == std::string::npos || !parse_int(val.substr(0, eq), 0, kSetupSize - 1, byte) ||
          !parse_int(val.substr(eq + 1), 0, 255, v))
        return probe_usage("fmt");
      // The index was limited to kSetupSize - 1 and the value to 255, so the write stays inside
      // the record and the cast loses nothing.
      g_setup_record[byte] = static_cast<uint8_t>(v);
    } else if (flag == "--lang") {
      msg_init_language();
      if (!parse_int(val, 0, 7, n) || !msg_set_language(static_cast<int32_t>(n))) return probe_usage("fmt");
    } else if (flag == "--exp-style") {
      if (!parse_int(val, 0, 2, n)) return probe_usage("fmt");
      g_exp_style = static_cast<int32_t>(n);
    } else if (flag == "--app") {
      // A name as long as the buffer is refused, because the closing zero needs a place too.
      if (val.size() >= sizeof g_kern_app_folder) return probe_usage("fmt");
      std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "%s", val.c_str());
    } else {
      return probe_usage("fmt");
    }
  }
  // Standard input is read only when "-" is the single word left after the flags.
  if (i + 1 == args.size() && args[i] == "-") {
    std::string line;
    while (std::getline(std::cin, line)) {
      size_t sp = line.find(' ');
      if (line.empty()) continue;
      // The line is cut at the first space. A bad line stops the run with status 2, while output
      // of the lines before it stands.
      if (sp == std::string::npos || !run_call(line.substr(0, sp), line.substr(sp + 1))) {
        std::fprintf(stderr, "fmt: bad line: %s\n", line.c_str());
        return 2;
      }
    }
    return 0;
  }
  if (i >= args.size() || (args.size() - i) % 2 != 0) return probe_usage("fmt");
  for (; i < args.size(); i += 2)
    if (!run_call(args[i], args[i + 1])) return probe_usage("fmt");
  return 0;
}
ProbeCommand reg("fmt", fmt, "[--set BYTE=V]... [--lang N] [--exp-style N] [--app NAME] (OP VALUE)... | -");
}  // namespace

// A lead byte and the byte after it are shown as one pair, "{XX}{XX}", and both are consumed. A
// lead byte at the very end takes the single-byte path, since p[1] is then the closing zero and
// must not be skipped.
std::string probe_quote_text(const char* text) {
  std::string s;
  for (const char* p = text; *p; ++p) {
    auto c = static_cast<uint8_t>(*p);
    if (str_is_lead_byte(c) && p[1]) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "{%02X}{%02X}", c, static_cast<uint8_t>(p[1]));
      s += buf;
      ++p;
    } else {
      // call_quote's first and last characters are dropped, so that only one pair of quotes, added
      // at the end, surrounds the whole text.
      s += call_quote(&c, 1).substr(1, std::string::npos);
      s.pop_back();
    }
  }
  return "\"" + s + "\"";
}

// The leading space lets a caller append the result straight to its own output line. kind is a
// by-value parameter, so passing its address does not expose the caller's variable.
std::string probe_disp_suffix(const CalcValue& value, int exp_style, int kind) {
  char out[kFmtTextSize] = {};
  ExpStyle = exp_style;
  fmt_value_result(&kind, &value, out);
  ExpStyle = 0;
  return " disp=" + probe_quote_text(out);
}
