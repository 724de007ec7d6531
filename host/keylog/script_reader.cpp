// Reading key-log scripts token by token, with their loops and calls.
#include "host/keylog/script_reader.h"

#include "host/keylog/script_paths.h"

// Hands out a script's tokens one at a time through player_next_token, carrying out loops, stops
// and calls itself, so that its caller gets plain tokens and breaks. The position is a line index,
// a copy of that line and an offset into it, and directives steer by changing these. A call saves
// the caller's state in frames_ and loads the called file's lines; running out of lines brings the
// caller back. A fault is stored by fail(), and while it is set no further token comes.
const char* keylog_stop_name(ScriptStop stop) {
  switch (stop) {
    case ScriptStop::kNone: return "none";
    case ScriptStop::kStrayCommentEnd: return "stray-comment-end";
    case ScriptStop::kLoopInLoop: return "loop-in-loop";
    case ScriptStop::kLoopCount: return "loop-count";
    case ScriptStop::kLoopEndWithoutLoop: return "loopend-without-loop";
    case ScriptStop::kCallInLoop: return "call-in-loop";
    case ScriptStop::kOpenComment: return "open-comment";
    case ScriptStop::kOpenLoop: return "open-loop";
    case ScriptStop::kCallOpen: return "call-open";
    case ScriptStop::kCallDepth: return "call-depth";
    case ScriptStop::kCallOutside:
      return "call-outside";
  }
  return "none";
}

namespace {
std::u16string trimmed(const std::u16string& s) {
  auto blank = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
  size_t b = 0, e = s.size();
  while (b < e && blank(s[b])) ++b;
  while (e > b && blank(s[e - 1])) --e;
  return s.substr(b, e - b);
}
}  // namespace

// Returns false so that a caller can record the fault and leave in one statement.
bool ScriptReader::fail(ScriptStop stop, const std::u16string& token) {
  stop_ = stop;
  stop_token_ = token;
  return false;
}

void ScriptReader::start_reading() {
  line_index_ = -1;
  line_.clear();
  pos_ = 0;
  token_end_ = 0;
  in_comment_ = false;
  loop_line_ = -1;
  loop_counter_ = 0;
  loop_count_ = 0;
  ng_ = false;
  for (bool& s : captures_.sticky) s = false;
}

bool ScriptReader::open_script(const std::u16string& path) {
  auto file = std::make_unique<ScriptTextFile>();
  if (!file->open(path) || !file->read_lines(&lines_)) {
    lines_.clear();
    return false;
  }
  // file_ and path_ change only once the new file has been read, so a failed open leaves them as
  // they were, with lines_ empty.
  file_ = std::move(file);
  path_ = path;
  start_reading();
  return true;
}

bool ScriptReader::call_stays_inside(const std::u16string& argument) const {
  // A called script's result and capture files are written beside it, so
  // calls stay in the folder tree of the script the calls began from.
  const std::u16string& first = frames_.empty() ? path_ : frames_.front().path;
  // Resolves the argument just as player_call_script does, so the path checked is the path opened.
  return keylog_path_inside(keylog_path_folder(first),
                            keylog_resolve_path(keylog_path_folder(path_), trimmed(argument)));
}

bool ScriptReader::player_call_script(const std::u16string& argument) {
  if (depth_ >= kMaxCallDepth) return false;
  // The open file moves into the frame, but path_ is copied because the argument is resolved
  // against it below. The state has to be saved before open_script, whose start_reading clears ng_
  // and the sticky flags.
  CallFrame frame{std::move(file_), path_, ng_, {}, line_index_};
  for (int k = 0; k < CAPTURE_KINDS; ++k) frame.sticky[k] = captures_.sticky[k];
  frames_.push_back(std::move(frame));
  ++depth_;
  const std::u16string path = keylog_resolve_path(keylog_path_folder(path_), trimmed(argument));
  if (!open_script(path)) return false;
  if (hooks_.on_call) hooks_.on_call(path);
  return true;
}

bool ScriptReader::player_return_from_call() {
  if (frames_.empty()) return false;
  const std::u16string finished = path_;
  file_.reset();
  --depth_;
  CallFrame frame = std::move(frames_.back());
  frames_.pop_back();
  file_ = std::move(frame.file);
  path_ = frame.path;
  // At this point path_ is the caller's again, while ng_ and captures_ still hold the called
  // script's values.
  if (hooks_.on_return) hooks_.on_return(finished);
  // The caller is read again from the start of its open file.
  if (!file_ || !file_->read_lines(&lines_)) return false;
  // Must come before the restoring lines, as it resets what they set. Loop state needs no
  // restoring, because a call inside a loop is refused.
  start_reading();
  ng_ = frame.ng;
  for (int k = 0; k < CAPTURE_KINDS; ++k) captures_.sticky[k] = frame.sticky[k];
  line_index_ = frame.line_index;
  if (line_index_ >= 0 && static_cast<size_t>(line_index_) < lines_.size()) line_ = lines_[line_index_];
  pos_ = line_.size();  // on with the line after the "#call"
  return true;
}

