// The driver shared by the calculation subcommands.
#include "tools/orvantis-probe/expr_driver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "firmware/expr/core/bcd_fields.h"
#include "firmware/expr/core/expr_core.h"
#include "firmware/expr/format/progtext/progtext_text.h"
#include "firmware/graph/eval/graph_list_element.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/upper/num_upper_services.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"
#include "host/core/host_settings.h"
#include "host/core/key_queue.h"

namespace {
// strtol stops at the first character it cannot use, so the test of *end refuses trailing junk
// such as "12x". Both bounds are inclusive. With base 0 the text picks its own base: "0x10" is 16
// and "010" is 8. *out is written even when the result is false.
bool parse_long(const std::string& s, long lo, long hi, long* out, int base = 0) {
  if (s.empty()) return false;
  char* end = nullptr;
  *out = std::strtol(s.c_str(), &end, base);
  return !*end && *out >= lo && *out <= hi;
}

// L of --let: A-Z, <r>, Theta.
int letter_token(const std::string& name) {
  // A plain letter is its own character code, so "A" gives 0x41. Anything unknown gives -1, which
  // callers test before narrowing to a byte.
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return name[0];
  if (name == "<r>") return 0xCD;
  if (name == "Theta") return 0xCE;
  return -1;
}

// The character test only keeps out text that cannot belong to a decimal number. Whether the
// characters form one is left to the parser, whose error value becomes false here.
bool real_from_text(const std::string& text, BcdReal* out) {
  if (text.empty() || text.find_first_not_of("+-.0123456789Ee") != std::string::npos) return false;
  BcdWork w;
  num_parse_text(text.c_str(), &w);
  num_from_work(&w, out);
  return !num_is_error_value(out);
}

// Three forms come out: "0" for twelve zero bytes, a prefixed exact form when the low nibble of
// the first byte is A to C, and otherwise digits with an exponent. Digits 125 followed by zeros
// with a biased exponent of 102 give "1.25E2".
std::string num_text(const uint8_t* bytes) {
  BcdReal r;
  std::memcpy(r.bytes, bytes, 12);
  static const BcdReal kZero = {};
  // Zero has to leave early: trimming its trailing zeros further down would leave no digit to put
  // before the E.
  if (std::memcmp(r.bytes, kZero.bytes, 12) == 0) return "0";
  const uint8_t tens = r.bytes[0] & 0x0F;
  if (tens >= 0x0A && tens <= 0x0C) {
    BcdWork w;
    char text[kNumTextLen + 1] = {};
    num_work_to_text(num_to_work_exact(&r, &w), text, sizeof text);
    std::string s(text);
    // The number text may be padded on both sides. Leading blanks go first, then everything from
    // the next blank on; an all-blank text leaves just the prefix.
    const size_t first = s.find_first_not_of(' ');
    s = first == std::string::npos ? "" : s.substr(first);
    s = s.substr(0, s.find(' '));
    return std::string(tens == 0x0A ? "F:" : tens == 0x0B ? "S:" : "P:") + s;
  }
  std::string digits;
  for (int k = 1; k <= 15; ++k) digits += static_cast<char>('0' + bcd_digit(&r, k));
  // For a single remaining digit no point is written, so 5 gives "5E0" and not "5.E0".
  digits.erase(digits.find_last_not_of('0') + 1);
  std::string s = bcd_negative(&r) ? "-" : "";
  s += digits.substr(0, 1);
  if (digits.size() > 1) s += "." + digits.substr(1);
  // The stored exponent is biased by 100, so 99 prints as E-1.
  return s + "E" + std::to_string(bcd_biased_exponent(&r) - 100);
}

// 0 arms nothing, because g_polls is raised before the comparison and so is at least 1 there.
long g_break_poll = 0;
long g_polls = 0;
// Every break poll (the evaluator's, the number library's loops', the
// distributions' searches) goes through num_poll_break, which turns the busy
// indicator once: the count rides on that turn, the tick it replaces still
// runs. AC/ON pressed there is seen by the same poll.
void (*g_replaced_tick)() = nullptr;
void counting_tick() {
  // The test is for equality, so the key is posted once, at exactly the Nth poll, and later polls
  // are merely counted. It is posted before the replaced tick runs.
  if (++g_polls == g_break_poll) key_post_matrix(1, 1, 0, 0);
  if (g_replaced_tick) g_replaced_tick();
}
}  // namespace

