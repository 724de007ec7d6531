#pragma once
// Questions the file browser asks of a Noterra document file without
// loading it: whether a strip carries a memo, and which of the memo and
// picture kinds occur. Both check the file's two headers and scan the strip
// directory of the packed document in blocks of at most 256 words; every
// count read from the file is checked against the file's length first.
#include <cstdint>

#include "firmware/storage/fls/fls.h"

constexpr int32_t kNotrProbeHasMemo = 0x40000000;
constexpr int32_t kNotrProbeHasPicture = 0x08000000;
constexpr uint32_t kNotrProbeBlockWords = 256;

// 0 some strip carries a memo; -1 none does, or a header or count is not
// valid; 23 the file cannot be opened, measured or read; 43 its header
// read fails on a bad handle.
int32_t notr_file_has_memo(const StorageUnit* path);
// kNotrProbeHasMemo | kNotrProbeHasPicture as they occur, 0 for neither,
// -1 on any failure.
int32_t notr_file_strip_flags(const StorageUnit* path);

// Tests see every directory read: its file offset and byte count.
extern void (*notr_probe_read_hook)(int32_t at, int32_t count);
