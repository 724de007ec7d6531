// The unit table: categories, token texts and factors of the unit codes.
#include "firmware/number/exact/exact_util.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/units/units.h"
#include "registry/error_codes.h"

namespace {

struct UnitRow {
  uint8_t code;
  const char* text;
  int category;
  const char* digits;  // nullptr: no factor
  int16_t scale;
};

// The rows come from units.inc, where each UNIT(...) entry expands to one initialiser; a new unit
// is added there and not here.
const UnitRow kUnits[] = {
#define UNIT(code, text, category, digits, scale) {code, text, category, digits, scale},
#include "firmware/number/units/units.inc"
#undef UNIT
};

// Linear search; if a code stood in the table twice, the first row would win.
const UnitRow* row_of(uint8_t code) {
  for (const UnitRow& r : kUnits)
    if (r.code == code) return &r;
  return nullptr;
}

}  // namespace

int unit_category(uint8_t code) {
  const UnitRow* r = row_of(code);
  return r ? r->category : kUnitNone;
}

const char* unit_text(uint8_t code) {
  const UnitRow* r = row_of(code);
  return r ? r->text : nullptr;
}

uint16_t unit_factor(uint8_t code, int category, BcdWork* out) {
  *out = exact_const(kExact1);
  const UnitRow* r = row_of(code);
  // A row of another category is refused even when it has a factor, so the category must be that
  // of the code.
  if (category < kUnitLength || category > kUnitPower || category == kUnitTemperature || !r || !r->digits ||
      r->category != category)
    return num_work_set_error(out, ERR_ARGUMENT);
  num_parse_text(r->digits, out);
  // The factor is digits times a power of ten: "254" with scale -4 would be 0.0254.
  return num_work_scale10(out, r->scale);
}