std::string expr_num_text(const uint8_t* bytes) { return num_text(bytes); }

std::string expr_hex(const uint8_t* bytes, size_t n) {
  std::string out;
  // Two digits and the terminator that snprintf writes.
  char b[3];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, "%02X", bytes[i]);
    out += b;
  }
  return out;
}

// Options are read up to the first word that is not one; what follows are lines. A lone "-" or a
// word like "-5" has no second dash, so it already counts as a line.
bool expr_parse_options(const ProbeArgs& args, ExprOptions* out) {
  size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option that needs a value but comes last matches none of the value branches and ends in
    // the refusal of unknown "--" words.
    const bool has_value = i + 1 < args.size();
    long v = 0;
    // Steps over the separator itself, so that a line starting with two dashes can follow it.
    if (a == "--") {
      ++i;
      break;
    } else if (a == "--entry" && has_value) {
      out->entry = args[++i];
      if (out->entry != "core" && out->entry != "line" && out->entry != "evaluate" && out->entry != "evaluate:2" &&
          out->entry != "evaluate:3" && out->entry != "evaluate:4")
        return false;
    } else if (a == "--lang" && has_value) {
      if (!parse_long(args[++i], 0, 7, &v)) return false;
      out->lang = static_cast<int>(v);
    } else if (a == "--exp-style" && has_value) {
      if (!parse_long(args[++i], 0, 255, &v)) return false;
      out->exp_style = static_cast<int>(v);
    } else if (a == "--show" && has_value) {
      out->shows.push_back(args[++i]);
    } else if (a == "--flags" && has_value) {
      // Base 16 takes the digits with or without a 0x prefix: "F0000" and "0xF0000" are the same
      // flags.
      if (!parse_long(args[++i], 0, 0xFFFFFFFFL, &v, 16)) return false;
      out->flags = static_cast<uint32_t>(v);
    } else if (a == "--hex") {
      out->hex = true;
    } else if (a == "--plain") {
      out->plain = true;
    } else if (a == "--tokens") {
      out->show_tokens = true;
    } else if (a == "--show2d") {
      out->show2d = true;
    } else if (a == "--prepare") {
      out->prepare = true;
    } else if (a == "--linear") {
      out->linear = true;
    } else if (a == "--break-at-poll" && has_value) {
      // Counting starts at 1 because 0 in break_at_poll means no break.
      if (!parse_long(args[++i], 1, 1000000, &out->break_at_poll)) return false;
    } else if (a == "--select" && has_value) {
      long k = 0;
      if (!parse_long(args[++i], 1, 999, &k)) return false;
      out->select = static_cast<int>(k);
    } else if (a == "--set" && has_value) {
      const std::string& s = args[++i];
      const size_t eq = s.find('=');
      long byte = 0;
      // Both numbers use base 0, so "20=0x10" puts 16 into byte 20. The upper limit of 199 is what
      // bounds the index expr_prepare later writes through.
      if (eq == std::string::npos || !parse_long(s.substr(0, eq), 0, 199, &byte) ||
          !parse_long(s.substr(eq + 1), 0, 255, &v))
        return false;
      out->sets.emplace_back(static_cast<int>(byte), static_cast<int>(v));
    } else if (a == "--let" && has_value) {
      const std::string& s = args[++i];
      const size_t eq = s.find('=');
      // Only the name is checked here; the value text is kept as it is and parsed in expr_prepare.
      // "A=1,2" is stored as token 0x41 with the text "1,2".
      if (eq == std::string::npos || letter_token(s.substr(0, eq)) < 0) return false;
      out->lets.emplace_back(static_cast<uint8_t>(letter_token(s.substr(0, eq))), s.substr(eq + 1));
    } else if ((a == "--str" || a == "--fmem") && has_value) {
      const std::string& s = args[++i];
      const size_t eq = s.find('=');
      // The first equals sign splits the word, so the program text may contain more of them.
      if (eq == std::string::npos || !parse_long(s.substr(0, eq), 1, 20, &v)) return false;
      (a == "--str" ? out->strs : out->fmems).emplace_back(static_cast<int>(v), s.substr(eq + 1));
    } else if (a == "--app" && has_value) {
      out->app = args[++i];
      // The length limit matters because expr_prepare copies the name into g_kern_app_folder
      // without another check.
      if (out->app.empty() || out->app.size() > 8) return false;
    } else if (a == "--exam") {
      out->exam = true;
    } else if ((a == "--load" || a == "--sheet") && has_value) {
      (a == "--load" ? out->load : out->sheet) = args[++i];
      if (a == "--sheet" && (out->sheet.empty() || out->sheet.size() > 8)) return false;
    } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
      return false;
    } else {
      break;
    }
  }
  // --show may also follow the lines.
  for (; i < args.size(); ++i) {
    // This also holds after a "--" separator. Without a word behind it, "--show" is itself taken
    // as a line, and so is every other option name from here on.
    if (args[i] == "--show" && i + 1 < args.size())
      out->shows.push_back(args[++i]);
    else
      out->lines.push_back(args[i]);
  }
  return !out->lines.empty();
}

