#pragma once
// The letters that the evaluations of a graph choice, a search or an
// integral write: kept on entry, so that a command left without an answer
// gives them back as they were.
#include <cstddef>
#include <cstdint>

#include "firmware/storage/letters/letters.h"

struct WrittenLetters {
  static constexpr uint8_t kLetters[] = {'X', 'Y', 0xCE, 0xCD};  // X, Y, theta, r
  uint8_t kept[sizeof kLetters][kLetterValueSize] = {};
  WrittenLetters() {
    for (size_t k = 0; k < sizeof kLetters; ++k) var_get_letter_raw(kLetters[k], kept[k]);
  }
  void restore() const {
    for (size_t k = 0; k < sizeof kLetters; ++k) var_store_letter(kLetters[k], kept[k]);
  }
};
