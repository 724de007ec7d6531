// Writing received screens into the replayed capture file and comparing
// them with the expected captures.
#include "host/keylog/evaluator/compare_screen.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "host/keylog/capturefile/capture_areas.h"
#include "host/keylog/capturefile/capture_format.h"
#include "host/keylog/eval_record.h"
#include "host/keylog/evaluator/eval_files.h"
#include "host/keylog/player/keylog_player.h"

namespace {
// Bits a pixel of a record: 4 ('3'), 16 ('G'), 1 (type 11); 0 when unknown.
int record_depth(const ScreenRecordFields& f) {
  if (f.type == EVAL_OTHER) return 1;
  return f.marker == '3' ? 4 : f.marker == 'G' ? 16 : 0;
}

// The record fits the runner's screen: depth × width × height = 8 × L, the
// fourth value below 8, the width a multiple of 8.
bool fits_screen(const KeyLogPlayer& runner, const ScreenRecordFields& f) {
  const auto& b = runner.start_record().b;
  const int depth = record_depth(f);
  return depth != 0 && b.width > 0 && b.height > 0 &&
         uint64_t(depth) * uint64_t(b.width) * uint64_t(b.height) == 8 * uint64_t(f.length) && b.fourth < 8 &&
         b.width % 8 == 0;
}

size_t mark_record_size(const uint8_t mark[2], const KeyLogPlayer& runner) {
  const auto& b = runner.start_record().b;
  const size_t pixels = size_t(b.width) * size_t(b.height);
  if (mark[0] == '0' && mark[1] == '3') return pixels / 2;
  if (mark[0] == '1' && mark[1] == '0') return pixels * 2;
  return 0;
}

std::string capture_line(int64_t n, const char* result) {
  char text[64];
  std::snprintf(text, sizeof text, "Capture%04lld\t%s", static_cast<long long>(n), result);
  return text;
}

// `count` zero bytes at the file's position, from one block of zeros.
bool write_zeros(FILE* file, size_t count) {
  static const uint8_t kZeros[4096] = {};
  for (size_t left = count; left > 0;) {
    const size_t n = left < sizeof kZeros ? left : sizeof kZeros;
    if (std::fwrite(kZeros, 1, n, file) != n) return false;
    left -= n;
  }
  return true;
}

uint8_t palette_index(uint16_t value) {
  for (uint8_t i = 0; i < 16; ++i)
    if (kCapturePalette[i] == value) return i;
  return 15;
}
}  // namespace

bool replay_capture_write(KeyLogPlayer& runner, const ScreenRecordFields& f) {
  FILE* file = runner.files.file(kReplayedCaptures);
  if (!file || !fits_screen(runner, f)) return true;
  EvalCapturePositions& pos = runner.positions;
  int64_t size = eval_file_size(file);
  if (size < 0) return false;
  if (size == 0) {
    const std::vector<uint8_t> header = capture_header(runner.start_record().b.model);
    if (!eval_write_at(file, 0, header.data(), header.size())) return false;
    size = static_cast<int64_t>(header.size());
  }
  if (f.type == EVAL_OTHER) {
    const int64_t at = int64_t(kCaptureHeaderSize) + (f.number - 1) * int64_t(f.length);
    if (f.number >= 1 && !eval_write_at(file, at, f.data, f.length)) return false;
    return std::fflush(file) == 0;
  }
  const auto& b = runner.start_record().b;
  const size_t empty_size = size_t(b.width) * size_t(b.height) / 2;
  int64_t at = int64_t(kCaptureHeaderSize);
  const bool first = pos.replayed_number == 0;
  if (!first && pos.replayed_number == f.number - 1) {
    at = pos.replayed_end;
  } else {
    int64_t record = 1;
    if (!first && pos.replayed_number < f.number) {
      at = pos.replayed_end;
      record = pos.replayed_number + 1;
    }
    for (; record < f.number; ++record) {
      if (at + 2 > size) {
        // Missing numbers get empty records.
        if (!eval_write_at(file, at, "03", 2) || !write_zeros(file, empty_size)) return false;
        at += 2 + int64_t(empty_size);
        size = at;
        continue;
      }
      uint8_t mark[2];
      if (!eval_read_at(file, at, mark, 2)) return true;  // unreadable here (written only): nothing is overwritten
      const size_t record_size = mark_record_size(mark, runner);
      if (record_size == 0 || at + 2 + int64_t(record_size) > size) return true;  // damaged: the write ends
      at += 2 + int64_t(record_size);
    }
    if (first && f.number > 1 && at < size) {
      if (!eval_keep_prefix(runner.files, kReplayedCaptures, static_cast<uint64_t>(at), "ctm")) return false;
      file = runner.files.file(kReplayedCaptures);
    }
  }
  const char* mark = f.marker == '3' ? "03" : "10";
  if (!eval_write_at(file, at, mark, 2) || !eval_write_at(file, at + 2, f.data, f.length) || std::fflush(file) != 0)
    return false;
  pos.replayed_end = at + 2 + int64_t(f.length);
  pos.replayed_number = f.number;
  return true;
}

