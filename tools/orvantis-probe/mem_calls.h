#pragma once
// Calls of the main-memory store and the variable layer by name, for
// `orvantis-probe mem` and the storage tests. A call is one text:
//   NAME ARG ARG ...
// with numbers (decimal or 0x hex, may be negative), "strings" with {XX} for
// any byte that is not printable ASCII and for {, } and ", `null`, and values
// in the probe's value syntax (`R num`, `C re im`, `L n num...`, `Lc n
// re,im...`; see mem_item_calls.cpp).
// The result is one line: `NAME -> CODE key=value ...`.
#include <string>

// Runs one call; returns false (with an error text in `line`) when the name
// or the arguments are not understood.
bool mem_call(const std::string& call, std::string& line);
// Whether a call name is one of these.
bool mem_call_known(const std::string& name);
// The {XX} notation of a byte string.
std::string mem_quote(const std::string& bytes);
