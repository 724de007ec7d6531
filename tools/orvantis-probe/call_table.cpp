/*
 * Keeps the table of callable functions and runs a call written as text. call_run splits the text
 * into words, looks the first one up and hands the rest to the registered function as a CallArgs.
 * That function takes its arguments in order through the readers, makes the real call and prints
 * the result; print_after then shows the buffers and integers the call may have changed. CallArgs
 * owns the memory behind the pointers it hands out, so they are good only while it lives.
 */
#include "tools/orvantis-probe/call_table.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "firmware/screen/calcstring/calc_string.h"
#include "tools/orvantis-probe/mem_calls.h"
#include "tools/orvantis-probe/real_text.h"

namespace {
struct Entry {
  CallFn fn;
  const char* usage;
};
// A local static is built on first use. CallRegister objects in other source files run their
// constructors before main in no fixed order, and a plain global map might not exist yet when the
// first of them registers.
std::map<std::string, Entry>& table() {
  static std::map<std::string, Entry> t;
  return t;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads decimal or 0x-hex with an optional minus, so `-0x10` gives -16. A lone `-` or `0x` is
// refused, and `out` is written only on success.
bool parse_number(const std::string& s, int64_t& out) {
  size_t i = 0;
  bool neg = false;
  if (i < s.size() && s[i] == '-') neg = true, ++i;
  if (i >= s.size()) return false;
  uint64_t v = 0;
  if (s.compare(i, 2, "0x") == 0 || s.compare(i, 2, "0X") == 0) {
    i += 2;
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i) {
      int d = hex_digit(s[i]);
      // The cap is tested before each multiplication, so v stays far below the int64_t limit and
      // neither the conversion nor the negation can overflow. The narrower ranges are checked by
      // the CallArgs readers.
      if (d < 0 || v > 0xFFFFFFFFFull) return false;
      v = v * 16 + d;
    }
  } else {
    for (; i < s.size(); ++i) {
      if (s[i] < '0' || s[i] > '9' || v > 0xFFFFFFFFFull) return false;
      v = v * 10 + (s[i] - '0');
    }
  }
  out = neg ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
  return true;
}
}  // namespace

// Registering a name twice keeps the later entry. The usage pointer is stored as it is, so the
// text must live as long as the program, as a literal does.
CallRegister::CallRegister(const char* name, CallFn fn, const char* usage) { table()[name] = {fn, usage}; }

// Undoes call_quote: `"A{7F}"` gives the bytes 0x41 and 0x7F. A quote inside the text has to be
// written `{22}`, since call_split ends the word at the next quote. On failure `bytes` may already
// hold the part read so far.
bool call_parse_text(const std::string& q, std::vector<uint8_t>& bytes) {
  if (q.size() < 2 || q.front() != '"' || q.back() != '"') return false;
  for (size_t i = 1; i + 1 < q.size(); ++i) {
    char c = q[i];
    if (c == '{') {
      if (i + 3 >= q.size() || q[i + 3] != '}') return false;
      int h = hex_digit(q[i + 1]), l = hex_digit(q[i + 2]);
      if (h < 0 || l < 0) return false;
      bytes.push_back(static_cast<uint8_t>(h * 16 + l));
      i += 3;
    } else if (c == '}' || c == '"') {
      return false;
    } else {
      bytes.push_back(static_cast<uint8_t>(c));
    }
  }
  return true;
}

std::string call_quote(const uint8_t* b, size_t n) {
  std::string s = "\"";
  for (size_t i = 0; i < n; ++i) {
    uint8_t c = b[i];
    if (c >= 0x20 && c < 0x7F && c != '{' && c != '}' && c != '"') {
      s += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "{%02X}", c);
      s += buf;
    }
  }
  return s + "\"";
}

std::string call_quote_string(const char* p) {
  if (!p) return "null";
  const uint8_t* b = reinterpret_cast<const uint8_t*>(p);
  // The byte after a lead byte is stepped over unread, so a zero there does not end the text.
  size_t n = 0;
  while (b[n]) n += str_is_lead_byte(b[n]) ? 2 : 1;
  return call_quote(b, n);
}

std::string call_hex_bytes(const uint8_t* b, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  s.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    s += digits[b[i] >> 4];
    s += digits[b[i] & 15];
  }
  return s;
}

bool call_split(const std::string& op, std::vector<std::string>& words) {
  size_t i = 0;
  while (i < op.size()) {
    if (op[i] == ' ' || op[i] == '\t') {
      ++i;
      continue;
    }
    size_t j = i;
    if (op[i] == '"') {
      j = op.find('"', i + 1);
      if (j == std::string::npos) return false;
      ++j;
      // A closing quote must be followed by a blank or the end, so `"a"b` is refused instead of
      // being split into two words.
      if (j < op.size() && op[j] != ' ' && op[j] != '\t') return false;
    } else {
      while (j < op.size() && op[j] != ' ' && op[j] != '\t') ++j;
    }
    words.push_back(op.substr(i, j - i));
    i = j;
  }
  return true;
}

