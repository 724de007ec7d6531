// Key codes as Python text, the case toggle of the ALPHA states, and the
// insertion of a text and its suffix into an edit line.
#include <cstring>

#include "firmware/input/input.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/python/shell/shell.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/charset_map.h"

namespace {
struct KeyText {
  uint32_t code;
  const char* text;
  const char* suffix;
};
constexpr KeyText kKeyTexts[] = {
    {0x0F, "e", ""},        {0x81, "sin(", ")"},  {0x82, "cos(", ")"},  {0x83, "tan(", ")"},
    {0x85, "log(", ")"},    {0x86, "sqrt(", ")"}, {0x89, "+", ""},      {0x8B, "**2", ""},
    {0x90, "x", ""},        {0x91, "asin(", ")"}, {0x92, "acos(", ")"}, {0x93, "atan(", ")"},
    {0x95, "log10(", ")"},  {0x99, "-", ""},      {0x9B, "**-1", ""},   {0xA5, "exp(", ")"},
    {0xA8, "**", ""},       {0xA9, "*", ""},      {0xB9, "/", ""},      {0xD0, "pi", ""},
    {0x7F50, "1j", ""},
};

constexpr uint32_t kFractionKeyCode = 0xBB;

// Puts one character (one byte, or a lead byte and its partner) with insert
// semantics whatever the insert setting: the shell never overwrites.
int put_inserting(char* buf, int cursor, unsigned code) {
  uint8_t& mode = g_setup_record[SETUP_INSERT];
  const uint8_t saved = mode;
  mode = 2;
  int next = input_put_char(cursor, buf, kShellEditCapacity, code);
  mode = saved;
  return next;
}

int put_text(char* buf, int cursor, const char* text) {
  for (size_t i = 0; text[i];) {
    const uint8_t b = static_cast<uint8_t>(text[i]);
    unsigned code = b;
    size_t width = 1;
    if (str_is_lead_byte(b) && text[i + 1]) {
      code = (unsigned{b} << 8) | static_cast<uint8_t>(text[i + 1]);
      width = 2;
    }
    const int next = put_inserting(buf, cursor, code);
    if (next == cursor) break;  // full: the rest is refused
    cursor = next;
    i += width;
  }
  return cursor;
}
}  // namespace

int pyapp_key_text(uint32_t code, char* text, int text_capacity, char* suffix, int suffix_capacity) {
  const char* t = nullptr;
  const char* s = "";
  char single[3] = {};
  if (code >= 32 && code <= 126) {
    single[0] = static_cast<char>(code);
    t = single;
  } else {
    for (const KeyText& k : kKeyTexts)
      if (k.code == code) {
        t = k.text;
        s = k.suffix;
      }
  }
  // The fraction key's code has no Python text: its corner sign would only
  // make a script that does not run.
  if (!t && code <= 0xFFFF && code != kFractionKeyCode && charset_code_to_unicode(code)) {
    // Any other character of the calculator (typed on the PC, or chosen
    // with CHAR) is itself, a lead byte and its partner for two bytes.
    const bool pair = code > 0xFF && str_is_lead_byte(static_cast<uint8_t>(code >> 8)) && (code & 0xFF) != 0;
    if (pair || (code >= 0x80 && !str_is_lead_byte(static_cast<uint8_t>(code)))) {
      single[0] = static_cast<char>(pair ? code >> 8 : code);
      single[1] = pair ? static_cast<char>(code & 0xFF) : 0;
      t = single;
    }
  }
  if (!t) {
    if (text && text_capacity > 0) text[0] = 0;
    if (suffix && suffix_capacity > 0) suffix[0] = 0;
    return 0;
  }
  const int tn = str_length(t), sn = str_length(s);
  if (!text || !suffix || tn + 1 > text_capacity || sn + 1 > suffix_capacity) return -1;
  std::memcpy(text, t, tn + 1);
  std::memcpy(suffix, s, sn + 1);
  return tn + sn;
}

void pyapp_case_toggle(uint8_t shift_state) {
  uint8_t next = shift_state;
  switch (shift_state) {
    case SHIFT_ALPHA: next = SHIFT_ALPHA_LOWER; break;
    case SHIFT_ALPHA_LOWER: next = SHIFT_ALPHA; break;
    case SHIFT_ALPHA_LOCK: next = SHIFT_ALPHA_LOWER_LOCK; break;
    case SHIFT_ALPHA_LOWER_LOCK: next = SHIFT_ALPHA_LOCK; break;
    default: return;
  }
  setup_set_shift_state(next);  // marks the status bar when the state changes
}

int shell_insert_text(char* buf, int cursor, const char* text, const char* suffix) {
  cursor = put_text(buf, cursor, text ? text : "");
  if (suffix && suffix[0]) put_text(buf, cursor, suffix);
  return cursor;
}
