// The shown exponents of DisplayState: signed 16-bit words, low byte first.
#include "firmware/format/digits/fmt_state.h"

#include <cstring>

// Keeps the two shown exponents in the SETUP record as separate low and high bytes; the cast to
// int16_t on reading restores the sign, so -3 is stored as FD FF and read as -3.
int fmt_shown_exponent(int which) {
  const uint32_t at = which != 0 ? SETUP_STEP_B : SETUP_STEP_A;
  return static_cast<int16_t>(g_setup_record[at] | g_setup_record[at + 1] << 8);
}

void fmt_set_shown_exponent(int which, int exponent) {
  const uint32_t at = which != 0 ? SETUP_STEP_B : SETUP_STEP_A;
  auto v = static_cast<uint16_t>(static_cast<int16_t>(exponent));
  g_setup_record[at] = static_cast<uint8_t>(v);
  g_setup_record[at + 1] = static_cast<uint8_t>(v >> 8);
}

void fmt_clear_display_state() { std::memset(g_setup_record + SETUP_STEP_MODE, 0, 5); }
