// The geometry number operations as `orvantis-probe geo` calls, by their
// function names and in their operands' order.
#include <string>
#include <vector>

#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/numerics/number/geo_read_number.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "tools/orvantis-probe/geo_calls.h"

namespace {

using Unary = BcdWork (*)(const BcdWork&);
using Binary = BcdWork (*)(const BcdWork&, const BcdWork&);
using Test1 = int (*)(const BcdWork&);
using Test2 = int (*)(const BcdWork&, const BcdWork&);
using TextFn = char* (*)(char*, size_t, const BcdWork&);

// Taking F as a template argument gives each wrapped function its own plain handler taking only
// GeoArgs, which is the form the registrations below need. The end check comes before the call, so
// surplus arguments fail without running F.
template <Unary F>
bool unary(GeoArgs& a) {
  BcdWork x;
  if (!a.number(x) || !a.end()) return false;
  a.result_number(F(x));
  return true;
}

// The first number typed becomes the first operand. This matters for subtraction, division and any
// other function where the operands cannot be swapped.
template <Binary F>
bool binary(GeoArgs& a) {
  BcdWork x, y;
  if (!a.number(x) || !a.number(y) || !a.end()) return false;
  a.result_number(F(x, y));
  return true;
}

// Same pattern as unary, for functions that answer with an int; that int is printed as it comes,
// not reduced to true or false.
template <Test1 F>
bool test1(GeoArgs& a) {
  BcdWork x;
  if (!a.number(x) || !a.end()) return false;
  a.result_int(F(x));
  return true;
}

// The two-operand form of test1, again keeping the typed order, which decides the answer of the
// less-than calls.
template <Test2 F>
bool test2(GeoArgs& a) {
  BcdWork x, y;
  if (!a.number(x) || !a.number(y) || !a.end()) return false;
  a.result_int(F(x, y));
  return true;
}

template <TextFn F>
bool text(GeoArgs& a) {
  BcdWork x;
  if (!a.number(x) || !a.end()) return false;
  char buffer[kGeoNumTextSize];
  // Prints the text at the returned pointer, which need not be the start of the buffer. The buffer
  // lives on this stack frame, so the text has to be consumed before the handler returns.
  a.result_text(F(buffer, sizeof buffer, x));
  return true;
}

// The first operand is changed in place, so it is obtained as a pointer under the name a instead
// of as a local copy. The printed result is the call's int return value, not the sum.
bool add_to(GeoArgs& a) {
  BcdWork* x;
  BcdWork y;
  if (!a.number_inout(x, "a") || !a.number(y) || !a.end()) return false;
  a.result_int(geo_num_add_to(*x, y));
  return true;
}

// The digit count is read as an integer and handed on without a range check, so negative and very
// large counts reach the function too.
bool round_digits(GeoArgs& a) {
  BcdWork x;
  int32_t n;
  if (!a.number(x) || !a.integer(n) || !a.end()) return false;
  a.result_number(geo_num_round_digits(x, n));
  return true;
}

bool from_int(GeoArgs& a) {
  int32_t i;
  if (!a.integer(i) || !a.end()) return false;
  a.result_number(geo_num_from_int(i));
  return true;
}

bool to_int(GeoArgs& a) {
  BcdWork x;
  if (!a.number(x) || !a.end()) return false;
  a.result_int(geo_num_to_int(x));
  return true;
}

bool magnitude_text(GeoArgs& a) {
  BcdWork x;
  if (!a.number(x) || !a.end()) return false;
  char buffer[kGeoNumTextSize];
  // The sign is reported apart from the text; -1 remains visible if the call does not store one.
  int negative = -1;
  a.result_text(geo_num_magnitude_text(buffer, sizeof buffer, x, &negative));
  a.out_int("negative", negative);
  return true;
}

// The function takes a writable pointer and no length, so it works on the text held by the
// argument reader, not on a constant string.
bool signs_to_tokens(GeoArgs& a) {
  char* t;
  if (!a.text(t, 1) || !a.end()) return false;
  a.result_text(geo_text_signs_to_tokens(t));
  return true;
}

bool eval_input(GeoArgs& a) {
  const char* tokens;
  if (!a.program_text(tokens) || !a.end()) return false;
  a.result_number(geo_eval_input(tokens));
  // The position is a global, so it must be read after the evaluation. Nothing here resets it
  // beforehand; if the evaluation leaves it alone, the value from earlier work is printed.
  a.out_int("pos", geo_input_error_pos);
  return true;
}

bool note_error(GeoArgs& a) {
  BcdWork x;
  if (!a.number(x) || !a.end()) return false;
  a.result_int(geo_num_note_error(x));
  // Read after the call so that it shows the condition as geo_num_note_error left it. This is
  // shared state that the handler does not clear.
  a.out_int("condition", geo_num_current.condition);
  return true;
}

// The bytes of a document as plain hex; one number read from their start.
bool read_number(GeoArgs& a) {
  std::vector<uint8_t> bytes;
  if (!a.hex(bytes) || !a.end()) return false;
  // The bytes stand in a document item of their own (its size a multiple of 4).
  std::vector<uint8_t> item(bytes);
  // Rounds the size up to a multiple of 4 and fills with zero bytes: 5 bytes become (5 + 3) / 4 *
  // 4 = 8, while 8 stay 8 and 0 stays 0.
  item.resize((item.size() + 3) / 4 * 4);
  mm_create_folder(kGeoDocumentFolder, nullptr);
  // Removes an item left under this name by an earlier call. Without this, empty input, which
  // writes nothing, could read the old bytes.
  mm_delete_item(kGeoDocumentFolder, "NUMBER");
  // Empty input skips the write and still goes on to the reader, so reading with no item present
  // can be tried as well. A failed write ends the call with no result.
  if (!item.empty() && mm_write_item(kGeoDocumentFolder, "NUMBER", kGeoItemType, static_cast<uint32_t>(item.size()),
                                     item.data()) != MM_OK)
    return false;
  CPReadMainMemFile reader("NUMBER");
  a.result_number(geo_read_number(reader));
  // The position and error are taken after the read, so they describe how far it got and how it
  // ended. The count comes from the reader, not from the length of the hex input.
  a.out_int("count", reader.position());
  a.out_int("error", reader.error());
  // The item is deleted only after the last use of the reader's state, and so does not stay behind
  // in the document folder.
  mm_delete_item(kGeoDocumentFolder, "NUMBER");
  return true;
}

// Synopses shared by the plain one-number and two-number calls; calls with other operands or extra
// outputs spell out their own.
const char* const kN = "NUMBER";
const char* const kNN = "NUMBER NUMBER";

GeoCallRegister r_add("geo_num_add", binary<geo_num_add>, kNN);
GeoCallRegister r_add2("geo_num_add2", binary<geo_num_add2>, kNN);
GeoCallRegister r_sub("geo_num_sub", binary<geo_num_sub>, kNN);
GeoCallRegister r_sub2("geo_num_sub2", binary<geo_num_sub2>, kNN);
GeoCallRegister r_mul("geo_num_mul", binary<geo_num_mul>, kNN);
GeoCallRegister r_div("geo_num_div", binary<geo_num_div>, kNN);
GeoCallRegister r_div_plain("geo_num_div_plain", binary<geo_num_div_plain>, kNN);
GeoCallRegister r_reciprocal("geo_num_reciprocal", unary<geo_num_reciprocal>, kN);
GeoCallRegister r_neg("geo_num_neg", unary<geo_num_neg>, kN);
GeoCallRegister r_abs("geo_num_abs", unary<geo_num_abs>, kN);
// The first argument may also be a name, since this call writes its operand back.
GeoCallRegister r_add_to("geo_num_add_to", add_to, "@NAME|NUMBER NUMBER (prints a=)");
GeoCallRegister r_kind("geo_num_kind", test1<geo_num_kind>, kN);
GeoCallRegister r_is_negative("geo_num_is_negative", test1<geo_num_is_negative>, kN);
GeoCallRegister r_is_zero("geo_num_is_zero", test1<geo_num_is_zero>, kN);
GeoCallRegister r_less("geo_num_less", test2<geo_num_less>, kNN);
GeoCallRegister r_less_equal("geo_num_less_equal", test2<geo_num_less_equal>, kNN);
GeoCallRegister r_equal("geo_num_equal", test2<geo_num_equal>, kNN);
GeoCallRegister r_below_1e7("geo_num_below_1e7", test1<geo_num_below_1e7>, kN);
GeoCallRegister r_sqrt("geo_num_sqrt", unary<geo_num_sqrt>, kN);
GeoCallRegister r_sin("geo_num_sin", unary<geo_num_sin>, kN);
GeoCallRegister r_cos("geo_num_cos", unary<geo_num_cos>, kN);
GeoCallRegister r_tan("geo_num_tan", unary<geo_num_tan>, kN);
GeoCallRegister r_sinh("geo_num_sinh", unary<geo_num_sinh>, kN);
GeoCallRegister r_cosh("geo_num_cosh", unary<geo_num_cosh>, kN);
GeoCallRegister r_asinh("geo_num_asinh", unary<geo_num_asinh>, kN);
GeoCallRegister r_atan("geo_num_atan", unary<geo_num_atan>, kN);
GeoCallRegister r_angle_of("geo_num_angle_of", binary<geo_num_angle_of>, "X Y");
// The exponent comes first, so typing 3 2 passes 3 as exponent and 2 as base.
GeoCallRegister r_pow("geo_num_pow", binary<geo_num_pow>, "EXPONENT BASE");
GeoCallRegister r_rad_to_deg("geo_num_rad_to_deg", unary<geo_num_rad_to_deg>, kN);
GeoCallRegister r_floor("geo_num_floor", unary<geo_num_floor>, kN);
GeoCallRegister r_ceil("geo_num_ceil", unary<geo_num_ceil>, kN);
GeoCallRegister r_floor_finite("geo_num_floor_finite", unary<geo_num_floor_finite>, kN);
GeoCallRegister r_round_digits("geo_num_round_digits", round_digits, "NUMBER DIGITS");
GeoCallRegister r_from_int("geo_num_from_int", from_int, "INTEGER");
GeoCallRegister r_to_int("geo_num_to_int", to_int, kN);
// The three text conversions share one handler template and differ only in the function plugged
// in.
GeoCallRegister r_to_text_short("geo_num_to_text_short", text<geo_num_to_text_short>, kN);
GeoCallRegister r_to_text("geo_num_to_text", text<geo_num_to_text>, kN);
GeoCallRegister r_to_text_fixed("geo_num_to_text_fixed", text<geo_num_to_text_fixed>, kN);
GeoCallRegister r_magnitude_text("geo_num_magnitude_text", magnitude_text, "NUMBER (prints negative=)");
GeoCallRegister r_signs("geo_text_signs_to_tokens", signs_to_tokens, "@NAME|\"TEXT\"");
GeoCallRegister r_eval_input("geo_eval_input", eval_input, "\"PROGRAM TEXT\" (prints pos=)");
GeoCallRegister r_note_error("geo_num_note_error", note_error, "NUMBER (prints condition=)");
// The argument is raw hex rather than a number, because the subject here is the decoding from
// stored bytes.
GeoCallRegister r_read_number("geo_read_number", read_number, "HEX (prints count= error=)");

}  // namespace
