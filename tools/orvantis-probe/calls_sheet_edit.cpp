// Calls of the Spreadsheet's editor state, packed streams, edit transaction
// and conditional-format records (firmware/sheet/editstate,
// firmware/sheet/condrecord) for the probe's call table, in the forms of
// calls_sheet.cpp. `sheet_colour_set C R B` writes a colour byte and
// `sheet_cond_store C R HEX` a record into the container; each marks its
// buffer loaded.
#include <cstring>
#include <string>
#include <vector>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/sheet/condrecord/cond_record.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/item/sheet_store.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
// Drives the shared editor state g_sheet_edit: opening a sheet fills it, the colour and condition
// calls change its buffers directly, and the save, swap and end calls act on what is there. The
// order of calls therefore matters, since each one works on the state the previous one left. The
// position helper accepts columns and rows counted from 1 up to the sheet's limits and sets its
// outputs only when both fit, so its callers can compute indexes without further checks.
bool position(CallArgs& a, int& column, int& row) {
  int32_t c, r;
  if (!a.i32(c) || !a.i32(r) || c < 1 || c > kSheetColumns || r < 1 || r > kSheetRows) return false;
  column = c, row = r;
  return true;
}

CallRegister r_open(
    "sheet_edit_open",
    [](CallArgs& a) {
      char* name;
      if (!a.text(name) || !a.end()) return false;
      int code = sheet_edit_open(name);
      // The loaded flags and the size are printed with every code, so the state left by a failed
      // open can be seen too.
      a.result(std::to_string(code) + " colours=" + std::to_string(g_sheet_edit.colours_loaded) +
               " conditions=" + std::to_string(g_sheet_edit.conditions_loaded) +
               " size=" + std::to_string(g_sheet_edit.conditions_size));
      return true;
    },
    "\"NAME\"");
CallRegister r_save_work("sheet_save_work", call_number<sheet_save_work>, "");
CallRegister r_save_conditions("sheet_save_conditions", call_number<sheet_save_conditions>, "");
CallRegister r_colour(
    "sheet_colour_set",
    [](CallArgs& a) {
      int column, row;
      uint8_t colour;
      if (!position(a, column, row) || !a.u8(colour) || !a.end()) return false;
      // The colours lie row by row, one byte a cell. Column 3, row 2 has the index kSheetColumns +
      // 2, and the range test in position keeps the index inside the sheet.
      g_sheet_edit.colours[(row - 1) * kSheetColumns + (column - 1)] = colour;
      g_sheet_edit.colours_loaded = true;
      a.result_int(0);
      return true;
    },
    "COLUMN ROW BYTE");
CallRegister r_cond_store(
    "sheet_cond_store",
    [](CallArgs& a) {
      int column, row;
      const uint8_t* bytes = nullptr;
      size_t n = 0;
      if (!position(a, column, row) || !a.hex(bytes, &n) || !bytes || n > kSheetCondRecordMax || !a.end()) return false;
      std::vector<char> text(bytes, bytes + n);
      // The length scan below needs a terminator. Cutting the text to the scanned length removes
      // it again, which is why a second one is added afterwards: 31 32 ends up as 31 32 00.
      text.push_back(0);
      // A record never ends in a lead byte: one whose second byte would be
      // the terminator is left out, so the store reads nothing past the text.
      text.resize(static_cast<size_t>(str_length_n(text.data(), static_cast<int>(text.size()))));
      text.push_back(0);
      // The base is laid over the conditions buffer in memory and not over a named sheet, hence
      // the null name in the store. The size is passed by address, so it can follow the buffer's
      // growth.
      SheetBase base = sheet_base_container(g_sheet_edit.conditions, &g_sheet_edit.conditions_size);
      int code = sheet_store_cell_extra(&base, nullptr, column, row, text.data(), kSheetFlagCondition);
      // Set only after a successful store; a failed one leaves the flag as it was.
      if (code == 0) g_sheet_edit.conditions_loaded = true;
      a.result_int(code);
      return true;
    },
    "COLUMN ROW HEX");
CallRegister r_read_conditions(
    "sheet_read_cell_conditions",
    [](CallArgs& a) {
      int32_t column, row;
      if (!a.i32(column) || !a.i32(row) || !a.end()) return false;
      SheetCellConditions c;
      // All three conditions are printed below whatever r is, so those that were not read have to
      // show as zeros and empty texts.
      std::memset(&c, 0, sizeof c);
      int r = sheet_read_cell_conditions(column, row, &c);
      a.result_int(r);
      for (int i = 0; i < 3; ++i)
        std::printf("condition %d: expression=%s format=%u result=%u type=%u relation=%u v1=%s v2=%s\n", i + 1,
                    call_quote_string(c.expression[i]).c_str(), c.format[i][0], c.result[i][0], c.type[i][0],
                    c.relation[i][0], call_quote_string(c.v1[i]).c_str(), call_quote_string(c.v2[i]).c_str());
      return true;
    },
    "COLUMN ROW");
CallRegister r_copy(
    "sheet_copy_item",
    [](CallArgs& a) {
      char *tf, *tn, *sf, *sn;
      if (!a.text(tf) || !a.text(tn) || !a.text(sf) || !a.text(sn) || !a.end()) return false;
      // The target pair comes before the source pair; swapping them would copy in the wrong
      // direction.
      a.result_int(sheet_copy_item(tf, tn, sf, sn));
      return true;
    },
    "\"TARGET-FOLDER\" \"TARGET\" \"SOURCE-FOLDER\" \"SOURCE\"");
CallRegister r_copy_code(
    "sheet_copy_result_code",
    [](CallArgs& a) {
      int32_t code;
      if (!a.i32(code) || !a.end()) return false;
      a.result_int(sheet_copy_result_code(code));
      return true;
    },
    "CODE");
CallRegister r_end(
    "sheet_end_edit",
    [](CallArgs& a) {
      char* name;
      int32_t code;
      if (!a.text(name) || !a.i32(code) || !a.end()) return false;
      a.result_int(sheet_end_edit(name, code));
      return true;
    },
    "\"NAME\" CODE");
CallRegister r_swap(
    "sheet_swap_conditions",
    [](CallArgs& a) {
      int32_t direction;
      // Only 0 and 1 are accepted as directions; any other number is refused before the conditions
      // are touched.
      if (!a.i32(direction) || direction < 0 || direction > 1 || !a.end()) return false;
      a.result_int(sheet_swap_conditions(direction) ? 1 : 0);
      return true;
    },
    "DIRECTION");
CallRegister r_unpack(
    "sheet_unpack_conditions",
    [](CallArgs& a) {
      const uint8_t* bytes = nullptr;
      size_t n = 0;
      if (!a.hex(bytes, &n) || !bytes || !a.end()) return false;
      a.result_int(sheet_unpack_conditions(bytes, static_cast<uint32_t>(n)) ? 1 : 0);
      return true;
    },
    "HEX");
}  // namespace
