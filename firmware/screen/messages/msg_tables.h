#pragma once
// The built-in tables: eight message languages, the two function-key label
// sets and the nine Tabulon tables, each a header and a getter over the
// texts that the build makes from tools/messages/ and tools/labels/.
#include <cstdint>

#include "firmware/screen/messages/msg_types.h"

constexpr int kMsgLanguageCount = 8;
constexpr int kMsgLabelLast = 1395;     // entries 0..1395: name, then labels 0..1394
constexpr int kMsgLabelImageBytes = 192;  // 64 x 24, one bit a pixel
constexpr int kTabulonTableCount = 9;
constexpr int kTabulonLast = 649;

// Numbers of the getters that a MsgTableHeader names.
enum MsgGetterId : uint32_t {
  MSG_GETTER_NONE = 0,
  MSG_GETTER_ENGLISH,
  MSG_GETTER_SPANISH,
  MSG_GETTER_GERMAN,
  MSG_GETTER_FRENCH,
  MSG_GETTER_PORTUGUESE,
  MSG_GETTER_CHINESE,
  MSG_GETTER_ITALIAN,
  MSG_GETTER_RUSSIAN,
  MSG_GETTER_LABELS_ENGLISH,
  MSG_GETTER_LABELS_CHINESE,
  MSG_GETTER_TABULON_FIRST,  // then one a Tabulon table, in kTabulonHeaders order
  MSG_GETTER_END = MSG_GETTER_TABULON_FIRST + kTabulonTableCount,
};
// The getter of a number, or null for 0 and unknown numbers.
MsgGetter msg_getter_of(uint32_t id);

// By language index: English, Spanish, German, French, Portuguese, Chinese
// (code page 936), Italian, Russian.
extern const MsgTableHeader kMsgLanguageHeaders[kMsgLanguageCount];
// 0 English (code page 0), 1 Chinese (code page 936).
extern const MsgTableHeader kMsgLabelSetHeaders[2];
// English, Spanish, German, French, Portuguese, Chinese (936), Italian,
// Japanese (932), Russian.
extern const MsgTableHeader kTabulonHeaders[kTabulonTableCount];
enum TabulonTable { TABULON_ENGLISH = 0, TABULON_CHINESE = 5, TABULON_JAPANESE = 7, TABULON_RUSSIAN = 8 };

// The language getters: text n of the language's table, or null.
const char* msg_table_english(int32_t n);
const char* msg_table_spanish(int32_t n);
const char* msg_table_german(int32_t n);
const char* msg_table_french(int32_t n);
const char* msg_table_portuguese(int32_t n);
const char* msg_table_chinese(int32_t n);
const char* msg_table_italian(int32_t n);
const char* msg_table_russian(int32_t n);

// The label-set getters (English, Chinese): entry 0 the set's name, entry 1
// the blank image of label 0, entry n the 192-byte image of label n - 1 or
// null when the set has none.
const char* msg_addin_table_a(int32_t n);
const char* msg_addin_table_b(int32_t n);

// The Tabulon getters, in kTabulonHeaders order.
const char* tabulon_table_english(int32_t n);
const char* tabulon_table_spanish(int32_t n);
const char* tabulon_table_german(int32_t n);
const char* tabulon_table_french(int32_t n);
const char* tabulon_table_portuguese(int32_t n);
const char* tabulon_table_chinese(int32_t n);
const char* tabulon_table_italian(int32_t n);
const char* tabulon_table_japanese(int32_t n);
const char* tabulon_table_russian(int32_t n);
