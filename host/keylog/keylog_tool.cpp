/*
 * Turns simulator messages into key input and evaluation records, depending on the mode.
 * handle_message unpacks a message for its handler; keylog_report builds a record, and
 * keylog_send_record passes it to the loop-back evaluator or to the partner. Key records are sent
 * at once, while answer, screen and status records first go through a posted HM_EVAL_SEND. Two
 * flags pace the work: idle_ holds back further keys until HM_IDLE, and capture_wait_ stops record
 * mode after a screen until the end command arrives.
 */
#include "host/keylog/keylog_tool.h"

#include "host/core/host_message.h"
#include "host/core/key_queue.h"
#include "host/keylog/eval_record.h"
#include "host/keylog/key_name_table.h"

const char kPartnerNotFound[] = "通信相手が見つかりませんでした";
const char kCaptureEndDiffers[] =
    "キャプチャ処理終了のコードが異なります\n\r異なるバージョンの評価ツールの可能性があります";

namespace {
KeyLogSources g_sources;

// Row 12 has no keys to queue at these columns: 7 asks for the answer, 6 for the screen and 5 for
// the status record.
bool is_capture_position(int32_t column, int32_t row) {
  return row == 12 && (column == 7 || column == 6 || column == 5);
}
}  // namespace

const char* keylog_mode_title(int mode) {
  return mode == KEYLOG_PLAY ? " [Play Mode]" : mode == KEYLOG_RECORD ? " [Save Mode]" : nullptr;
}

void keylog_set_sources(const KeyLogSources& sources) { g_sources = sources; }
const KeyLogSources& keylog_sources() { return g_sources; }

KeyLogTool::KeyLogTool(KeyLogHost host) : host_(std::move(host)) {}

KeyLogTool::~KeyLogTool() {
  // The flag is global and outlives the tool, so a tool destroyed in play mode has to take it
  // down.
  if (mode_ == KEYLOG_PLAY) g_key_playback = 0;
}

void KeyLogTool::set_mode(int mode) {
  mode_ = mode;
  // A scripted AC arms no break and flushes leave the paced key alone.
  g_key_playback = mode == KEYLOG_PLAY ? 1 : 0;
}

uint32_t KeyLogTool::queue_key(int32_t column, int32_t row, uint16_t code, uint32_t remember) {
  if (host_.post_key) return host_.post_key(column, row, code, remember);
  return key_post_matrix(column, row, code, remember);
}

// The two parameters are column and row for a held key, but length and pointer for a command or
// record. On false, `result` is left unset and the caller handles the message.
bool KeyLogTool::handle_message(uint32_t code, uintptr_t wparam, intptr_t lparam, intptr_t* result) {
  switch (code) {
    case HM_HELD_KEY:
      *result = keylog_on_key_read(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam));
      return true;
    case HM_IDLE:
      *result = keylog_on_idle();
      return true;
    case HM_EVAL_COMMAND:
      *result = keylog_on_command(wparam, reinterpret_cast<const uint8_t*>(lparam));
      return true;
    case HM_EVAL_SEND:
      *result = keylog_on_record(wparam, reinterpret_cast<const uint8_t*>(lparam));
      return true;
    case HM_EVAL_SELF:
      *result = keylog_on_loopback(reinterpret_cast<const EvalCopyData*>(lparam));
      return true;
    default:
      return false;
  }
}

// For the key types `value` packs the position: 0x070C is column 7, row 12. The capture types
// ignore it.
int KeyLogTool::keylog_report(uint32_t value, int type) {
  switch (type) {
    case EVAL_KEY_PRESSED:
    case EVAL_KEY_READ:
      keylog_key_record(static_cast<int32_t>(value >> 8), static_cast<int32_t>(value & 0xFF),
                        static_cast<uint8_t>(type));
      return 1;
    case EVAL_ANSWER: keylog_answer_record(); return 1;
    case EVAL_OTHER: keylog_screen_record(); return 1;
    case EVAL_STATUS: keylog_status_record(); return 1;
    default: return 0;
  }
}

void KeyLogTool::keylog_key_record(int32_t column, int32_t row, uint8_t type) {
  key_ = eval_key_record(type, column, row);
  keylog_send_record(key_.data(), key_.size());
}

void KeyLogTool::post_record(const std::vector<uint8_t>& record) {
  // The message carries only a pointer, which is why these records are built in members and not in
  // locals: the bytes must outlast this call.
  if (host_.post) host_.post(HM_EVAL_SEND, record.size(), reinterpret_cast<intptr_t>(record.data()));
}

