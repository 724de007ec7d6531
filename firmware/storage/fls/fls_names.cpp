// Calculator names and storage file names: reserved device names, the
// escapes of characters a file name cannot hold, and the way back.
#include "firmware/storage/fls/fls_names.h"

#include <cstring>
#include <string>

#include "firmware/kernel/kern_screen_services.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/tokens/token_text.h"

namespace {
constexpr int kInvalidFileName = 44;

// Reserved device names: calculator forms in 5-byte slots, file forms in
// 7-byte slots.
const char kCalcForms[22][5] = {"AUX",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
                                "COM8", "COM9", "CON",  "LPT1", "LPT2", "LPT3", "LPT4", "LPT5",
                                "LPT6", "LPT7", "LPT8", "LPT9", "NUL",  "PRN"};
const char kFileForms[22][7] = {"_AUX_",  "_COM1_", "_COM2_", "_COM3_", "_COM4_", "_COM5_", "_COM6_", "_COM7_",
                                "_COM8_", "_COM9_", "_CON_",  "_LPT1_", "_LPT2_", "_LPT3_", "_LPT4_", "_LPT5_",
                                "_LPT6_", "_LPT7_", "_LPT8_", "_LPT9_", "_NUL_",  "_PRN_"};

struct Escape {
  char text[4];
  uint8_t code;
  bool ends_only;  // only as the first or the last character
};
// In the order the way back tries them.
const Escape kEscapes[9] = {{"_r_", 0xCD, false}, {"_t_", 0xCE, false}, {"_s_", 0x20, true},
                            {"_q_", 0x22, false}, {"_p_", 0x2E, true},  {"_+_", 0x89, false},
                            {"_-_", 0x99, false}, {"_x_", 0xA9, false}, {"_d_", 0xB9, false}};

// Characters a file name may not hold when read back; the underscore ends
// the list and is not one of them.
const char kForbidden[] = "\\,;*?\"<>|)(^`@=!#$%&_";

int refuse(const uint8_t* name, uint8_t* out) {
  kglue_error_box_saving(kInvalidFileName);
  std::strcpy(reinterpret_cast<char*>(out), reinterpret_cast<const char*>(name));  // path: a 0 ends a file name
  return 1;
}
}  // namespace

int fls_reserved_name_map(const uint8_t* name, uint8_t* out, int direction) {
  const char* text = reinterpret_cast<const char*>(name);
  for (int i = 0; i < 22; ++i) {
    const char* from = direction == 1 ? kCalcForms[i] : kFileForms[i];
    const char* to = direction == 1 ? kFileForms[i] : kCalcForms[i];
    // Up to the first difference: a name in tokens may hold Xmin's 0.
    if (str_compare_n(str_length(from) + 1, text, from) == 0) {
      std::strcpy(reinterpret_cast<char*>(out), to);  // ascii: a reserved device name
      return 1;
    }
  }
  return 0;
}

int fls_host_file_name(const uint8_t* name, uint8_t* out) {
  uint8_t scratch[8];
  if (fls_reserved_name_map(name, scratch, 1)) {
    std::strcpy(reinterpret_cast<char*>(out), reinterpret_cast<const char*>(name));  // ascii: a reserved device name
    return 1;
  }
  // Count the characters first: a blank or a dot is escaped only at the ends.
  size_t chars = 0;
  for (size_t i = 0; name[i]; ++chars) i += str_is_lead_byte(name[i]) && name[i + 1] ? 2 : 1;
  std::string work;
  bool escaped = false;
  size_t index = 0;
  for (size_t i = 0; name[i]; ++index) {
    uint8_t c = name[i];
    size_t width = str_is_lead_byte(c) && name[i + 1] ? 2 : 1;
    bool at_end = index == 0 || index + 1 == chars;
    const Escape* esc = nullptr;
    if (width == 1)
      for (const auto& e : kEscapes)
        if (e.code == c && (!e.ends_only || at_end)) esc = &e;
    if (esc) {
      work += esc->text;  // ascii: an escape
      escaped = true;
    } else {
      work.append(reinterpret_cast<const char*>(name + i), width);
    }
    i += width;
  }
  std::memcpy(out, work.c_str(), work.size() + 1);
  return escaped ? 2 : 0;
}

int fls_calc_name_from_file(const uint8_t* file_name, uint8_t* out) {
  if (fls_reserved_name_map(file_name, out, 0)) {
    std::strcpy(reinterpret_cast<char*>(out), reinterpret_cast<const char*>(file_name));  // ascii: a reserved name
    return 1;
  }
  size_t len = std::strlen(reinterpret_cast<const char*>(file_name));  // path: a 0 ends a file name
  // Only one-byte characters are forbidden: the second byte of capital alpha
  // (0xE5 0x40) is no "@".
  auto width = [&](size_t i) -> size_t { return str_is_lead_byte(file_name[i]) && i + 1 < len ? 2 : 1; };
  for (size_t i = 0; i < len; i += width(i))
    if (width(i) == 1 && std::memchr(kForbidden, file_name[i], sizeof kForbidden - 2))  // ascii: the set
      return refuse(file_name, out);
  std::string decoded;
  // The name's length as shown: the characters of every code's display name
  // ("sin " counts four).
  int shown = 0;
  for (size_t i = 0; i < len;) {
    uint8_t c = file_name[i];
    if (c == '_') {
      const Escape* esc = nullptr;
      for (const auto& e : kEscapes)
        if (i + 3 <= len && std::memcmp(file_name + i, e.text, 3) == 0) {
          esc = &e;
          break;
        }
      if (!esc) return refuse(file_name, out);
      if (esc->ends_only && i != 0 && i + 3 != len) return refuse(file_name, out);
      decoded += static_cast<char>(esc->code);
      shown += tok_display_width(esc->code);
      i += 3;
      continue;
    }
    const size_t w = width(i);
    decoded.append(reinterpret_cast<const char*>(file_name + i), w);
    shown += tok_display_width(w == 2 ? (unsigned{c} << 8 | file_name[i + 1]) : c);
    i += w;
  }
  if (shown > 8) {
    kglue_error_box(kInvalidFileName);
    std::memcpy(out, decoded.c_str(), decoded.size() + 1);
    return 1;
  }
  // Capitals of one-byte letters: a second byte (0xE5 0x61) stays as it is.
  for (size_t i = 0; i < decoded.size(); i += str_is_lead_byte(static_cast<uint8_t>(decoded[i])) ? 2 : 1)
    if (decoded[i] >= 'a' && decoded[i] <= 'z') decoded[i] = static_cast<char>(decoded[i] - 32);
  std::memcpy(out, decoded.c_str(), decoded.size() + 1);
  return 0;
}
