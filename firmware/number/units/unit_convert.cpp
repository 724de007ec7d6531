// Unit conversion: through the base unit of the category by its factors, and
// temperatures through kelvin. The additions cancel, so that 32 degrees
// Fahrenheit come out as exactly 0 degrees Celsius.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_util.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/units/units.h"

namespace {

constexpr uint8_t kCelsius = 0x0C, kKelvin = 0x0D, kFahrenheit = 0x0E, kRankine = 0x0F;

BcdWork constant(const char* text) {
  BcdWork w;
  num_parse_text(text, &w);
  return w;
}

uint16_t op_with(BcdWork* value, uint16_t (*op)(BcdWork*, const BcdWork*), const char* text) {
  const BcdWork c = constant(text);
  return op(value, &c);
}

}  // namespace

uint16_t unit_to_kelvin(BcdWork* value, uint8_t code) {
  if (uint16_t code_in = num_work_error_code(value)) return code_in;
  switch (code) {
    case kCelsius: return op_with(value, num_exact_add_alt, "273.15");
    case kKelvin: return 0;
    case kFahrenheit: {
      uint16_t c = op_with(value, num_exact_add_alt, "459.67");
      return c ? c : op_with(value, num_exact_div, "1.8");
    }
    case kRankine: return op_with(value, num_exact_div, "1.8");
  }
  return num_work_set_error(value, kNumErrArgument);
}

uint16_t unit_from_kelvin(BcdWork* value, uint8_t code) {
  if (uint16_t code_in = num_work_error_code(value)) return code_in;
  switch (code) {
    case kCelsius: return op_with(value, num_exact_sub_alt, "273.15");
    case kKelvin: return 0;
    case kFahrenheit: {
      uint16_t c = op_with(value, num_exact_mul, "1.8");
      return c ? c : op_with(value, num_exact_sub_alt, "459.67");
    }
    case kRankine: return op_with(value, num_exact_mul, "1.8");
  }
  return num_work_set_error(value, kNumErrArgument);
}

void unit_convert(BcdWork* value, uint8_t from, uint8_t to) {
  if (num_work_error_code(value)) return;
  int category = unit_category(from);
  if (from == to || category != unit_category(to)) {
    num_work_set_error(value, kNumErrConversion);
    return;
  }
  uint16_t code = num_work_to_plain(value);
  if (code == 0 && category == kUnitTemperature) {
    code = unit_to_kelvin(value, from);
    if (code == 0) code = unit_from_kelvin(value, to);
  } else if (code == 0) {
    BcdWork f;
    unit_factor(from, category, &f);
    code = num_exact_mul(value, &f);
    if (code == 0) {
      unit_factor(to, category, &f);
      code = num_exact_div(value, &f);
    }
  }
  if (code) num_work_set_error(value, code);
}
