#pragma once
// Replacing a host file by a complete new one so that a crash or a failure
// at any step leaves either the old file byte for byte or the new one:
// the new bytes go to a hidden temporary file in the target's folder, are
// synced, renamed over the target in one rename(2), then the folder is
// synced. Results are 0, or -1 with errno set.
#include <cstddef>
#include <string>

// Temporary files of a replacement start with this; a leftover one (of a
// run that was killed) is never the only copy of anything.
constexpr char kPlatReplacePrefix[] = ".~replace-";

struct PlatReplace {
  int fd = -1;         // the temporary file, open for writing
  std::string temp;    // its path
  std::string target;  // the path it replaces
  bool renamed = false;  // the new file has taken the target's name
};

// Creates the temporary file beside `target` with the permission bits of
// the file there (0644 less the umask when there is none). `target` is the
// name replaced: a link there is replaced itself, never followed.
int plat_replace_begin(const std::string& target, PlatReplace& r);
// Writes all of `data` to the temporary file (a write that stops short is
// ENOSPC). On failure the caller abandons the replacement.
int plat_replace_write(PlatReplace& r, const void* data, size_t size);
// Syncs and closes the temporary file, renames it over the target and syncs
// the folder. On failure the temporary file is gone and the target as it was.
int plat_replace_commit(PlatReplace& r);
// Closes and removes the temporary file; the target is untouched.
void plat_replace_abandon(PlatReplace& r);
// The folder that holds `path` ("." for a bare name).
std::string plat_folder_of(const std::string& path);
// Removes leftover temporary files of killed runs from `folder`.
void plat_replace_sweep(const std::string& folder);
