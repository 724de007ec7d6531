// The storage-memory prefix test and the plus-token conversion.
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/sfile_paths/sfile_paths.h"

namespace {
char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
}  // namespace

int sfile_is_storage_prefix(const char* path, int n) {
  static const char kPrefix[] = "\\\\fls0\\";
  if (!path) return -1;
  for (int i = 0; i < n; ++i) {
    char a = fold(path[i]), b = kPrefix[i < 7 ? i : 7];
    if (a == 0 || b == 0) return a == b ? 0 : -1;
    if (a != b) return -1;
  }
  return 0;
}

void str_plus_to_token(char* text) {
  if (!text) return;
  for (int i = 0; i < 256 && text[i];) {
    uint8_t b = static_cast<uint8_t>(text[i]);
    if (str_is_lead_byte(b)) {
      // The byte after a lead byte is part of the character, even a 0.
      i += 2;
      continue;
    }
    if (b == '+') text[i] = static_cast<char>(0x89);
    ++i;
  }
}