bool ScriptReader::run_directive(ScriptDirective d, const std::u16string& token) {
  switch (d) {
    case ScriptDirective::kLoop: {
      if (loop_line_ >= 0) return fail(ScriptStop::kLoopInLoop, token);
      long n = 0;
      if (!keylog_read_decimal(token.substr(5), &n) || n < 1) return fail(ScriptStop::kLoopCount, token);
      // Holds the line, not the offset: later passes begin on the line after it, so tokens behind
      // the loop directive on its own line are read in the first pass only.
      loop_line_ = line_index_;
      loop_counter_ = 0;
      loop_count_ = n;
      loop_gave_token_ = false;
      return true;
    }
    case ScriptDirective::kLoopEnd:
      if (loop_line_ < 0) return fail(ScriptStop::kLoopEndWithoutLoop, token);
      // Whatever follows the loop's end on the same line is skipped.
      pos_ = line_.size();
      // Every pass after the first reads the same lines from the same state;
      // when one gave no token none will, and the loop closes rather than
      // spinning through a huge count.
      ++loop_counter_;
      // With a count of 3 the counter goes back at 1 and 2 and closes at 3, giving three passes.
      // The test for an empty pass waits for the second one, because the first also reads the rest
      // of the opening line.
      if (loop_counter_ >= loop_count_ || (loop_counter_ >= 2 && !loop_gave_token_)) {
        loop_line_ = -1;
      } else {
        loop_gave_token_ = false;
        line_index_ = loop_line_;
        line_ = lines_[static_cast<size_t>(line_index_)];
        pos_ = line_.size();
      }
      return true;
    case ScriptDirective::kStop:
      // Puts the position at the end of the last line, so the next step finds the script finished.
      // In a called script this ends that script alone, and its caller goes on.
      line_index_ = static_cast<long>(lines_.size()) - 1;
      line_.clear();
      pos_ = 0;
      return true;
    case ScriptDirective::kCall:
      if (loop_line_ >= 0) return fail(ScriptStop::kCallInLoop, token);
      // player_call_script checks the depth too, but its plain false would be reported as
      // kCallOpen.
      if (depth_ >= kMaxCallDepth) return fail(ScriptStop::kCallDepth, token);
      if (!call_stays_inside(token.substr(5))) return fail(ScriptStop::kCallOutside, token);
      if (!player_call_script(token.substr(5))) return fail(ScriptStop::kCallOpen, token);
      return true;
    default:
      return true;  // "#pass"
  }
}

bool ScriptReader::player_next_token(std::u16string* token) {
  if (stop_ != ScriptStop::kNone) return false;
  for (;;) {
    if (pos_ >= line_.size()) {
      if (line_index_ + 1 < static_cast<long>(lines_.size())) {
        line_ = lines_[static_cast<size_t>(++line_index_)];
        pos_ = 0;
        continue;
      }
      line_.clear();
      pos_ = 0;
      // The open comment is tested first, since it may have swallowed the loop's end.
      if (in_comment_) return fail(ScriptStop::kOpenComment, u"");
      if (loop_line_ >= 0) return fail(ScriptStop::kOpenLoop, u"");
      if (depth_ > 0) {
        if (!player_return_from_call()) return fail(ScriptStop::kCallOpen, path_);
        continue;
      }
      // Only the outermost script asks for a successor. When there is none, the result is false
      // with stop_ still kNone, which tells a normal end from a fault.
      if (!hooks_.next_script || !hooks_.next_script()) return false;
      continue;
    }
    std::u16string t;
    const ScanResult r = keylog_scan_token(line_, &pos_, &in_comment_, &t);
    if (r == ScanResult::kEndOfLine) continue;
    if (r == ScanResult::kStrayCommentEnd) return fail(ScriptStop::kStrayCommentEnd, t);
    // Noted before a directive runs, because directives move pos_.
    token_end_ = pos_;
    const ScriptDirective d = keylog_directive(t);
    if (d == ScriptDirective::kNone || d == ScriptDirective::kBreak) {
      *token = t;
      // Also set for a break, so a loop holding nothing else still runs its full count.
      loop_gave_token_ = true;
      return true;
    }
    if (!run_directive(d, t)) return false;
  }
}
