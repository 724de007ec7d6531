// Choosing the first free name for a new file of the errors folder.
#include "host/keylog/report/free_name.h"

#include <fcntl.h>

#include <cerrno>
#include <string>

#include "host/keylog/script_text_file.h"

namespace {
// Enough for every run of a day's stamp; beyond it the folder wants tidying.
constexpr int kMaxNumbered = 9999;
}  // namespace

std::u16string eval_numbered_name(const std::u16string& path, int n) {
  if (n <= 1) return path;
  const size_t slash = path.find_last_of(u'/');
  const size_t dot = path.find_last_of(u'.');
  const size_t at = dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash) ? path.size() : dot;
  std::u16string counter = u"_";
  for (char c : std::to_string(n)) counter += static_cast<char16_t>(c);
  return path.substr(0, at) + counter + path.substr(at);
}

int eval_create_free(const std::u16string& path, std::u16string* taken) {
  for (int n = 1; n <= kMaxNumbered; ++n) {
    const std::u16string name = eval_numbered_name(path, n);
    // O_EXCL: a name held by a file, a folder or a link (dangling too) is taken.
    const int fd = ::open(keylog_utf8(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      *taken = name;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}
