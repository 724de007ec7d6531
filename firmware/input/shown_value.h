#pragma once
// A line opened on the text of a stored value remembers the value and the
// text. The text need not read back as the value (typed digits 12 to 15 are
// tidied, so cents near 1E12 would be lost), so confirming the line while it
// still reads as shown gives back the value itself, byte for byte; a changed
// text is evaluated as typed.
#include "firmware/number/value/calc_value.h"

constexpr int kShownTextMost = 255;

struct ShownValue {
  bool kept;  // false: the line was opened empty or by a typed key
  CalcValue value;
  char text[kShownTextMost + 1];
};

// How the value is shown: the whole value (val_to_text), or its real part
// alone with the complex display off (val_to_text_plain), whose value is
// then the real part.
enum class ShownForm { Whole, RealPart };

// Fills `line` with the value's text, cut at `capacity` bytes, and remembers
// both; returns the text's length. Only a number is kept: a list or matrix
// would share the stored one's block, and an error value shows no text.
int shown_value_fill(ShownValue* shown, const CalcValue* value, char* line, int capacity,
                     ShownForm form = ShownForm::Whole);
// The line no longer stands for a stored value.
inline void shown_value_forget(ShownValue* shown) { shown->kept = false; }
// True with the remembered value when `line` still reads as it was filled
// (moves of the cursor, or a change undone, leave it so).
bool shown_value_unchanged(const ShownValue* shown, const char* line, CalcValue* value);
