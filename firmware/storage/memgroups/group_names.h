#pragma once
// Group and entry names as the handlers read them. An entry can be an item
// name typed in tokens (a program, a sheet), so it is read as a token text:
// compared with a fixed name only up to the first difference, copied in
// whole characters.
#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"

// `s` equals the fixed name (no two-byte characters).
inline bool group_name_is(const char* s, const char* fixed) {
  return str_compare_n(str_length(fixed) + 1, s, fixed) == 0;
}
// `s` begins with the fixed name.
inline bool group_name_starts(const char* s, const char* fixed) {
  return str_compare_n(str_length(fixed), s, fixed) == 0;
}
// The first 8 bytes of a name in whole characters, the rest of the 9 bytes
// of `out` zero. `s` is read no further than 9 bytes.
inline void group_name_copy(char* out, const char* s) {
  const int n = str_copy_text(out, 9, s);
  std::memset(out + n, 0, static_cast<size_t>(9 - n));
}
