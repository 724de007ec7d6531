#pragma once
// The notebook application: the entry the Notes strip kind runs and the
// main loop that draws the document, reads keys and dispatches them by one
// table of handlers.
#include <cstdint>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/lineedit/notr_lineedit.h"

// Opens "TEXT1", installs the notes menus and runs the loop; 1 when it returns.
uint32_t notr_app_entry();
// Runs the loop from first_key (what notr_open_document answered) until a
// leaving key is handled; returns that key.
uint32_t notr_main_loop(uint32_t first_key, const FkeyMenu* menus);

// The loop's state, static: nothing that owns memory stays on the stack
// across a key wait.
struct NotrLoop {
  uint32_t key;
  int draw;       // redraw the document in the next pass
  int read;       // read a key (0: take `key` as it is)
  int character;  // `key` is a character for the strip's editor
  const FkeyMenu* menus;
  NotrStripDesc desc;
  NotrLineBuffer line;
  NotrMemoBuffer memo;
  NotrMemoBuffer saved_memo;
  NotrLineKeep keep;
  int returning;  // the loop returns `key`
};
extern NotrLoop g_notr_loop;

// What a handler asks of the loop next.
enum NotrNext {
  NOTR_NEXT_PASS,       // the next pass
  NOTR_NEXT_KEY,        // the next pass with `key` (the read flag cleared)
  NOTR_NEXT_EDITOR,     // the editor hand-over with `key`
  NOTR_NEXT_REDISPLAY,  // redisplay of the current strip
  NOTR_NEXT_RETURN,     // the loop returns `key`
};
using NotrHandler = NotrNext (*)(NotrLoop& loop);

// The handler of a key or code (never null: unknown keys are ignored).
NotrHandler notr_loop_handler(uint32_t key);
// The current strip's base kind.
uint8_t notr_loop_kind();
// EXE on an app strip: its application started through the kernel.
void notr_start_app_strip();
// Code 6: text <-> calculation. 1 converted.
int notr_convert_strip(NotrLoop& loop);
// The hook the kernel's strip switches use: the current strip's descriptor.
uint32_t notr_current_strip(struct StripDescriptor* out);
// The kernel's return into the loop after a strip application (code 23).
void notr_strip_return(uint32_t code);
