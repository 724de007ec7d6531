// The value an edit line was opened on and the text it showed for it.
#include "firmware/input/shown_value.h"

#include <cstring>

#include "firmware/number/value/value_ops.h"
#include "firmware/screen/calcstring/calc_string.h"

int shown_value_fill(ShownValue* shown, const CalcValue* value, char* line, int capacity, ShownForm form) {
  char text[kShownTextMost + 1] = {};
  CalcValue kept = *value;
  if (form == ShownForm::RealPart) {
    // What val_to_text_plain shows: the real part, its complex mark cleared.
    std::memset(kept.b + 12, 0, 12);
    if (!val_is_error(kept.b)) kept.b[0] &= 0x7F;
    BcdReal real;
    std::memcpy(real.bytes, kept.b, sizeof real.bytes);
    val_to_text_plain(&real, text);
  } else {
    val_to_text(value, text);
  }
  const int most = capacity < kShownTextMost ? capacity : kShownTextMost;
  const int n = str_fit_length(text, str_length_n(text, sizeof text), most);  // a longer text is cut
  std::memcpy(line, text, static_cast<size_t>(n));
  line[n] = 0;
  shown->kept = val_kind(kept.b) == ValKind::Scalar;
  shown->value = kept;
  std::memcpy(shown->text, line, static_cast<size_t>(n) + 1);
  return n;
}

bool shown_value_unchanged(const ShownValue* shown, const char* line, CalcValue* value) {
  if (!shown->kept || str_compare(line, shown->text) != 0) return false;
  *value = shown->value;
  return true;
}
