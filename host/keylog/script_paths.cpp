// Resolving the paths that scripts and lists name.
#include "host/keylog/script_paths.h"

#include <filesystem>

#include "host/keylog/script_text_file.h"

namespace {
bool is_separator(char16_t c) { return c == u'\\' || c == u'/'; }
}  // namespace

bool keylog_path_is_absolute(const std::u16string& text) {
  if (!text.empty() && is_separator(text[0])) return true;
  return text.size() >= 3 && text[1] == u':' && is_separator(text[2]);
}

std::u16string keylog_path_folder(const std::u16string& path) {
  const size_t last = path.find_last_of(u"\\/");
  return last == std::u16string::npos ? std::u16string() : path.substr(0, last + 1);
}

std::u16string keylog_resolve_path(const std::u16string& folder, const std::u16string& text) {
  std::u16string path = keylog_path_is_absolute(text) ? text : folder + text;
  for (char16_t& c : path)
    if (c == u'\\') c = u'/';
  return path;
}

bool keylog_path_inside(const std::u16string& folder, const std::u16string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(fs::path(keylog_utf8(folder.empty() ? u"." : folder)), ec);
  if (ec) return false;
  // The folder decides: the files of a script are written beside it.
  const std::u16string own = keylog_path_folder(path);
  const fs::path real = fs::weakly_canonical(fs::path(keylog_utf8(own.empty() ? u"." : own)), ec);
  if (ec) return false;
  // Component by component, so that "/a/bc" is not inside "/a/b".
  auto b = base.begin(), r = real.begin();
  for (; b != base.end() && !b->empty(); ++b, ++r)
    if (r == real.end() || *r != *b) return false;
  return true;
}
