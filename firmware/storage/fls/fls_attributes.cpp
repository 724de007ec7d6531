// Hidden and archive bits of the storage memory's files, which a Linux
// folder cannot hold: one table file in the storage root, a line
// "<bits in hex> <path below the root>" per entry. A file without an entry
// has the archive bit (every written file gets it); a folder has none.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>

#include "firmware/storage/fls/fls_internal.h"
#include "firmware/storage/fls/fls_replace.h"
#include "platform/file_io.h"
#include "platform/fs.h"

namespace {
constexpr int kHidden = 0x02;
constexpr int kArchive = 0x20;

std::string table_path() { return fls::storage_root() + "/" + fls::kAttributeTable; }

// The table's bytes, read in one go: every storage call reads it again, so
// no stream buffer is set up for it. Nothing when there is no table.
std::string read_table() {
  std::string text;
  const int fd = ::open(table_path().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char block[4096];
  for (ssize_t n; (n = ::read(fd, block, sizeof block)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(block, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

std::map<std::string, int> load() {
  std::map<std::string, int> t;
  const std::string text = read_table();
  for (size_t start = 0, end = 0; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    size_t sp = line.find(' ');
    if (sp == std::string::npos || sp + 1 >= line.size()) continue;
    int bits = 0;
    if (std::sscanf(line.substr(0, sp).c_str(), "%x", &bits) != 1) continue;
    t[line.substr(sp + 1)] = bits & (kHidden | kArchive);
  }
  return t;
}

// 0, or the save error of the host's reason (a full disk, a failing device,
// the table's name held by a folder): the caller reports it.
int save(const std::map<std::string, int>& t) {
  std::string text;
  for (const auto& [rel, bits] : t) {
    char b[8];
    std::snprintf(b, sizeof b, "%x ", bits);
    text += b + rel + "\n";
  }
  const bool failed = t.empty() ? plat_unlink(table_path()) != 0 && errno != ENOENT
                                : plat_write_file_atomic(table_path(), text.data(), text.size()) != 0;
  if (!failed) return 0;
  fls_host_error = errno;
  return fls_save_error(FLS_SAVE_DEVICE);
}

bool under(const std::string& rel, const std::string& base) {
  return rel == base || (rel.size() > base.size() && rel.compare(0, base.size(), base) == 0 && rel[base.size()] == '/');
}
}  // namespace

namespace fls {

AttrTable attr_load() { return load(); }

int attr_bits(const AttrTable& table, const std::string& rel, bool is_dir) {
  if (rel.empty()) return 0;
  auto it = table.find(rel);
  if (it != table.end()) return it->second;
  return is_dir ? 0 : kArchive;
}

int attr_bits(const std::string& rel, bool is_dir) { return rel.empty() ? 0 : attr_bits(load(), rel, is_dir); }

int attr_store(const std::string& rel, int bits) {
  if (rel.empty()) return 0;
  auto t = load();
  t[rel] = bits & (kHidden | kArchive);
  return save(t);
}

int attr_forget(const std::string& rel) {
  if (rel.empty()) return 0;
  auto t = load();
  bool changed = false;
  for (auto it = t.begin(); it != t.end();) {
    if (under(it->first, rel)) {
      it = t.erase(it);
      changed = true;
    } else {
      ++it;
    }
  }
  return changed ? save(t) : 0;
}

int attr_move(const std::string& from, const std::string& to) {
  if (from.empty() || to.empty()) return 0;
  auto t = load();
  std::map<std::string, int> moved;
  for (auto it = t.begin(); it != t.end();) {
    if (under(it->first, from)) {
      moved[to + it->first.substr(from.size())] = it->second;
      it = t.erase(it);
    } else {
      ++it;
    }
  }
  if (moved.empty()) return 0;
  for (auto& [k, v] : moved) t[k] = v;
  return save(t);
}

int attr_note_write(const std::string& rel) {
  if (rel.empty()) return 0;
  auto t = load();
  auto it = t.find(rel);
  if (it == t.end() || (it->second & kArchive)) return 0;
  it->second |= kArchive;
  return save(t);
}

}  // namespace fls

int fls_get_attributes(StoragePath path) {
  fls::HostPath hp;
  if (fls::resolve(path, hp) != 0) return -1;
  PlatEntry e;
  if (!plat_lstat(hp.host, e)) return -1;
  int bits = fls::attr_bits(hp.rel, e.is_dir);
  if (!e.writable) bits |= 0x01;
  if (e.is_dir) bits |= 0x10;
  return bits ? bits : 0x80;
}

int fls_set_attributes(StoragePath path, int bits) {
  fls::HostPath hp;
  int r = fls::resolve(path, hp);
  if (r) return r;
  if (hp.is_root) return FLS_BAD_PATH;
  PlatEntry e;
  if (!plat_lstat(hp.host, e)) return FLS_NOT_FOUND;
  if (bits & 0x80) bits = 0;
  if (plat_set_writable(hp.host, !(bits & 0x01)) != 0) return fls_errno_to_error(errno);
  return fls::attr_store(hp.rel, bits & (kHidden | kArchive));
}

int fls_clear_attributes(StoragePath path) {
  fls::HostPath hp;
  if (fls::resolve(path, hp) != 0 || hp.is_root) return FLS_TOO_MANY_FILES;
  PlatEntry e;
  if (!plat_lstat(hp.host, e) || plat_set_writable(hp.host, true) != 0) return FLS_TOO_MANY_FILES;
  return fls::attr_store(hp.rel, 0);
}
