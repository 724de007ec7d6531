#pragma once
// Shared by the condition items' files.
#include <cstdint>
#include <cstring>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/text/num_text.h"
#include "firmware/storage/mainmem/mainmem.h"

// A named item of a folder: its bytes in main memory and its size, or null.
inline uint8_t* gcnd_item(const char* folder, const char* name, uint32_t* size) {
  MmItemInfo info;
  if (mm_find_item(folder, name, &info) != MM_OK) return nullptr;
  if (size) *size = info.size;
  return mm_area() + info.data;
}
inline uint16_t gcnd_u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline void gcnd_put_u16(uint8_t* p, uint16_t v) { p[0] = static_cast<uint8_t>(v), p[1] = static_cast<uint8_t>(v >> 8); }
// The stored real of a decimal text, into 12 bytes.
inline void gcnd_real(const char* text, uint8_t* out) {
  BcdWork w;
  num_parse_text(text, &w);
  BcdReal r;
  num_from_work(&w, &r);
  std::memcpy(out, r.bytes, 12);
}
