/*
 * Orders two names byte by byte with letters folded to upper case, stopping at a shared end or
 * after 12 bytes.
 */
#include "firmware/storage/sfile_util/name_compare.h"

namespace {
int upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }
}  // namespace

int fls_name_compare(const char* a, const char* b) {
  for (int i = 0; i < 12; ++i) {
    int x = upper(static_cast<unsigned char>(a[i])), y = upper(static_cast<unsigned char>(b[i]));
    // Folding upwards puts '_' (95) after every letter: "A_" sorts behind "ab", since 'b' becomes
    // 66.
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
  return 0;
}
