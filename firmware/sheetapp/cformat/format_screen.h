#pragma once
// The conditional format screen: up to three conditions for a cell, a
// whole row or column, the whole sheet or a selected range of the editor
// sheet, applied to every cell of that target when the screen is left. A
// condition compares the cell's value with one or two values (Value Of
// Cell) or tests an expression; when it holds, the grid paints the cell in
// its format. Firmware thread only.
#include <cstdint>

#include "firmware/sheet/condrecord/cond_store.h"
#include "firmware/sheetapp/grid/sheet_grid.h"

constexpr uint8_t kCondFirstFormat = 0xF0;  // where a first chosen format starts

// Change bits of sheet_format_changes, one set per condition.
enum FormatChange : uint8_t {
  kChangeRelation = 1,
  kChangeV1 = 2,
  kChangeV2 = 4,
  kChangeExpression = 8,
  kChangeFormat = 16,
};

// Results of the screen besides the apply's.
constexpr int kFormatUnchanged = -6;
constexpr int kFormatQuit = -1;
constexpr int kFormatNoSheet = -2;

// The cell's record read into the three conditions (defaults when none).
void sheet_format_read(int column, int row, FormatCondition* conditions);
// Whether a condition is in use: an Expression with an expression; a
// relation 1 or 2 with V1 or V2; relations 3-8 with V1.
bool sheet_format_condition_in_use(const FormatCondition& c);
// The last item number of a condition on the screen: 5, 6 or 7.
int sheet_format_last_item(const FormatCondition& c);
// Per condition the change bits between the state before editing and now.
void sheet_format_changes(const FormatCondition* before, const FormatCondition* now, uint8_t* bits);

// Applies the conditions to every cell of the cursor's target, column by
// column: 0; 1 after a break (the cells done keep their records); or the
// code of the first record that was refused. With no condition in use the
// target's records are deleted.
int sheet_format_apply(const SheetCursor* cursor, FormatCondition* conditions);
// Arms the break and shows the busy indicator.
void sheet_busy_start();
// The condition container read back from the sheet item; error 4 shown
// when it cannot be read. 0 or 4.
int sheet_reload_conditions();

// Draws the screen: the target on row 1, then the items of the current
// condition from `first_visible`, the selected one reversed, and installs
// the selected item's menu (the relations' page 2 when relation_page is 1).
void sheet_format_draw(const FormatCondition* conditions, int selected, int first_visible, int current,
                       const SheetCursor* cursor, int relation_page);
// The screen row of an item: items are numbered from 2 and scroll in a
// window of six below row 1.
int sheet_format_item_row(int item, int first_visible);
// The screen for the cursor's target: -6 nothing changed, -1 QUIT from an
// entry line (nothing written), -2 no sheet open for editing (box 4), else
// the apply's result (0 applied). *quit becomes 1 when it was left by QUIT.
int sheet_format_screen(SheetCursor* cursor, int* quit);
