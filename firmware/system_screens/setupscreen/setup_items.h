#pragma once
// The data behind the SETUP screens (setup_items.cpp): the item lists of the
// applications, the items with their value texts and function keys, and the
// values of the plain option codes.
#include <cstdint>

#include "registry/message_ids.h"
#include "registry/setup_byte_ids.h"

// How an item's byte turns into the text of its value.
enum SetupShow : uint8_t {
  SETUP_SHOW_LIST,          // the listed value's text; other values the first
  SETUP_SHOW_OTHER_SECOND,  // 0 the first text, any other value the second
  SETUP_SHOW_DISPLAY,       // the display format byte
  SETUP_SHOW_BACKGROUND,    // None, "Pict" and two digits, or the file's name
  SETUP_SHOW_LIST_NUMBER,   // 0 the first text, 1-26 "List" and the number
  SETUP_SHOW_FILE_NUMBER,   // 1-6 "File" and the number
};

// Option codes with handling of their own.
enum SetupOption : uint8_t {
  SETUP_OPT_DUAL_GG = 39,
  SETUP_OPT_DUAL_GT = 40,
  SETUP_OPT_DUAL_OFF = 41,
  SETUP_OPT_DUAL_OFF2 = 42,
  SETUP_OPT_DUAL_TG = 43,
  SETUP_OPT_ANSWER_REAL = 57,
  SETUP_OPT_ANSWER_COMPLEX = 58,
  SETUP_OPT_COMPLEX_REAL = 59,
  SETUP_OPT_COMPLEX_ABI = 60,
  SETUP_OPT_COMPLEX_POLAR = 61,
  SETUP_OPT_FIX = 62,
  SETUP_OPT_SCI = 63,
  SETUP_OPT_NORM = 64,
  SETUP_OPT_ENG = 65,
  SETUP_OPT_PICT = 67,
  SETUP_OPT_RESID_LIST = 69,
  SETUP_OPT_LIST_FILE = 70,
  SETUP_OPT_VARIABLE_LIST = 72,
  SETUP_OPT_TABLE_DUAL_OFF = 74,
  SETUP_OPT_COLOUR = 110,
  SETUP_OPT_OPEN = 121,
};

struct SetupValueText {
  uint8_t value;
  int16_t message;
};
struct SetupKey {
  uint8_t option;  // option code
  int16_t label;   // function-key label
};
struct SetupItemDef {
  SetupByte item;
  int16_t name;  // message
  SetupShow show;
  uint8_t value_count;
  SetupValueText values[12];
  uint8_t key_count;
  SetupKey keys[12];  // F1 first; more than five go in pages of four
};
struct SetupItemList {
  const char* folder;  // compared without regard to case
  const SetupByte* items;  // null when count is 0
  uint8_t count;
};

constexpr int kSetupListCount = 21;
constexpr int kSetupItemCount = 43;
constexpr int kSetupOptionCount = 122;

extern const SetupItemList kSetupItemLists[kSetupListCount];
extern const SetupItemDef kSetupItems[kSetupItemCount];
extern const uint8_t kSetupOptionValues[kSetupOptionCount];

// The list of an application folder, or null.
const SetupItemList* setup_list_for(const char* folder);
// The definition of SETUP byte `item`, or null.
const SetupItemDef* setup_item_def(uint8_t item);
