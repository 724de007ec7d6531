#include "host/keylog/eval_record.h"

#include <cctype>
#include <cstdio>
#include <cstring>

void keylog_checksum(const uint8_t* start, size_t count, uint8_t* out) {
  uint32_t sum = 0;
  for (size_t i = 0; i < count; ++i) sum += start[i];
  char digits[3];
  std::snprintf(digits, sizeof digits, "%.2X", (0x100u - (sum & 0xFF)) & 0xFF);
  out[0] = static_cast<uint8_t>(digits[0]);
  out[1] = static_cast<uint8_t>(digits[1]);
}

uint8_t keylog_hex_digit(int32_t v) {
  if (v >= 0 && v <= 9) return static_cast<uint8_t>('0' + v);
  return static_cast<uint8_t>((v + 55) & 0xFF);
}

int32_t keylog_digit_value(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  return std::toupper(c) - 55;
}

namespace {
// Writes "%.NX" of v at p.
void put_hex(uint8_t* p, int width, uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.*X", width, v);
  std::memcpy(p, buf, static_cast<size_t>(width));
}

// Closes a record: the checksum of bytes 1 .. size - 3.
void seal(std::vector<uint8_t>& r) { keylog_checksum(r.data() + 1, r.size() - 3, r.data() + r.size() - 2); }

// The 3-bit colour of an RGB565 pixel: the top bits of red, green and blue.
uint8_t colour3(uint16_t p) {
  return static_cast<uint8_t>(((p >> 15) & 1) << 2 | ((p >> 10) & 1) << 1 | ((p >> 4) & 1));
}
}  // namespace

std::vector<uint8_t> eval_key_record(uint8_t type, int32_t column, int32_t row) {
  std::vector<uint8_t> r{type, keylog_hex_digit(column), keylog_hex_digit(row), 0, 0};
  seal(r);
  return r;
}

std::vector<uint8_t> eval_answer_record(char kind, const char* real, const char* imaginary) {
  const size_t l = std::strlen(real);
  const bool two = kind == 'C' || kind == 'c';
  std::vector<uint8_t> r(6, 0);
  r[0] = EVAL_ANSWER;
  put_hex(&r[1], 4, static_cast<uint32_t>(l));
  r[5] = static_cast<uint8_t>(kind);
  r.insert(r.end(), real, real + l);
  if (two) r.insert(r.end(), imaginary, imaginary + std::strlen(imaginary));
  r.resize(r.size() + 2, 0);
  seal(r);
  return r;
}

std::vector<uint8_t> eval_status_record(const uint8_t* data, size_t n) {
  std::vector<uint8_t> r(n + 7, 0);
  r[0] = EVAL_STATUS;
  put_hex(&r[1], 4, static_cast<uint32_t>(n));
  if (n) std::memcpy(&r[5], data, n);  // no status source: no data, maybe no pointer
  seal(r);
  return r;
}

std::vector<uint8_t> eval_screen_record(const uint8_t* video, int depth) {
  const bool full = depth == 1;
  const size_t l = full ? size_t{kEvalScreenWidth} * kEvalScreenHeight * 2 : size_t{kEvalScreenWidth / 2} * kEvalScreenHeight;
  std::vector<uint8_t> r(l + 9, 0);
  r[0] = EVAL_SCREEN;
  put_hex(&r[1], 5, static_cast<uint32_t>(l));
  r[6] = full ? 'G' : '3';
  uint8_t* out = &r[7];
  auto pixel = [video](int x, int y) { return video + (size_t(y) * kEvalScreenWidth + x) * 2; };
  if (full) {
    for (int x = 0; x < kEvalScreenWidth; ++x)
      for (int y = 0; y < kEvalScreenHeight; ++y) {
        const uint8_t* p = pixel(x, y);
        *out++ = p[0];
        *out++ = p[1];
      }
  } else {
    for (int x = 0; x < kEvalScreenWidth; x += 2)
      for (int y = 0; y < kEvalScreenHeight; ++y) {
        const uint8_t* a = pixel(x, y);
        const uint8_t* b = pixel(x + 1, y);
        *out++ = static_cast<uint8_t>(colour3(static_cast<uint16_t>(a[0] << 8 | a[1])) << 4 |
                                      colour3(static_cast<uint16_t>(b[0] << 8 | b[1])));
      }
  }
  seal(r);
  return r;
}

bool eval_record_checksum_ok(const std::vector<uint8_t>& record) {
  if (record.size() < 3) return false;
  uint8_t digits[2];
  keylog_checksum(record.data() + 1, record.size() - 3, digits);
  return digits[0] == record[record.size() - 2] && digits[1] == record[record.size() - 1];
}
