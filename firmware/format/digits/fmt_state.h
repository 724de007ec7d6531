#pragma once
// DisplayState (SETUP bytes 61-65) and the guards that put the exponent
// globals and SETUP bytes back when a formatting call ends on any path.
#include <cstdint>

#include "firmware/format/digits/fmt_digits.h"
#include "firmware/kernel/setup_record.h"

// SETUP_STEP_MODE: fraction state (bits 0-3), exponent shift (bits 4-6), direction.
constexpr uint8_t kFmtShiftMask = 0x70;
constexpr uint8_t kFmtShiftRequested = 0x10;
constexpr uint8_t kFmtShiftActive = 0x20;
constexpr uint8_t kFmtShiftUp = 0x80;

inline uint8_t& fmt_state_byte() { return g_setup_record[SETUP_STEP_MODE]; }
inline bool fmt_shift_active() { return (fmt_state_byte() & kFmtShiftMask) == kFmtShiftActive; }
inline int fmt_fraction_state() { return fmt_state_byte() & 0x0F; }
inline void fmt_set_fraction_state(int s) {
  fmt_state_byte() = static_cast<uint8_t>((fmt_state_byte() & 0xF0) | (s & 0x0F));
}
// Shown exponent of the real (which 0) or imaginary (which 1) part.
int fmt_shown_exponent(int which);
void fmt_set_shown_exponent(int which, int exponent);
// Bytes 61-65 cleared.
void fmt_clear_display_state();

// Puts ExpStyle and NormExpForm back as they were.
class FmtGlobalsGuard {
 public:
  FmtGlobalsGuard() : exp_style_(ExpStyle), norm_exp_form_(NormExpForm) {}
  ~FmtGlobalsGuard() {
    ExpStyle = exp_style_;
    NormExpForm = norm_exp_form_;
  }
  FmtGlobalsGuard(const FmtGlobalsGuard&) = delete;
  FmtGlobalsGuard& operator=(const FmtGlobalsGuard&) = delete;

 private:
  int32_t exp_style_, norm_exp_form_;
};

// Puts one SETUP byte back as it was (complex arithmetic clears SETUP_SIMP_STATE).
class SetupByteKeep {
 public:
  explicit SetupByteKeep(SetupByte index) : index_(index), old_(g_setup_record[index]) {}
  ~SetupByteKeep() { g_setup_record[index_] = old_; }
  SetupByteKeep(const SetupByteKeep&) = delete;
  SetupByteKeep& operator=(const SetupByteKeep&) = delete;

 private:
  SetupByte index_;
  uint8_t old_;
};

// Sets one SETUP byte for a call and puts the old value back.
class SetupByteGuard : SetupByteKeep {
 public:
  SetupByteGuard(SetupByte index, uint8_t value) : SetupByteKeep(index) { g_setup_record[index] = value; }
};
