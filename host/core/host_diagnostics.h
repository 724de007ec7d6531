#pragma once
// Firmware service: diagnostics. Debug text goes to the developer only
// (stderr under ORVANTIS_DEBUG), so it takes a finished string and returns
// nothing. Hex dumps of main memory go to files beside the program: the name
// check is its own call so that a caller can refuse a name before it walks
// memory, and the dump text is its own call so that tests read it unwritten.
#include <cstddef>
#include <cstdint>
#include <string>

// Each text with 0x0F as "E" and 0x87 as "-": to the sink when a tool has
// set one, else to stderr under ORVANTIS_DEBUG.
void host_debug_print(const char* text);
extern void (*g_host_debug_sink)(const std::string& text);
// True when a dump file name is safe to use as a file name.
bool host_dump_name_ok(const std::string& name);
// Writes a hexadecimal dump into FLASH_Folder/outMainMem/<name> under the
// current folder. Returns 0, or -1 when the name is refused or writing failed.
int host_dump_hex(const std::string& name, const uint8_t* data, size_t count);
// The dump text itself (header and lines, "\n" line ends).
std::string host_dump_text(const uint8_t* data, size_t count);
