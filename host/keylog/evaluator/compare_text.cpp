// Comparing answers and status records line by line.
#include "host/keylog/evaluator/compare_text.h"

#include <stdio.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "host/keylog/evaluator/eval_files.h"
#include "host/keylog/player/keylog_player.h"

namespace {
// The lines of a file from its position, through one buffer that
// getdelim fills in blocks (a line of a binary file may be long). One per
// thread serves every search: the buffer keeps the size it grew to.
class LineReader {
 public:
  LineReader() = default;
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader() { std::free(buffer_); }

  // The next line without its LF and a CR before it, valid until the next
  // call: false at the end of the file.
  bool next(FILE* f, std::string_view* line) {
    const ssize_t n = ::getdelim(&buffer_, &capacity_, '\n', f);
    if (n <= 0) {
      *line = {};
      return false;
    }
    size_t length = static_cast<size_t>(n);
    if (buffer_[length - 1] == '\n') --length;
    if (length > 0 && buffer_[length - 1] == '\r') --length;
    *line = std::string_view(buffer_, length);
    return true;
  }

 private:
  char* buffer_ = nullptr;
  size_t capacity_ = 0;
};

// The number of a replayed line: four digits after the name, -1 when none.
long line_number(std::string_view line, size_t at) {
  if (line.size() < at + 4) return -1;
  long v = 0;
  for (size_t i = at; i < at + 4; ++i) {
    if (line[i] < '0' || line[i] > '9') return -1;
    v = v * 10 + (line[i] - '0');
  }
  return v;
}

// Appends a replayed line. A script that starts again in the middle (first
// line written with N above 1) first cuts the file back to the leading
// lines numbered below N. False (errno set) when the file could not be cut
// back or the line written.
bool replay_line(KeyLogPlayer& runner, ScriptFileKind kind, const std::string& line, int32_t n, int32_t* last,
                 size_t number_at, const char* prefix) {
  FILE* f = runner.files.file(kind);
  if (!f) return true;
  if (*last == 0 && n > 1) {
    std::rewind(f);
    uint64_t keep = 0;
    std::string_view text;
    thread_local LineReader lines;
    for (;;) {
      if (!lines.next(f, &text)) break;
      const long number = line_number(text, number_at);
      if (number < 0 || number >= n) break;
      keep = static_cast<uint64_t>(std::ftell(f));
    }
    std::clearerr(f);
    const int64_t size = eval_file_size(f);
    if (size < 0) return false;
    if (keep < static_cast<uint64_t>(size) && !eval_keep_prefix(runner.files, kind, keep, prefix)) return false;
    f = runner.files.file(kind);
  }
  std::fseek(f, 0, SEEK_END);
  if (!eval_append_line(f, line)) return false;
  *last = n;
  return true;
}

std::string numbered(const char* format, long long n) {
  char head[32];
  std::snprintf(head, sizeof head, format, n);
  return head;
}

// The result of a replayed line against the expected file: "OK", "ERROR"
// or "Not Found(ERROR)".
std::string expected_result(FILE* expected, const std::string& line, size_t key_length) {
  std::string found;
  if (!expected || line.size() < key_length || !eval_search_line(expected, line.substr(0, key_length), &found))
    return "Not Found(ERROR)";
  return found == line ? "OK" : "ERROR";
}

std::string c_text(const uint8_t* p, size_t n) {
  std::string s;
  for (size_t i = 0; i < n && p[i] != 0; ++i) s.push_back(static_cast<char>(p[i]));
  return s;
}
}  // namespace

bool eval_search_line(FILE* expected, const std::string& key, std::string* found) {
  const long start = std::ftell(expected);
  if (start < 0) return false;
  bool wrapped = false;
  std::string_view line;
  thread_local LineReader lines;
  for (;;) {
    const long at = std::ftell(expected);
    if (wrapped && at >= start) break;
    if (!lines.next(expected, &line)) {
      std::clearerr(expected);
      if (wrapped || start == 0) break;
      std::rewind(expected);
      wrapped = true;
      continue;
    }
    if (line.size() >= key.size() && line.compare(0, key.size(), key) == 0) {
      *found = std::string(line);
      return true;
    }
  }
  std::fseek(expected, start, SEEK_SET);
  return false;
}

void compare_answer(const uint8_t* r, KeyLogPlayer& runner) {
  const size_t l = runner.receive.answer_length;
  const char kind = static_cast<char>(r[5]);
  const int32_t n = static_cast<int32_t>(runner.captures.number[CAPTURE_ANSWER]);
  std::string line = numbered("Ans%04lld\t", n) + std::string(1, kind) + "\t" + c_text(r + 6, l);
  if (kind == 'C' || kind == 'c') line += "\t" + c_text(r + 6 + l, l);
  runner.sender.clear_key_sent();
  runner.files.note_write(kReplayedAnswers,
                          replay_line(runner, kReplayedAnswers, line, n, &runner.positions.last_answer, 3, "atm"));
  const bool disabled = runner.captures.single[CAPTURE_ANSWER] || runner.captures.sticky[CAPTURE_ANSWER];
  const std::string result = disabled ? "Disabled" : expected_result(runner.files.file(kExpectedAnswers), line, 8);
  eval_result_line(runner, numbered("Ans%04lld\t", n) + result);
}

void compare_other(const uint8_t* r, KeyLogPlayer& runner) {
  const size_t count = runner.receive.data_length;
  const int32_t n = static_cast<int32_t>(runner.captures.number[CAPTURE_OTHER]);
  std::string line = numbered("Other%04lld\t", n) + numbered("%.2llX", r[1]);
  for (size_t i = 2; i <= count + 4; ++i) line += numbered(" %.2llX", r[i]);
  runner.sender.clear_key_sent();
  runner.files.note_write(kReplayedOthers,
                          replay_line(runner, kReplayedOthers, line, n, &runner.positions.last_other, 5, "otm"));
  // A status record is compared whatever the capture flags say.
  eval_result_line(runner,
                   numbered("Other%04lld\t", n) + expected_result(runner.files.file(kExpectedOthers), line, 10));
}
