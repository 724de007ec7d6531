#pragma once
// Turning a script token into the 6-byte key command for the view: the key
// name's code, and for the three capture keys their number and suffix.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "host/keylog/script_key_table.h"

enum CaptureKind : int { CAPTURE_ANSWER = 0, CAPTURE_SCREEN = 1, CAPTURE_OTHER = 2, CAPTURE_KINDS = 3 };

// The capture state the comparisons read, per kind.
struct ScriptCaptureState {
  bool request = false;  // the last sent token was a capture
  CaptureKind last_kind = CAPTURE_ANSWER;
  int64_t number[CAPTURE_KINDS] = {};
  bool single[CAPTURE_KINDS] = {};  // "*": this capture only
  bool sticky[CAPTURE_KINDS] = {};  // "**": until the script changes
  std::u16string area;              // the screen capture's "(...)" text
};

constexpr size_t kKeyCommandLength = 6;

// {0x02, code as "%.2X", checksum of those two digits, 0}.
void keylog_key_command(int code, uint8_t out[kKeyCommandLength]);

// The code of a token: a key name (codes 0-254, ignoring case), else a
// numbered capture form by its prefix; -1 when none.
int player_key_code(const ScriptKeyTable& table, const std::u16string& token, char digits[3]);

class ScriptSender {
 public:
  enum class Refusal { kNone, kUnknownKey, kBadCapture };

  // `send` hands the command to the view and returns when it was handed on.
  ScriptSender(const ScriptKeyTable& table, ScriptCaptureState& captures,
               std::function<void(const uint8_t* command, size_t length)> send)
      : table_(table), captures_(captures), send_(std::move(send)) {}

  // True when the key command was sent; otherwise refusal() says why.
  bool player_send_token(const std::u16string& token);

  Refusal refusal() const { return refusal_; }
  // The token refused last (empty while refusal() is kNone).
  const std::u16string& refused_token() const { return refused_; }
  bool key_sent() const { return key_sent_; }
  void clear_key_sent() { key_sent_ = false; }
  const char* last_digits() const { return digits_; }

 private:
  bool read_capture(CaptureKind kind, size_t prefix, const std::u16string& token);

  const ScriptKeyTable& table_;
  ScriptCaptureState& captures_;
  std::function<void(const uint8_t*, size_t)> send_;
  Refusal refusal_ = Refusal::kNone;
  std::u16string refused_;
  bool key_sent_ = false;
  char digits_[3] = {};
};
