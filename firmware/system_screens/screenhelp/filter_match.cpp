// Whether a file name matches a browser filter ("*.g3p", "A?C.txt"): both
// taken as at most 12 characters without regard to letter case; blanks and
// tabs at the end of a name part or an extension count as nothing.
#include "firmware/system_screens/screenhelp/screenhelp.h"

namespace {
constexpr int kChars = 12;

struct Text {
  StorageUnit c[kChars + 1];
  int n = 0;
  explicit Text(const StorageUnit* s) {
    for (; s && n < kChars && s[n] && s[n] != 0xFFFF; ++n) c[n] = s[n] >= 'a' && s[n] <= 'z' ? s[n] - 32 : s[n];
    c[n] = 0;
  }
  bool end(int i) const { return i >= n; }
  bool dot_or_end(int i) const { return end(i) || c[i] == '.'; }
  int next_dot(int i) const {
    while (!dot_or_end(i)) ++i;
    return i;
  }
  int skip_blanks(int i) const {
    while (!end(i) && (c[i] == ' ' || c[i] == '\t')) ++i;
    return i;
  }
  // Nothing but blanks and tabs from i on.
  bool blank_from(int i) const { return end(skip_blanks(i)); }
};

// The extensions after the dots at p and q (or the ends).
int extensions(const Text& pat, int p, const Text& name, int q) {
  bool pat_none = pat.end(p) || pat.blank_from(p + 1), name_none = name.end(q) || name.blank_from(q + 1);
  if (pat_none && name_none) return 1;
  if (!pat.end(p)) ++p;
  if (!name.end(q)) ++q;
  for (;; ++p, ++q) {
    if (pat.end(p)) return name.blank_from(q) ? 1 : 0;
    if (pat.c[p] == '*') return 1;
    if (name.end(q)) return pat.blank_from(p) ? 1 : 0;
    if (pat.c[p] == '?') continue;
    if (pat.c[p] != name.c[q]) return 0;
  }
}
}  // namespace

int fls_match_filter(const StorageUnit* pattern, const StorageUnit* file_name) {
  Text pat(pattern), name(file_name);
  int p = 0, q = 0;
  for (;; ++p, ++q) {
    if (!pat.end(p) && pat.c[p] == '*') {
      p = pat.next_dot(p), q = name.next_dot(q);
      if (pat.end(p)) return 1;
      return extensions(pat, p, name, q);
    }
    if (pat.dot_or_end(p)) {
      q = name.skip_blanks(q);
      if (!name.dot_or_end(q)) return 0;
      return extensions(pat, p, name, q);
    }
    if (name.dot_or_end(q)) {
      p = pat.skip_blanks(p);
      if (!pat.dot_or_end(p)) return 0;
      return extensions(pat, p, name, q);
    }
    if (pat.c[p] == '?') continue;
    if (pat.c[p] != name.c[q]) return 0;
  }
}
