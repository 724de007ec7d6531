#pragma once
// Our own QR code encoder (ISO/IEC 18004 model 2). It builds the help
// query's symbol: version 8, level L, segments chosen by the length rules of
// the version group 1-9. The module matrix is a 177 x 177 byte buffer (room
// for version 40) owned by the caller; row r, column c is byte r * 177 + c,
// bit 0 dark. Firmware thread only.
#include <cstdint>

constexpr int kQrMatrixSide = 177;
constexpr uint32_t kQrMatrixBytes = kQrMatrixSide * kQrMatrixSide;  // 31,329
constexpr int kQrVersion = 8;
constexpr int kQrDataCodewords = 194;  // version 8, level L
constexpr uint32_t kQrDataBits = kQrDataCodewords * 8;  // 1,552
constexpr int kQrBlocks = 2;
constexpr int kQrBlockData = 97;
constexpr int kQrBlockEcc = 24;
constexpr int kQrTotalCodewords = kQrBlocks * (kQrBlockData + kQrBlockEcc);  // 242
constexpr uint8_t kQrDark = 0x01;
constexpr uint8_t kQrFunction = 0x80;  // reserved for a function pattern while building
constexpr uint8_t kQrNoStructuredAppend = 255;

// Error correction levels by their two format-information bits.
enum QrLevel : int { QR_LEVEL_M = 0, QR_LEVEL_L = 1, QR_LEVEL_H = 2, QR_LEVEL_Q = 3 };
// Segment modes by their mode indicators.
enum QrMode : uint8_t { QR_MODE_NUMERIC = 1, QR_MODE_ALNUM = 2, QR_MODE_BYTE = 4, QR_MODE_KANJI = 8 };
// What a character (a Kanji: a Shift JIS byte pair) belongs to: the
// exclusive subsets the segment rules speak of.
enum QrClass : uint8_t { QR_CLASS_DIGIT, QR_CLASS_ALNUM_ONLY, QR_CLASS_BYTE_ONLY, QR_CLASS_KANJI };

struct QrSegment {
  uint8_t mode;
  uint16_t start;  // byte offset in the text
  uint16_t count;  // characters: bytes, or byte pairs for Kanji
};
constexpr int kQrMaxSegments = 128;  // more could never fit 1,552 bits

struct QrBitStream {
  uint8_t bytes[kQrDataCodewords];
  uint32_t bits;
};

// The whole encoder: the modules per side (17 + 4 x version), or 0 when the
// text is empty, does not fit, or asks for another version or level than
// 8-L. mask -1 chooses the mask; length 0 takes the text up to its 0.
// A structured-append sequence of 255 writes no header.
int qr_encode(uint8_t* matrix, const char* text, int level, int version, int mask, uint32_t length,
              uint8_t sa_sequence, uint8_t sa_total, uint8_t sa_parity);
// The mask qr_encode used last.
extern int g_qr_last_mask;

// Segments.
QrClass qr_char_class(const uint8_t* text, uint32_t n, uint32_t i);
// Characters of class `cls` in an unbroken run from byte i (Kanji in pairs).
uint32_t qr_run_length(const uint8_t* text, uint32_t n, uint32_t i, QrClass cls);
// The mode a segment starting at byte i takes.
QrMode qr_initial_mode(const uint8_t* text, uint32_t n, uint32_t i);
// The segments of the text: their number, or -1 when there are more than `max`.
int qr_encode_segments(const uint8_t* text, uint32_t n, QrSegment* out, int max);
// Bits of the segments with their headers in the group 1-9.
uint32_t qr_segments_bits(const QrSegment* segs, int count);
// The smallest version of the group 1-9 whose level-L capacity holds `bits`,
// or 0 when none does.
int qr_fit_version(uint32_t bits);

// Bit stream: 0, or -1 (nothing written) when the value would pass bit 1,552.
int qr_put_bits(QrBitStream* s, uint32_t value, int n);
// Writes the segments' bits: 0, or -1 when they do not fit.
int qr_write_segments(QrBitStream* s, const uint8_t* text, const QrSegment* segs, int count);

// Reed-Solomon codewords of one block over GF(256), polynomial 0x11D.
void qr_rs_ecc(const uint8_t* data, int n, uint8_t* ecc, int ecc_n);

// Matrix (version 8 at level L's codeword layout; patterns for 1-9).
int qr_size(int version);
// Places everything and returns the mask used (mask -1 chooses).
int qr_build_matrix(uint8_t* matrix, int version, int level, const uint8_t* codewords, int count, int mask);
void qr_place_function_patterns(uint8_t* matrix, int version);
void qr_place_finder(uint8_t* matrix, int size, int row, int col);
void qr_place_alignment(uint8_t* matrix, int row, int col);
void qr_place_version_info(uint8_t* matrix, int version);
void qr_place_data(uint8_t* matrix, int size, const uint8_t* codewords, int count);
void qr_apply_mask(uint8_t* matrix, int size, int mask);
void qr_place_format_info(uint8_t* matrix, int size, int level, int mask);
int qr_mask_penalty(const uint8_t* matrix, int size);
