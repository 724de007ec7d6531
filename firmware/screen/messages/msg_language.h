#pragma once
// Messages by number in the current language, with the fallback to English,
// and the choice of the code-page font that a message needs.
#include <cstdint>

#include "firmware/screen/messages/msg_types.h"

// The message state: current language index (-1 none, 0..7), its header and
// the getter slot (the last getter used).
extern int32_t g_msg_language;
extern const MsgTableHeader* g_msg_header;
extern MsgGetter g_msg_getter_slot;

// The text of number n copied into `out` with its code page; a pointer to
// out->text, or 0 (an empty text, code page 0) when neither the current
// language nor English has it. A text over 84 bytes becomes "*** message error ***".
char* msg_get(int32_t n, MsgText* out);
// The same, also telling which language's table gave the text.
char* msg_get_from(int32_t n, MsgText* out, int32_t* language);
// 1 and the raw text of the current language, else of English; 0 when
// neither has it. No length check.
int msg_get_ptr(int32_t n, const char** text);
// Copies the text that `record` points at into `destination` (85 bytes),
// or "*** message error ***" when it is longer than 84 bytes.
char* msg_copy_text(const char* const* record, char* destination);
// The current language's code page when it has message 0, else English's,
// else 0; 0 with no language set.
uint16_t msg_current_code_page();
// Installs the glyph fetchers of a code page: 0 empties both slots, 932 and
// 936 install their fetchers; 1 for those, 0 (slots unchanged) for others.
int msg_select_font(uint32_t code_page);
// 1 and the language becomes current for 0..7; 0 and no change otherwise.
int msg_set_language(int32_t index);
// At boot: the language of the host's region (2 French, 3 Chinese, else
// English); resets the language-file state.
void msg_init_language();
// 1 and the header facts of built-in language 0..7, else 0.
int msg_language_header(int32_t index, MsgLanguageInfo* out);

// Joins (msg_text_join.cpp). A joined text keeps one code page and is cut
// before the first character (pair or escape) that would pass 84 bytes.
// Appends source's text to destination's; by the CalcString rules when the
// destination's code page is 0, as plain bytes otherwise. Of two code
// pages the join takes the one that is not 0, the other text written as
// msg_text_append_calc writes it.
char* msg_text_cat(MsgText* destination, const MsgText* source);
// Appends a text in the calculator's character set (a path, a value, a
// sign): as it stands under code page 0; under a code page as escapes the
// code-page printer reads: a backslash doubled, and a backslash before each
// byte of a character outside 0x20..0x7E. `calc` must not lie in the text.
char* msg_text_append_calc(MsgText* text, const char* calc);
// Appends the decimal digits of value & 255; under a code page other than 0
// each digit becomes the full-width pair 0xA3, digit + 0x80.
char* msg_text_append_number(uint32_t value, MsgText* text);
// Rewrites the string in place, each byte b becoming 0xA3, b + 0x80; the
// buffer must hold twice the text and its terminator.
char* msg_to_fullwidth(char* text);

// The bytes of the first character of a text of code page `code_page`
// (CalcString rules for 0, the code-page printer's otherwise); 0 at the end
// and for a character that the terminator cuts short.
int msg_text_char_bytes(const char* text, uint16_t code_page);

// Byte length of a message text: CalcString rules (a byte after a lead byte,
// even 0, belongs to its character) for code page 0, plain bytes otherwise.
// Counting stops once it passes `cap`.
int msg_text_length(const char* text, uint16_t code_page, int cap);

// The language-file state that msg_init_language resets.
struct MsgLanguageFileState {
  uint32_t words[3];
  uint16_t file_index;  // 0xFFFF: none
};
extern MsgLanguageFileState g_msg_language_file;
