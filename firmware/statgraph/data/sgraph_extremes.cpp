#include "firmware/statgraph/data/sgraph_extremes.h"

#include <algorithm>
#include <cstring>

#include "firmware/number/stored/num_stored.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statgraph/data/sgraph_list_element.h"
#include "firmware/storage/lists/lists.h"
#include "registry/error_codes.h"

namespace {
constexpr uint16_t kRelGreater = 7, kRelLess = 8;

// One extreme search: the data list of `file`, an optional partner that
// bounds the length, an optional frequency list (both of file 0).
struct Search {
  int mode;
  uint8_t file, list, partner, freq;
  bool paired;
};

// In plain decimal order, so that data differing in their last digits keep
// their true least and greatest.
bool holds(const BcdReal& a, uint16_t relation, const BcdReal& b) { return num_compare_exact(&a, &b, relation) == 1; }

// Equal elements never replace the candidate. An error element compares
// false both ways, so it never replaces a candidate either (were it taken
// for "neither equal nor greater", it would push out a true minimum and be
// pushed out by whatever follows).
void keep_better(int mode, const BcdReal& element, BcdReal* candidate) {
  if (mode == kExtremeMax && holds(element, kRelGreater, *candidate)) *candidate = element;
  if (mode == kExtremeMin && holds(element, kRelLess, *candidate)) *candidate = element;
}

// The frequency of element i: 0 to use it, 2 to skip it (zero), or a code.
int frequency_of(uint8_t freq, uint32_t i) {
  BcdReal f;
  if (int c = sgraph_list_element(0, freq, i, f.bytes)) return c;
  const int sign = num_sign(&f);  // an error frequency counts as not zero
  if (sign == kNum3FirstGreater) return ERR_OUT_OF_DOMAIN;
  return sign == kNum3Equal ? 2 : 0;
}

int run(const Search& s, CalcValue* out) {
  const uint32_t n = var_list_dim(s.file, s.list);
  uint32_t length = n;
  if (n == 0) return ERR_NO_DATA;
  if (s.paired) {
    const uint32_t m = var_list_dim(0, s.partner);
    if (m == 0) return ERR_NO_DATA;
    length = std::min(length, m);
  }
  if (s.freq) {
    const uint32_t f = var_list_dim(0, s.freq);
    if (f == 0) return ERR_NO_DATA;
    if (!s.paired && f != n) return ERR_DIMENSION;
    length = std::min(length, f);
  }
  BcdReal candidate;
  uint32_t i = 1;
  if (!s.freq) {
    if (int c = sgraph_list_element(s.file, s.list, 1, candidate.bytes)) return c;
    reg_arm_break();
  } else {
    reg_arm_break();
    for (;; ++i) {
      if (i > length) return s.paired ? ERR_NO_DATA : ERR_NOT_ENOUGH_ELEMENTS;
      if (i > 1 && reg_poll()) return ERR_BREAK;
      if (int c = sgraph_list_element(s.file, s.list, i, candidate.bytes)) return c;
      const int f = frequency_of(s.freq, i);
      if (f == 0) break;
      if (f != 2) return f;
    }
  }
  for (++i; i <= length; ++i) {
    if (reg_poll()) return ERR_BREAK;
    BcdReal element;
    if (int c = sgraph_list_element(s.file, s.list, i, element.bytes)) return c;
    if (s.freq) {
      const int f = frequency_of(s.freq, i);
      if (f == 2) continue;
      if (f) return f;
    }
    keep_better(s.mode, element, &candidate);
  }
  std::memset(out->b, 0, sizeof out->b);
  std::memcpy(out->b, candidate.bytes, 12);
  return 0;
}

int short_form(const Search& s, BcdReal* out) {
  CalcValue v;
  const int c = run(s, &v);
  if (c == 0) std::memcpy(out->bytes, v.b, 12);
  return c;
}

int data_extreme(int mode, uint8_t list, uint8_t freq, CalcValue* out) {
  const int c = freq ? sgraph_list_extreme_freq(mode, list, freq, out) : sgraph_list_extreme(mode, 0, list, out);
  if (c == 0 && val_is_error(out->b)) return out->b[1];
  return c;
}
}  // namespace

int sgraph_list_extreme(int mode, uint8_t file, uint8_t list, CalcValue* out) {
  return run({mode, file, list, 0, 0, false}, out);
}
int sgraph_list_extreme_paired(int mode, uint8_t list, uint8_t partner, CalcValue* out) {
  return run({mode, 0, list, partner, 0, true}, out);
}
int sgraph_list_extreme_freq(int mode, uint8_t list, uint8_t freq, CalcValue* out) {
  return run({mode, 0, list, 0, freq, false}, out);
}
int sgraph_list_extreme_paired_freq(int mode, uint8_t list, uint8_t partner, uint8_t freq, CalcValue* out) {
  return run({mode, 0, list, partner, freq, true}, out);
}

int sgraph_list_max(uint8_t list, BcdReal* out) { return short_form({kExtremeMax, 0, list, 0, 0, false}, out); }
int sgraph_list_min(uint8_t list, BcdReal* out) { return short_form({kExtremeMin, 0, list, 0, 0, false}, out); }
int sgraph_list_max_freq(uint8_t list, uint8_t freq, BcdReal* out) {
  return short_form({kExtremeMax, 0, list, 0, freq, false}, out);
}
int sgraph_list_min_freq(uint8_t list, uint8_t freq, BcdReal* out) {
  return short_form({kExtremeMin, 0, list, 0, freq, false}, out);
}
int sgraph_paired_max(uint8_t list, uint8_t partner, BcdReal* out) {
  return short_form({kExtremeMax, 0, list, partner, 0, true}, out);
}
int sgraph_paired_min(uint8_t list, uint8_t partner, BcdReal* out) {
  return short_form({kExtremeMin, 0, list, partner, 0, true}, out);
}
int sgraph_paired_max_freq(uint8_t list, uint8_t partner, uint8_t freq, BcdReal* out) {
  return short_form({kExtremeMax, 0, list, partner, freq, true}, out);
}
int sgraph_paired_min_freq(uint8_t list, uint8_t partner, uint8_t freq, BcdReal* out) {
  return short_form({kExtremeMin, 0, list, partner, freq, true}, out);
}

int sgraph_data_min(uint8_t list, uint8_t freq, CalcValue* out) { return data_extreme(kExtremeMin, list, freq, out); }
int sgraph_data_max(uint8_t list, uint8_t freq, CalcValue* out) { return data_extreme(kExtremeMax, list, freq, out); }

int sgraph_list_range(uint8_t list, BcdReal* min, BcdReal* max) {
  if (list == 0) return 0;
  if (int c = sgraph_list_min(list, min)) return c;
  return sgraph_list_max(list, max);
}
