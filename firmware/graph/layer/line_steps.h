#pragma once
// The integer line walk shared by the layer lines and the direct lines:
// the major axis is the longer one (rows only when strictly longer), the
// error starts at the major length and a step of the minor axis is taken
// when it becomes negative (zero does not count). `visit` gets each pixel
// after the start, with its step number from 1.
#include <cstdint>
#include <cstdlib>

template <typename Visit>
void graph_line_walk(int32_t c1, int32_t r1, int32_t c2, int32_t r2, Visit visit) {
  const int64_t dc = std::llabs(int64_t{c2} - c1), dr = std::llabs(int64_t{r2} - r1);
  const int32_t sc = c2 >= c1 ? 1 : -1, sr = r2 >= r1 ? 1 : -1;
  const bool steep = dr > dc;
  const int64_t n = steep ? dr : dc, minor = steep ? dc : dr;
  int64_t e = n;
  int32_t c = c1, r = r1;
  for (int64_t i = 1; i <= n; ++i) {
    e -= 2 * minor;
    if (e < 0) {
      e += 2 * n;
      if (steep)
        c += sc;
      else
        r += sr;
    }
    if (steep)
      r += sr;
    else
      c += sc;
    visit(c, r, static_cast<uint32_t>(i));
  }
}
