#pragma once
// Screen records (type 13, and the 1-bit type 11) against the expected
// ".cpi" of the running script, which is a capture file or a PNG picture.
#include <cstddef>
#include <cstdint>

#include "host/keylog/capturefile/capture_png.h"

class KeyLogPlayer;

// One received screen: its type, marker ('3', 'G'; 0 for type 11), data.
struct ScreenRecordFields {
  uint8_t type = 0;
  uint8_t marker = 0;
  const uint8_t* data = nullptr;
  size_t length = 0;   // L
  int64_t number = 0;  // N
};

// Answers of compare_with_expected.
enum ScreenCompare : int {
  kScreenBadSize = -1,  // NG-Ordering
  kScreenEqual = 0,
  kScreenDiffers = 1,
  kScreenNoFile = 2,    // Not Found
  kScreenNoMemory = 5,  // NG-Memory
  kScreenNoRecord = 6,  // Not Found
  kScreenEqualOutsideArea = 8,
};

void compare_screen(const uint8_t* record, KeyLogPlayer& runner);
// Writes the screen into the replayed capture file at its number's place;
// false (errno set) when a write failed. A record that does not fit the
// screen, or a file it cannot be placed in, is left out and is no failure.
bool replay_capture_write(KeyLogPlayer& runner, const ScreenRecordFields& f);
int compare_with_expected(KeyLogPlayer& runner, const ScreenRecordFields& f);

// The expected screen N (rows (N-1)*216 on) of a decoded picture in the
// received form: 41,472 bytes of palette indexes, or RGB565 column by
// column. False when the picture has no such rows.
bool eval_png_screen(const CaptureImage& picture, int64_t number, size_t length, std::vector<uint8_t>* out);
