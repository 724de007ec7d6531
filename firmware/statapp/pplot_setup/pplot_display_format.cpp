// The Display row: the display-format byte, its text and its choices.
#include <cstdio>
#include <cstring>

#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/messages/msg_types.h"
#include "firmware/statapp/pplot_setup/pplot_setup.h"

namespace {
constexpr uint8_t kEng = 0x80, kModeMask = 0x70, kDigitsMask = 0x0F;
constexpr uint8_t kNorm2 = 0x10, kFix = 0x20, kSci = 0x30;
constexpr int32_t kNorm1Text = 1015, kNorm2Text = 1016, kFixText = 1017, kSciText = 1018, kEngText = 2223;
constexpr int32_t kFixPrompt = 1576, kSciPrompt = 1577;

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
    append_message(out, kNorm2Text);
  } else if (mode == kFix || mode == kSci) {
    append_message(out, mode == kFix ? kFixText : kSciText);
    char digits[4];
    std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(format & kDigitsMask));
    msg_text_append_calc(out, digits);
  } else {
    append_message(out, kNorm1Text);
  }
  if (format & kEng) append_message(out, kEngText);
}

int pplot_display_apply(uint8_t* format, uint32_t choice) {
  const uint8_t eng = *format & kEng;
  switch (choice) {
    case 1:
    case 2: {
      const int digits = pplot_select_digits(choice == 1 ? kFixPrompt : kSciPrompt);
      if (digits < 0 || digits > 9) return 0;
      *format = static_cast<uint8_t>(eng | (choice == 1 ? kFix : kSci) | digits);
      return 1;
    }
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
