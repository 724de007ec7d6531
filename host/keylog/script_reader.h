#pragma once
// The reader of key-log scripts: hands out one token at a time, carrying out
// comments, "#pass", "#loop"/"#loopend", "#stop" and "#call" on the way.
// Every script error ends the reading with a reason.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/keylog/script_sender.h"
#include "host/keylog/script_text_file.h"
#include "host/keylog/script_tokenizer.h"

enum class ScriptStop {
  kNone,             // still reading, or the scripts ended normally
  kStrayCommentEnd,  // "*/" outside a block comment
  kLoopInLoop,       // "#loop" while a loop is open
  kLoopCount,        // "#loop" without a count of at least 1
  kLoopEndWithoutLoop,
  kCallInLoop,
  kOpenComment,  // a block comment open at the end of a script
  kOpenLoop,     // a loop open at the end of a script
  kCallOpen,     // a called script (or its caller again) unreadable
  kCallDepth,    // more calls nested than kMaxCallDepth
  kCallOutside,  // a called script outside the first caller's folder tree
};
const char* keylog_stop_name(ScriptStop stop);

constexpr int kMaxCallDepth = 16;

class ScriptReader {
 public:
  struct Hooks {
    // At the end of a script that no "#call" opened: opens the next listed
    // script (open_script) and returns true, or false when there is none.
    std::function<bool()> next_script;
    std::function<void(const std::u16string& path)> on_call;    // the called script, open
    std::function<void(const std::u16string& path)> on_return;  // the finished one
  };

  ScriptReader(ScriptCaptureState& captures, Hooks hooks) : captures_(captures), hooks_(std::move(hooks)) {}

  // Opens a script and reads all its lines; the reading starts before its
  // first line with no comment or loop open and the "**" flags cleared.
  bool open_script(const std::u16string& path);

  // True with the next token; false at the end (stop() is kNone) or on a
  // script error (stop() and stop_token() say which).
  bool player_next_token(std::u16string* token);

  bool player_call_script(const std::u16string& argument);
  bool player_return_from_call();

  ScriptStop stop() const { return stop_; }
  const std::u16string& stop_token() const { return stop_token_; }
  const std::u16string& script_path() const { return path_; }
  int call_depth() const { return depth_; }
  bool ng() const { return ng_; }
  void set_ng() { ng_ = true; }
  size_t token_end() const { return token_end_; }

 private:
  struct CallFrame {
    std::unique_ptr<ScriptTextFile> file;
    std::u16string path;
    bool ng;
    bool sticky[CAPTURE_KINDS];
    long line_index;
  };

  bool fail(ScriptStop stop, const std::u16string& token);
  // The "#call" argument names a script inside the first caller's folder tree.
  bool call_stays_inside(const std::u16string& argument) const;
  void start_reading();
  // Carries out a directive; false on a script error.
  bool run_directive(ScriptDirective d, const std::u16string& token);

  ScriptCaptureState& captures_;
  Hooks hooks_;
  std::unique_ptr<ScriptTextFile> file_;
  std::u16string path_;
  std::vector<std::u16string> lines_;
  long line_index_ = -1;
  std::u16string line_;
  size_t pos_ = 0;
  size_t token_end_ = 0;
  bool in_comment_ = false;
  long loop_line_ = -1;
  long loop_counter_ = 0;
  long loop_count_ = 0;
  bool loop_gave_token_ = false;  // this pass of the loop
  int depth_ = 0;
  bool ng_ = false;
  std::vector<CallFrame> frames_;
  ScriptStop stop_ = ScriptStop::kNone;
  std::u16string stop_token_;
};