// The order of the steps decides which setting wins. --set is applied after setup_reset and so
// overrides the defaults, and --select sets its bit after --set, so a --set of the same byte
// cannot clear it.
bool expr_prepare(const ExprOptions& options) {
  if (!calc_memory_create() || var_reset_all() != 0) return false;
  if (!options.load.empty()) {
    std::ifstream in(options.load, std::ios::binary);
    // The image is read straight into main memory, and the count is checked afterwards. A file
    // that cannot be opened yields a count of 0 and fails like a short one; bytes beyond kMmSize
    // are not read.
    in.read(reinterpret_cast<char*>(mm_area()), kMmSize);
    mm_image_written();
    if (in.gcount() != static_cast<std::streamsize>(kMmSize)) {
      std::fprintf(stderr, "%s is not a %u-byte image\n", options.load.c_str(), kMmSize);
      return false;
    }
  }
  setup_reset();
  g_kern_feature_byte = 1;  // as while an application runs (units on)
  if (options.lang >= 0) {
    msg_init_language();
    if (!msg_set_language(options.lang)) return false;
  }
  for (const auto& [byte, value] : options.sets) g_setup_record[byte] = static_cast<uint8_t>(value);
  if (options.select) {
    g_setup_record[SETUP_EVAL_CONTEXT] |= 0x10;  // one graph per list element
    graph_list_element_set(static_cast<uint16_t>(options.select));
  }
  for (const auto& [token, text] : options.lets) {
    // Zeroed first, because a real value fills just the first 12 bytes.
    uint8_t value[kLetterValueSize] = {};
    // "3,4" is a complex value with real part 3 and imaginary part 4. Without a comma, substr
    // takes the whole text as the real part.
    const size_t comma = text.find(',');
    BcdReal re, im;
    if (!real_from_text(text.substr(0, comma), &re)) return false;
    if (comma == std::string::npos) {
      std::memcpy(value, re.bytes, 12);
    } else {
      if (!real_from_text(text.substr(comma + 1), &im)) return false;
      CalcValue c;
      if (cplx_make(&re, &im, &c) != 0) return false;
      std::memcpy(value, c.b, sizeof value);
    }
    if (var_set_letter(token, value) != 0) return false;
  }
  for (const auto& [n, text] : options.strs) {
    std::vector<uint8_t> tokens;
    // The tokens end in a 0 byte, which is why the store call gets no length. Results up to 2 are
    // accepted, and a higher one fails the preparation.
    if (!expr_line_tokens(text, false, &tokens) ||
        var_str_store(static_cast<uint32_t>(n), reinterpret_cast<const char*>(tokens.data())) > 2)
      return false;
  }
  for (const auto& [n, text] : options.fmems) {
    std::vector<uint8_t> tokens;
    if (!expr_line_tokens(text, false, &tokens) ||
        var_fmem_store(static_cast<uint8_t>(n), reinterpret_cast<const char*>(tokens.data())) > 2)
      return false;
  }
  // Cleared before the copy so that a shorter name is followed by zeros and nothing of an earlier
  // name remains.
  std::memset(g_kern_app_folder, 0, sizeof g_kern_app_folder);
  std::memcpy(g_kern_app_folder, options.app.data(), options.app.size());
  host_exam_state = options.exam ? 1 : 0;
  return options.sheet.empty() || sheet_edit_open(options.sheet.c_str()) == 0;
}

