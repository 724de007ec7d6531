// Taking looped-back records apart and handing them to the comparisons.
#include "host/keylog/evaluator/loopback_receive.h"

#include <cstdint>
#include <vector>

#include "host/keylog/eval_record.h"
#include "host/keylog/evaluator/compare_screen.h"
#include "host/keylog/evaluator/compare_text.h"
#include "host/keylog/player/keylog_player.h"

namespace {
// Kept apart from 0, which stands for a head that is still too short.
constexpr size_t kBadLength = SIZE_MAX;

int hex_value(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Exactly `digits` hexadecimal digits from record byte 1; -1 otherwise.
long length_field(const uint8_t* record, int digits) {
  // There is no bounds check here: the caller must hold digits + 1 bytes. "A200" gives 41,472, and
  // five digits reach at most 1,048,575, so the sum cannot overflow.
  long v = 0;
  for (int i = 1; i <= digits; ++i) {
    const int d = hex_value(record[i]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

// The two digits form one byte, so "7C" gives 124. Callers must rule out -1 before comparing the
// code with the key table.
int key_code(const uint8_t* record) {
  const int hi = hex_value(record[1]), lo = hex_value(record[2]);
  return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

// A format error: the receive state and the key and capture flags cleared.
void clear_receive(KeyLogPlayer& runner) {
  // With both flags down, the test at the end of loopback_receive can step the runner on after a
  // bad length instead of waiting for an answer.
  KeyLogPlayer::pause_ms(1000);
  runner.receive.expected = 0;
  runner.receive.data_length = 0;
  runner.sender.clear_key_sent();
  runner.captures.request = false;
}
}  // namespace

size_t loopback_record_length(const uint8_t* record, size_t held, size_t* data_length) {
  if (held == 0) return 0;
  long l = 0;
  switch (record[0]) {
    case EVAL_KEY_PRESSED:
    case EVAL_KEY_READ:
      *data_length = 2;
      // Type byte, two key digits and two checksum digits.
      return 5;
    case EVAL_ANSWER:
      if (held < 6) return 0;
      if ((l = length_field(record, 4)) < 0) return kBadLength;
      *data_length = static_cast<size_t>(l);
      // The 8 are type, four length digits, kind and two checksum digits. Kind C carries two texts
      // of L bytes each: L = 10 makes 28 bytes, against 18 for another kind.
      return record[5] == 'C' || record[5] == 'c' ? 2 * static_cast<size_t>(l) + 8 : static_cast<size_t>(l) + 8;
    case EVAL_OTHER:
    case EVAL_STATUS:
      if (held < 5) return 0;
      if ((l = length_field(record, 4)) < 0) return kBadLength;
      *data_length = static_cast<size_t>(l);
      // The same frame without a kind byte: 1 + 4 + L + 2.
      return static_cast<size_t>(l) + 7;
    case EVAL_SCREEN:
      if (held < 6) return 0;
      if ((l = length_field(record, 5)) < 0) return kBadLength;
      *data_length = static_cast<size_t>(l);
      // Five length digits and a marker byte make the frame 9, so L = 41,472 makes a record of
      // 41,481 bytes.
      return static_cast<size_t>(l) + 9;
    default:
      *data_length = 0;
      // An unknown type counts as one byte, which lets it reach the default case of
      // loopback_receive.
      return 1;
  }
}

// Neither the type byte nor the checksum digits are summed. For a five-byte key record, bytes 1
// and 2 are summed and compared with the digits at 3 and 4.
bool loopback_checksum_ok(const uint8_t* record, size_t count, size_t position) {
  uint8_t digits[2];
  keylog_checksum(record + 1, count, digits);
  return digits[0] == record[position] && digits[1] == record[position + 1];
}

void loopback_key_pressed(const uint8_t* record, KeyLogPlayer& runner) {
  const int code = key_code(record);
  const ScriptKeyTable& k = runner.keys;
  // A code shared with the answer or status capture key does not advance the screen number.
  if (code >= 0 && code == k.screen_capture && code != k.answer_capture && code != k.other_capture)
    ++runner.captures.number[CAPTURE_SCREEN];
}

void loopback_key_read(const uint8_t* record, KeyLogPlayer& runner) {
  const int code = key_code(record);
  if (code >= 0 && code == runner.keys.ac) KeyLogPlayer::pause_ms(20);
}

int loopback_receive(size_t length, const uint8_t* record, KeyLogPlayer& runner) {
  if (!record) return 1;
  std::vector<uint8_t> buffer(record, record + length);
  // `held` stays at the given length, so the added zero is not counted as record data.
  buffer.push_back(0);
  size_t start = 0, held = length;
  int result = 1;
  EvalReceiveState& rs = runner.receive;
  // Each record comes whole; nothing of a cut one carries over to the next.
  rs.expected = 0;
  while (held > 0) {
    const uint8_t* r = buffer.data() + start;
    if (rs.expected == 0) {
      size_t data_length = 0;
      const size_t full = loopback_record_length(r, held, &data_length);
      // Too short to measure: the function waits for the next record without stepping the runner.
      if (full == 0) return 1;
      if (full == kBadLength) {
        clear_receive(runner);
        break;
      }
      rs.expected = full;
      rs.data_length = data_length;
    }
    // A record cut short, such as four bytes of a five-byte key record, is not compared, but the
    // step test after the loop still runs.
    if (held < rs.expected) break;
    const size_t n = rs.expected;
    // The length test keeps n - 3 from wrapping below zero for a one-byte unknown record.
    const bool sum_ok = n >= 3 && loopback_checksum_ok(r, n - 3, n - 2);
    switch (r[0]) {
      case EVAL_KEY_PRESSED:
        if (sum_ok) loopback_key_pressed(r, runner);
        break;
      case EVAL_KEY_READ:
        // This is what releases the wait for a sent key; a key-pressed record leaves that flag as
        // it is.
        if (sum_ok) {
          loopback_key_read(r, runner);
          runner.sender.clear_key_sent();
        }
        break;
      case EVAL_SCREEN:
      case EVAL_OTHER:
        if (sum_ok) compare_screen(r, runner);
        // Cleared even when the checksum is wrong, as otherwise the runner would wait on for a
        // capture that has already come.
        runner.captures.request = false;
        break;
      case EVAL_ANSWER:
        if (sum_ok) {
          // compare_answer takes the length of one text from here, so it must be set before the
          // call.
          rs.answer_length = rs.data_length;
          compare_answer(r, runner);
        }
        runner.captures.request = false;
        break;
      case EVAL_STATUS:
        if (sum_ok) compare_other(r, runner);
        runner.captures.request = false;
        break;
      default:
        clear_receive(runner);
        rs.expected = 0;
        // Whatever follows an unknown type in the buffer is dropped, since its length cannot be
        // told.
        if (!rs.unknown_steps) return 0;
        runner.player_step();
        return 1;
    }
    start += n;
    held -= n;
    rs.expected = 0;
  }
  // Stepping waits until the whole buffer is used up and neither a capture nor a key is
  // outstanding. Only the two end values replace the 1 that means wait.
  if (!runner.captures.request && !runner.sender.key_sent()) {
    const int step = runner.player_step();
    if (step == kStepEndedClean || step == kStepEndedNg) result = step;
  }
  return result;
}
