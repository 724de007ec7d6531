#pragma once
// What the kernel's strip switches and the Noterra packs need of the Noterra
// notebook: its open document, its strips and its questions. One table of
// hooks, filled by Noterra (or by a test's double); every hook has a default
// that behaves as "no document is open".
#include <cstdint>

#include "firmware/storage/fls/fls.h"

struct StripDescriptor;

constexpr uint32_t kNotrFileStripSize = 556;   // a file strip's record (kind 0x08)
constexpr uint32_t kNotrPathRecordSize = 532;  // the open document's path record
constexpr uint32_t kNotrStripKindFile = 0x08;
constexpr uint32_t kNotrStripKindApp = 0x06;

// Fields of a file strip's record.
constexpr uint32_t kFileStripPath = 0;       // 266 16-bit units
constexpr uint32_t kFileStripNewAt = 532;    // u32: offset of the data behind T in the file being written
constexpr uint32_t kFileStripOldAt = 536;    // u32: offset in the previously saved file
constexpr uint32_t kFileStripLength = 540;   // u32: the data's length
constexpr uint32_t kFileStripState = 544;    // u16: 0 never saved, 1 saved once, 2 more
constexpr uint32_t kFileStripPicture = 553;  // 1 when the strip's file is a picture of kind 1

struct NotrServices {
  // Fills `out` for the strip at the cursor; 1 when it is an application strip.
  uint32_t (*current_strip)(StripDescriptor* out);
  // 1 to save the open document before it is closed (asks only when it changed).
  uint32_t (*ask_save)();
  // Offset in "NOTR1" of the current application strip's data, or -1.
  int32_t (*find_app_strip_data)();
  // The data of strip n (from 0), or null when n is not below the strip count.
  uint8_t* (*strip_address)(uint32_t n);
  // The index of the strip at the cursor.
  uint32_t (*current_index)();
  // Strip n's directory word (kind in the top byte) into out[0], its width
  // and height into out[1] and out[2].
  void (*get_strip_extent)(uint32_t flag, uint32_t* out, uint32_t n);
  void (*delete_strip)(uint32_t n);
  // 0 when main memory allowed it.
  uint32_t (*insert_strip)(uint32_t n, const uint8_t* content, uint32_t options);
  void (*dir_end_clear)();
  void (*dir_end_restore)();
  // Adds n to the offsets of the strips behind the current one.
  void (*shift_offsets)(int32_t n);
  // Redraws the document view: with draw_current, the current strip too,
  // with a selection's colour and mode (0 none).
  void (*redraw_document)(uint32_t draw_current, uint32_t colour, uint32_t mode);
  // The open document's path record (kNotrPathRecordSize bytes; an empty
  // path when no document is open).
  uint8_t* (*path_record)();
  // The point Noterra recorded for the strip it launched: continues Noterra
  // with `code`. Null while none is recorded.
  void (*strip_return)(uint32_t code);
};

// The hooks in force; tests may replace any of them.
extern NotrServices g_notr;
// Puts back the defaults: Noterra's own hooks once it has installed them,
// else hooks that behave as "no document open".
void notr_services_default();
// Makes the hooks now in force the defaults (Noterra's start-up).
void notr_services_keep_as_default();
