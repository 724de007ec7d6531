#pragma once
// The display-name table of the token codes: seven pages of 256 records, one
// page per first byte (the one-byte codes, then the lead bytes F9, 7F, F7,
// E5, E6, E7). Generated from tools/tokens/token_names.tsv.
#include <cstdint>

// A record: where its name starts in the name pool (a CalcString) and its
// flags (bit 7: a blank follows the name on display; bit 6 only for 0x0C
// and 0x0D; bits 0-5 the name's length, which nothing reads).
struct TokenNameRecord {
  uint32_t name;
  uint8_t flags;
  uint8_t zero[3];
};
static_assert(sizeof(TokenNameRecord) == 8);

constexpr int kTokenPages = 7;
constexpr uint8_t kTokenFlagBlank = 0x80;

extern const char g_token_name_pool[];
extern const TokenNameRecord g_token_names[kTokenPages][256];
// 1 for the unit tokens of the E7 page, which examination mode hides.
extern const uint8_t g_token_unit_switch[256];

// The page of a code (0 for 0x00-0xFF, 1..6 for the lead bytes F9, 7F, F7,
// E5, E6, E7), or -1 for a two-byte code whose first byte is no lead byte.
int tok_page_of(unsigned code);
// The lead byte of page 1..6, 0 for page 0.
unsigned tok_page_lead(int page);
