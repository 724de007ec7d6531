// Ran#: the seed digit, the clock path and the cut to ten decimals.
#include "firmware/calc/calc_num.h"
#include "firmware/calc/random/random.h"
#include "firmware/kernel/setup_record.h"
#include "platform/clock.h"

namespace {

constexpr uint8_t kExponentToken = 0x0F;

bool is_digit(uint8_t b) { return b >= '0' && b <= '9'; }

// ran_step of x; when that fails, the start value stepped restart_steps
// times instead (the value the sequence would have had from its start).
int step_or_restart(const BcdReal* x, const BcdReal* start, int restart_steps, BcdReal* v) {
  if (ran_step(x, v)) return 1;
  BcdReal y = *start;
  for (int i = 0; i < restart_steps; ++i) {
    if (!ran_step(&y, v)) return 0;
    y = *v;
  }
  return 1;
}

// The low 16 bits of the millisecond clock (read again when they are 0) as
// t / 10^digits(t), in [0.1, 1).
BcdReal clock_fraction() {
  uint32_t t = plat_ticks_ms() & 0xFFFF;
  if (t == 0) t = plat_ticks_ms() & 0xFFFF;
  int16_t digits = 0;
  for (uint32_t k = t; k; k /= 10) ++digits;
  const BcdReal tick = calc_real_u32(t);
  BcdReal s;
  num_scale10(&tick, static_cast<int16_t>(-digits), &s);
  return s;
}

// The clock-mixed draw; the state keeps the full value.
int draw_unseeded(BcdReal* v) {
  const BcdReal s = clock_fraction();
  BcdReal x = s;
  if (num_sign(&g_random_state) == kNum3FirstSmaller) {
    BcdReal sum;
    if (calc_op(&g_random_state, &s, kOpAdd, &sum))
      num_scale10(&sum, static_cast<int16_t>(-(num_exponent(&sum) + 1)), &x);
  }
  if (!step_or_restart(&x, &s, 1, v)) return 0;
  g_setup_record[SETUP_RANDOM_SEED] = '0';
  g_random_state = *v;
  return 1;
}

int draw_seeded(uint8_t digit, BcdReal* v) {
  const BcdReal d = calc_real_u32(digit - '0');
  BcdReal start;
  num_scale10(&d, -1, &start);
  const bool same = g_setup_record[SETUP_RANDOM_SEED] == digit && num_sign(&g_random_state) == kNum3FirstSmaller;
  if (same) {
    if (!step_or_restart(&g_random_state, &start, 2, v)) return 0;
  } else {
    BcdReal x;
    if (!step_or_restart(&start, &start, 1, &x) || !step_or_restart(&x, &start, 2, v)) return 0;
  }
  g_setup_record[SETUP_RANDOM_SEED] = digit;
  g_random_state = *v;
  return 1;
}

}  // namespace

int ran_draw(BcdReal* u) { return draw_unseeded(u); }

int ran_next(const uint8_t* text, uint32_t* consumed, BcdReal* result) {
  *consumed = 0;
  const uint8_t t = text ? text[0] : 0;
  BcdReal v;
  if (t == '.' || t == kExponentToken) return val_set_error(result->bytes, 62), 0;
  if (is_digit(t)) {
    if (is_digit(text[1]) || text[1] == '.' || text[1] == kExponentToken) return val_set_error(result->bytes, 62), 0;
    *consumed = 1;
    if (t == '0') {
      g_setup_record[SETUP_RANDOM_SEED] = '0';
      g_random_state = BcdReal{};
      *result = BcdReal{};
      return 1;
    }
    if (!draw_seeded(t, &v)) return *result = v, 0;
  } else if (!draw_unseeded(&v)) {
    return *result = v, 0;
  }
  // Int(v x 10^10) x 10^-10: ten decimals shown, fifteen kept.
  BcdReal big, whole;
  num_scale10(&v, 10, &big);
  calc_fn(kFnInt, &big, &whole);
  num_scale10(&whole, -10, result);  // fixed: the ten decimals, no tolerance
  return 1;
}
