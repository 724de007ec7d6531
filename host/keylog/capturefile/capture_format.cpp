// The ".cpi" screen-capture format: header, record marks and pixels.
#include "host/keylog/capturefile/capture_format.h"

#include <cstring>

const uint16_t kCapturePalette[16] = {0x0000, 0x001F, 0x07E0, 0x07FF, 0xF800, 0xF81F, 0xFFE0, 0xFFFF,
                                      0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x000E, 0xFFDF};

// Starts from zeros, so the bytes not set here, including unused model units, stay 0.
std::vector<uint8_t> capture_header(const std::u16string& model) {
  std::vector<uint8_t> h(kCaptureHeaderSize, 0);
  h[0] = 0x43;
  h[2] = 0x50;
  // A longer model is cut, and the stored length is the cut one. "KV318" stores 5 and fills bytes
  // 8 to 17.
  const size_t n = model.size() < kCaptureModelUnits ? model.size() : kCaptureModelUnits;
  for (int i = 0; i < 4; ++i) h[4 + i] = static_cast<uint8_t>(n >> (8 * i));
  for (size_t i = 0; i < n; ++i) {
    h[8 + 2 * i] = static_cast<uint8_t>(model[i]);
    h[9 + 2 * i] = static_cast<uint8_t>(model[i] >> 8);
  }
  return h;
}

size_t capture_record_size(const uint8_t mark[kCaptureMarkSize]) {
  if (mark[0] == '0' && mark[1] == '3') return kCapture4BitBytes;
  if (mark[0] == '1' && mark[1] == '0') return kCapture16BitBytes;
  return 0;
}

long capture_walk_records(uint64_t length, const CaptureMarkReader& read_mark, std::vector<uint64_t>* offsets) {
  long count = 0;
  uint64_t pos = kCaptureHeaderSize;
  // Fewer than two bytes left hold no mark: a cut-off record, not counted.
  while (pos + kCaptureMarkSize <= length) {
    uint8_t mark[kCaptureMarkSize];
    // A failed read ends the walk with the count so far, unlike an unknown mark, which makes the
    // whole result -1.
    if (!read_mark(pos, mark)) break;
    const size_t size = capture_record_size(mark);
    if (size == 0) return -1;
    // A file of 41,514 bytes (40 + 2 + 41,472) holds one "03" record; one byte less gives 0.
    if (pos + kCaptureMarkSize + size > length) break;
    if (offsets) offsets->push_back(pos);
    pos += kCaptureMarkSize + size;
    ++count;
  }
  return count;
}

long capture_count_records(const uint8_t* buffer, size_t length) {
  return capture_walk_records(
      length,
      [buffer](uint64_t offset, uint8_t mark[kCaptureMarkSize]) {
        // Stays inside the buffer because the walk asks only for marks that end within the length.
        std::memcpy(mark, buffer + offset, kCaptureMarkSize);
        return true;
      },
      nullptr);
}

void capture_rgb565_to_rgb8(uint16_t c, uint8_t rgb[3]) {
  rgb[0] = static_cast<uint8_t>((c >> 8) & 0xF8);
  rgb[1] = static_cast<uint8_t>((c >> 3) & 0xFC);
  rgb[2] = static_cast<uint8_t>((c << 3) & 0xF8);
  // 0xFFFF converts to F8 FC F8 and becomes white; 0xFFDF gives F8 F8 F8 and stays.
  if (rgb[0] == 0xF8 && rgb[1] == 0xFC && rgb[2] == 0xF8) rgb[0] = rgb[1] = rgb[2] = 0xFF;
}

// Turns column order into row order. The mark must be a known one: anything but "03" is read as
// 16-bit data.
void capture_record_rgb(const uint8_t mark[kCaptureMarkSize], const uint8_t* data, uint8_t* rgb) {
  const bool four_bit = capture_record_size(mark) == kCapture4BitBytes;
  auto put = [rgb](int x, int y, uint16_t colour) {
    capture_rgb565_to_rgb8(colour, rgb + (size_t{static_cast<size_t>(y)} * kCaptureWidth + x) * 3);
  };
  for (int x = 0; x < kCaptureWidth; x += four_bit ? 2 : 1) {
    for (int y = 0; y < kCaptureHeight; ++y) {
      if (four_bit) {
        // One byte covers two pixels side by side: x = 2 or 3 with y = 5 reads byte 1 * 216 + 5 =
        // 221.
        const uint8_t b = data[(size_t{static_cast<size_t>(x / 2)} * kCaptureHeight) + y];
        put(x, y, kCapturePalette[b >> 4]);
        put(x + 1, y, kCapturePalette[b & 0xF]);
      } else {
        const uint8_t* p = data + (size_t{static_cast<size_t>(x)} * kCaptureHeight + y) * 2;
        put(x, y, static_cast<uint16_t>((p[0] << 8) | p[1]));
      }
    }
  }
}
