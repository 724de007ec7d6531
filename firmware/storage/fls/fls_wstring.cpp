// The 16-bit string helpers of the storage layer. 0 and 0xFFFF both end a
// string; several helpers keep the mark that ended their source.
#include <vector>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/fls/fls.h"

namespace {
bool is_end(StorageUnit u) { return u == 0 || u == 0xFFFF; }

StorageUnit fold(StorageUnit u) { return (u >= 'A' && u <= 'Z') ? static_cast<StorageUnit>(u + 32) : u; }

// Glob match with a memo of (pattern, name) positions already refused, so
// that patterns with many stars stay linear in the name's length.
struct Matcher {
  const StorageUnit* p;
  const StorageUnit* n;
  int lp, ln;
  bool fold_case;
  std::vector<char> refused;

  bool star_star_dot_star(int i) const {
    return lp - i == 3 && p[i] == '*' && p[i + 1] == '.' && p[i + 2] == '*';
  }
  // Units of the character at s[k] of a string of `len`: two for a lead
  // byte with its partner, so that "?" takes a whole character and a partner
  // byte is neither folded nor taken for a wildcard.
  static int width(const StorageUnit* s, int k, int len) {
    return s[k] < 0x100 && str_is_lead_byte(static_cast<uint8_t>(s[k])) && k + 1 < len ? 2 : 1;
  }
  bool same(StorageUnit a, StorageUnit b) const { return fold_case ? fold(a) == fold(b) : a == b; }

  bool match(int i, int j) {
    char& seen = refused[static_cast<size_t>(i) * (ln + 1) + j];
    if (seen) return false;
    bool ok;
    const int wp = i < lp ? width(p, i, lp) : 1, wn = j < ln ? width(n, j, ln) : 1;
    if (i == lp) {
      ok = j == ln;
    } else if (wp == 1 && p[i] == '*') {
      if (star_star_dot_star(i))
        ok = j < ln;
      else
        ok = match(i + 1, j) || (j < ln && match(i, j + wn));
    } else if (wp == 1 && p[i] == '?') {
      ok = j < ln && match(i + 1, j + wn);
    } else if (wp == 2) {
      ok = wn == 2 && p[i] == n[j] && p[i + 1] == n[j + 1] && match(i + 2, j + 2);
    } else {
      ok = j < ln && wn == 1 && same(p[i], n[j]) && match(i + 1, j + 1);
    }
    if (!ok) seen = 1;
    return ok;
  }
};

int wmatch(const StorageUnit* pattern, const StorageUnit* name, bool fold_case) {
  if (!pattern || !name) return 0;
  Matcher m{pattern, name, fls_wlen(pattern), fls_wlen(name), fold_case, {}};
  m.refused.assign(static_cast<size_t>(m.lp + 1) * (m.ln + 1), 0);
  return m.match(0, 0) ? 1 : 0;
}
}  // namespace

int fls_wlen(const StorageUnit* s) {
  int n = 0;
  while (!is_end(s[n])) ++n;
  return n;
}

void fls_wcopy(const StorageUnit* src, StorageUnit* dst) {
  int i = 0;
  for (; !is_end(src[i]); ++i) dst[i] = src[i];
  dst[i] = src[i];
}

void fls_wcopy_n(const StorageUnit* src, StorageUnit* dst, int n) {
  int i = 0;
  for (; i < n && !is_end(src[i]); ++i) dst[i] = src[i];
  if (i < n) {
    StorageUnit mark = src[i];
    for (; i < n; ++i) dst[i] = mark;
  }
}

int fls_wequal(const StorageUnit* a, const StorageUnit* b) {
  int la = fls_wlen(a);
  if (la != fls_wlen(b)) return 0;
  for (int i = 0; i < la; ++i)
    if (a[i] != b[i]) return 0;
  return 1;
}

const StorageUnit* fls_wrfind(const StorageUnit* s, StorageUnit c) {
  const StorageUnit* found = nullptr;
  int i = 0;
  for (;; ++i) {
    if (s[i] == c) found = s + i;
    if (is_end(s[i])) break;
  }
  return found;
}

const StorageUnit* fls_wfind_backslash(const StorageUnit* s) {
  int i = 0;
  for (; !is_end(s[i]); ++i)
    if (s[i] == '\\') return s + i;
  return s + i + 1;
}

void fls_wclear_tail(StorageUnit* s, int n) {
  int i = 0;
  while (i < n && !is_end(s[i])) ++i;
  for (; i < n; ++i) s[i] = 0;
}

void fls_wide_to_narrow(int n, char* dst, const StorageUnit* src) {
  int i = 0;
  for (; i < n && !is_end(src[i]); ++i) dst[i] = static_cast<char>(src[i] & 0xFF);
  if (i < n) {
    char mark = src[i] == 0xFFFF ? static_cast<char>(0xFF) : 0;
    for (; i < n; ++i) dst[i] = mark;
  }
}

void fls_narrow_to_wide(const char* src, StorageUnit* dst, int n) {
  int i = 0;
  for (; i < n; ++i) {
    uint8_t b = static_cast<uint8_t>(src[i]);
    if (b == 0 || b == 0xFF) break;
    dst[i] = b;
  }
  if (i < n) {
    StorageUnit mark = static_cast<uint8_t>(src[i]) == 0xFF ? 0xFFFF : 0;
    for (; i < n; ++i) dst[i] = mark;
  }
}

int fls_wmatch(const StorageUnit* pattern, const StorageUnit* name) { return wmatch(pattern, name, true); }

int fls_wmatch_exact(const StorageUnit* pattern, const StorageUnit* name) { return wmatch(pattern, name, false); }

std::vector<StorageUnit> fls_path_from_text(const std::string& text) {
  std::vector<StorageUnit> out;
  out.reserve(text.size() + 1);
  for (unsigned char c : text) out.push_back(c);
  out.push_back(0);
  return out;
}
