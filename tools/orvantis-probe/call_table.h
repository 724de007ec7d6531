#pragma once
// The probe's one table of callable functions. Each probe_* or calls_* file
// registers functions by name with a static CallRegister; every subcommand
// that takes calls runs them through call_run, so all of them accept every
// registered function.
//
// A call is one argument: "name arg arg ...". Arguments are numbers (decimal
// or 0x-hex, a leading - for negative values), hex strings of bytes, texts in
// double quotes with {XX} for any byte that is not printable ASCII and for
// {, } and ", `null` for a null pointer, `_` for a 16-byte scratch buffer
// of 0xFF that is printed after the call as `_ = "..."`, and reals in the
// value syntax `R <num>`.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class CallArgs {
 public:
  CallArgs(std::string name, std::vector<std::string> words);

  // Each reader takes the next argument; false when it is missing or bad.
  bool i32(int32_t& out);
  bool u32(uint32_t& out);
  bool u16(uint16_t& out);
  bool u8(uint8_t& out);
  bool number(int64_t& out, int64_t lo, int64_t hi);
  // A hex string of bytes; `null` gives a null pointer in `out_ptr`.
  bool hex(const uint8_t*& out_ptr, size_t* size = nullptr);
  // A real in the value syntax, `R <num>` (two words), into 12 bytes.
  bool real(uint8_t* out);
  // A value in the value syntax into 24 bytes: `R <num>`, `C <re> <im>`
  // (the complex mark set for a nonzero imaginary part) or `E <code>` (an
  // error value).
  bool value(uint8_t* out);
  // A text copied into a zero-filled buffer of at least `size` bytes (for
  // names that the call may rewrite); `null` gives a null pointer.
  bool text_buffer(char*& out, size_t size);
  // A text, `null` or `_`; the bytes live until the call has printed.
  bool text(char*& out);
  // An in/out integer `&N`, printed after the call as `& = value`.
  bool inout_i32(int32_t*& out);
  // The same for a key or token code: printed after the call in 0x-hex when
  // it holds a two-byte token (lead byte 0x7F, 0xE5-0xE7, 0xF7, 0xF9), else
  // in decimal.
  bool inout_code(int32_t*& out);
  // The 16-byte scratch buffer `_` (printed as a text) or `null`.
  bool scratch(char*& out);
  // A writable buffer of `size` bytes filled with 0xFF, printed after the
  // call as "<label> = <hex>"; null when `null` is given.
  bool out_buffer(uint8_t*& out, size_t size, const std::string& label);
  // An optional in/out byte: `null` or a number.
  bool opt_u8(uint8_t*& out);
  // The next argument as it stands.
  bool word(std::string& out) {
    const std::string* w = take();
    return w ? (out = *w, true) : false;
  }
  // Whether the next argument is exactly `word`; skip() passes over it.
  bool next_is(const char* word) const { return next_ < words_.size() && words_[next_] == word; }
  bool skip() { return next_ < words_.size() ? (++next_, true) : false; }
  // True when every argument was taken.
  bool end() const { return next_ == words_.size(); }

  // Results: "name -> value".
  void result(const std::string& value) const;
  void result_int(int64_t v) const;
  void result_hex(uint32_t v, int digits = 0) const;
  void result_text(const char* p) const;
  // A pointer into one of the text arguments: "+offset", or "null".
  void result_pointer(const void* p) const;
  std::string pointer_text(const void* p) const;
  const std::string& name() const { return name_; }

  // Printed after the call: scratch buffers and output buffers.
  void print_after() const;

 private:
  const std::string* take();
  std::string name_;
  std::vector<std::string> words_;
  size_t next_ = 0;
  std::deque<std::vector<uint8_t>> owned_;
  std::vector<std::vector<uint8_t>*> texts_;
  struct After {
    std::string label;
    std::vector<uint8_t>* bytes;
    bool as_text;
    int32_t* integer = nullptr;
    bool code = false;  // inout_code: a token prints in hex
  };
  std::vector<After> after_;
};

using CallFn = bool (*)(CallArgs& args);

struct CallRegister {
  CallRegister(const char* name, CallFn fn, const char* usage);
};

// Calls without arguments and without a result of their own: "name -> 0".
template <void (*F)()>
bool call_plain(CallArgs& a) {
  if (!a.end()) return false;
  F();
  a.result_int(0);
  return true;
}
// Calls without arguments that return an integer.
template <auto F>
bool call_number(CallArgs& a) {
  if (!a.end()) return false;
  a.result_int(F());
  return true;
}

// Runs one call and prints its results. Returns 0, or 2 after a message on
// stderr for an unknown name or bad arguments.
int call_run(const std::string& op);
// True when a call's first word names a registered function.
bool call_known(const std::string& op);
// Splits a call into words; a double-quoted text is one word with its quotes.
bool call_split(const std::string& op, std::vector<std::string>& words);

// Texts in the {XX} notation and back.
bool call_parse_text(const std::string& quoted, std::vector<uint8_t>& bytes);
std::string call_quote(const uint8_t* bytes, size_t n);
// A CalcString up to its terminator, two-byte characters kept whole.
std::string call_quote_string(const char* p);
std::string call_hex_bytes(const uint8_t* bytes, size_t n);
