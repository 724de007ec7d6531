// Heapsorts of plain arrays of reals with up to two satellite arrays moved
// with their keys; the median functions and the regressions sort their
// private copies with them.
#include "firmware/calc/list_sort.h"
#include "firmware/number/poll/num_poll.h"
#include "firmware/number/stored/num_stored.h"

namespace {

constexpr uint16_t kRelGreater = 7, kRelLess = 8, kRelAtLeast = 9;

struct HeapArrays {
  BcdReal* keys;
  BcdReal* sat1;  // may be null
  BcdReal* sat2;  // may be null
};

struct Entry {
  BcdReal key, s1, s2;
};

// Positions are 1-based.
Entry take(const HeapArrays& a, uint32_t pos) {
  Entry e{a.keys[pos - 1], {}, {}};
  if (a.sat1) e.s1 = a.sat1[pos - 1];
  if (a.sat2) e.s2 = a.sat2[pos - 1];
  return e;
}

void put(const HeapArrays& a, uint32_t pos, const Entry& e) {
  a.keys[pos - 1] = e.key;
  if (a.sat1) a.sat1[pos - 1] = e.s1;
  if (a.sat2) a.sat2[pos - 1] = e.s2;
}

// Plain decimal order: values that differ in their last digits stay apart.
bool holds(const BcdReal& x, const BcdReal& y, uint16_t rel) { return num_compare_exact(&x, &y, rel) == 1; }

// pick: the relation of K[j + 1] to K[j] that takes the right child; move:
// the relation of K[j] to the sifted key that moves the child up.
int heapsort(uint32_t n, const HeapArrays& a, uint16_t pick, uint16_t move) {
  if (n <= 1) return 0;
  uint32_t l = n / 2 + 1, r = n;
  for (;;) {
    Entry v;
    if (l > 1) {
      --l;
      v = take(a, l);
    } else {
      v = take(a, r);
      put(a, r, take(a, 1));
      if (--r == 1) {
        put(a, 1, v);
        return 0;
      }
    }
    uint32_t i = l, j = 2 * l;
    while (j <= r) {
      if (j < r && holds(a.keys[j], a.keys[j - 1], pick)) ++j;
      if (!holds(a.keys[j - 1], v.key, move)) break;
      put(a, i, take(a, j));
      i = j;
      j *= 2;
    }
    put(a, i, v);
    if (num_poll_break()) return 1;
  }
}

}  // namespace

int list_sort_reals(uint32_t count, BcdReal* keys) {
  return heapsort(count, {keys, nullptr, nullptr}, kRelAtLeast, kRelGreater);
}

int list_sort_pairs(uint32_t count, BcdReal* keys, BcdReal* sat) {
  return heapsort(count, {keys, sat, nullptr}, kRelAtLeast, kRelGreater);
}

int list_sort_pairs_desc(uint32_t count, BcdReal* keys, BcdReal* sat) {
  return heapsort(count, {keys, sat, nullptr}, kRelLess, kRelLess);
}

int list_sort_triples(uint32_t count, BcdReal* keys, BcdReal* sat1, BcdReal* sat2) {
  return heapsort(count, {keys, sat1, sat2}, kRelAtLeast, kRelGreater);
}
