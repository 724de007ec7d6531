#include "host/keylog/dropkeys/input_key_from_file.h"

#include "host/core/key_queue.h"
#include "host/keylog/dropkeys/char_key_table.h"
#include "host/keylog/keylog_tool.h"

const char kDropOpenError[] = "ファイルOpenエラー";
const char kDropOpenErrorCaption[] = "Error";

namespace {
bool ends_in_py(const std::string& path) {
  if (path.size() < 3) return false;
  const char* e = path.c_str() + path.size() - 3;
  return e[0] == '.' && (e[1] == 'p' || e[1] == 'P') && (e[2] == 'y' || e[2] == 'Y');
}
}  // namespace

InputKeyFromFile::InputKeyFromFile(InputKeyHost host) : host_(std::move(host)) {}

InputKeyFromFile::~InputKeyFromFile() { close_file(); }

void InputKeyFromFile::close_file() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  file_open_ = 0;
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

int InputKeyFromFile::inputkey_read_char() {
  while (!file_open_) {
    if (files_.empty()) return 0;
    if (file_index_ >= static_cast<int32_t>(files_.size())) file_index_ = 0;
    file_ = std::fopen(files_[static_cast<size_t>(file_index_)].c_str(), "rb");
    if (file_) {
      file_open_ = 1;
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
  int c = std::fgetc(file_);
  if (c != EOF) {
    current_ = static_cast<uint8_t>(c);
    return 1;
  }
  // The end (or a read error): the next file waits for the next start.
  close_file();
  if (++file_index_ >= static_cast<int32_t>(files_.size())) {
    file_index_ = 0;
    files_.clear();
  }
  return 0;
}

int InputKeyFromFile::inputkey_next_key(int32_t* column, int32_t* row) {
  const CharKeyRecord* r = char_key_record(current_);
  if (!r || step_ < 0 || step_ >= kCharKeyMax) return 0;
  uint16_t key = r->keys[step_];
  if (key == 0) return 0;
  *column = key >> 4;
  *row = key & 15;
  ++step_;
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
  if (!inputkey_next_key(&column, &row)) {
    if (host_.kill_timer) host_.kill_timer(kTimerDropStep);
    typing_ = 0;
    if (host_.pause) host_.pause(10);
    return;
  }
  tool.keylog_play_key(column, row, 0, 0);
}
