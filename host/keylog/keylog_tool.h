#pragma once
// The key-log tool of the view: the evaluation link's records and the key
// hand-over of the play and record modes. Everything runs on the UI thread
// (the window's, or the headless driver's under its lock); the host supplies
// how messages are posted and sent, the partner and message boxes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum KeyLogMode : int { KEYLOG_NORMAL = 0, KEYLOG_PLAY = 1, KEYLOG_RECORD = 2 };

// The main window's title in a key-log mode (null: the program's name).
const char* keylog_mode_title(int mode);

// The record handed to the built-in evaluator with 0x8078.
struct EvalCopyData {
  uint32_t kind;  // 3
  uint32_t length;
  const uint8_t* data;
};

// The firmware's data behind the records, read on the UI thread.
struct KeyLogSources {
  // Returns the kind; the two texts of Ans.
  char (*ans_texts)(const char** real, const char** imaginary) = nullptr;
  // Builds the status data; its bytes and count.
  int (*status_data)(const uint8_t** data) = nullptr;
  const uint8_t* (*video_memory)() = nullptr;  // 384 x 216 RGB565, high byte first
  int (*depth)() = nullptr;                    // the display-depth byte
};
void keylog_set_sources(const KeyLogSources& sources);
const KeyLogSources& keylog_sources();

struct KeyLogHost {
  // A message handled later on the UI thread. For 0x8077 the host keeps a
  // copy of the record until then.
  std::function<void(uint32_t code, uintptr_t wparam, intptr_t lparam)> post;
  // A message handled now (0x8078).
  std::function<intptr_t(uint32_t code, uintptr_t wparam, intptr_t lparam)> send;
  // Hands a record to the partner; false when no partner is connected.
  std::function<bool(const uint8_t* record, size_t length)> partner;
  std::function<void(const std::string& utf8_text)> box;
  // The key queue's writer (tests replace it).
  std::function<uint32_t(int32_t column, int32_t row, uint16_t code, uint32_t remember)> post_key;
};

extern const char kPartnerNotFound[];
extern const char kCaptureEndDiffers[];

class KeyLogTool {
 public:
  explicit KeyLogTool(KeyLogHost host);
  ~KeyLogTool();

  // Sets the mode; the key queue's playback word follows the play mode.
  void set_mode(int mode);
  int mode() const { return mode_; }
  bool firmware_idle() const { return idle_; }
  bool capture_wait() const { return capture_wait_; }
  int preset_index() const { return preset_; }
  void set_loopback(bool on) { loopback_ = on; }
  // The built-in evaluator of looped-back records (0x8078): 2 or 3 when the
  // run has ended. Without one those records are dropped.
  using Evaluator = std::function<intptr_t(size_t length, const uint8_t* record)>;
  void set_evaluator(Evaluator evaluator) { evaluator_ = std::move(evaluator); }
  bool loopback() const { return loopback_; }

  // The view's handlers: 0x806B, 0x806C, 0x8075, 0x8077, 0x8078. True when
  // `code` is one of them (`result` set).
  bool handle_message(uint32_t code, uintptr_t wparam, intptr_t lparam, intptr_t* result);

  int keylog_report(uint32_t value, int type);
  void keylog_key_record(int32_t column, int32_t row, uint8_t type);
  void keylog_answer_record();
  void keylog_screen_record();
  void keylog_status_record();
  void keylog_send_record(const uint8_t* record, size_t length);
  intptr_t keylog_on_command(size_t length, const uint8_t* data);
  intptr_t keylog_on_record(size_t length, const uint8_t* record);
  intptr_t keylog_on_loopback(const EvalCopyData* copy);

  int keylog_play_key(int32_t column, int32_t row, uint16_t code, int how);
  void keylog_capture_key(int32_t column, int32_t row);
  intptr_t keylog_on_idle();
  intptr_t keylog_on_key_read(int32_t column, int32_t row);
  int keylog_post_key(int32_t column, int32_t row, uint16_t code);
  void keylog_preset_start();
  // The recording mode's capture point (0x806F, F12).
  int view_capture_mark();

  // The owned record buffers, for tests.
  const std::vector<uint8_t>& key_record() const { return key_; }
  const std::vector<uint8_t>& answer_record() const { return answer_; }
  const std::vector<uint8_t>& screen_record() const { return screen_; }
  const std::vector<uint8_t>& status_record() const { return status_; }

 private:
  void post_record(const std::vector<uint8_t>& record);
  uint32_t queue_key(int32_t column, int32_t row, uint16_t code, uint32_t remember);

  KeyLogHost host_;
  int mode_ = KEYLOG_NORMAL;
  bool idle_ = false;
  bool capture_wait_ = false;
  bool loopback_ = false;
  int preset_ = -1;
  Evaluator evaluator_;
  std::vector<uint8_t> key_, screen_, answer_, status_;
};
