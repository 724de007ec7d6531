// Unit conversion of every element of a real list.
#include <cstring>

#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_scheme.h"

namespace {

// Here mode and extra do not hold a calculation mode and a code: they carry the source and target
// units that val_list_convert_unit put in the plan.
void convert(const CalcValue* x, const CalcValue*, CalcValue* out, const ElemArgs& a) {
  BcdReal v, r;
  std::memcpy(v.bytes, x->b, 12);
  num_convert_unit(&v, static_cast<uint8_t>(a.mode), static_cast<uint8_t>(a.extra), &r);
  std::memcpy(out->b, r.bytes, 12);
}

}  // namespace

// Complex lists are refused with error 3, so convert reads just the 12-byte real part and the plan
// needs one part per element.
CalcValue* val_list_convert_unit(const CalcValue* list, uint8_t from, uint8_t to, CalcValue* r) {
  if (val_pass_error(list, nullptr, r)) return r;
  if (val_kind(list) != ValKind::List) return val_fail(list, nullptr, r, 62);
  if (val_is_complex(list->b)) return val_fail(list, nullptr, r, 3);
  return val_elementwise(list, nullptr, r, {convert, {from, to}, 1, false, true, false});
}
