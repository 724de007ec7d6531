#pragma once
// "fina_mem" in "@FINANCE": the Finance values that outlive one calculation,
// and the argument record of every financial command. The item is 252 bytes,
// written field by field (its place and layout: storage/finaitem). Firmware
// thread only.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/storage/finaitem/fina_item.h"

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
// Writes the record over the item: 0, or the variable layer's code.
int fina_mem_store(const FinaMemory& m);
