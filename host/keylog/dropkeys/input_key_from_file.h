#pragma once
// Typing dropped script files into the calculator, key by key, at the
// firmware's pace. The view owns one: its drop handler hands over the
// paths, and its two timers run the steps below on the UI thread; every key
// goes through the key-log tool, so the play and record modes pace it too.
// A file is read as UTF-8, and each character the calculator has goes in as
// that character, as the PC keyboard types it (key_typed_code), whatever
// the calculator's shift state. The file's keys come between two control
// codes, KEY_DROP_BEGIN and KEY_DROP_END, with which the script editor
// closes a popup, takes the text inserted and gives its settings back.
// Once a character's keys are taken the typing learns whether the editor
// took it: a refused character is counted, and the rest of its line with
// it; after a refused new line the rest of the file is. What cannot be
// typed or went in nowhere is counted and told at the file's end.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class KeyLogTool;

// The view's timers that drive the typing.
constexpr int kTimerDropStart = 32890;  // 100 ms: reads the next character
constexpr int kTimerDropStep = 32891;   // 10 ms: types its keys
extern const char kDropOpenError[];     // the box text when a file cannot be opened
extern const char kDropOpenErrorCaption[];
extern const char kDropSkippedCaption[];  // the caption of the count's box

// One key of the typing, a code-only event: a character at column and row
// -1, the start or end of a file (a control code) at -2.
struct DropKey {
  int32_t column;
  int32_t row;
  uint16_t code;
};
constexpr int kDropKeysMax = 2;

// The keys that type character c of a script: a line feed is the editor's
// new line without indentation (code 13), a tab two blanks, any other
// character its code as the PC keyboard types it. Their count; 0 for a
// character without a code (a control, one the calculator lacks).
int drop_char_keys(char32_t c, DropKey out[kDropKeysMax]);

struct InputKeyHost {
  std::function<void(int timer, int ms)> start_timer;
  std::function<void(int timer)> kill_timer;
  // A message box with an OK button and no owner.
  std::function<void(const std::string& utf8_text, const std::string& caption)> box;
  // Waits a moment after a character's last key (none: no wait).
  std::function<void(int ms)> pause;
  // Events in the firmware's key queue (none: the real queue).
  std::function<uint32_t()> queued_keys;
  // Message n of the calculator's current language in UTF-8 ("" when there
  // is none); names the count of characters a file could not type.
  std::function<std::string(int32_t n)> message;
  // A running count of the characters and new lines the editor refused
  // (none: the key queue's shared count).
  std::function<uint32_t()> refused;
};

class InputKeyFromFile {
 public:
  explicit InputKeyFromFile(InputKeyHost host);
  ~InputKeyFromFile();
  InputKeyFromFile(const InputKeyFromFile&) = delete;
  InputKeyFromFile& operator=(const InputKeyFromFile&) = delete;

  // Appends every path ending in ".py" (any case); starts timer 32890 when
  // one was added. Returns whether one was.
  bool inputkey_on_drop(const std::vector<std::string>& paths);
  // Reads the next character of the listed files into the current
  // character: 1 when one was read; 0 at the end of a file or when nothing
  // is left. First learns whether the last character went in. At a file's
  // end a box gives the count of characters it could not type, when there
  // were any.
  int inputkey_read_char();
  // The next key of the current character: 1 with its column, row and code
  // (code may be null), 0 when its keys have ended or it has none.
  int inputkey_next_key(int32_t* column, int32_t* row, uint16_t* code = nullptr);

  // The steps of timers 32890 and 32891.
  void keylog_drop_start();
  void keylog_drop_step(KeyLogTool& tool);

  // The text of the box that counts the characters a file could not type.
  std::string skipped_text(int count) const;

  const std::vector<std::string>& files() const { return files_; }
  bool typing() const { return typing_ != 0; }
  // Set once a drop has added a file.
  bool files_pending() const { return files_pending_ != 0; }

 private:
  void close_file();
  // The next UTF-8 character of the file: 1 with its code point, -1 for a
  // byte that begins none (consumed alone), 0 at the end.
  int next_code_point(char32_t* cp);
  void tell_skipped();
  enum class Kind { Nothing, Keys, Untypable };
  // How a character goes in; its keys in keys_ for Kind::Keys.
  Kind classify(int got, char32_t c, bool at_start);
  uint32_t refusals() const;
  void count_skipped();
  // Whether the editor refused the last character typed; counts it.
  void settle_last();

  InputKeyHost host_;
  char32_t current_ = 0;  // the character being typed, 0 for the file's start or end
  DropKey keys_[kDropKeysMax] = {};
  int key_count_ = 0;
  bool begun_ = false;         // the open file's start has been typed
  bool ended_ = false;         // and its end
  uint8_t ahead_[4] = {};      // bytes read but not yet decoded
  size_t ahead_count_ = 0;
  bool at_file_start_ = false;  // a byte-order mark here is no character
  int skipped_ = 0;             // characters of the open file not typed
  bool awaiting_ = false;       // the last character typed is yet to be settled
  uint32_t refusal_mark_ = 0;   // the editor's refusals before its keys
  bool line_refused_ = false;   // the editor's line is full: skip to the line feed
  bool rest_refused_ = false;   // a new line was refused: skip to the end
  int32_t step_ = 0;
  int32_t file_index_ = 0;
  std::FILE* file_ = nullptr;
  int32_t typing_ = 0;
  int32_t file_open_ = 0;
  int32_t files_pending_ = 0;
  std::vector<std::string> files_;
  bool in_box_ = false;  // the open error's box is up
};