CallArgs::CallArgs(std::string name, std::vector<std::string> words)
    : name_(std::move(name)), words_(std::move(words)) {}

// The word counts as taken even if the reader then rejects it, so a failed reader cannot simply be
// followed by another try at the same word.
const std::string* CallArgs::take() { return next_ < words_.size() ? &words_[next_++] : nullptr; }

// Both bounds are inclusive. The readers below rely on this check before they narrow: i32 refuses
// 0xFFFFFFFF, which has to be written -1, and u32 refuses -1.
bool CallArgs::number(int64_t& out, int64_t lo, int64_t hi) {
  const std::string* w = take();
  int64_t v;
  if (!w || !parse_number(*w, v) || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool CallArgs::i32(int32_t& out) {
  int64_t v;
  if (!number(v, INT32_MIN, INT32_MAX)) return false;
  out = static_cast<int32_t>(v);
  return true;
}
bool CallArgs::u32(uint32_t& out) {
  int64_t v;
  if (!number(v, 0, UINT32_MAX)) return false;
  out = static_cast<uint32_t>(v);
  return true;
}
bool CallArgs::u16(uint16_t& out) {
  int64_t v;
  if (!number(v, 0, UINT16_MAX)) return false;
  out = static_cast<uint16_t>(v);
  return true;
}
bool CallArgs::u8(uint8_t& out) {
  int64_t v;
  if (!number(v, 0, UINT8_MAX)) return false;
  out = static_cast<uint8_t>(v);
  return true;
}

bool CallArgs::hex(const uint8_t*& out_ptr, size_t* size) {
  const std::string* w = take();
  if (!w) return false;
  if (*w == "null") {
    out_ptr = nullptr;
    if (size) *size = 0;
    return true;
  }
  if (w->size() % 2) return false;
  // The buffers sit in a deque because adding another one leaves references to the earlier ones
  // valid, and both after_ and texts_ keep such pointers.
  std::vector<uint8_t>& b = owned_.emplace_back();
  for (size_t i = 0; i < w->size(); i += 2) {
    int h = hex_digit((*w)[i]), l = hex_digit((*w)[i + 1]);
    if (h < 0 || l < 0) return false;
    b.push_back(static_cast<uint8_t>(h * 16 + l));
  }
  // Taken before the extra zero is added, so the caller sees the length of the given bytes alone.
  if (size) *size = b.size();
  b.push_back(0);  // never an empty vector, so data() is a valid pointer
  out_ptr = b.data();
  return true;
}

bool CallArgs::real(uint8_t* out) {
  const std::string* kind = take();
  const std::string* digits = kind && *kind == "R" ? take() : nullptr;
  return digits && call_real_text(*digits, out);
}

// Fills 24 bytes, the real part in the first 12 and the imaginary part in the last 12. They are
// cleared first, so `R` leaves the second half zero and `E 3` gives F0 03 followed by zeros.
bool CallArgs::value(uint8_t* out) {
  std::memset(out, 0, 24);
  const std::string* kind = take();
  if (!kind) return false;
  if (*kind == "R") {
    const std::string* digits = take();
    return digits && call_real_text(*digits, out);
  }
  if (*kind == "C") {
    const std::string* re = take();
    const std::string* im = re ? take() : nullptr;
    if (!im || !call_real_text(*re, out) || !call_real_text(*im, out + 12)) return false;
    // One nonzero byte in the imaginary half is enough to set the mark in byte 0. This waits until
    // the real part has been written, because that shares the byte.
    for (int k = 12; k < 24; ++k)
      if (out[k]) out[0] |= 0x80;
    return true;
  }
  int64_t code;
  if (*kind != "E" || !number(code, 1, 255)) return false;
  out[0] = 0xF0;
  out[1] = static_cast<uint8_t>(code);
  return true;
}

bool CallArgs::text_buffer(char*& out, size_t size) {
  if (!text(out)) return false;
  if (!out) return true;
  // text() has just added this buffer, so it is the last one. Growing it may move the bytes, which
  // is why `out` is fetched again; a longer text is not cut.
  std::vector<uint8_t>* b = texts_.back();
  if (b->size() < size) b->resize(size, 0);
  out = reinterpret_cast<char*>(b->data());
  return true;
}

bool CallArgs::text(char*& out) {
  const std::string* w = take();
  if (!w) return false;
  if (*w == "null") {
    out = nullptr;
    return true;
  }
  std::vector<uint8_t>& b = owned_.emplace_back();
  if (*w == "_") {
    b.assign(16, 0xFF);
    after_.push_back({"_", &b, true});
  } else {
    if (!call_parse_text(*w, b)) return false;
    // The terminator, and room for a reader that takes the byte after a
    // final lead byte.
    b.insert(b.end(), 4, 0);
  }
  texts_.push_back(&b);
  out = reinterpret_cast<char*>(b.data());
  return true;
}

bool CallArgs::inout_i32(int32_t*& out) {
  // The word is checked before it is taken, so on failure it is still there for another reader.
  if (next_ >= words_.size() || words_[next_].empty() || words_[next_][0] != '&') return false;
  int64_t v;
  if (!parse_number(words_[next_].substr(1), v) || v < INT32_MIN || v > INT32_MAX) return false;
  ++next_;
  std::vector<uint8_t>& b = owned_.emplace_back(sizeof(int32_t), 0);
  out = reinterpret_cast<int32_t*>(b.data());
  *out = static_cast<int32_t>(v);
  after_.push_back({"&", nullptr, false, out});
  return true;
}

bool CallArgs::inout_code(int32_t*& out) {
  if (!inout_i32(out)) return false;
  // The last entry is the one inout_i32 has just added.
  after_.back().code = true;
  return true;
}

bool CallArgs::scratch(char*& out) {
  // Only looks at first, so a quoted text is refused without being taken.
  if (next_ >= words_.size() || (words_[next_] != "_" && words_[next_] != "null")) return false;
  return text(out);
}

bool CallArgs::out_buffer(uint8_t*& out, size_t size, const std::string& label) {
  const std::string* w = take();
  if (!w) return false;
  if (*w == "null") {
    out = nullptr;
    return true;
  }
  if (*w != "_") return false;
  // With size 0 one byte is allocated and then dropped, so data() still gives a non-null pointer
  // while nothing is printed as content. Bytes the call leaves alone show up as `ff`.
  std::vector<uint8_t>& b = owned_.emplace_back(size ? size : 1, 0xFF);
  b.resize(size);
  after_.push_back({label, &b, false});
  out = b.data();
  return true;
}

bool CallArgs::opt_u8(uint8_t*& out) {
  if (next_ < words_.size() && words_[next_] == "null") {
    ++next_;
    out = nullptr;
    return true;
  }
  uint8_t v;
  if (!u8(v)) return false;
  out = owned_.emplace_back(1, v).data();
  return true;
}

void CallArgs::result(const std::string& value) const { std::printf("%s -> %s\n", name_.c_str(), value.c_str()); }
void CallArgs::result_int(int64_t v) const { result(std::to_string(v)); }
void CallArgs::result_hex(uint32_t v, int digits) const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%0*X", digits, v);
  result(buf);
}
void CallArgs::result_text(const char* p) const { result(call_quote_string(p)); }

std::string CallArgs::pointer_text(const void* p) const {
  if (!p) return "null";
  const uint8_t* q = static_cast<const uint8_t*>(p);
  for (const auto* t : texts_)
    if (q >= t->data() && q <= t->data() + t->size()) return "+" + std::to_string(q - t->data());
  return "outside";
}
void CallArgs::result_pointer(const void* p) const { result(pointer_text(p)); }

void CallArgs::print_after() const {
  for (const auto& a : after_) {
    if (a.integer) {
      uint32_t lead = static_cast<uint32_t>(*a.integer) >> 8;
      // The limit on `lead` comes before the cast to a byte, so a wider or negative value cannot
      // pass for a token by its low bits. 0xE501 has the lead 0xE5 and prints in hex, while 65 has
      // the lead 0 and prints as 65.
      bool token = a.code && lead <= 0xFF && str_is_lead_byte(static_cast<uint8_t>(lead));
      if (token) std::printf("%s = 0x%x\n", a.label.c_str(), static_cast<uint32_t>(*a.integer));
      else std::printf("%s = %d\n", a.label.c_str(), *a.integer);
      continue;
    }
    std::string v = a.as_text ? call_quote(a.bytes->data(), a.bytes->size())
                              : call_hex_bytes(a.bytes->data(), a.bytes->size());
    std::printf("%s = %s\n", a.label.c_str(), v.c_str());
  }
}

bool call_known(const std::string& op) {
  std::vector<std::string> words;
  return call_split(op, words) && !words.empty() && (table().count(words[0]) || mem_call_known(words[0]));
}

int call_run(const std::string& op) {
  std::vector<std::string> words;
  if (!call_split(op, words) || words.empty()) {
    std::fprintf(stderr, "bad call: %s\n", op.c_str());
    return 2;
  }
  auto it = table().find(words[0]);
  // A registered function wins over a memory call of the same name. The memory call gets the whole
  // text and does its own parsing.
  if (it == table().end() && mem_call_known(words[0])) {
    // The calls of the main-memory store (`orvantis-probe mem`) run here too.
    std::string line;
    bool ok = mem_call(op, line);
    std::fprintf(ok ? stdout : stderr, "%s\n", line.c_str());
    return ok ? 0 : 2;
  }
  if (it == table().end()) {
    std::fprintf(stderr, "unknown function: %s\n", words[0].c_str());
    return 2;
  }
  CallArgs args(words[0], std::vector<std::string>(words.begin() + 1, words.end()));
  // The function prints its own result while it runs. When it returns false, the changed buffers
  // are not printed.
  if (!it->second.fn(args)) {
    std::fprintf(stderr, "bad arguments: %s\nusage: %s %s\n", op.c_str(), words[0].c_str(), it->second.usage);
    return 2;
  }
  args.print_after();
  return 0;
}
