/*
 * Works out the host folders of the process by asking the environment, /proc and a small settings
 * file again on each call. A documents lookup takes the first answer it finds: the override, then
 * the environment variable, then the settings file, then a fixed name under the home folder.
 * Failure shows in the returned text, as an empty string or a fallback. The override and its flag
 * are the shared state, read and written under g_mutex.
 */
#include "platform/paths.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>

namespace {
std::mutex g_mutex;
std::string g_documents_override;
// The flag decides, not the text: an override set to an empty string still wins.
bool g_has_override = false;

std::string trim_slash(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// Reads XDG_DOCUMENTS_DIR from ~/.config/user-dirs.dirs.
std::string xdg_documents(const std::string& home) {
  const char* cfg = std::getenv("XDG_CONFIG_HOME");
  std::string file = (cfg && *cfg ? std::string(cfg) : home + "/.config") + "/user-dirs.dirs";
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_DOCUMENTS_DIR=";
    if (line.rfind(key, 0) != 0) continue;
    std::string v = line.substr(key.size());
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // With home /home/u, $HOME/Docs becomes /home/u/Docs; 5 is the length of the prefix.
    if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
    if (!v.empty() && v[0] == '/') return trim_slash(v);
  }
  return {};
}
}  // namespace

std::string plat_current_dir() {
  char buf[PATH_MAX];
  if (!::getcwd(buf, sizeof buf)) return ".";
  return buf;
}

std::string plat_program_dir() {
  char buf[PATH_MAX];
  // readlink writes no terminator, so the string is built from the returned length.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return plat_current_dir();
  std::string p(buf, static_cast<size_t>(n));
  auto slash = p.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string("/") : p.substr(0, slash);
}

std::string plat_runtime_dir() {
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  std::string dir;
  if (xdg && *xdg)
    dir = trim_slash(xdg) + "/orvantis";
  else
    dir = "/tmp/orvantis-" + std::to_string(::getuid());
  ::mkdir(dir.c_str(), 0700);
  // A folder made by someone else (in /tmp anyone may make it first) or
  // open to others is not used.
  struct stat st;
  // 0755 & 077 leaves 055, so a folder that others can read is refused.
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077))
    return {};
  return dir;
}

std::string plat_documents_dir() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_has_override) return g_documents_override;
  }
  const char* env = std::getenv("ORVANTIS_DOCUMENTS");
  if (env && *env) return trim_slash(env);
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  std::string xdg = xdg_documents(home);
  if (!xdg.empty()) return xdg;
  return trim_slash(home) + "/Documents";
}

void plat_set_documents_dir(const std::string& dir) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_documents_override = trim_slash(dir);
  g_has_override = true;
}
