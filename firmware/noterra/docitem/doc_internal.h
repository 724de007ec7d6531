#pragma once
// The document primitives' shared helpers: explicit little-endian fields,
// the lookup of the open (or a named) document and the bounds of a strip.
#include <cstdint>

#include "firmware/noterra/docitem/notr_doc.h"

inline uint16_t doc_get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t doc_get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
inline void doc_put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void doc_put32(uint8_t* p, uint32_t v) {
  for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(v >> (8 * k));
}

constexpr uint32_t kDocOffsetMask = 0x00FFFFFF;

// A looked-up document; `item` is good until bytes of main memory move.
struct DocRef {
  uint8_t* item = nullptr;
  uint32_t size = 0;
  int32_t count = 0;
  NotrStripWord word(int32_t i) const { return doc_get32(item + 4 + 4 * i); }
  uint32_t offset(int32_t i) const { return word(i) & kDocOffsetMask; }
  uint8_t kind(int32_t i) const { return static_cast<uint8_t>(word(i) >> 24); }
  uint32_t end_word_at() const { return 4 + 4 * static_cast<uint32_t>(count); }
};

// The open document, made the current item for the byte operations; false
// when there is none or its directory does not fit the item.
bool doc_open_ref(DocRef* doc);
// The same for a named one ("NOTR1" of "@NOTR" for the packer's hooks);
// `words_gone` directory words were just removed ahead of the count.
bool doc_named_ref(const char* folder, const char* item, DocRef* doc, int32_t words_gone = 0);
// Strip n's data [begin, end) in the item; false for a bad n or bounds.
bool doc_strip_span(const DocRef& doc, int32_t n, uint32_t* begin, uint32_t* end);
// Length of the CalcString at `text` ending before `limit` bytes, or -1.
int doc_text_length(const uint8_t* text, uint32_t limit);
// Where a text kind's text starts in its data: 0, 4 or 8 (and 16 for 0x06).
uint32_t doc_text_prefix(uint8_t base_kind);
// Bytes of a value's element block.
uint32_t doc_value_block_size(const uint8_t* value);
// True for a list or matrix value (not an error value): only its bytes 8-11
// are a handle; every other value uses them for its digits.
bool doc_value_has_handle(const uint8_t* value);
// Adds `delta` to directory words first..count - 1, and to the end word
// when it is not 0 (it then holds the item size and follows the change).
void doc_shift_words(const DocRef& doc, int32_t first, int32_t delta);
// 1 when the name is "NOTR1" in any case.
bool doc_is_notr1(const char* name);
bool doc_is_run2d(const char* name);
