#pragma once
// Services the firmware asks of the host: where the storage memory lives,
// the folder picker, repaints, the pixel-placed cursor and diagnostics.
#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t kHostRootBufferSize = 4096;

// 0 releases and returns null; 1 looks the Documents folder up again and
// returns it (with a trailing slash); anything else returns the current one.
const char* host_documents_path(int operation);
// Creates "Brenu" and "Brenu/Sample Tavrox" in the Documents folder.
void host_make_storage_folders();
// Writes the storage root (Documents + "Brenu/Sample Tavrox/") with a zero
// byte into `buffer` of kHostRootBufferSize bytes; returns its length + 1.
int host_full_path_ansi(char* buffer);
std::string host_storage_root();
// Asks the host to show the whole screen; returns when it is painted.
void host_request_repaint();
// Places the flashing cursor at a pixel position; returns x as limited.
int32_t host_set_cursor_px(int32_t x, int32_t top, int32_t y, int32_t height);
void host_debug_print(const char* text);
// Appends "text,YYYY/MM/DD HH:MM:SS" to ResetLog.csv beside the program.
void host_reset_log(const char* text);
// The folder picker: 1 and the chosen folder in `out`, else 0.
int host_pick_folder(const std::string& initial, std::string& out);
// True when a dump file name is safe to use as a file name.
bool host_dump_name_ok(const std::string& name);
// Writes a hexadecimal dump into FLASH_Folder/outMainMem/<name> under the
// current folder. Returns 0, or -1 when the name is refused or writing failed.
int host_dump_hex(const std::string& name, const uint8_t* data, size_t count);
// The dump text itself (header and lines, "\n" line ends).
std::string host_dump_text(const uint8_t* data, size_t count);
