/*
 * Turns the command line into HeadlessOptions and converts text between UTF-8 and Unicode values.
 * headless_parse walks the arguments once; --keys and --type append to the same item list, so the
 * script plays in the order the options were given. The first bad argument ends the parse with a
 * message, leaving in the options what was read before it. CODE: words depend on a file-wide
 * switch, which has to be set before the parse.
 */
#include "host/headless/driver/options.h"

#include <cstdlib>
#include <sstream>

#include "host/headless/driver/key_names.h"

const char kHeadlessUsage[] =
    "usage: orvantis-headless [--documents DIR] [--clock virtual|real] [--timeout SEC]\n"
    "                         [--keys \"NAME NAME ...\"] [--type TEXT] [--shot FILE.png]\n"
    "                         [--trace FILE] [--drop FILE.py ...] [--]\n"
    "                         [program switches such as /exam]\n";

// Values are appended to what out already holds, and on false those decoded before the bad byte
// remain there.
bool utf8_decode(const std::string& text, std::vector<uint32_t>& out) {
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    uint32_t cp;
    int extra;
    if (c < 0x80) { cp = c; extra = 0; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
    else return false;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= text.size()) return false;
      unsigned char cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Smallest value that needs each number of extra bytes. The bytes C0 80 decode to 0 with one
    // extra byte, below 0x80, so this overlong form is refused, as are surrogates and values past
    // 0x10FFFF.
    static const uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

// Expects a value up to 0x10FFFF and does not check it. 0xE9 takes the two-byte branch: 0xC0 | 3
// and 0x80 | 0x29 give C3 A9.
std::string utf8_encode(uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

namespace {
bool g_code_items = false;

bool parse_code(const std::string& word, std::vector<ScriptItem>& items, std::string& error) {
  const std::string num = word.substr(5);
  char* end = nullptr;
  const unsigned long code = num.empty() ? 0 : std::strtoul(num.c_str(), &end, 10);
  // The empty test must come before *end, which is still null when strtoul was not called. strtoul
  // accepts a minus sign and wraps the value, hence the test for '-'; a number too large for it
  // comes back as its maximum and fails the range check.
  if (!g_code_items || num.empty() || *end != '\0' || num[0] == '-' || code == 0 || code > 0xFFFF) {
    error = "bad key: " + word;
    return false;
  }
  ScriptItem it{ScriptItem::Code};
  it.code = static_cast<uint16_t>(code);
  items.push_back(it);
  return true;
}

bool parse_keys(const std::string& list, std::vector<ScriptItem>& items, std::string& error) {
  std::istringstream in(list);
  std::string word;
  while (in >> word) {
    if (word.rfind("WAIT:", 0) == 0) {
      std::string num = word.substr(5);
      char* end = nullptr;
      unsigned long ms = num.empty() ? 0 : std::strtoul(num.c_str(), &end, 10);
      // The same checks as in parse_code, but 0 is allowed and the limit is one day in
      // milliseconds.
      if (num.empty() || *end != '\0' || num[0] == '-' || ms > 86400000ul) {
        error = "bad wait: " + word;
        return false;
      }
      items.push_back({ScriptItem::Wait, 0, 0, 0, static_cast<uint32_t>(ms)});
      continue;
    }
    if (word.rfind("CODE:", 0) == 0) {
      if (!parse_code(word, items, error)) return false;
      continue;
    }
    // POST:F1 and F1 look up the same position and differ only in the item's kind.
    bool post = word.rfind("POST:", 0) == 0;
    ScriptItem it{post ? ScriptItem::Post : ScriptItem::Key};
    if (!key_name_position(post ? word.substr(5) : word, &it.column, &it.row)) {
      error = "unknown key: " + word;
      return false;
    }
    items.push_back(it);
  }
  return true;
}
}  // namespace

void headless_allow_code_items(bool allow) { g_code_items = allow; }

bool headless_parse(int argc, char** argv, int first, HeadlessOptions& out, std::string& error) {
  for (int i = first; i < argc; ++i) {
    std::string a = argv[i];
    // Steps i past the value, which is taken whatever it looks like: "--type --keys" types the
    // text "--keys".
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) {
        error = "missing value for " + a;
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--") {
      for (++i; i < argc; ++i) out.program_args.push_back(argv[i]);
      break;
    } else if (a == "--documents") {
      if (!value(v)) return false;
      if (v.empty()) { error = "empty documents folder"; return false; }
      out.documents = v;
    } else if (a == "--clock") {
      if (!value(v)) return false;
      if (v == "virtual") out.clock = ClockMode::Virtual;
      else if (v == "real") out.clock = ClockMode::Real;
      else { error = "bad clock: " + v; return false; }
    } else if (a == "--timeout") {
      if (!value(v)) return false;
      char* end = nullptr;
      double t = std::strtod(v.c_str(), &end);
      // Written as !(t > 0) so that NaN, which strtod accepts, is refused too.
      if (v.empty() || *end != '\0' || !(t > 0) || t > 86400) { error = "bad timeout: " + v; return false; }
      out.timeout = t;
    } else if (a == "--keys") {
      if (!value(v) || !parse_keys(v, out.items, error)) return false;
    } else if (a == "--type") {
      if (!value(v)) return false;
      std::vector<uint32_t> cps;
      if (!utf8_decode(v, cps)) { error = "--type text is not valid UTF-8"; return false; }
      for (uint32_t c : cps) {
        ScriptItem it{ScriptItem::Char};
        it.ch = c;
        out.items.push_back(it);
      }
    } else if (a == "--shot") {
      if (!value(v)) return false;
      out.shot = v;
    } else if (a == "--drop") {
      if (!value(v)) return false;
      // Only the first --drop sets the position: with --keys "F1 F2" --drop a.py --keys EXE it is
      // 2, so the drop falls between F2 and EXE.
      if (out.drops.empty()) out.drop_at = out.items.size();
      out.drops.push_back(v);
    } else if (a == "--trace") {
      if (!value(v)) return false;
      out.trace = v;
    } else if (!a.empty() && a[0] == '/') {
      out.program_args.push_back(a);
    } else {
      error = "unknown option: " + a;
      return false;
    }
  }
  return true;
}
