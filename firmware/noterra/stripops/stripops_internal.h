#pragma once
// What the strip editing operations share: a plain edit buffer and storing
// a new plain strip from it.
#include <cstdint>

#include "firmware/noterra/docitem/notr_doc.h"

// A line buffer (one, reused) holding `text` (null: empty), colours 0x70,
// none to store.
NotrLineBuffer* stripops_plain_line(const char* text);
// A new strip of that text at n without a memo; 1 stored, 0 refused.
int stripops_store_plain(uint8_t kind, uint16_t width, uint16_t height, const char* text, int32_t n, int update_view);
