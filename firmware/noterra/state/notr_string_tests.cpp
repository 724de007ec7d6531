// The two string tests over the tables built from tools/noterra/*.tsv, and
// the character index of a byte offset.
#include "firmware/noterra/state/notr_state.h"
#include "firmware/screen/calcstring/calc_string.h"

// Texts are walked a character at a time, two bytes after a lead byte and one otherwise, with the
// tables deciding each test. Only a zero where a character would start ends a text, so a zero
// second byte does not.
extern const uint8_t g_notr_linear_single[256];
extern const uint8_t g_notr_linear_page[256];
extern const uint16_t g_notr_linear_pairs[];
extern const uint8_t g_notr_base_n_first[256];

namespace {
bool linear_pair(unsigned code) {
  for (const uint16_t* p = g_notr_linear_pairs; *p; ++p)
    if (*p == code) return true;
  return false;
}
}  // namespace

int notr_text_is_linear(const char* text) {
  if (!text) return 1;
  for (const auto* p = reinterpret_cast<const uint8_t*>(text); *p;) {
    if (!str_is_lead_byte(*p)) {
      if (!g_notr_linear_single[*p]) return 0;
      ++p;
      continue;
    }
    // A lead byte marked in the page table passes with any second byte; otherwise the pair is
    // looked up high byte first, 0x7F 0x00 as 0x7F00.
    if (!g_notr_linear_page[p[0]] && !linear_pair(static_cast<unsigned>(p[0] << 8 | p[1]))) return 0;
    p += 2;
  }
  return 1;
}

int notr_text_has_base_n(const char* text) {
  if (!text) return 0;
  for (const auto* p = reinterpret_cast<const uint8_t*>(text); *p; p += str_is_lead_byte(*p) ? 2 : 1)
    if (g_notr_base_n_first[*p]) return 1;
  return 0;
}

int notr_char_index(const char* text, int offset) {
  if (!text) return 0;
  int chars = 0;
  // An offset inside a two-byte character counts that character whole: offset 1 in 0x7F 0x00 gives
  // 1.
  for (int at = 0; at < offset && text[at];) {
    at += str_is_lead_byte(static_cast<uint8_t>(text[at])) ? 2 : 1;
    ++chars;
  }
  return chars;
}
