// The display and comparison texts of a Value Of Cell condition.
#include "firmware/sheet/condition/condition_internal.h"
#include "firmware/sheet/condition/sheet_condition.h"

namespace {
// Builds the condition's text piece by piece through one TextOut, whose write position carries
// over from put to put; the terminator goes in once, at the end. A relation outside 1 to 8 gives
// an empty text.
constexpr uint8_t kComma = 0x2C;
constexpr uint8_t kSingle[] = {kRelEqual, kRelNotEqual, kRelGreater, kRelLess, kRelGreaterEqual, kRelLessEqual};

// Whole characters only, never past the buffer.
struct TextOut {
  char* at;
  char* end;
  void put(const char* text) {
    if (!text) return;
    const char* stop = text + cond_length(text);
    for (const char* p = text; p < stop;) {
      const char* next = cond_next(p);
      // Ends only this piece: a later, shorter one may still fit.
      if (at + (next - p) > end) return;
      while (p < next) *at++ = *p++;
    }
  }
  void put(uint8_t c) {
    if (at < end) *at++ = static_cast<char>(c);
  }
};
}  // namespace

void sheet_condition_text(int relation, const char* cell_name, const char* v1, const char* v2, char* out) {
  // The last byte is held back for the terminator.
  TextOut o = {out, out + kConditionTextSize - 1};
  if (relation == kRelBetween) {
    o.put(v1), o.put(kRelLessEqual), o.put(cell_name), o.put(kRelLessEqual), o.put(v2);
  } else if (relation == kRelOutside) {
    // With B3, 2 and 5 this gives B3<2,B3>5.
    o.put(cell_name), o.put(kRelLess), o.put(v1), o.put(kComma), o.put(cell_name), o.put(kRelGreater), o.put(v2);
  } else if (relation >= kRelFirstSingle && relation <= kRelLastSingle) {
    o.put(cell_name), o.put(kSingle[relation - kRelFirstSingle]), o.put(v1);
  }
  *o.at = 0;
}
