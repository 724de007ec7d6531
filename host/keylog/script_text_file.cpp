// The key-log tool's code page 932 text files.
#include "host/keylog/script_text_file.h"

#include <iconv.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace {
constexpr char16_t kReplacement = 0xFFFD;

// One iconv conversion, closed on every path.
class Codec {
 public:
  Codec(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  Codec(const Codec&) = delete;
  Codec& operator=(const Codec&) = delete;
  ~Codec() {
    if (ok()) iconv_close(cd_);
  }
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

enum CodecKind { kFromCp932, kToCp932, kFromUtf8, kCodecKinds };

// The thread's codec of a kind, opened on its first use and back in its
// first state on every call: opening one costs more than most conversions
// (a result line, a path), and the firmware thread converts too.
const Codec& codec(CodecKind kind) {
  static constexpr const char* kNames[kCodecKinds][2] = {
      {"UTF-16LE", "CP932"}, {"CP932", "UTF-16LE"}, {"UTF-16LE", "UTF-8"}};
  thread_local std::optional<Codec> codecs[kCodecKinds];
  std::optional<Codec>& c = codecs[kind];
  if (!c) c.emplace(kNames[kind][0], kNames[kind][1]);
  if (c->ok()) iconv(c->get(), nullptr, nullptr, nullptr, nullptr);
  return *c;
}

// Bytes to 16-bit characters through a codec to UTF-16LE; a byte that does
// not decode is one U+FFFD. Without the codec only ASCII decodes.
std::u16string to_utf16(const Codec& codec, const uint8_t* bytes, size_t count) {
  std::u16string out;
  out.reserve(count);  // never more characters than bytes
  if (!codec.ok()) {
    for (size_t i = 0; i < count; ++i) out += bytes[i] < 0x80 ? char16_t(bytes[i]) : kReplacement;
    return out;
  }
  char* in = reinterpret_cast<char*>(const_cast<uint8_t*>(bytes));
  size_t in_left = count;
  while (in_left > 0) {
    char buffer[512];
    char* o = buffer;
    size_t o_left = sizeof buffer;
    size_t r = iconv(codec.get(), &in, &in_left, &o, &o_left);
    const size_t produced = sizeof buffer - o_left;
    for (size_t i = 0; i + 1 < produced; i += 2)
      out += static_cast<char16_t>(static_cast<uint8_t>(buffer[i]) | (static_cast<uint8_t>(buffer[i + 1]) << 8));
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      // An invalid or cut-off sequence: one replacement, then the next byte.
      out += kReplacement;
      ++in;
      --in_left;
      iconv(codec.get(), nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}
}  // namespace

std::u16string keylog_decode_cp932(const uint8_t* bytes, size_t count) {
  return to_utf16(codec(kFromCp932), bytes, count);
}

std::string keylog_encode_cp932(const std::u16string& text) {
  std::string out;
  const Codec& codec = ::codec(kToCp932);
  for (char16_t c : text) {
    if (c < 0x80 || !codec.ok()) {
      out += c < 0x80 ? static_cast<char>(c) : '?';
      continue;
    }
    char in_bytes[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    char* in = in_bytes;
    size_t in_left = 2;
    char buffer[8];
    char* o = buffer;
    size_t o_left = sizeof buffer;
    if (iconv(codec.get(), &in, &in_left, &o, &o_left) == static_cast<size_t>(-1)) {
      iconv(codec.get(), nullptr, nullptr, nullptr, nullptr);
      out += '?';
    } else {
      out.append(buffer, sizeof buffer - o_left);
    }
  }
  return out;
}

std::string keylog_utf8(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = kReplacement;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string keylog_utf16(const std::string& utf8) {
  return to_utf16(codec(kFromUtf8), reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size());
}

std::vector<std::u16string> keylog_decode_lines(const uint8_t* bytes, size_t count) {
  // CP932 trail bytes never take the values of CR or LF, so lines are cut on
  // the bytes before decoding.
  std::vector<std::u16string> lines;
  lines.reserve(static_cast<size_t>(std::count(bytes, bytes + count, '\n')) + 1);
  size_t start = 0;
  while (start < count) {
    size_t end = start;
    while (end < count && bytes[end] != '\n') ++end;
    size_t stop = end;
    if (end < count && stop > start && bytes[stop - 1] == '\r') --stop;
    lines.push_back(keylog_decode_cp932(bytes + start, stop - start));
    start = end + 1;
  }
  return lines;
}

bool ScriptTextFile::open(const std::u16string& path) {
  close();
  file_ = std::fopen(keylog_utf8(path).c_str(), "rb");
  return file_ != nullptr;
}

bool ScriptTextFile::read_lines(std::vector<std::u16string>* lines) {
  lines->clear();
  if (!file_ || std::fseek(file_, 0, SEEK_SET) != 0) return false;
  std::vector<uint8_t> bytes;
  // Room for the whole file at once: a list may be long.
  struct stat st {};
  if (::fstat(fileno(file_), &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  uint8_t chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file_)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  if (std::ferror(file_)) return false;
  *lines = keylog_decode_lines(bytes.data(), bytes.size());
  return true;
}

void ScriptTextFile::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool keylog_write_line(FILE* file, const std::u16string& line) {
  const std::string bytes = keylog_encode_cp932(line) + "\r\n";
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

std::string keylog_text_bytes(const std::u16string& text) {
  std::string bytes;
  size_t start = 0;
  for (size_t end; (end = text.find(u'\n', start)) != std::u16string::npos; start = end + 1)
    bytes += keylog_encode_cp932(text.substr(start, end - start)) + "\r\n";
  return bytes + keylog_encode_cp932(text.substr(start));
}

bool keylog_write_text(FILE* file, const std::u16string& text) {
  const std::string bytes = keylog_text_bytes(text);
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

std::string keylog_file_failure(const char* doing, const std::u16string& path, int error) {
  return std::string(doing) + " " + keylog_utf8(path) + ": " + (error ? std::strerror(error) : "cannot be read");
}
