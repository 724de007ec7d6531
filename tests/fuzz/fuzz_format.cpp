// Values from outside bytes (letter variables, list elements, imported
// documents) through every number formatter, in any display setting: a part
// with bad nibbles must give "ERROR", never a read past its 12 bytes or a
// text past the formatter's 128.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "firmware/format/conversions/fmt_conversions.h"
#include "firmware/format/fields/fmt_fields.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/value/value_ops.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const uint8_t selector = data[0], format = data[1], state = data[2], kind_byte = data[3], settings = data[4];
  data += 5;
  size -= 5;
  CalcValue v{};
  std::memcpy(v.b, data, size < sizeof v.b ? size : sizeof v.b);
  // Lists and matrices are references made only by the list routines.
  if ((v.b[0] & 0x60) == 0x20 && (v.b[0] & 0xF0) != 0xF0) v.b[0] &= 0x8F;
  const uint8_t saved[] = {g_setup_record[19], g_setup_record[23], g_setup_record[42],
                           g_setup_record[43], g_setup_record[87], g_setup_record[96]};
  g_setup_record[19] = settings & 3;
  g_setup_record[23] = (settings >> 2 & 3) == 0 ? 0 : (settings >> 2 & 3) == 1 ? 1 : (settings >> 2 & 3) == 2 ? 7 : 15;
  g_setup_record[42] = settings >> 4 & 3;
  g_setup_record[43] = format;
  g_setup_record[87] = settings >> 6 & 1;
  g_setup_record[96] = settings >> 7;
  g_setup_record[61] = state;
  char out[kFmtTextSize];
  int kind = kind_byte % 12;
  uint8_t form = kind_byte >> 4;
  switch (selector % 12) {
    case 0:
      fmt_value_result(&kind, &v, out);
      break;
    case 1:
      fmt_value_result_2d(&v, &kind, out, &form);
      break;
    case 2:
      fmt_value_real_text(&v, &kind, out, &form);
      break;
    case 3:
      fmt_value_cell(&v, &kind, out, form);
      break;
    case 4:
      fmt_shift_value(&v, out, selector >> 4 & 1);
      break;
    case 5:
      fmt_value_6(&v, out);
      break;
    case 6:
      fmt_value_6_frac(&v, out);
      break;
    case 7:
      fmt_value_13(&v, out);
      break;
    case 8:
      fmt_value_14_frac(&v, out);
      break;
    case 9:
      fmt_value_geometry_polar(&v, out);
      break;
    case 10:
      val_to_text(&v, out);
      break;
    default:
      fmt_value_14(&v, out);
      break;
  }
  if (std::memchr(out, 0, sizeof out) == nullptr) __builtin_trap();  // the text must end inside its buffer
  const uint32_t bytes[] = {19, 23, 42, 43, 87, 96};
  for (size_t i = 0; i < sizeof bytes / sizeof bytes[0]; ++i) g_setup_record[bytes[i]] = saved[i];
  return 0;
}
