#pragma once
// Document bytes for the archive tests: an item of "@GEOM" in a freshly
// formatted main memory, padded with zeros to a multiple of 4 as items are.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/storage/mainmem/mainmem.h"

inline void geo_test_fresh_memory() {
  mm_format();
  mm_create_folder(kGeoDocumentFolder, nullptr);
}

inline bool geo_test_put_item(const char* name, std::vector<uint8_t> bytes, uint8_t type = kGeoItemType) {
  bytes.resize((bytes.size() + 3) / 4 * 4);
  mm_delete_item(kGeoDocumentFolder, name);
  return mm_write_item(kGeoDocumentFolder, name, type, static_cast<uint32_t>(bytes.size()), bytes.data()) == MM_OK;
}

// The bytes of an item (empty when it is missing).
inline std::vector<uint8_t> geo_test_item_bytes(const char* name) {
  MmItemInfo info;
  if (mm_find_item(kGeoDocumentFolder, name, &info) != MM_OK) return {};
  const uint8_t* p = mm_area() + info.data;
  return std::vector<uint8_t>(p, p + info.size);
}

// Bytes as spaced upper-case hex: "AB C0".
inline std::string geo_test_hex(const std::vector<uint8_t>& bytes, size_t n = SIZE_MAX) {
  std::string s;
  char b[4];
  for (size_t i = 0; i < bytes.size() && i < n; ++i) {
    std::snprintf(b, sizeof b, i ? " %02X" : "%02X", bytes[i]);
    s += b;
  }
  return s;
}
