#pragma once
// Language files ".g3l" in the storage folder "\\fls0\_chkFdr\": texts and
// function-key label images by entry number. The parser reads any byte
// source; msg_read_addin_text opens the file through the storage memory.
//
// What the reader uses of a file (all big-endian):
//   0x100A u16 first entry number, 0x100C u16 last, 0x100E u16 code page,
//   0x1010 u32 offset of each entry first..last (0xFFFFFFFF: no entry),
//   entry data from 0x1014 + 4 * (last - first) + its offset, 192 bytes
//   (fewer at the end of the file).
#include <cstdint>

constexpr int kMsgAddinEntryBytes = 192;
constexpr int kMsgAddinPathUnits = 266;

// Reads up to `count` bytes at `position`: the number read (0 past the
// end), or negative on a failure.
struct MsgByteSource {
  void* context;
  int64_t (*read)(void* context, uint32_t position, void* buffer, uint32_t count);
};

// Entry n of a language file into `entry` (cleared first, 192 bytes) and its
// code page; 1 when the file has the entry, 0 when it is too short for the
// fields asked for, n lies outside first..last, the offset is 0xFFFFFFFF or
// a read fails.
int msg_addin_parse_entry(const MsgByteSource& source, int32_t n, uint8_t* entry, uint16_t* code_page);

// How the message layer reaches files of the storage memory: the storage
// layer's open (for reading), read and close, put in by the install list
// (fls_install_message_files); tests put their own in. With a null
// operation no language file opens.
struct MsgStorageOps {
  int32_t (*open)(const uint16_t* path);  // a handle >= 0, or negative
  int (*read)(int32_t handle, int32_t position, void* buffer, int32_t count);  // bytes read, or negative
  int (*close)(int32_t handle);
};
extern MsgStorageOps g_msg_storage;

// Entry n of the language file at the calculator path (16-bit units) in a
// static 192-byte buffer (a 193rd byte is always 0, so a text ends inside
// it), and its code page; 0 when there is no such entry. The next read
// overwrites the buffer.
const char* msg_read_addin_text(const uint16_t* path, int32_t n, uint16_t* code_page);

// The ".g3l" files of the host folder of "_chkFdr", in the host's listing
// order. Mode 0: their number minus one (-1 for none). Mode 1: stops at file
// number `wanted`, writes "\\fls0\_chkFdr\" + its name into `path`
// (266 units: bytes widened, the rest 0, or 0xFFFF after a name ended by a
// 0xFF byte) and returns the index reached (below `wanted` when there are
// fewer files). Other modes give -1.
int msg_find_addin_files(int mode, int wanted, uint16_t* path);
