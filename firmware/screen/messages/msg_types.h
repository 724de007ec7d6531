#pragma once
// The records of the message layer: the header in front of every message,
// label and Tabulon table, and a looked-up message text with its code page.
#include <cstdint>

// Gives the text (or label image) of number n of one table, or null when the
// table has none.
using MsgGetter = const char* (*)(int32_t n);

// 24 bytes of constant data in front of every table. The getter is kept as a
// 32-bit number of the getter list (msg_getter_of), 0 for none, so that the
// header keeps its size on every host.
struct MsgTableHeader {
  char model[8];       // "KV318" (label sets "Kv318"), zero-padded
  uint16_t zero0;
  uint16_t version;    // 790; Russian messages 512; Tabulon 259, Japanese 258
  int16_t first;       // first number
  int16_t last;        // last number
  uint16_t code_page;  // 0 (calculator character set), 932 or 936
  uint16_t zero1;
  uint32_t getter;     // MsgGetterId
};
static_assert(sizeof(MsgTableHeader) == 24, "a table header is 24 bytes");

constexpr int kMsgTextMax = 84;  // bytes of a text, without the terminator

// A looked-up message: code page 0, 932 or 936, then the text.
struct MsgText {
  uint16_t code_page;
  char text[kMsgTextMax + 1];
};

// What a failed length check shows instead of the text.
inline constexpr char kMsgErrorText[] = "*** message error ***";

// Version, numbers and code page of a built-in language (msg_language_header).
struct MsgLanguageInfo {
  uint16_t version;
  int16_t first;
  int16_t last;
  uint16_t code_page;
};
