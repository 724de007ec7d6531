#pragma once
// The key-log tool's text files (key tables, lists, scripts, answers, result
// texts): code page 932 bytes, lines ending in CR LF or LF. Decoded with an
// explicit codec, so the process locale the firmware thread shares stays as
// it is. Text is kept as 16-bit characters: the formats count positions in
// them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// CP932 bytes to 16-bit characters; a byte that does not decode is U+FFFD.
std::u16string keylog_decode_cp932(const uint8_t* bytes, size_t count);
// 16-bit characters to CP932; a character CP932 lacks becomes "?".
std::string keylog_encode_cp932(const std::u16string& text);
// 16-bit characters to UTF-8 (for printing); lone surrogates become U+FFFD.
std::string keylog_utf8(const std::u16string& text);
// UTF-8 to 16-bit characters (paths given on a command line).
std::u16string keylog_utf16(const std::string& utf8);

// The lines of a file's bytes, without their CR LF or LF; a lone CR and other
// control characters stay; a last line without an end counts.
std::vector<std::u16string> keylog_decode_lines(const uint8_t* bytes, size_t count);

// An open text file of the tool, read whole from its start on every call.
class ScriptTextFile {
 public:
  ScriptTextFile() = default;
  ScriptTextFile(const ScriptTextFile&) = delete;
  ScriptTextFile& operator=(const ScriptTextFile&) = delete;
  ~ScriptTextFile() { close(); }

  bool open(const std::u16string& path);
  bool is_open() const { return file_ != nullptr; }
  // Every line from the start of the file; false on a read error.
  bool read_lines(std::vector<std::u16string>* lines);
  void close();

 private:
  FILE* file_ = nullptr;
};

// Writes one line in CP932, ended by CR LF; false on a write error.
bool keylog_write_line(FILE* file, const std::u16string& line);
// Text as the tool's text files hold it: CP932, each "\n" as CR LF.
std::string keylog_text_bytes(const std::u16string& text);
// Writes text with keylog_text_bytes; false on a write error.
bool keylog_write_text(FILE* file, const std::u16string& text);

// "cannot create PATH: REASON" for `doing` "cannot create", the system's
// text of `error` as the reason ("cannot be read" without one).
std::string keylog_file_failure(const char* doing, const std::u16string& path, int error);