// Both ways in append a 0 byte, so the vector is one longer than the line's tokens. After a false
// return it may hold part of the line.
bool expr_line_tokens(const std::string& line, bool hex, std::vector<uint8_t>* tokens) {
  tokens->clear();
  if (hex) {
    if (line.size() % 2) return false;
    for (size_t i = 0; i < line.size(); i += 2) {
      long v = 0;
      // strtol would take a sign as part of the number and read "+5" as 5, so a pair starting with
      // a sign is refused separately.
      if (!parse_long(line.substr(i, 2), 0, 255, &v, 16) || line[i] == '-' || line[i] == '+') return false;
      tokens->push_back(static_cast<uint8_t>(v));
    }
  } else {
    // The buffer grows with the line, and its size is passed to the reader as the limit.
    std::vector<uint8_t> out(line.size() * 2 + 16);
    uint32_t length = 0;
    int mode = 0;
    MemorySource source(reinterpret_cast<const uint8_t*>(line.data()), static_cast<uint32_t>(line.size()));
    // The reader's polls belong to the tool, not to the line: not counted.
    void (*const tick)() = g_num_upper.busy_tick;
    if (tick == counting_tick) g_num_upper.busy_tick = g_replaced_tick;
    const int read = prog_read_text(&source, out.data(), static_cast<uint32_t>(out.size()), &length, &mode, nullptr);
    // Put back before the result is looked at, so a line that fails to read leaves the counter
    // armed too.
    g_num_upper.busy_tick = tick;
    if (read != 0) return false;
    tokens->assign(out.begin(), out.begin() + length);
  }
  tokens->push_back(0);
  return true;
}

// The parser state is local and starts anew on each call, so nothing of it carries over between
// lines. The cursor and token belong to the caller and show where the core stopped.
int expr_run_core(const uint8_t* tokens, uint32_t flags, TupleValue* value, TokCursor* cursor, Token* token) {
  ParserState state;
  expr_state_init(&state);
  *cursor = tok_cursor_own(tokens);
  *token = {1, 0, 0};
  // The core starts from a token already read, so the first one is fetched here.
  tok_next(cursor, token);
  *value = {};
  return expr_eval_core(cursor, token, value, &state, flags);
}

// The kind picks the leading letter. A real 0.5 gives "R 5E-1", and a list of 1 and 2 gives "L 2
// 1E0 2E0".
std::string expr_value_text(const TupleValue* value) {
  const auto* v = reinterpret_cast<const CalcValue*>(value->b);
  char head[64];
  switch (val_kind(v)) {
    case ValKind::Error:
      return "E " + std::to_string(value->b[1]);
    case ValKind::Scalar:
      if (val_is_complex(v)) {
        uint8_t re[12];
        std::memcpy(re, value->b, 12);
        // The complex mark is the top bit of the first byte. It is cleared in a copy, so num_text
        // gets a plain real and the caller's value stays as it was.
        re[0] &= 0x7F;
        return "C " + num_text(re) + " " + num_text(value->b + 12);
      }
      return "R " + num_text(value->b);
    default:
      break;
  }
  const bool matrix = val_kind(v) == ValKind::Matrix, complex = val_is_complex(v);
  const uint32_t n = val_count(v);
  const uint8_t* block = val_block(v);
  if (matrix) {
    std::snprintf(head, sizeof head, "%s %ux%u", complex ? "Mc" : "M", val_rows(v), val_cols(v));
  } else {
    std::snprintf(head, sizeof head, "%s %u", complex ? "Lc" : "L", n);
  }
  std::string s = head;
  // Without a block the text ends after the head with its size.
  for (uint32_t k = 0; block && k < n; ++k) {
    // An element as its readers see it: the complex mark off the real part.
    CalcValue e;
    val_elem_get(v, block, k, &e);
    e.b[0] &= 0x7F;
    s += " " + num_text(e.b);
    // The parts of a complex element are joined by a comma, since blanks already separate the
    // elements: "Lc 1 1E0,2E0".
    if (complex) s += "," + num_text(e.b + 12);
  }
  return s;
}

void expr_break_at_poll(long n) {
  // An armed counter is taken out first. Otherwise arming twice would save counting_tick as its
  // own replaced tick, and it would call itself without end.
  if (g_num_upper.busy_tick == counting_tick) g_num_upper.busy_tick = g_replaced_tick;
  g_break_poll = n;
  g_polls = 0;
  // With 0 the original tick is back in place and stays there.
  if (n) {
    g_replaced_tick = g_num_upper.busy_tick;
    g_num_upper.busy_tick = counting_tick;
  }
}
