#pragma once
// "fina_mem" in "@FINANCE": the Finance values that outlive one calculation,
// and the argument record of every financial command. The item is 252 bytes,
// written field by field: reals as their 12 stored bytes, integers
// little-endian. Firmware thread only.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

constexpr const char* kFinaFolder = "@FINANCE";
constexpr const char* kFinaItem = "fina_mem";
constexpr uint32_t kFinaMemSize = 252;
// Byte offsets of the item (the reals in their field order).
constexpr uint32_t kFinaOffDates = 228;  // d1 then d2, day, month, year each
constexpr uint32_t kFinaOffListNumber = 240;
constexpr uint32_t kFinaOffCouponFreq = 242;
constexpr uint32_t kFinaOffReserved = 244;
constexpr uint32_t kFinaOffReserved2 = 248;
constexpr uint32_t kFinaOffMarker = 250;
constexpr uint16_t kFinaMarker = 1;
// SETUP byte that the coupon frequency copies (0 annual, 1 semiannual).
constexpr uint32_t kSetupCouponFreq = 94;

struct FinaDate {
  int16_t day, month, year;
};

struct FinaMemory {
  BcdReal n, rate, pv, pmt, fv, py, cy;  // rate: I%, the annual rate in percent
  BcdReal pm1, pm2;
  BcdReal cost, sell, margin;
  BcdReal days, dep_year, first_year_months;  // D, j, Y-1
  BcdReal rdv, cpn, prc, yld;
  FinaDate d1, d2;
  int16_t list_number;  // 1..26; -1 while a command runs on a list value
  int16_t coupon_freq;
  uint32_t reserved;
  uint16_t reserved2;
  uint16_t marker;
};

// The record as the item stores it, and back (the fields as they stand).
void fina_mem_to_bytes(const FinaMemory& m, uint8_t out[kFinaMemSize]);
void fina_mem_from_bytes(const uint8_t in[kFinaMemSize], FinaMemory* m);
// The record a new item starts with.
FinaMemory fina_mem_default();

// Makes sure a current "fina_mem" exists: creates it with the defaults, or
// replaces a stale one (another size or marker) together with everything
// else in "@FINANCE". 0, or 4 when there is no room (nothing changed then).
int fina_mem_ensure();
// The stored record with the coupon frequency from SETUP; the defaults when
// the item is missing or stale (the item is not created).
void fina_mem_load(FinaMemory* m);
// The 12 stored bytes of the real at place `slot` (0-18, the field order)
// of a current item: false when the item is missing or stale.
bool fina_mem_read_real(int slot, uint8_t real[12]);
// Writes the record over the item: 0, or the variable layer's code.
int fina_mem_store(const FinaMemory& m);
