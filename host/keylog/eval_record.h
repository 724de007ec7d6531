#pragma once
// The records of the evaluation link: a type byte, a head in hexadecimal
// text, the data and a two-digit checksum. No record carries a terminator.
#include <cstddef>
#include <cstdint>
#include <vector>

enum EvalRecordType : uint8_t {
  EVAL_KEY_PRESSED = 2,
  EVAL_KEY_READ = 6,
  EVAL_ANSWER = 10,
  EVAL_OTHER = 11,
  EVAL_STATUS = 12,
  EVAL_SCREEN = 13,
};

constexpr size_t kEvalAnswerPartLength = 22;
constexpr int kEvalScreenWidth = 384;
constexpr int kEvalScreenHeight = 216;

// The two upper-case hex digits of the two's complement of the bytes' sum.
void keylog_checksum(const uint8_t* start, size_t count, uint8_t* out);
// The digit of a key coordinate: '0'-'9', then (v + 55) mod 256.
uint8_t keylog_hex_digit(int32_t v);
// The value of a command record's digit: '0'-'9', else toupper(c) - 55.
int32_t keylog_digit_value(uint8_t c);

// The 5-byte key record of type 2 or 6.
std::vector<uint8_t> eval_key_record(uint8_t type, int32_t column, int32_t row);
// The answer record: with kind 'C' or 'c' both parts, else the real part
// only. The length field is the real text's length.
std::vector<uint8_t> eval_answer_record(char kind, const char* real, const char* imaginary);
// The status record around n bytes of status data.
std::vector<uint8_t> eval_status_record(const uint8_t* data, size_t n);
// The screen record of a 384 x 216 RGB565 video memory (high byte first):
// depth 1 full colour ('G'), 0 eight colours ('3').
std::vector<uint8_t> eval_screen_record(const uint8_t* video, int depth);
// True when a record's checksum matches its bytes.
bool eval_record_checksum_ok(const std::vector<uint8_t>& record);
