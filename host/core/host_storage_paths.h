#pragma once
// Firmware service: where the storage memory lives on the PC. The file layer
// builds its paths in fixed buffers, so the paths come as C strings and a
// fixed-size copy; the Documents folder is looked up again only on request,
// and an old buffer stays valid because the firmware may still hold it.
#include <cstddef>
#include <string>

// 0 releases and returns null; 1 looks the Documents folder up again and
// returns it (with a trailing slash); anything else returns the current one.
const char* host_documents_path(int operation);
// Creates "Brenu" and "Brenu/Sample Tavrox" in the Documents folder, and the
// Documents folder with its parents when they are missing.
void host_make_storage_folders();
// The same for a Documents folder given with its trailing slash (0, or the
// system's error of the folder that could not be made), and the storage
// folder's path there (without a trailing slash).
int host_make_storage_folder_of(const std::string& docs);
std::string host_storage_folder_of(const std::string& docs);
// Writes the storage root (Documents + "Brenu/Sample Tavrox/") with a zero
// byte into `buffer` of kHostRootBufferSize bytes; returns its length + 1.
int host_full_path_ansi(char* buffer);
std::string host_storage_root();

constexpr size_t kHostRootBufferSize = 4096;