void KeyLogTool::keylog_answer_record() {
  const char* real = "";
  const char* imaginary = "";
  // Without a source the record is still sent, as kind C with two empty texts.
  char kind = 'C';
  if (g_sources.ans_texts) kind = g_sources.ans_texts(&real, &imaginary);
  answer_ = eval_answer_record(kind, real, imaginary);
  post_record(answer_);
}

void KeyLogTool::keylog_screen_record() {
  // Stands in when there is no video memory: two bytes of 0xFF for each pixel, enough for the
  // larger screen form.
  static const std::vector<uint8_t> blank(size_t{kEvalScreenWidth} * kEvalScreenHeight * 2, 0xFF);
  const uint8_t* video = g_sources.video_memory ? g_sources.video_memory() : nullptr;
  int depth = g_sources.depth ? g_sources.depth() : 1;
  screen_ = eval_screen_record(video ? video : blank.data(), depth == 0 ? 0 : 1);
  // Set on both sides of the post: a host that delivers at once already finds the wait in force,
  // and it is in force afterwards whatever that delivery did.
  if (mode_ == KEYLOG_RECORD) capture_wait_ = true;
  post_record(screen_);
  if (mode_ == KEYLOG_RECORD) capture_wait_ = true;
}

void KeyLogTool::keylog_status_record() {
  const uint8_t* data = nullptr;
  int n = g_sources.status_data ? g_sources.status_data(&data) : 0;
  // A missing pointer or a negative count becomes an empty record, since the cast to size_t would
  // turn -1 into a huge length.
  if (!data || n < 0) n = 0;
  status_ = eval_status_record(data, static_cast<size_t>(n));
  post_record(status_);
}

void KeyLogTool::keylog_send_record(const uint8_t* record, size_t length) {
  // In loop-back the evaluator may step the runner inside the send, and the next key would then
  // overwrite key_ while it is still being read.
  const std::vector<uint8_t> copy(record, record + length);
  if (loopback_) {
    // The structure lives on the stack, so host_.send must finish with it before returning.
    EvalCopyData cd{3, static_cast<uint32_t>(copy.size()), copy.data()};
    if (host_.send) host_.send(HM_EVAL_SELF, 0, reinterpret_cast<intptr_t>(&cd));
    return;
  }
  bool delivered = host_.partner && host_.partner(copy.data(), copy.size());
  if (!delivered && host_.box) host_.box(kPartnerNotFound);
}

intptr_t KeyLogTool::keylog_on_command(size_t length, const uint8_t* data) {
  // The runner's commands come with length 0; a partner's are at least 3.
  if (!data || (length != 0 && length < 3)) return 0;
  int32_t column = keylog_digit_value(data[1]);
  int32_t row = keylog_digit_value(data[2]);
  // While the wait lasts every command is used up here and none is played as a key; column 15 with
  // row 15 ends it.
  if (capture_wait_) {
    if (column == 15 && row == 15)
      capture_wait_ = false;
    else if (host_.box)
      host_.box(kCaptureEndDiffers);
    return 0;
  }
  if (mode_ == KEYLOG_RECORD || (mode_ == KEYLOG_PLAY && idle_))
    keylog_play_key(column, row, 0, 0);
  else if (mode_ == KEYLOG_NORMAL)
    queue_key(column, row, 0, 0);
  return 0;
}

intptr_t KeyLogTool::keylog_on_record(size_t length, const uint8_t* record) {
  if (record) keylog_send_record(record, length);
  return 0;
}

intptr_t KeyLogTool::keylog_on_loopback(const EvalCopyData* copy) {
  if (!copy || !copy->data || !evaluator_) return 0;
  return evaluator_(copy->length, copy->data);
}

