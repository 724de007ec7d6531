// Result lines and replayed files of the built-in evaluator.
#include "host/keylog/evaluator/eval_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/keylog/player/keylog_player.h"
#include "host/keylog/script_text_file.h"

void eval_result_line(KeyLogPlayer& runner, const std::string& line) {
  // With no result file open the line is dropped, but the NG test below still runs.
  if (FILE* f = runner.files.file(kResultText)) runner.files.note_write(kResultText, eval_append_line(f, line));
  auto ends_with = [&line](const char* tail) {
    const size_t n = std::strlen(tail);
    return line.size() >= n && line.compare(line.size() - n, n, tail) == 0;
  };
  // "Not Found(ERROR)" ends in a bracket, so the plain "ERROR" test misses it and the second one
  // is needed.
  if (ends_with("ERROR") || ends_with("(ERROR)")) runner.reader.set_ng();
}

bool eval_append_line(FILE* file, const std::string& line) {
  return std::fwrite(line.data(), 1, line.size(), file) == line.size() && std::fwrite("\r\n", 1, 2, file) == 2 &&
         std::fflush(file) == 0;
}

int64_t eval_file_size(FILE* file) {
  struct stat st {};
  // The flush comes first because fstat sees only bytes that have left the stdio buffer.
  if (!file || std::fflush(file) != 0 || ::fstat(fileno(file), &st) != 0) return -1;
  return st.st_size;
}

bool eval_read_at(FILE* file, int64_t offset, void* out, size_t count) {
  if (!file || std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return false;
  const size_t got = std::fread(out, 1, count, file);
  // A short read sets the end-of-file mark, which would stay on the shared stream for its next
  // user.
  std::clearerr(file);
  return got == count;
}

bool eval_write_at(FILE* file, int64_t offset, const void* data, size_t count) {
  if (!file || std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return false;
  // True means that stdio took the bytes; there is no flush here, so a disk error can still show
  // up at a later one.
  return std::fwrite(data, 1, count, file) == count;
}

bool eval_keep_prefix(ScriptFiles& files, ScriptFileKind kind, uint64_t keep, const char* prefix) {
  FILE* old = files.file(kind);
  if (!old) return false;
  // The prefix is read back through a second stream, which would miss bytes still buffered in this
  // one.
  if (std::fflush(old) != 0) return false;
  const std::string path = keylog_utf8(files.names().path[kind]);
  // Read through the path: the open file may be write-only.
  std::vector<uint8_t> bytes(static_cast<size_t>(keep));
  FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return false;
  // Reaching the end of the file early sets no errno, so a file shorter than `keep` is reported as
  // EIO.
  errno = 0;
  const bool read = std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size();
  const int read_error = errno ? errno : EIO;
  std::fclose(in);
  if (!read) {
    errno = read_error;
    return false;
  }
  const size_t slash = path.find_last_of('/');
  // The same folder keeps the rename within one file system. With path "a/b.ans" and prefix "atm"
  // the template is "a/atmXXXXXX", and mkstemp puts the real name into `temp` itself.
  std::string temp = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + prefix + "XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  // The reason of the step that failed, kept through the clean-up; a write
  // that stops short is a full disk.
  int error = 0;
  errno = 0;
  if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    error = errno ? errno : ENOSPC;
  else if (::fsync(fd) != 0)
    error = errno;
  ::fchmod(fd, 0644);
  if (::close(fd) != 0 && error == 0) error = errno;
  // Renaming waits until write, fsync and close have all succeeded, so the path never names a
  // half-written prefix.
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    errno = error;
    return false;
  }
  // The old stream still refers to the file that was replaced, so a new one is adopted. Mode "r+b"
  // keeps the contents, where "w+b" would empty them. The errno of the open is saved because the
  // calls after it may change it.
  FILE* again = std::fopen(path.c_str(), "r+b");
  const int open_error = errno;
  if (again) std::fseek(again, 0, SEEK_END);
  files.adopt(kind, again);
  errno = open_error;
  return again != nullptr;
}
