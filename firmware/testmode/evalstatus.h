#pragma once
// The data the evaluation link asks the calculator for: the last shown
// error name or answer text, and the status record (cursor, angle unit,
// insert mode, shift state, text colour, screen depth, last message, QR text).
#include <cstddef>
#include <cstdint>

constexpr size_t kEvalLastMessageSize = 1024;
constexpr size_t kEvalStatusSize = 704;
// The longest record: a 652-byte last message fits by the 704-byte count
// above, and its block's closing zero lies one byte past it.
constexpr size_t kEvalStatusBufferSize = kEvalStatusSize + 1;
constexpr size_t kEvalStatusHeadSize = 48;

// Written by the firmware thread, read by the status record on the host
// thread: every access goes through the functions below, under one lock.
extern char eval_last_message[kEvalLastMessageSize];
extern uint8_t eval_status_buffer[kEvalStatusBufferSize];
// The text-colour code (0-6) of the character at the edit cursor, kept by
// the text editors (0 while none sets it).
extern uint8_t g_edit_cursor_colour;

// Writes the English name of `code` (0 empties the buffer; an unknown code
// gives "??? ERROR").
void test_record_error_name(uint32_t code);
// An application's answer text (may be null: empty). The right-aligned
// "Done" of 21 characters is stored as "Done"; longer texts are cut at
// 1,023 bytes on a character boundary.
void test_record_answer_text(const char* text);
// Builds the status data in eval_status_buffer, empties the last message
// and returns the byte count (48 to 705). Safe to call from the host thread.
int test_build_status_record();

// The name table, for tools: the name written for `code` into `out` (at
// least 64 bytes).
void test_error_name(uint32_t code, char* out, size_t cap);
