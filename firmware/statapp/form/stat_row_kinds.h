#pragma once
// The row kinds of the statistics parameter form: what each row shows, the
// field it edits and its function keys. The table is generated from
// tools/stat/row_kinds.tsv.
#include <cstdint>

enum StatRowClass : uint8_t {
  ROW_DATA,
  ROW_ONOFF,
  ROW_DIGIT,
  ROW_TAIL,
  ROW_NUMBER,
  ROW_LIST,
  ROW_FREQ,
  ROW_MATRIX,
  ROW_ALT,
  ROW_SAVERES,
  ROW_EXECUTE,
  ROW_COLOUR,
  ROW_LABEL,
  ROW_EMPTY,
};
enum StatRowAction : uint8_t {
  ROW_ACT_NONE,
  ROW_ACT_SET,
  ROW_ACT_LIST,
  ROW_ACT_MAT,
  ROW_ACT_MEDIT,
  ROW_ACT_CALC,
  ROW_ACT_DRAW,
  ROW_ACT_COLOUR,
};

// A row's field: a StatParams setting by byte offset (0-34), or one of
// these tags with a StatParamsX setting offset, a value slot or a
// StatParamsX real's byte offset.
constexpr int16_t kRowFieldNone = -1;
constexpr int16_t kRowFieldX = 0x100;
constexpr int16_t kRowFieldSlot = 0x200;
constexpr int16_t kRowFieldXReal = 0x300;
constexpr int16_t kRowFieldTag = 0x300;

struct StatRowKey {
  int16_t label;     // function-key label; 0: the key does nothing
  uint8_t action;    // StatRowAction
  uint8_t relayout;  // the form returns 1 after it
  int16_t value;     // ROW_ACT_SET: the value stored
};
struct StatRowKind {
  uint16_t kind;
  int16_t label;  // message; 0 none
  uint8_t cls;    // StatRowClass
  int16_t field;
  int16_t limit;        // list rows: the highest list number
  int16_t compare_msg;  // alt rows: the comparison text's message, or 0
  const char* compare_text;
  StatRowKey keys[6];
};

constexpr int kStatRowKindCount = 72;
extern const StatRowKind kStatRowKinds[kStatRowKindCount];
// The entry of a kind (kind 1 is entry 0, any other is searched from entry
// 1), or null for a kind that does not exist.
const StatRowKind* stat_row_kind(uint32_t kind);
