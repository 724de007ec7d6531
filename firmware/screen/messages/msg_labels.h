#pragma once
// Function-key label images by label number: the built-in English and
// Chinese sets and the language files of "_chkFdr", with the fallback to
// the English set. The lookups also serve message texts (source 0).
#include <cstdint>

#include "firmware/screen/messages/msg_types.h"

// Label state: set index (0 English, 1 Chinese, n >= 2 language file n - 2
// of "_chkFdr"), the header of the built-in set in use, and state words.
extern int32_t g_msg_label_set;
extern const MsgTableHeader* g_msg_label_header;
extern uint32_t g_msg_label_words[3];

// 1 when entry `n` was found: source 0 the current message language with the
// English fallback (raw text, no copy), source 1 the label sets. Other
// sources give 0.
int msg_lookup(uint16_t* code_page, int32_t n, const char** text, int source);
// 1 when found in the English tables: source 0 the English messages, source
// 1 the English label set, whose empty entry n gives entry 1 instead.
int msg_lookup_builtin(int32_t n, const char** text, int source, uint16_t* code_page);
// The image of label `label` (entry label + 1 of the label sets) copied into
// `image` (192 bytes); 1 when found, else a blank image and 0.
int msg_fkey_label(int32_t label, uint8_t* image);
// At boot: set 1 (Chinese) in region 3, else 0 (English); clears the state words.
void msg_init_label_set();
// 1 and entry `n` of language file number `file` of "_chkFdr" in `image`
// (192 bytes) when that file has it.
int msg_label_from_file(int32_t file, int32_t n, uint8_t* image);
