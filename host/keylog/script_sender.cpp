// The sender of script tokens and the capture forms "[Cap.Ans.nnnn]",
// "[Cap.Screen.nnnn]" and "[Cap.Other.nnnn]".
#include "host/keylog/script_sender.h"

#include <cstdio>

#include "host/keylog/eval_record.h"

namespace {
// How many leading characters of a token pick each capture kind.
constexpr size_t kPrefix[CAPTURE_KINDS] = {8, 11, 10};

int capture_code(const ScriptKeyTable& t, int kind) {
  return kind == CAPTURE_ANSWER ? t.answer_capture : kind == CAPTURE_SCREEN ? t.screen_capture : t.other_capture;
}

// Both strings must hold at least n characters, so a table name shorter than the kind's prefix
// length matches no token.
bool same_prefix(const std::u16string& token, const std::u16string& name, size_t n) {
  if (token.size() < n || name.size() < n) return false;
  return keylog_equal_nocase(token.substr(0, n), name.substr(0, n));
}

// Four characters read as "%4d", all of them used: blanks, a sign, digits.
bool four_digit_number(const std::u16string& text, int64_t* value) {
  // The sign has to follow the blanks directly and digits must fill the rest: " -12" gives -12 and
  // "  +7" gives 7, while "12  " fails on its trailing blank.
  if (text.size() != 4) return false;
  size_t i = 0;
  while (i < 4 && text[i] == u' ') ++i;
  bool negative = false;
  if (i < 4 && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  // Four characters of blanks, or blanks and then a sign, leave no digit to read.
  if (i == 4) return false;
  int64_t v = 0;
  for (; i < 4; ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
    v = v * 10 + (text[i] - u'0');
  }
  *value = negative ? -v : v;
  return true;
}
}  // namespace

void keylog_key_command(int code, uint8_t out[kKeyCommandLength]) {
  char hex[3];
  // The buffer holds two digits and the terminator, so the code is masked to one byte; code 10 is
  // written as "0A".
  std::snprintf(hex, sizeof hex, "%.2X", static_cast<unsigned>(code & 0xFF));
  out[0] = EVAL_KEY_PRESSED;
  out[1] = static_cast<uint8_t>(hex[0]);
  out[2] = static_cast<uint8_t>(hex[1]);
  // The checksum covers the two hex digits only, not the leading byte, so the digits must be in
  // place first.
  keylog_checksum(out + 1, 2, out + 3);
  out[5] = 0;
}

int player_key_code(const ScriptKeyTable& table, const std::u16string& token, char digits[3]) {
  int code = -1;
  if (!token.empty()) {
    // Whole names are tried before the capture prefixes, so a token equal to a key name gets that
    // key's code. When two keys share a name, the lowest code wins.
    for (int c = 0; c < 255 && code < 0; ++c)
      if (!table.names[c].empty() && keylog_equal_nocase(table.names[c], token)) code = c;
    for (int kind = 0; kind < CAPTURE_KINDS && code < 0; ++kind) {
      // A capture key with a negative code is skipped before it can index the name table.
      const int key = capture_code(table, kind);
      if (key >= 0 && same_prefix(token, table.names[key], kPrefix[kind])) code = key;
    }
  }
  // With no code found, digits is left as it was, so callers must test the result before using it.
  if (code >= 0) std::snprintf(digits, 3, "%.2X", static_cast<unsigned>(code) & 0xFFu);
  return code;
}

bool ScriptSender::read_capture(CaptureKind kind, size_t prefix, const std::u16string& token) {
  // A number that places no record (below 1) is refused like a short one.
  int64_t number = 0;
  // The length test comes first so that substr stays in range. Nothing in captures_ has changed
  // yet, so a refusal keeps the previous capture's state.
  if (token.size() < prefix + 5 || !four_digit_number(token.substr(prefix + 1, 4), &number) || number < 1)
    return false;
  captures_.number[kind] = number;
  captures_.last_kind = kind;
  // Dropping the old area keeps an earlier screen capture's "(...)" text from applying to this
  // one.
  if (kind == CAPTURE_SCREEN) captures_.area.clear();
  // In "[Cap.Ans.0012]**" the prefix is 8 long, the digits start at 9, "]" is at 13 and the suffix
  // begins at 14.
  const size_t suffix = prefix + 6;
  const char16_t first = suffix < token.size() ? token[suffix] : 0;
  const char16_t second = suffix + 1 < token.size() ? token[suffix + 1] : 0;
  if (first == u'*' && second == u'*') {
    captures_.sticky[kind] = true;
  } else if (first == u'*') {
    captures_.single[kind] = true;
  } else {
    // The area is kept with its opening parenthesis, up to the token's end. Only the single flag
    // is cleared below: a sticky flag set by an earlier "**" stays.
    if (first == u'(' && kind == CAPTURE_SCREEN) captures_.area = token.substr(suffix);
    captures_.single[kind] = false;
  }
  return true;
}

bool ScriptSender::player_send_token(const std::u16string& token) {
  // Cleared before any check, so a refused token also leaves request false.
  captures_.request = false;
  refusal_ = Refusal::kNone;
  refused_.clear();
  char digits[3];
  const int code = player_key_code(table_, token, digits);
  if (code < 0) {
    refusal_ = Refusal::kUnknownKey;
    refused_ = token;
    return false;
  }
  for (int kind = 0; kind < CAPTURE_KINDS; ++kind) {
    // code is at least 0 here, so a capture kind with a negative table entry cannot match.
    if (code != capture_code(table_, kind)) continue;
    if (!read_capture(static_cast<CaptureKind>(kind), kPrefix[kind], token)) {
      refusal_ = Refusal::kBadCapture;
      refused_ = token;
      return false;
    }
    captures_.request = true;
    break;
  }
  uint8_t command[kKeyCommandLength];
  keylog_key_command(code, command);
  // Set before the view has the key, so that its record coming back finds
  // the key marked as sent.
  digits_[0] = digits[0];
  digits_[1] = digits[1];
  key_sent_ = true;
  if (send_) send_(command, kKeyCommandLength);
  return true;
}
