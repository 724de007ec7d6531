/*
 * Wraps the POSIX file calls with plain descriptors, which the caller owns and must close.
 * Failures come back as -1, false or an empty string, with errno left by the failing call. Reads
 * and writes ask plat_fault first, so a test can make them fail without touching the file.
 * Listings and plat_lstat share fill() and describe a link itself, not its target.
 */
#include "platform/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/fault.h"

int plat_file_open(const std::string& path, PlatOpenMode mode) {
  int flags = mode == PLAT_READ ? O_RDONLY : mode == PLAT_WRITE ? O_WRONLY : O_RDWR;
  // No mode creates or truncates a file: a missing one fails. O_CLOEXEC keeps the descriptor out
  // of programs the process starts.
  return ::open(path.c_str(), flags | O_CLOEXEC);
}

int plat_file_create_new(const std::string& path) {
  // O_EXCL makes the call fail if the name exists, even as a dangling link, so an existing file is
  // never opened or overwritten here.
  return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

int plat_file_close(int fd) { return ::close(fd); }

int64_t plat_file_read(int fd, void* buffer, uint32_t count) {
  if (plat_fault("read")) return -1;
  return ::read(fd, buffer, count);
}

int64_t plat_file_write(int fd, const void* buffer, uint32_t count) {
  if (plat_fault("write")) return -1;
  // May write fewer bytes than asked; the caller must compare the result with count and send the
  // rest.
  return ::write(fd, buffer, count);
}

int64_t plat_file_seek(int fd, int64_t position) { return ::lseek(fd, position, SEEK_SET); }

int64_t plat_file_tell(int fd) { return ::lseek(fd, 0, SEEK_CUR); }

int64_t plat_file_length(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 ? st.st_size : -1;
}

namespace {
void fill(const struct stat& st, PlatEntry& e) {
  e.is_link = S_ISLNK(st.st_mode);
  e.is_dir = S_ISDIR(st.st_mode);
  e.size = static_cast<uint64_t>(st.st_size);
  // This is the owner's write bit, not a test whether this process may write.
  e.writable = (st.st_mode & S_IWUSR) != 0;
}
}  // namespace

bool plat_list_dir(const std::string& path, std::vector<PlatEntry>& out) {
  out.clear();
  // The kernel's entries through a block on the stack: a folder stream
  // would take 32 KB of heap for every listing, and the storage calls list
  // folders often.
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // The records are read in place, so the block needs their alignment.
  alignas(struct dirent64) char block[4096];
  for (;;) {
    const ssize_t got = ::getdents64(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* ent = reinterpret_cast<const struct dirent64*>(block + at);
      // Records vary in length. Stepping on before the `continue` below keeps "." and ".." from
      // looping for ever.
      at += ent->d_reclen;
      std::string name = ent->d_name;
      if (name == "." || name == "..") continue;
      PlatEntry e;
      e.name = name;
      struct stat st;
      // An entry that vanished since it was read keeps its name, with the other fields at their
      // defaults.
      if (::fstatat(fd, ent->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) fill(st, e);
      out.push_back(e);
    }
  }
  ::close(fd);
  return true;
}

bool plat_lstat(const std::string& path, PlatEntry& out) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return false;
  fill(st, out);
  return true;
}

std::string plat_real_path(const std::string& path) {
  char buf[PATH_MAX];
  // Every part of the path must exist, or the result is empty.
  return ::realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

int plat_rmdir(const std::string& path) { return ::rmdir(path.c_str()); }

int plat_rename(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()); }

int plat_set_writable(const std::string& path, bool writable) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return -1;
  // chmod follows links and would change the target, so a link counts as done without a change.
  if (S_ISLNK(st.st_mode)) return 0;
  // The way back is not symmetric: 0664 made read-only is 0444, and made writable again is 0644.
  mode_t mode = writable ? (st.st_mode | S_IWUSR) : (st.st_mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH));
  return ::chmod(path.c_str(), mode & 07777);
}

int64_t plat_free_bytes(const std::string& folder) {
  struct statvfs s;
  if (::statvfs(folder.c_str(), &s) != 0) return -1;
  // f_bavail leaves out blocks reserved for the superuser and counts in f_frsize units: 1000
  // blocks of 4096 give 4096000 bytes.
  return static_cast<int64_t>(s.f_bavail) * static_cast<int64_t>(s.f_frsize);
}
