// The eight data masks and the penalty that chooses among them. The
// penalty is scored on the whole symbol with its format information: runs
// of six or more, 2 x 2 blocks, the finder-like 1:1:3:1:1 pattern bounded by
// a light module or the edge, and the balance of dark and light.
#include <cstdlib>

#include "firmware/kernel/qr/qr.h"

namespace {
bool mask_bit(int mask, int row, int col) {
  const int x = col, y = row;
  switch (mask) {
    case 0: return (x + y) % 2 == 0;
    case 1: return y % 2 == 0;
    case 2: return x % 3 == 0;
    case 3: return (x + y) % 3 == 0;
    case 4: return (x / 3 + y / 2) % 2 == 0;
    case 5: return x * y % 2 + x * y % 3 == 0;
    case 6: return (x * y % 2 + x * y % 3) % 2 == 0;
    default: return ((x + y) % 2 + x * y % 3) % 2 == 0;
  }
}

// Runs and finder-like patterns along one line; get(k) is module k's darkness.
template <typename Get>
int line_penalty(int size, Get get) {
  int score = 0, run = 1;
  for (int k = 1; k <= size; ++k) {
    if (k < size && get(k) == get(k - 1)) {
      ++run;
      continue;
    }
    if (run >= 6) score += run - 2;
    run = 1;
  }
  static constexpr bool kPattern[7] = {true, false, true, true, true, false, true};
  for (int k = 0; k + 7 <= size; ++k) {
    bool match = true;
    for (int j = 0; j < 7 && match; ++j) match = get(k + j) == kPattern[j];
    if (!match) continue;
    const bool before = k == 0 || !get(k - 1);
    const bool after = k + 7 == size || !get(k + 7);
    if (before && after) score += 40;
  }
  return score;
}
}  // namespace

void qr_apply_mask(uint8_t* m, int size, int mask) {
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c) {
      uint8_t& cell = m[r * kQrMatrixSide + c];
      if (!(cell & kQrFunction) && mask_bit(mask, r, c)) cell ^= kQrDark;
    }
}

int qr_mask_penalty(const uint8_t* m, int size) {
  auto dark = [&](int r, int c) { return (m[r * kQrMatrixSide + c] & kQrDark) != 0; };
  int score = 0, dark_count = 0;
  for (int r = 0; r < size; ++r) {
    score += line_penalty(size, [&](int k) { return dark(r, k); });
    score += line_penalty(size, [&](int k) { return dark(k, r); });
  }
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c) {
      dark_count += dark(r, c);
      if (r + 1 < size && c + 1 < size && dark(r, c) == dark(r, c + 1) && dark(r, c) == dark(r + 1, c) &&
          dark(r, c) == dark(r + 1, c + 1))
        score += 3;
    }
  const int total = size * size, light = total - dark_count;
  score += 10 * (std::abs(20 * light - 10 * total) / total);
  return score;
}
