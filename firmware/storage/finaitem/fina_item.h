#pragma once
// Where Finance keeps "fina_mem" and how its 252 bytes are laid out, for
// the application and for the financial system variables of calculation
// lines, which read its reals as they stand. Reals are their 12 stored
// bytes, integers little-endian. Firmware thread only.
#include <cstdint>

constexpr const char* kFinaFolder = "@FINANCE";
constexpr const char* kFinaItem = "fina_mem";
constexpr uint32_t kFinaMemSize = 252;
// Byte offsets of the item (the reals in their field order from 0).
constexpr uint32_t kFinaOffDates = 228;  // d1 then d2, day, month, year each
constexpr uint32_t kFinaOffListNumber = 240;
constexpr uint32_t kFinaOffCouponFreq = 242;
constexpr uint32_t kFinaOffReserved = 244;
constexpr uint32_t kFinaOffReserved2 = 248;
constexpr uint32_t kFinaOffMarker = 250;
constexpr uint16_t kFinaMarker = 1;
constexpr int kFinaRealCount = kFinaOffDates / 12;

// The stored item into `bytes` when it is current (the right size and
// marker); false when it is missing or stale.
bool fina_mem_read_current(uint8_t bytes[kFinaMemSize]);
// The 12 stored bytes of the real at place `slot` (0-18, the field order;
// n, I%, PV, PMT, FV, P/Y, C/Y are 0-6) of a current item: false when the
// item is missing or stale.
bool fina_mem_read_real(int slot, uint8_t real[12]);
