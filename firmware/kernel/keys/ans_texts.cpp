// Ans (letter-variable slot 28) as two texts. The host thread reads the
// slot while the firmware may be writing it: each byte is read once,
// atomically, so the texts show the value of that moment (or one being
// written). The current item is not changed from here: it belongs to the
// firmware thread.
#include "firmware/kernel/keys/ans_texts.h"

#include <atomic>
#include <cstring>

#include "firmware/kernel/sysstate/letter_values.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/value/calc_value.h"

namespace {
constexpr int kAnsSlot = 28;
char g_real_text[kNumTextLen + 1];
char g_imag_text[kNumTextLen + 1];

void part_text(const BcdReal& part, char* out) {
  BcdWork work{};
  num_to_work_exact(&part, &work);
  if (num_work_to_text(&work, out, kNumTextLen + 1) != 0 && out[0] == 0) std::memcpy(out, "ERROR", 6);
}
}  // namespace

char kern_ans_texts(const char** real, const char** imaginary) {
  uint8_t value[24];
  for (int i = 0; i < 24; ++i)
    value[i] = std::atomic_ref<uint8_t>(g_letter_vars[kAnsSlot][i]).load(std::memory_order_relaxed);
  BcdReal re{}, im{};
  std::memcpy(re.bytes, value, 12);
  if (val_is_complex(value)) {
    re.bytes[0] &= 0x7F;
    std::memcpy(im.bytes, value + 12, 12);
  }
  part_text(re, g_real_text);
  part_text(im, g_imag_text);
  *real = g_real_text;
  *imaginary = g_imag_text;
  return 'C';
}