int KeyLogTool::keylog_play_key(int32_t column, int32_t row, uint16_t code, int how) {
  if (mode_ == KEYLOG_NORMAL) return static_cast<int>(queue_key(column, row, code, 1));
  // One key at a time: a key that comes before HM_IDLE is refused with 0, and the caller has to
  // try again.
  if (!idle_) return 0;
  if (mode_ == KEYLOG_RECORD && capture_wait_) return 0;
  idle_ = false;
  uint32_t result = 1;
  // Nothing is queued for a capture position, so no key has to be waited for and the gate opens
  // again at once.
  if (is_capture_position(column, row))
    idle_ = true;
  else
    result = queue_key(column, row, code, 1);
  // An ordinary key reports nothing here in play mode; its record is sent by keylog_on_key_read
  // once the key has been read.
  if (mode_ == KEYLOG_PLAY) {
    if (row == 12 && column == 7) keylog_report(0, EVAL_ANSWER);
    else if (row == 12 && column == 6) keylog_report(0, EVAL_OTHER);
    else if (row == 12 && column == 5) keylog_report(0, EVAL_STATUS);
    return static_cast<int>(result);
  }
  if (result == 0) {
    idle_ = true;  // not queued: the caller's next try is taken
    return 0;
  }
  // `how` picks the reports: 1 sends just the key record, 2 just the capture, and 0 the key record
  // followed by the capture.
  if (how != 2) keylog_report(static_cast<uint32_t>(column) << 8 | (static_cast<uint32_t>(row) & 0xFF), EVAL_KEY_PRESSED);
  if (how != 1) keylog_capture_key(column, row);
  return static_cast<int>(result);
}

void KeyLogTool::keylog_capture_key(int32_t column, int32_t row) {
  if (row != 12) return;
  if (column == 7) keylog_report(0, EVAL_ANSWER);
  else if (column == 6) keylog_report(0, EVAL_OTHER);
  else if (column == 5) keylog_report(0, EVAL_STATUS);
}

intptr_t KeyLogTool::keylog_on_idle() {
  idle_ = true;
  return 0;
}

intptr_t KeyLogTool::keylog_on_key_read(int32_t column, int32_t row) {
  // Position 0, 0 is no key and must not be reported or advance the preset.
  if (column == 0 && row == 0) return 0;
  if (mode_ == KEYLOG_PLAY) {
    if (row == 12 && column == 7) keylog_report(0, EVAL_ANSWER);
    else if (row == 12 && column == 6) keylog_report(0, EVAL_OTHER);
    else keylog_report(static_cast<uint32_t>(column) << 8 | (static_cast<uint32_t>(row) & 0xFF), EVAL_KEY_READ);
  } else if (mode_ == KEYLOG_RECORD && preset_ >= 0) {
    int32_t c, r;
    if (!keylog_key_by_number(PresetKeySequence[preset_].key_number, &c, &r)) return 0;
    // preset_ is the index of the key being waited for. Once key 48 at index 0 is read, index 1 is
    // posted, which is key 75 with code 0x0047.
    int i = ++preset_;
    // The closing pair has code 0: after the key at index 7 is read, index 8 ends the sequence and
    // -1 switches it off.
    if (PresetKeySequence[i].code == 0) {
      preset_ = -1;
      return 0;
    }
    int32_t next_c, next_r;
    if (c == column && r == row && keylog_key_by_number(PresetKeySequence[i].key_number, &next_c, &next_r))
      keylog_post_key(next_c, next_r, PresetKeySequence[i].code);
  }
  return 0;
}

// Returns 1 even when the key was refused, so the result does not tell whether it was queued.
int KeyLogTool::keylog_post_key(int32_t column, int32_t row, uint16_t code) {
  if (mode_ == KEYLOG_RECORD || (mode_ == KEYLOG_PLAY && idle_))
    keylog_play_key(column, row, code, 0);
  else if (mode_ == KEYLOG_NORMAL)
    queue_key(column, row, code, 0);
  return 1;
}

void KeyLogTool::keylog_preset_start() {
  if (mode_ != KEYLOG_RECORD) return;
  int32_t c, r;
  if (keylog_key_by_number(PresetKeySequence[0].key_number, &c, &r))
    keylog_play_key(c, r, PresetKeySequence[0].code, 0);
  // Only the first key is played here; the others follow from keylog_on_key_read, each after the
  // one before it was read.
  preset_ = 0;
}

int KeyLogTool::view_capture_mark() {
  if (mode_ != KEYLOG_RECORD) return 0;
  if (idle_ && !capture_wait_) {
    idle_ = true;
    keylog_play_key(7, 12, 0, 2);
  }
  if (idle_ && !capture_wait_) keylog_play_key(5, 12, 0, 2);
  // The key-log tool takes these in record mode, as the view's post would.
  keylog_play_key(6, 12, 0, 1);
  // The screen capture has to come last: it sets capture_wait_, and keylog_play_key then refuses
  // everything in record mode. The earlier call for column 6 passes 1, so it sends the key record
  // alone and starts no wait.
  keylog_play_key(7, 12, 0, 2);
  keylog_play_key(5, 12, 0, 2);
  keylog_play_key(6, 12, 0, 2);
  return 0;
}
