// What a row shows: 8.3-style short names, the packed size and the row
// text, and the collation the list is sorted by.
#include <cstdio>
#include <cstring>

#include "firmware/browser/browse.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {
// The bytes of `text`'s first characters that fit in `bytes`: a two-byte
// character is kept whole or not at all.
int whole_chars(const char* text, int bytes) {
  int n = 0;
  while (n < bytes && text[n]) {
    const int w = str_is_lead_byte(static_cast<uint8_t>(text[n])) && text[n + 1] ? 2 : 1;
    if (n + w > bytes) break;
    n += w;
  }
  return n;
}

// The digits of a number into the packed word: the last position `last`,
// then up to four more from the right, leading zeros blank.
uint32_t pack_digits(uint32_t number, uint32_t last, bool has_unit) {
  uint32_t word = (BROWSE_BLANK << 20) | last;
  uint32_t rest = has_unit ? number : number / 10;
  for (int k = 0; k < 4; ++k) {
    uint32_t digit = BROWSE_BLANK;
    if (rest > 0 || (has_unit && k == 0)) digit = rest % 10;
    word |= digit << (4 + 4 * k);
    rest /= 10;
  }
  return word;
}
}  // namespace

uint32_t browse_pack_size(uint32_t bytes) {
  if (bytes < 10000) return pack_digits(bytes, bytes % 10, false);
  if (bytes < (1u << 20)) return pack_digits(bytes >> 10, BROWSE_UNIT_K, true);
  if (bytes < (1u << 30)) return pack_digits(bytes >> 20, BROWSE_UNIT_M, true);
  return pack_digits(bytes >> 30, BROWSE_UNIT_G, true);
}

void browse_row_text(const BrowseEntry* entry, char* out) {
  std::memset(out, 0, kBrowseRowText);
  if (entry->packed & BROWSE_FOLDER) {
    str_copy_n(12, out, entry->short_name);
    return;
  }
  // Twelve columns: a two-byte character takes one.
  char name[25] = {};
  const int bytes = whole_chars(entry->short_name, 12);
  std::memcpy(name, entry->short_name, static_cast<size_t>(bytes));
  for (int i = 0, columns = 0; i < 24 && columns < 12; ++columns) {
    if (name[i]) {
      i += str_is_lead_byte(static_cast<uint8_t>(name[i])) && name[i + 1] ? 2 : 1;
    } else {
      name[i++] = ' ';
    }
  }
  char size[6];
  for (int k = 0; k < 4; ++k) {
    uint32_t d = (entry->packed >> (16 - 4 * k)) & 15;
    size[k] = d == BROWSE_BLANK ? ' ' : static_cast<char>('0' + d);
  }
  uint32_t last = entry->packed & 15;
  size[4] = last == BROWSE_UNIT_K ? 'K' : last == BROWSE_UNIT_M ? 'M' : last == BROWSE_UNIT_G ? 'G'
            : last == BROWSE_BLANK ? ' ' : static_cast<char>('0' + last);
  size[5] = 0;
  std::snprintf(out, kBrowseRowText, "%s: %s", name, size);  // path: the name padded whole above, the size digits
}

const char* browse_last_dot(const char* name) {
  const char* dot = nullptr;
  for (int n = 0; name[n];) {
    if (name[n] == '.') dot = name + n;
    n += str_is_lead_byte(static_cast<uint8_t>(name[n])) && name[n + 1] ? 2 : 1;
  }
  return dot;
}

void browse_short_name(BrowseEntry* entries, int count, int index) {
  BrowseEntry& e = entries[index];
  const char* full = e.full_name;
  size_t n = strnlen(full, kBrowseNameBytes);  // path
  const char* dot = browse_last_dot(full);
  size_t base_len = dot ? static_cast<size_t>(dot - full) : n;
  char ext[5] = {};
  if (dot)
    std::snprintf(ext, sizeof ext, ".%.*s", whole_chars(dot + 1, 3), dot + 1);  // path: whole characters (whole_chars)
  char candidate[13] = {};
  if (base_len <= 8) {
    std::snprintf(candidate, sizeof candidate,  // path: the base ends at the dot, whole
                  "%.*s%s", static_cast<int>(base_len), full, ext);
  } else {
    // A long base keeps fewer characters as the number grows.
    for (int number = 1;; ++number) {
      int keep = number < 10 ? 6 : number < 100 ? 5 : number < 1000 ? 4 : 3;
      keep = whole_chars(full, keep);
      // Formatted whole, then cut to the name's 12 characters.
      char formatted[32] = {};
      std::snprintf(formatted, sizeof formatted,  // path: whole characters (whole_chars)
                    "%.*s~%d%s", keep, full, number, ext);
      formatted[12] = 0;
      std::memcpy(candidate, formatted, sizeof candidate);
      bool taken = false;
      for (int i = 0; i < count && !taken; ++i) {
        if (i == index) continue;
        taken = std::strncmp(entries[i].short_name, candidate, 12) == 0 ||  // path
                std::strncmp(entries[i].full_name, candidate, 12) == 0;     // path
      }
      if (!taken) break;
    }
  }
  std::memset(e.short_name, 0, sizeof e.short_name);
  std::memcpy(e.short_name, candidate, strnlen(candidate, 12));  // path
}
