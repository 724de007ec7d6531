#include "host/keylog/dropkeys/input_key_from_file.h"

#include <climits>
#include <cstring>

#include "firmware/screen/charset_map.h"
#include "host/core/key_queue.h"
#include "host/core/key_typing.h"
#include "host/keylog/keylog_tool.h"
#include "registry/key_codes.h"
#include "registry/message_ids.h"

const char kDropOpenError[] = "ファイルOpenエラー";
const char kDropOpenErrorCaption[] = "Error";
const char kDropSkippedCaption[] = "Orvantis";

namespace {
constexpr char32_t kByteOrderMark = 0xFEFF;
constexpr uint16_t kNewLineCode = 13;  // the editor's new line without indentation (SHIFT EXE)

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

bool ends_in_py(const std::string& path) {
  if (path.size() < 3) return false;
  const char* e = path.c_str() + path.size() - 3;
  return e[0] == '.' && (e[1] == 'p' || e[1] == 'P') && (e[2] == 'y' || e[2] == 'Y');
}
}  // namespace

int drop_char_keys(char32_t c, DropKey out[kDropKeysMax]) {
  if (c == '\n') {
    out[0] = {-1, -1, kNewLineCode};
    return 1;
  }
  if (c == '\t') {
    out[0] = out[1] = {-1, -1, ' '};
    return 2;
  }
  const uint16_t code = is_control(c) ? 0 : key_typed_code(c, TypingFlags{});
  if (!code) return 0;
  out[0] = {-1, -1, code};
  return 1;
}

InputKeyFromFile::InputKeyFromFile(InputKeyHost host) : host_(std::move(host)) {}

InputKeyFromFile::~InputKeyFromFile() { close_file(); }

void InputKeyFromFile::close_file() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  file_open_ = 0;
  ahead_count_ = 0;
}

int InputKeyFromFile::next_code_point(char32_t* cp) {
  for (int c; ahead_count_ < sizeof ahead_ && (c = std::fgetc(file_)) != EOF;)
    ahead_[ahead_count_++] = static_cast<uint8_t>(c);
  if (ahead_count_ == 0) return 0;
  unsigned length = charset_utf8_decode(ahead_, ahead_count_, cp);
  const int result = length ? 1 : -1;
  if (!length) length = 1;
  ahead_count_ -= length;
  std::memmove(ahead_, ahead_ + length, ahead_count_);
  return result;
}

std::string InputKeyFromFile::skipped_text(int count) const {
  const std::string text = host_.message ? host_.message(MSG_DROP_CHARS_SKIPPED) : std::string();
  return text.empty() ? std::to_string(count) : text + " " + std::to_string(count);
}

void InputKeyFromFile::tell_skipped() {
  const int count = skipped_;
  skipped_ = 0;
  if (count == 0 || !host_.box) return;
  // Like the open error's box, this one waits in an event loop of its own.
  in_box_ = true;
  host_.box(skipped_text(count), kDropSkippedCaption);
  in_box_ = false;
}

bool InputKeyFromFile::inputkey_on_drop(const std::vector<std::string>& paths) {
  bool added = false;
  for (const std::string& p : paths) {
    if (!ends_in_py(p)) continue;
    files_.push_back(p);
    files_pending_ = 1;
    added = true;
  }
  if (added && host_.start_timer) host_.start_timer(kTimerDropStart, 100);
  return added;
}

// How a character of the file goes in: CR and an opening byte-order mark
// type nothing and are no loss (the line feed of a CR LF pair types the line).
InputKeyFromFile::Kind InputKeyFromFile::classify(int got, char32_t c, bool at_start) {
  if (got < 0) return Kind::Untypable;
  if (c == '\r' || (at_start && c == kByteOrderMark)) return Kind::Nothing;
  key_count_ = drop_char_keys(c, keys_);
  return key_count_ ? Kind::Keys : Kind::Untypable;
}

void InputKeyFromFile::count_skipped() {
  if (skipped_ < INT_MAX) ++skipped_;  // a file of gigabytes counts no further
}

uint32_t InputKeyFromFile::refusals() const {
  return host_.refused ? host_.refused() : g_key_typing_refused.load(std::memory_order_relaxed);
}

