#pragma once
// The periodic-table add-in's own message tables (numbers 0..649), chosen by
// the system language; only message 649, the add-in's name, has a text.
#include <cstdint>

#include "firmware/screen/messages/msg_types.h"

// The text of n in `out` (code page and text); an empty text when none is
// found, "*** message error ***" (code page 0) for one over 84 bytes.
char* tabulon_msg_get(int32_t n, MsgText* out);
// 1 when found in the table of the current language, else in English's.
int tabulon_msg_lookup(int32_t n, uint16_t* code_page, const char** text);
// 1 when n lies in the English table's range (the text may then be null).
int tabulon_msg_lookup_english(int32_t n, const char** text, uint16_t* code_page);
// The table for a language index: 0 English, 1 Spanish, 2 German, 3 French,
// 4 Portuguese, 5 Chinese, 6 Italian, 8 Japanese; any other index Russian
// when message 0 of the current system language reads "Russian" (any case),
// else English.
const MsgTableHeader* tabulon_msg_table(int32_t index);
