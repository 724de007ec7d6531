#pragma once
// Strip editing above the document primitives: replacing a strip's content
// (nothing written when nothing changed), removing a strip or a calculation
// and its value together, updating an extent, loading a strip into edit
// buffers, opening a document by name (made with its first strips when it
// does not exist) and the room test; the packed settings byte of an answer
// display record is answer_record.h's.
#include <cstdint>

#include "firmware/format/answer/answer_record.h"
#include "firmware/noterra/docitem/notr_doc.h"

// What notr_open_document answers: the first key of the document's loop.
constexpr uint32_t kNotrOpenExisting = 23;
constexpr uint32_t kNotrOpenRun2D = 8;

// Flags of notr_load_strip_for_edit.
constexpr uint32_t kNotrLoadExtent = 1;
constexpr uint32_t kNotrLoadText = 2;
constexpr uint32_t kNotrLoadMemo = 4;

// 1 when the usage query succeeds and at least n bytes are free.
int notr_main_memory_has_room(uint32_t n);

// 1 done (also when nothing changed), 0 refused with nothing changed.
int notr_replace_strip(NotrMemoBuffer* memo, int32_t n, NotrStripDesc desc, const void* content);
// Removes strip n or the calculation/value pair it belongs to; the last
// editable strip makes the document new again.
void notr_remove_strip(int32_t n);
// 1 done, 0 refused: a new width and height, or the strip stored again
// when its kind changed.
int notr_set_strip_extent(int32_t n, NotrStripDesc desc);
// 1 when strip n carries colour bytes; padded_len gets its text's padded length.
int notr_strip_has_colors(int32_t n, uint32_t* padded_len);
int notr_load_strip_text_colors(NotrLineBuffer* buffer, int32_t n);
void notr_load_strip_memo(int32_t n, NotrMemoBuffer* memo);
// Rewrites strip n without its memo when desc's kind carries one.
int notr_drop_strip_memo(NotrMemoBuffer* memo, NotrStripDesc* desc, int32_t n, const void* content);
void notr_load_strip_for_edit(int32_t n, NotrLineBuffer* line, NotrStripDesc* desc, NotrMemoBuffer* memo,
                              uint32_t flags);

uint32_t notr_open_document(const char* name);
// The open document deleted and made afresh by an edit (its last line
// removed, Delete All): unlike opening, the change is still to be saved.
void notr_restart_document();
// The title of "NOTR1" from doc_path: the file name without its extension,
// at most 8 bytes, into out (9 bytes).
void notr_make_title(char* out);
