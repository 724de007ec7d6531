#pragma once
// File-system calls the calculator side makes, with the answers its callers
// expect: 0 on success, -1 on failure; nothing follows a symbolic link
// unless it is the job.
#include <string>

int plat_mkdir(const std::string& path);        // an existing folder is a failure (-1)
int plat_unlink(const std::string& path);       // removes the name itself, never a link target
bool plat_is_dir(const std::string& path);      // lstat: a link to a folder is not a folder
bool plat_exists(const std::string& path);      // lstat
// Whether a new file can be made in `folder`; what the test makes is
// never visible and never left there.
bool plat_folder_takes_files(const std::string& folder);
// Syncs the folder that holds `path`, so that a rename into it lasts.
int plat_sync_parent(const std::string& path);
// Writes `data` to `path` as one replacement (platform/replace.h), so that
// a failed or interrupted write leaves any earlier file as it was.
int plat_write_file_atomic(const std::string& path, const void* data, size_t size);
// The file a chain of symbolic links at `path` names (`path` itself when it
// is no link, the named path also when that file is missing), for a writer
// whose job is to replace the file a link stands for and keep the link.
std::string plat_link_target(const std::string& path);
