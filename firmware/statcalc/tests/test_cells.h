#pragma once
// Element access of the computations that keep their work in main memory
// (matrix items and statistics lists), with a sticky error: after the first
// failure every read gives 0 and every store is skipped, and that first code
// is the result. A store of an error value fails with its code; a store that
// cannot be made with 4. Firmware thread only.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

class TestCells {
 public:
  // Element (i, j) of the matrix of a matrix code, and its store.
  BcdReal at(uint8_t matrix, uint32_t i, uint32_t j);
  void put(uint8_t matrix, uint32_t i, uint32_t j, const BcdReal& v);
  // Element i of statistics list n, and its store.
  BcdReal item(int32_t list, uint32_t i);
  void set(int32_t list, uint32_t i, const BcdReal& v);
  // The break key (busy indicator): true once the computation is to end.
  bool poll();
  // Records code when none is recorded yet; true when any is.
  bool fail(uint16_t code);
  uint16_t code() const { return code_; }

 private:
  uint16_t code_ = 0;
};
