// The error report's link lines.
#include "host/keylog/report/error_report.h"

#include <unistd.h>

#include <cerrno>

#include "host/keylog/report/free_name.h"
#include "host/keylog/report/run_warning.h"
#include "host/keylog/script_text_file.h"

namespace {
// A folder as the path of a file URL: every byte of its UTF-8 form except
// the unreserved characters and "/" as %XX.
std::u16string percent_encoded(const std::u16string& folder) {
  static const char kHex[] = "0123456789ABCDEF";
  std::u16string out;
  // The bytes must be unsigned: a negative char would make c >> 4 a negative index into kHex. A
  // space becomes "%20", and a single quote "%27", so it cannot end the quoted href.
  for (unsigned char c : keylog_utf8(folder)) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_' || c == '~' || c == '/';
    if (keep) {
      out += static_cast<char16_t>(c);
    } else {
      out += u'%';
      out += static_cast<char16_t>(kHex[c >> 4]);
      out += static_cast<char16_t>(kHex[c & 15]);
    }
  }
  return out;
}

// Works in one pass over the input, so the "&" of an entity just added is not escaped again.
std::u16string html_escaped(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text) {
    switch (c) {
      case u'&':
        out += u"&amp;";
        break;
      case u'<':
        out += u"&lt;";
        break;
      case u'>':
        out += u"&gt;";
        break;
      case u'"':
        out += u"&quot;";
        break;
      case u'\'':
        out += u"&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}
}  // namespace

std::u16string eval_report_line(const std::u16string& folder, const std::u16string& script) {
  return u"<a href ='file://" + percent_encoded(folder) + u"' target='_blank'> " + html_escaped(script) + u"</a><br>\n";
}

// Ends any report still open and forgets its error. path_ changes only on success, so after a
// failure it still names the earlier report.
bool ErrorReport::create(const std::u16string& path) {
  close();
  write_error_ = 0;
  std::u16string taken;
  const int fd = eval_create_free(path, &taken);
  if (fd < 0) return false;
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    // close and unlink may overwrite errno, so the reason fdopen failed is kept across them.
    const int error = errno;
    ::close(fd);
    ::unlink(keylog_utf8(taken).c_str());
    errno = error;
    return false;
  }
  path_ = taken;
  return true;
}

bool ErrorReport::add_script(const std::u16string& folder, const std::u16string& script) {
  if (!file_) return false;
  // The flush hands each line to the system at once, so it does not wait in the buffer for the end
  // of the run.
  return noted(keylog_write_text(file_, eval_report_line(folder, script)) && std::fflush(file_) == 0);
}

bool ErrorReport::finish(bool keep) {
  if (!file_) return false;
  const bool closed = std::fclose(file_) == 0;
  // fclose gives up the stream even when it fails, so the pointer is dropped either way.
  file_ = nullptr;
  if (keep) return noted(closed);
  // Nothing was written into it, so a failed close loses nothing; a report
  // that cannot be deleted stays, empty.
  if (::unlink(keylog_utf8(path_).c_str()) != 0 && errno != ENOENT)
    eval_warn(keylog_file_failure("cannot delete the empty file", path_, errno));
  return true;
}

bool ErrorReport::noted(bool ok) {
  // Only the first failure is kept. EIO stands in when errno is 0, so that write_error() cannot
  // read as "no failure".
  if (!ok && write_error_ == 0) write_error_ = errno ? errno : EIO;
  return ok;
}

// Does nothing when no report is open. The file stays in the folder, as only finish() deletes it.
void ErrorReport::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}
