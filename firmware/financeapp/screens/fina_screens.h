#pragma once
// The Finance screens as the test mode shows them: titles, the seven input
// forms drawn from "fina_mem", date rows with their weekday, result lines,
// the depreciation table's heading, the status-bar icons, the coupon-period
// diagram, and the popups that read a list number, a day, a year or a
// month. Text rows are 1..8 at work-area y = 24 * (row - 1), row 1 the
// title row; the large font's 18-pixel columns end at x = 377 (column 21).
// Each routine draws from "fina_mem" and the SETUP record as they stand;
// none keeps state. Firmware thread only.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "registry/message_ids.h"

// Message `message` at (0, 0) of the work area, clipped at x = 377, black
// on white, the rest of the row white.
void fina_draw_title(int32_t message);
void fina_draw_title_amortization();
void fina_draw_title_bond();
void fina_draw_title_days();
void fina_draw_title_depreciation();

// One form row: the label `message` and the value text after it (null or
// empty: none). Row 1 draws the label as the title. On the selected row
// label and value are inverted up to column 21; otherwise the value is drawn
// in the large font with its pen codes (0xF9C8 left, 0xF9C9 right, 0xF9CA
// next row, 0xF9CD back to x 0) up to x 384 and y 192, and the row is white
// behind it up to x 377.
void fina_draw_row(int row, const char* value, int selected_row, int32_t message);
// Blanks text rows `row`..7 (21 columns each); row 8 and above do nothing,
// rows below 1 start at row 1.
void fina_clear_rows(int row);

// The input forms: each clears the work area, reads "fina_mem" (the
// defaults when the item is missing) and draws its rows. The days and
// depreciation forms invert `selected_row` (0: none); cash flow,
// conversion and cost/sell/margin invert row 2. The simple-interest, days
// and bond forms also set their status-bar icons.
void fina_screen_simple();
void fina_screen_cash();
void fina_screen_conversion();
void fina_screen_cost();
void fina_screen_days(int selected_row);
void fina_screen_depreciation(int selected_row);
void fina_screen_bond();

// Clears the status title and the five icon slots, then by mode: 1 and 4
// the day-count icon (SETUP byte 40) in slot 1; 2 and 3 the payment icon
// (SETUP byte 39); 5 the day-count icon and the coupon-frequency icon
// (SETUP byte 94) in slots 1 and 2. Other modes leave the slots empty.
void fina_set_status_icons(int mode);

// A date on text row `row` from pixel x: "MMMDDDYYYYY(WDY)" as two-digit
// month, "M", two-digit day, "D", the year, "Y" and the weekday; the row
// from x to 377 is cleared first and inverted after when `highlighted`.
void fina_draw_date(int row, int year, int month, int day, int x, int highlighted);

// The record of a result line: two values with their label messages, and
// a screen rectangle (work-area pixels, corners inclusive) saved as RGB565
// rows in screen byte order that the line may restore first.
constexpr uint32_t kFinaSavedBytes = 38400;
struct FinaResultPair {
  BcdReal value1, value2;
  uint8_t saved[kFinaSavedBytes];
  uint32_t label1, label2;
  uint32_t x0, y0, x1, y1;
};
// Code bits: 0 print value 1, 1 print value 2, 3 keep the screen (else the
// saved rectangle is restored first), 4 and up the line (8: work-area y
// 174, anything else y 153). Each value is printed in the medium font after
// its label, the label ending at x 60 (value 1) or 252 (value 2); an error
// value reads "ERROR".
void fina_draw_result_pair(const FinaResultPair* pair, uint32_t code);

// The depreciation table's heading on work-area y 24: "j" centred on x 84,
// the method's name (81 SL, 82 FP, 83 SYD, 84 DB) in red on 168 and "RDV"
// on 252 in the colour of SETUP byte 90, each underlined.
void fina_draw_depr_header(int method);

// The coupon-period diagram into the work area: 0, or the picture code
// when it cannot be drawn (the work area is white then).
int fina_draw_picture();

// The popups: 0 with the number through the pointer, -1 (QUIT) or -2
// (EXIT) when cancelled. A number out of range shows the error box for
// code 16 and is read again.
int fina_list_popup(int* list);  // 1..26
int fina_day_popup(int* day);    // 1..31
int fina_year_popup(int* year);  // 1901..2099
// The year line of the date popup: four digits at text row 5, column 10.
int fina_read_year(int* year);
// The month field of the date popup: two digits at text row 5, column 17;
// AC clears it, LEFT, RIGHT and DEL edit, EXE accepts 1..12.
int fina_edit_month(int* month);
