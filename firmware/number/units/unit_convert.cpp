// Unit conversion: through the base unit of the category by its factors, and
// temperatures through kelvin. The additions cancel, so that 32 degrees
// Fahrenheit come out as exactly 0 degrees Celsius.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_util.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/units/units.h"
#include "registry/error_codes.h"

namespace {

constexpr uint8_t kCelsius = 0x0C, kKelvin = 0x0D, kFahrenheit = 0x0E, kRankine = 0x0F;

using WorkOp = uint16_t (*)(BcdWork*, const BcdWork*);

// value = value (op) constant
struct TempStep {
  WorkOp op;
  const char* constant;
};

// The steps to kelvin and back of one temperature unit (at most two each).
struct TempRow {
  uint8_t code;
  TempStep to[2];
  TempStep from[2];
};

const TempRow kTemperatures[] = {
    {kCelsius, {{num_exact_add_alt, "273.15"}}, {{num_exact_sub_alt, "273.15"}}},
    {kKelvin, {}, {}},
    {kFahrenheit, {{num_exact_add_alt, "459.67"}, {num_exact_div, "1.8"}},
     {{num_exact_mul, "1.8"}, {num_exact_sub_alt, "459.67"}}},
    {kRankine, {{num_exact_div, "1.8"}}, {{num_exact_mul, "1.8"}}},
};

uint16_t run_steps(BcdWork* value, uint8_t code, bool to_kelvin) {
  if (uint16_t code_in = num_work_error_code(value)) return code_in;
  for (const TempRow& row : kTemperatures) {
    if (row.code != code) continue;
    for (const TempStep& step : to_kelvin ? row.to : row.from) {
      if (!step.op) break;
      BcdWork c;
      num_parse_text(step.constant, &c);
      if (uint16_t e = step.op(value, &c)) return e;
    }
    return 0;
  }
  return num_work_set_error(value, ERR_ARGUMENT);
}

}  // namespace

uint16_t unit_to_kelvin(BcdWork* value, uint8_t code) { return run_steps(value, code, true); }
uint16_t unit_from_kelvin(BcdWork* value, uint8_t code) { return run_steps(value, code, false); }

void unit_convert(BcdWork* value, uint8_t from, uint8_t to) {
  if (num_work_error_code(value)) return;
  int category = unit_category(from);
  if (from == to || category != unit_category(to)) {
    num_work_set_error(value, ERR_CONVERSION);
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
