// The storage screens' collation of file names: the first 12 bytes, padded
// with blanks, in three groups of four whose values are sums of order values
// times 52^3, 52^2, 52 and 1.
#include "firmware/browser/name_collation.h"

#include <cstdint>
#include <cstring>

#include "firmware/browser/browse.h"

namespace {
// Letters are folded to upper case first, so 'a' and 'A' both give 16. A byte without a case of
// its own gets 53, so two such bytes tie.
int order(uint8_t c) {
  if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 32);
  if (c >= '0' && c <= '9') return 5 + (c - '0');
  if (c >= 'A' && c <= 'Z') return 16 + (c - 'A');
  switch (c) {
    case ' ': return 1;
    case '"': return 2;
    case '\'': return 3;
    case '.': return 4;
    case '=': return 15;
    case '[': return 42;
    case ']': return 43;
    case '{': return 44;
    case '}': return 45;
    case '~': return 46;
    case '+': return 47;
    case '-': return 48;
    case 0xA9: return 49;
    case 0xB9: return 50;
    case 0xCD: return 51;
    case 0xCE: return 52;
    default: return 53;
  }
}

// Each group packs four order values into one number. "AB" gives 16*140608 + 17*2704 + 52 + 1 =
// 2295749 in its first group.
void groups(const char* name, uint32_t out[3]) {
  static const uint32_t weights[4] = {140608, 2704, 52, 1};
  uint8_t padded[12];
  // The blank has the lowest order value, so a short name sorts before a longer one that starts
  // with it: "A" before "AB".
  std::memset(padded, ' ', sizeof padded);
  for (int i = 0; i < 12 && name[i]; ++i) padded[i] = static_cast<uint8_t>(name[i]);
  for (int g = 0; g < 3; ++g) {
    out[g] = 0;
    for (int k = 0; k < 4; ++k) out[g] += static_cast<uint32_t>(order(padded[4 * g + k])) * weights[k];
  }
}

// The name without its extension, within a short name's room.
void stem(const char* name, char* out, size_t room) {
  size_t n = strnlen(name, room - 1);  // path
  std::memcpy(out, name, n);
  std::memset(out + n, 0, room - n);
  if (const char* dot = browse_last_dot(out)) out[dot - out] = 0;
}
}  // namespace

int fls_name_compare(const char* a, const char* b) {
  uint32_t ga[3], gb[3];
  groups(a, ga);
  groups(b, gb);
  // A later group counts only when the earlier ones are equal.
  for (int g = 0; g < 3; ++g)
    if (ga[g] != gb[g]) return ga[g] < gb[g] ? -1 : 1;
  return 0;
}

// The sorted elements must be the character arrays themselves, since qsort's element pointers are
// read as text, not as pointers to it.
int fls_compare_names(const void* a, const void* b) {
  return fls_name_compare(static_cast<const char*>(a), static_cast<const char*>(b));
}

int fls_compare_entries(const void* a, const void* b) {
  return fls_name_compare(static_cast<const BrowseEntry*>(a)->short_name, static_cast<const BrowseEntry*>(b)->short_name);
}

// "DATA.TXT" and "DATA.CSV" compare equal here. The stems are cut in local copies, so the entries
// keep their extensions.
int fls_compare_entry_stems(const void* a, const void* b) {
  char sa[sizeof BrowseEntry::short_name], sb[sizeof BrowseEntry::short_name];
  stem(static_cast<const BrowseEntry*>(a)->short_name, sa, sizeof sa);
  stem(static_cast<const BrowseEntry*>(b)->short_name, sb, sizeof sb);
  return fls_name_compare(sa, sb);
}
