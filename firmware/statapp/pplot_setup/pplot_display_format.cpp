// The Display row: the display-format byte, its text and its choices.
#include <cstdio>
#include <cstring>

#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/messages/msg_types.h"
#include "firmware/statapp/pplot_setup/pplot_setup.h"
#include "registry/message_ids.h"

namespace {
// One byte packs the Eng flag, the mode and the digits, and both functions here work on it by
// mask. The text is appended in order: mode, digits for Fix and Sci, then the Eng suffix, so 0xA3
// reads as Fix, 3 and the suffix. A new choice rebuilds mode and digits around the kept Eng bit,
// or flips that bit alone.
constexpr uint8_t kEng = 0x80, kModeMask = 0x70, kDigitsMask = 0x0F;
constexpr uint8_t kNorm2 = 0x10, kFix = 0x20, kSci = 0x30;

void append_message(MsgText* out, int32_t n) {
  MsgText m{};
  msg_get(n, &m);
  msg_text_cat(out, &m);
}
}  // namespace

void pplot_display_text(uint8_t format, MsgText* out) {
  *out = {};
  const uint8_t mode = format & kModeMask;
  if (mode == kNorm2) {
    append_message(out, MSG_SETUP_NORM2);
  } else if (mode == kFix || mode == kSci) {
    append_message(out, mode == kFix ? MSG_SETUP_FIX : MSG_SETUP_SCI);
    char digits[4];
    std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(format & kDigitsMask));
    msg_text_append_calc(out, digits);
  } else {
    // Mode 0 and the unnamed modes 0x40 to 0x70 end here.
    append_message(out, MSG_SETUP_NORM1);
  }
  if (format & kEng) append_message(out, MSG_LABEL_SUFFIX);
}

int pplot_display_apply(uint8_t* format, uint32_t choice) {
  const uint8_t eng = *format & kEng;
  switch (choice) {
    case 1:
    case 2: {
      const int digits = pplot_select_digits(choice == 1 ? MSG_FIX_PROMPT : MSG_SCI_PROMPT);
      // Returning before the store keeps the old format when the popup was left.
      if (digits < 0 || digits > 9) return 0;
      *format = static_cast<uint8_t>(eng | (choice == 1 ? kFix : kSci) | digits);
      return 1;
    }
    // The digits are dropped: 0xA3 becomes 0x80, and the next press gives 0x90.
    case 3:  // Norm1 and Norm2 in turn
      *format = static_cast<uint8_t>((*format & kModeMask) == 0 ? eng | kNorm2 : eng);
      return 1;
    case 4:
      *format = static_cast<uint8_t>(*format ^ kEng);
      return 1;
    default:
      return 0;
  }
}