bool eval_png_screen(const CaptureImage& picture, int64_t number, size_t length, std::vector<uint8_t>* out) {
  const uint64_t w = kCaptureWidth, h = kCaptureHeight;
  if (number < 1 || picture.width < w || uint64_t(number) * h > picture.height) return false;
  const uint64_t top = uint64_t(number - 1) * h;
  auto value = [&](uint64_t x, uint64_t y) {
    const uint8_t* p = picture.rgb.data() + ((top + y) * picture.width + x) * 3;
    return static_cast<uint16_t>(((p[0] & 0xF8) << 8) | ((p[1] & 0xFC) << 3) | (p[2] >> 3));
  };
  out->clear();
  if (length == kCapture4BitBytes) {
    out->reserve(kCapture4BitBytes);
    for (uint64_t x = 0; x < w; x += 2)
      for (uint64_t y = 0; y < h; ++y)
        out->push_back(static_cast<uint8_t>(palette_index(value(x, y)) << 4 | palette_index(value(x + 1, y))));
  } else {
    out->reserve(kCapture16BitBytes);
    for (uint64_t x = 0; x < w; ++x)
      for (uint64_t y = 0; y < h; ++y) {
        const uint16_t v = value(x, y);
        out->push_back(static_cast<uint8_t>(v >> 8));
        out->push_back(static_cast<uint8_t>(v));
      }
  }
  return true;
}

int compare_with_expected(KeyLogPlayer& runner, const ScreenRecordFields& f) {
  // A named area of the capture would be cleared in both screens before a
  // second comparison; no area is ever defined, so a mismatch stays one.
  auto mismatch = [&runner] {
    int32_t corners[4];
    return player_find_area(runner.captures.area, corners) ? kScreenDiffers : kScreenDiffers;
  };
  if (runner.files.expected_is_png()) {
    const CaptureImage& picture = runner.files.expected_pixels();
    if (picture.rgb.empty()) return kScreenNoMemory;  // a PNG that did not decode
    std::vector<uint8_t> screen;
    if (!eval_png_screen(picture, f.number, f.length, &screen)) return kScreenNoRecord;
    if (screen.size() == f.length && std::memcmp(screen.data(), f.data, f.length) == 0) return kScreenEqual;
    return mismatch();
  }
  FILE* file = runner.files.file(kExpectedCaptures);
  if (!file) return kScreenNoFile;
  if (!fits_screen(runner, f)) return kScreenBadSize;
  const int64_t size = eval_file_size(file);
  if (size < 0 || f.number < 1) return kScreenNoRecord;
  const auto& b = runner.start_record().b;
  size_t expected_size = 0;
  int64_t at = 0;
  if (f.type == EVAL_OTHER) {
    at = int64_t(kCaptureHeaderSize) + (f.number - 1) * int64_t(f.length);
    expected_size = f.length;
    if (at + int64_t(f.length) > size) return kScreenNoRecord;
  } else {
    EvalCapturePositions& pos = runner.positions;
    int64_t record = 1;
    at = int64_t(kCaptureHeaderSize);
    if (pos.expected_number > 0 && pos.expected_number < f.number) {
      record = pos.expected_number + 1;
      at = pos.expected_next;
    }
    uint8_t mark[2];
    for (;; ++record) {
      if (!eval_read_at(file, at, mark, 2)) return kScreenNoRecord;
      expected_size = mark_record_size(mark, runner);
      if (expected_size == 0) return kScreenNoRecord;
      if (record == f.number) break;
      at += 2 + int64_t(expected_size);
    }
    at += 2;
    if (at + int64_t(expected_size) > size) return kScreenNoRecord;
    pos.expected_number = f.number;
    pos.expected_next = at + int64_t(expected_size);
  }
  std::vector<uint8_t> expected;
  try {
    expected.resize(expected_size);
  } catch (const std::bad_alloc&) {
    return kScreenNoMemory;
  }
  if (!eval_read_at(file, at, expected.data(), expected.size())) return kScreenNoRecord;
  const size_t pixels = size_t(b.width) * size_t(b.height);
  const size_t for_type = f.type == EVAL_OTHER ? pixels / 8 : f.marker == '3' ? pixels / 2 : pixels * 2;
  if (f.length != expected_size || f.length != for_type) return kScreenDiffers;
  if (std::memcmp(expected.data(), f.data, f.length) == 0) return kScreenEqual;
  return mismatch();
}

void compare_screen(const uint8_t* r, KeyLogPlayer& runner) {
  runner.sender.clear_key_sent();
  ScreenRecordFields f;
  f.type = r[0];
  f.length = runner.receive.data_length;
  f.number = runner.captures.number[CAPTURE_SCREEN];
  if (f.type == EVAL_SCREEN) {
    f.marker = r[6];
    f.data = r + 7;
  } else {
    f.data = r + 5;
  }
  runner.files.note_write(kReplayedCaptures, replay_capture_write(runner, f));
  if (runner.captures.single[CAPTURE_SCREEN] || runner.captures.sticky[CAPTURE_SCREEN]) {
    eval_result_line(runner, capture_line(f.number, "Disabled"));
    return;
  }
  const char* text = "ERROR";
  switch (compare_with_expected(runner, f)) {
    case kScreenEqual:
      text = "OK";
      break;
    case kScreenNoFile:
    case kScreenNoRecord:
      text = "Not Found(ERROR)";
      break;
    case kScreenBadSize:
      text = "NG-Ordering(ERROR)";
      break;
    case kScreenNoMemory:
      text = "NG-Memory(ERROR)";
      break;
    default:
      break;
  }
  eval_result_line(runner, capture_line(f.number, text));
}
