#pragma once
// The storage-file header of a picture file (".g3p", ".g3b"): what storage
// itself needs of pictures (a document's header, a strip's file kind). The
// picture format behind it is the picture module's (firmware/picture/pict.h).
#include <cstdint>

#include "firmware/storage/fls/fls.h"

constexpr uint8_t kPictFileType = 0x7D;  // byte 8 of a picture's storage header

// The 32-byte storage header of a picture file of file_size bytes.
void pict_make_storage_header(uint32_t file_size, uint8_t* header32);
// A picture file's header: 0 plain (check bytes FF FF), 1 or 2 by the form
// of check byte 28, -2 unreadable (the handle then closed).
int pict_probe_file(StorageHandle handle);
// The same by path: -2 when the name is not ".g3p"/".g3b" (nothing opened),
// -1 when it cannot be opened.
int pict_probe_path(StoragePath path);
