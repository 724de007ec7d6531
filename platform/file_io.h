#pragma once
// Low-level file calls for the storage memory: descriptors, folder listings
// and file-system facts, with errno left as the call set it. Nothing here
// follows a symbolic link unless it says so.
#include <cstdint>
#include <string>
#include <vector>

enum PlatOpenMode { PLAT_READ, PLAT_WRITE, PLAT_READ_WRITE };

// Opens an existing file (never creates or truncates); -1 on failure.
int plat_file_open(const std::string& path, PlatOpenMode mode);
// Creates a new file (fails with EEXIST when the name exists); -1 on failure.
int plat_file_create_new(const std::string& path);
int plat_file_close(int fd);
int64_t plat_file_read(int fd, void* buffer, uint32_t count);
int64_t plat_file_write(int fd, const void* buffer, uint32_t count);
// Moves to a position from the start; the new position or -1.
int64_t plat_file_seek(int fd, int64_t position);
int64_t plat_file_tell(int fd);
int64_t plat_file_length(int fd);

struct PlatEntry {
  std::string name;
  bool is_dir = false;   // a real folder, not a link to one
  bool is_link = false;
  uint64_t size = 0;     // lstat size
  bool writable = true;  // owner write permission
};
// The entries of a folder other than "." and "..", in no particular order;
// false (errno set) when the folder cannot be read.
bool plat_list_dir(const std::string& path, std::vector<PlatEntry>& out);
// lstat facts; false (errno set) when the name does not exist.
bool plat_lstat(const std::string& path, PlatEntry& out);
// The canonical path with every link resolved, or "" (errno set).
std::string plat_real_path(const std::string& path);
int plat_rmdir(const std::string& path);
int plat_rename(const std::string& from, const std::string& to);
// Sets or clears the owner write permission.
int plat_set_writable(const std::string& path, bool writable);
// Free bytes for an unprivileged user on the file system of `folder`, or -1.
int64_t plat_free_bytes(const std::string& folder);
