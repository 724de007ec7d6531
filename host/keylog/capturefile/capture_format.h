#pragma once
// The screen-capture file (".cpi") of an evaluation run: a 40-byte header
// (0x43 0x00 0x50 0x00, the model code's length as u32 LE, the model code in
// 16 UTF-16LE units filled with zeros), then screen records one after
// another, each a two-character mark and the screen column by column:
//   "03": for each column pair, one byte a row, left pixel in the high
//         nibble, right pixel in the low one (a palette index);
//   "10": for each column, one RGB565 value a row, high byte first.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/keylog/eval_record.h"

constexpr int kCaptureWidth = kEvalScreenWidth;
constexpr int kCaptureHeight = kEvalScreenHeight;
constexpr size_t kCaptureHeaderSize = 40;
constexpr size_t kCaptureMarkSize = 2;
constexpr size_t kCaptureModelUnits = 16;
constexpr size_t kCapture4BitBytes = size_t{kCaptureWidth} * kCaptureHeight / 2;   // 41,472
constexpr size_t kCapture16BitBytes = size_t{kCaptureWidth} * kCaptureHeight * 2;  // 165,888
// The model code every capture file of this simulator carries.
constexpr char16_t kCaptureModelCode[] = u"KV318";
// A replayed capture file becomes one PNG only with 1 to this many records.
constexpr long kCaptureMaxPngRecords = 4000;

// The RGB565 colours of the palette indexes of mark "03".
extern const uint16_t kCapturePalette[16];

// The header for a model code (its first 16 units).
std::vector<uint8_t> capture_header(const std::u16string& model);

// The data size that follows a mark, or 0 when the mark is unknown.
size_t capture_record_size(const uint8_t mark[kCaptureMarkSize]);

// Reads the 2 bytes at an offset of a capture; false when they cannot be read.
using CaptureMarkReader = std::function<bool(uint64_t offset, uint8_t mark[kCaptureMarkSize])>;
// Walks the records of a capture of `length` bytes from offset 40: the
// number of complete records (a record that runs past the end is not
// counted and ends the walk), or -1 when a mark is unknown. `offsets`, when
// given, receives the offset of each counted record's mark.
long capture_walk_records(uint64_t length, const CaptureMarkReader& read_mark, std::vector<uint64_t>* offsets);
// The same over bytes in memory.
long capture_count_records(const uint8_t* buffer, size_t length);

// The colour of a pixel as 8-bit red, green and blue: the top bits of each
// channel, with the palest colour the conversion can give (F8 FC F8) shown
// as pure white.
void capture_rgb565_to_rgb8(uint16_t colour, uint8_t rgb[3]);
// One record's screen as 8-bit RGB rows, top row first (width × height × 3
// bytes); `data` holds capture_record_size(mark) bytes.
void capture_record_rgb(const uint8_t mark[kCaptureMarkSize], const uint8_t* data, uint8_t* rgb);
