// Building the 2-D text of a result by its kind and the line's answer kind.
// The document that shows the result has the SETUP record's settings, so the
// value is formatted under SETUP as it is.
#include "firmware/expr/mathio/result/mathio_result.h"

#include <cstring>

#include "firmware/expr/lists/list_operands.h"
#include "firmware/expr/mathio/result/result_scalar.h"
#include "firmware/expr/mathio/result/result_writer.h"
#include "firmware/expr/matrices/matrix_operands.h"
#include "firmware/format/conversions/fmt_conversions.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/number/typed/typed.h"

namespace {
// The most elements a list may have, and the most rows or columns of a matrix, for its 2-D form.
constexpr int kListMax = 20, kMatrixMax = 6;
constexpr uint16_t kListHead = 0x7F5C, kMatrixHead = 0x7F5D;
constexpr uint8_t kListOpen = 0x84, kListClose = 0x94, kMatrixOpen = 0xA4, kMatrixClose = 0xB4;

// A linear result text without its line breaks.
void put_linear(MathResultWriter* w, const char* text) {
  char stripped[kFmtTextSize];
  fmt_strip_breaks(stripped, text);
  w->put(stripped);
}

// One list or matrix element in its built form; false past the limit.
bool put_element(MathResultWriter* w, const CalcValue* element) {
  // The element is built in a buffer of its own, because building starts a new writer on its
  // target and would disturb the text already collected in w.
  MathResultText part;
  if (!mathio_show_value(element, &part, MATH_ANSWER_BUILT)) return false;
  w->put(reinterpret_cast<const char*>(part.text));
  // Checked after each element, so the loops stop at the first one that does not fit.
  return !w->overflow();
}
}  // namespace

bool mathio_show_value(const CalcValue* value, MathResultText* out, int answer_kind) {
  MathResultWriter w(out);
  // Storage for the converting cases; it has to live until the converted value has been written.
  CalcValue converted;
  char text[kFmtTextSize];
  switch (answer_kind) {
    case MATH_ANSWER_LINEAR: {
      const int kind = 0;
      uint8_t form = 0;
      put_linear(&w, fmt_value_result_2d(value, &kind, text, &form));
      break;
    }
    case MATH_ANSWER_FRACTION:
      result_put_scalar(&w, val_to_fraction(value, &converted));
      break;
    case MATH_ANSWER_PLAIN_LOW:
    case MATH_ANSWER_PLAIN_HIGH:
      put_linear(&w, fmt_value_plain(value, text, answer_kind == MATH_ANSWER_PLAIN_HIGH ? 1 : 0));
      break;
    case MATH_ANSWER_DECIMAL:
      result_put_scalar(&w, val_to_plain(value, &converted));
      break;
    // Takes the built kind and every number not listed above, so an unknown answer kind still
    // gives the built form.
    default:
      result_put_scalar(&w, value);
      break;
  }
  return !w.overflow();
}

bool mathio_show_list(const CalcValue* list, MathResultText* out) {
  MathResultWriter w(out);
  ListRef ref;
  std::memcpy(ref.b, list->b, sizeof ref.b);
  const int count = listref_count(ref);
  // Refused before anything is written. Here, as on later failures, the caller must go by the
  // return value and not by the text.
  if (count < 1 || count > kListMax) return false;
  w.put_code(kListHead);
  w.put(kListOpen);
  for (int n = 1; n <= count; ++n) {
    CalcValue element;
    // Dividers stand only between elements: three elements give 84 a, divider, b, divider, c 94.
    if (n > 1) w.put(kResultDivider);
    // A failure here leaves the elements written so far in the output; mathio_show_result empties
    // it afterwards.
    if (!val_list_get_element(list, static_cast<uint32_t>(n), &element) || !put_element(&w, &element)) return false;
  }
  w.put(kListClose);
  return !w.overflow();
}

bool mathio_show_matrix(const CalcValue* matrix, MathResultText* out) {
  MathResultWriter w(out);
  // Both sizes are 16-bit with the low byte first, and the shift binds before the OR: bytes 03 00
  // give 3, and 03 01 give 259, which the next check refuses.
  const int rows = matrix->b[2] | matrix->b[3] << 8, columns = matrix->b[4] | matrix->b[5] << 8;
  if (rows < 1 || columns < 1 || rows > kMatrixMax || columns > kMatrixMax) return false;
  w.put_code(kMatrixHead);
  w.put(kMatrixOpen);
  for (int r = 1; r <= rows; ++r) {
    // Each row has its own pair inside the outer one, so a 2 x 2 matrix is A4, A4 a divider b B4,
    // A4 c divider d B4, B4 after its head.
    w.put(kMatrixOpen);
    for (int c = 1; c <= columns; ++c) {
      CalcValue element;
      if (c > 1) w.put(kResultDivider);
      if (!val_matrix_get_element(matrix, static_cast<uint32_t>(r), static_cast<uint32_t>(c), &element) ||
          !put_element(&w, &element))
        return false;
    }
    w.put(kMatrixClose);
  }
  w.put(kMatrixClose);
  return !w.overflow();
}

// Picks the builder by the kind of value and turns every failure into an empty text. The answer
// kind matters for scalars only; lists and matrices build their elements in the built form
// whatever it is.
void mathio_show_result(const CalcValue* value, MathResultText* out, int answer_kind, int* linear) {
  // Text and flag are reset before the switch, so the early return for an error value leaves an
  // empty, non-linear result.
  out->text[0] = 0;
  if (linear) *linear = 0;
  bool built = false;
  switch (val_kind(value->b)) {
    case ValKind::Error:
      return;
    case ValKind::List:
      built = mathio_show_list(value, out);
      break;
    case ValKind::Matrix:
      built = mathio_show_matrix(value, out);
      break;
    default:
      built = mathio_show_value(value, out, answer_kind);
      // Set only after a successful build, so an empty text is not reported as linear. The caller
      // may pass null when it does not need the flag.
      if (built && linear && answer_kind == MATH_ANSWER_LINEAR) *linear = 1;
      break;
  }
  // A cut list would look complete: nothing rather than part of it.
  if (!built) out->text[0] = 0;
}
