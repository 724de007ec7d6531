#pragma once
// Picture Plot's setup: thirteen setting rows, each with its label, its
// value and up to five F-key choices, and the two time rows (Start and
// Step). For every row a describe handler gives the label and value items
// and an apply handler takes a chosen F-key value: it stores the setting in
// the running state (g_pplot_state), copies it into the SETUP record where
// the graph engine reads it, and saves "SETUP" of "@PICTPLT". The engine
// that lists the rows and reads the keys is the Picture Plot screen's.
#include "firmware/screen/messages/msg_types.h"
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

constexpr int kPplotSetupRows = 13;
constexpr int kPplotSetupKeys = 5;
constexpr uint16_t kPplotKeyDeliver = 2;  // an F-key entry's action: deliver the value

struct PplotSetupKey {
  uint16_t label;   // F-key label id
  uint16_t action;  // always kPplotKeyDeliver
  uint32_t value;
};
// One row of the constant table. The handlers are numbers in the tables of
// apply and describe handlers (PplotRowHandler), not addresses.
struct PictSetupRow {
  uint8_t header[4];  // 07 00 08 02 in the first row, read by the row engine
  uint32_t spare;
  uint32_t apply;
  uint32_t describe;
  PplotSetupKey keys[kPplotSetupKeys];  // unused entries zero
};
static_assert(sizeof(PictSetupRow) == 56, "a setup row is 56 bytes");
enum PplotRowHandler : uint32_t { PPLOT_ROW_CHOICE, PPLOT_ROW_COLOUR, PPLOT_ROW_SHAPE, PPLOT_ROW_DISPLAY };
extern const PictSetupRow kPictSetupRows[kPplotSetupRows];

// What a describe handler fills, once for the label and once for the value.
enum PictSetupItemKind : uint16_t {
  PSI_MESSAGE = 0,       // the message
  PSI_TEXT = 1,          // the text
  PSI_MESSAGE_TEXT = 2,  // the message, then the text
  PSI_PICTURE = 3,       // the text field, then the picture
  PSI_BAND = 4,          // the text in a band
};
struct PictSetupItem {
  uint16_t kind;
  int32_t message;
  char text[32];       // a CalcString, or a text of code_page
  uint16_t code_page;  // of text: 0, or a message's code page
  const uint8_t* picture;
  int16_t width, height;
  uint8_t format;  // BitmapFormat
};

// 0, the two items filled (a row outside 0-12 gives two empty items).
int pplot_setup_describe(int row, PictSetupItem* label, PictSetupItem* value);
// 1 when the setting changed; 0 for a value the row does not offer or a
// cancelled choice.
int pplot_setup_apply(int row, uint32_t value);
// An item drawn on its row (work-area text row `row`).
void pplot_draw_setup_item(int row, const PictSetupItem& item);
// The "Select Number" popup with `prompt` in its third row: 0-9, or -1,
// -2, -3 when it was left.
int pplot_select_digits(int32_t prompt);
// The colour list on `colour`: the chosen code, or 255 when cancelled.
uint8_t pplot_choose_colour(uint8_t colour);

// The display-format byte: bit 7 Eng, bits 4-6 the mode (0 Norm1, 1 Norm2,
// 2 Fix, 3 Sci), bits 0-3 the digits.
// Its text: "Norm1", "Norm2", "Fix" or "Sci" with the digits, then "/E"
// with Eng, in the messages' code page.
void pplot_display_text(uint8_t format, MsgText* out);
// The F-key choice 1 Fix, 2 Sci (both ask for the digits), 3 Norm (Norm1
// and Norm2 in turn), 4 Eng (toggled): 1 changed, 0 cancelled or unknown.
int pplot_display_apply(uint8_t* format, uint32_t choice);

// The time rows: row 0 Start, 1 Step.
void pplot_time_row_describe(int which, PictSetupItem* label, PictSetupItem* value);
// Edits a value at text column 7 of screen row `row`, the F-key bar off:
// 0 when a value was entered (an exact form made decimal), else the edit's
// code. `first_key` 1: `key` starts the edit; RIGHT edits the shown value.
int pplot_edit_time_value(int first_key, uint32_t key, int row, BcdReal* value);
// The edit of Start (which 0) or Step (1) on screen row `row`, started by
// `key` (X,θ,T counts as X; only RIGHT or a key that starts an expression
// starts it). A value must lie strictly between -1E+10 (Start) or 0 (Step)
// and 1E+10; another is refused with "Invalid Setting" and edited again.
// 1 when a value was stored and saved, 0 otherwise.
int pplot_time_row_apply(uint32_t key, int row, int which);