void InputKeyFromFile::settle_last() {
  if (!awaiting_) return;
  awaiting_ = false;
  if (refusals() == refusal_mark_) return;
  // A refused new line leaves the text full: nothing after it goes in. A
  // refused character leaves its line full up to the next new line.
  if (current_ == '\n') {
    rest_refused_ = true;
  } else {
    count_skipped();
    line_refused_ = true;
  }
}

int InputKeyFromFile::inputkey_read_char() {
  while (!file_open_) {
    if (files_.empty()) return 0;
    if (file_index_ >= static_cast<int32_t>(files_.size())) file_index_ = 0;
    file_ = std::fopen(files_[static_cast<size_t>(file_index_)].c_str(), "rb");
    if (file_) {
      file_open_ = 1;
      at_file_start_ = true;
      skipped_ = 0;
      awaiting_ = line_refused_ = rest_refused_ = false;
      begun_ = ended_ = false;
      break;
    }
    // A file that cannot be opened is reported once and leaves the list, so
    // that it does not block the files after it. The box waits in an event
    // loop of its own, where the timers go on: they must not read meanwhile.
    files_.erase(files_.begin() + file_index_);
    if (host_.box) {
      in_box_ = true;
      host_.box(kDropOpenError, kDropOpenErrorCaption);
      in_box_ = false;
    }
    if (file_index_ >= static_cast<int32_t>(files_.size())) {
      file_index_ = 0;
      files_.clear();
      return 0;
    }
  }
  // The keys of the last character have been taken by now.
  settle_last();
  current_ = 0;
  key_count_ = 0;
  if (!begun_) {
    begun_ = true;
    keys_[0] = {-2, -2, KEY_DROP_BEGIN};
    key_count_ = 1;
    return 1;
  }
  char32_t c = 0;
  for (int got; (got = next_code_point(&c)) != 0;) {
    const Kind kind = classify(got, c, at_file_start_);
    at_file_start_ = false;
    // What the editor would refuse is read and counted, not typed, so that
    // a file far past its limits ends at once. Line ends are no characters.
    const bool line_end = got > 0 && (c == '\r' || c == '\n');
    if (rest_refused_ || (line_refused_ && !(line_end && c == '\n'))) {
      if (!line_end) count_skipped();
      continue;
    }
    line_refused_ = false;
    // Every other character read takes a turn, typed or not.
    if (kind == Kind::Keys) {
      current_ = c;
      awaiting_ = true;
      refusal_mark_ = refusals();
    } else {
      key_count_ = 0;
      if (kind == Kind::Untypable) count_skipped();
    }
    return 1;
  }
  // The end (or a read error): its mark, then the next file waits for the
  // next start.
  if (!ended_) {
    ended_ = true;
    keys_[0] = {-2, -2, KEY_DROP_END};
    key_count_ = 1;
    return 1;
  }
  close_file();
  tell_skipped();
  if (++file_index_ >= static_cast<int32_t>(files_.size())) {
    file_index_ = 0;
    files_.clear();
  }
  return 0;
}

int InputKeyFromFile::inputkey_next_key(int32_t* column, int32_t* row, uint16_t* code) {
  if (code) *code = 0;
  if (step_ < 0 || step_ >= key_count_) return 0;
  const DropKey& k = keys_[step_++];
  *column = k.column;
  *row = k.row;
  if (code) *code = k.code;
  return 1;
}

void InputKeyFromFile::keylog_drop_start() {
  if (typing_ || in_box_) return;
  if (inputkey_read_char()) {
    typing_ = 1;
    step_ = 0;
    if (host_.start_timer) host_.start_timer(kTimerDropStep, 10);
  } else if (host_.kill_timer) {
    host_.kill_timer(kTimerDropStart);
  }
}

void InputKeyFromFile::keylog_drop_step(KeyLogTool& tool) {
  // In the normal mode a key waits until the firmware has taken the last.
  uint32_t queued = host_.queued_keys ? host_.queued_keys() : key_queue_count();
  if (tool.mode() == KEYLOG_NORMAL && queued > 0) return;
  if (!tool.firmware_idle()) return;
  int32_t column = 0, row = 0;
  uint16_t code = 0;
  if (!inputkey_next_key(&column, &row, &code)) {
    if (host_.kill_timer) host_.kill_timer(kTimerDropStep);
    typing_ = 0;
    if (host_.pause) host_.pause(10);
    return;
  }
  // A code-only event, the way the view hands the key-log tool a character
  // typed on the PC keyboard.
  tool.keylog_play_key(column, row, code, 0);
}
