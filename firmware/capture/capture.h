#pragma once
// The screen capture. The key reader calls capture_request on the capture
// key; the dialog asks for a number 1-20 and stores the whole screen in
// "\\fls0\Capt" as "CaptNN.g3p" (or "CaptNN.bmp" with the bitmap format).
// Error results are error-box codes: 4 no memory, 16 out of domain, 42 no
// room or a failed write, 45 protected, 72 not opened, 95 examination mode.
#include <cstdint>

#include "firmware/storage/fls/fls.h"

// The capture level is the kernel's capture state word g_kern_capture_state:
// 0 no dialog, 1 a dialog is open, 2 a request from inside it; the kernel
// clears it at every launch and the examination notice holds it at 99.
// The main menu flag as it was at the first request.
extern uint8_t g_capture_menu_flag;
// The format is the link's capture mode (g_link_capture_mode,
// firmware/link/settings/link_settings.h): bitmap files, else picture files.

void capture_request();
// Puts capture_request into the key reader's hooks.
void capture_install();
void capture_dialog();
// Stores capture n (1-20) in the format of the link's capture mode: 0 or
// an error code (16 for another n).
int capture_to_slot(int n);

// Folder kind 1: "\\fls0\Capt", any other: "\\fls0\Pict".
int pict_make_folder(int folder_kind);
// The path of picture n into `out` (kStoragePathLimit units); format 0
// bitmap, else picture file. n <= 0 gives "_" and the digit of -n.
void pict_file_name(int n, int folder_kind, int format, StorageUnit* out);
// 1 when the file may be written; 0 when protected (error box 45 shown) or
// the user declined the overwrite question (then *answer is 0). The old
// file stays until the new one is complete.
int pict_prepare_target(StoragePath path, int* answer, int ask);

int capture_write_g3p(int n, int ask, int* answer);
int capture_write_bmp(int n, int* answer);
// The bitmap of the screen in VideoMemory: 1, or 0 when a write failed.
int bmp_write_screen(StorageHandle handle);
// Packs the screen (whole 216 rows, else the work area's 192) into 3-bit
// codes, two pixels a byte, left one high; returns the packed buffer.
uint8_t* capture_pack_3bit(int whole_screen);

// Sizes of the files this writes.
constexpr uint32_t kBmpFullFileSize = 248886;
constexpr uint32_t kBmpEightFileSize = 41590;
constexpr uint32_t kCaptureHeaderBytes = 208;  // storage, picture and block headers and the length word

// Writes a whole file of `size` bytes in place of `path` (fls_replace.h): a
// failure keeps any old file. `write` gets the open handle and returns 0 or
// an error code that is passed back. No room: 42; the host refused: 45; the
// device failed: 96 (fls_save_error); the file is in place but not yet
// safe on the disk: 97.
using CaptureBodyWriter = int (*)(StorageHandle handle, void* context);
int capture_write_file(StoragePath path, uint32_t size, CaptureBodyWriter write, void* context);
