#pragma once
// The text names of the tokens in program text files (data in
// tools/expr/token_names.tsv): a plain table used outside strings and
// comments and a wrapped one ("_name_") inside them, 7 pages of 256 codes in
// the page order single-byte, 7F, F7, F9, E5, E6, E7; and for each table an
// index of all entries sorted by name (unsigned bytes, shorter first).
#include <cstdint>

constexpr int kProgPages = 7;
constexpr uint32_t kProgEntries = kProgPages * 256;

// Entry i is page i / 256, code i % 256; an empty name is never written or read.
extern const char* const kProgNamesPlain[kProgEntries];
extern const char* const kProgNamesWrapped[kProgEntries];
extern const uint16_t kProgIndexPlain[kProgEntries];
extern const uint16_t kProgIndexWrapped[kProgEntries];
extern const uint32_t kProgLongestPlain;
extern const uint32_t kProgLongestWrapped;

// The lead byte of page 1..6, 0 for page 0; the page of a lead byte, or -1.
uint8_t prog_page_lead(int page);
int prog_page_of_lead(uint8_t byte);
