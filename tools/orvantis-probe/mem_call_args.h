#pragma once
// The arguments of a `mem` call and the helpers its table entries share
// (see mem_calls.h for the call syntax).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct MemArg {
  bool null = false;
  bool text = false;
  std::string bytes;
  long long number = 0;
  // A value in the probe's value syntax: its words, the kind word first
  // (`R num`, `C re im`, `L n num...`, `Lc n re,im...`).
  std::vector<std::string> value;
};
using MemArgs = std::vector<MemArg>;
using Arg = MemArg;
using Args = MemArgs;

struct MemCall {
  size_t argc;
  std::function<std::string(Args&)> run;
};

inline bool mem_value_kind(const std::string& w) { return w == "R" || w == "C" || w == "L" || w == "Lc"; }

// Text arguments: names (null when `null`).
inline const char* str(const Arg& a) { return a.null ? nullptr : a.bytes.c_str(); }
inline uint32_t num(const Arg& a) { return static_cast<uint32_t>(a.number); }
// A source of at least n bytes (a shorter text is padded with zeros).
inline const void* src(Arg& a, uint32_t n) {
  if (a.null) return nullptr;
  if (a.bytes.size() < n) a.bytes.resize(n, '\0');
  return a.bytes.data();
}
inline std::string code(int c) { return std::to_string(c); }
inline std::string kv(const char* key, uint32_t v) { return std::string(" ") + key + "=" + std::to_string(v); }
std::string hex32(uint32_t v);

// A value argument (`R num`, `C re im`, a quoted 24-byte text; `null` gives
// a null p): false when it cannot be read.
struct CalcValue;
struct ListRef;
bool mem_calc_value(const Arg& a, CalcValue& out, const CalcValue*& p);
// `L n num...` or `Lc n re,im...` as a list value in a new work block.
bool mem_list_value(const Arg& a, ListRef& out);

// The calls of list, matrix and statistics-result items.
const std::map<std::string, MemCall>& mem_item_calls();
// Adds a table of calls (kept by reference; searched after the others).
bool mem_register_calls(const std::map<std::string, MemCall>& table);
