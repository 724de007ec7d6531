// Calls of the Spreadsheet's cell store and cell names (firmware/sheet/item,
// firmware/sheet/names) for the probe's call table. Sheet names are quoted
// texts in 16-byte buffers; a base argument is `null` (the sheet is opened
// by its name) or a quoted sheet name; values are `R <num>`, `C <re> <im>`
// or `E <code>`; a formula text (kind 4) is program text as `expr` reads
// it, any other text plain; records and heads are plain hex. Values that
// come out print as `value=<hex>`, texts as `text = "..."` after the result.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/sheet/item/sheet_store.h"
#include "firmware/sheet/names/cell_names.h"
#include "tools/orvantis-probe/calls_graph_common.h"
#include "tools/orvantis-probe/expr_driver.h"

namespace {
// Turns text arguments into calls of the cell store and cell names, and turns what comes back into
// printable results. A handler reads its arguments in the order its usage text gives, requires
// that none are left, and returns false without running the named function if one is missing or
// refused. Small helpers read the argument forms that many calls share, such as a name, an
// optional base or a cell reference, and templates serve functions with the same signature. Bases,
// records and buffers are locals of the handler, so nothing parsed for one call is carried over to
// another.
constexpr size_t kNameBuffer = 16;
constexpr size_t kTextBuffer = 256;

// The name lands in a buffer of kNameBuffer bytes instead of one just as long as the text, which
// leaves room behind a short name.
bool name_arg(CallArgs& a, char*& out) { return a.text_buffer(out, kNameBuffer); }

// `null`, or a quoted name of a main-memory sheet.
bool base_arg(CallArgs& a, SheetBase& base, SheetBase*& out) {
  char* name = nullptr;
  if (!a.text(name)) return false;
  // A null out together with a true return stands for the `null` argument. Handlers that cannot
  // work without a base have to test the pointer themselves.
  out = nullptr;
  if (!name) return true;
  // A name that is not found is no parse error: the base is zeroed and still gets the name below,
  // so a function can also be called for a sheet that does not exist.
  if (!sheet_base_find(name, &base)) base = SheetBase{};
  // strncpy writes no terminator when the name has 8 or more characters, so the field is cleared
  // first. A longer name is cut: ABCDEFGHIJ is kept as ABCDEFGH.
  std::memset(base.name, 0, sizeof base.name);
  std::strncpy(base.name, name, 8);
  // Points at the caller's own object, which therefore has to live until the called function has
  // returned.
  out = &base;
  return true;
}

// Goes through an int32_t because that is the type the parser fills; out keeps its old value when
// the argument does not parse.
bool int_arg(CallArgs& a, int& out) {
  int32_t v;
  if (!a.i32(v)) return false;
  out = v;
  return true;
}

std::string quoted(const char* text) { return call_quote_string(text); }
std::string text_line(const char* text) { return "text = " + quoted(text); }
std::string hex(const uint8_t* b, size_t n) { return call_hex_bytes(b, n); }

// The text of an extra: program text for a formula, else plain bytes.
bool extra_text(const char* text, int kind, std::vector<uint8_t>& bytes) {
  if (kind == kSheetFlagFormula) {
    // A formula that cannot be turned into tokens makes the whole call fail, so no half-converted
    // text reaches the store.
    if (!expr_line_tokens(text, false, &bytes)) return false;
  } else {
    bytes.assign(text, text + std::strlen(text));
  }
  // The plain branch copies the characters without their terminator, so these zeros end the text:
  // AB becomes 41 42 00 00 00 00. They also keep the vector from being empty when the text is.
  bytes.insert(bytes.end(), 4, 0);
  return true;
}

// A SheetCellRef in hex, two little-endian i16 words.
bool ref_arg(CallArgs& a, SheetCellRef& ref) {
  std::vector<uint8_t> b;
  if (!graph_call_record(a, 4, b)) return false;
  // The low byte comes first, so 02 00 05 00 gives column 2 and row 5. The cast makes the words
  // signed: FF FF is -1.
  ref.column = static_cast<int16_t>(sheet_get16(b.data()));
  ref.row = static_cast<int16_t>(sheet_get16(b.data() + 2));
  return true;
}

// Calls NAME COL ROW ... in the order the function takes them.
CallRegister r_open(
    "sheet_open",
    [](CallArgs& a) {
      char* name;
      if (!name_arg(a, name) || !a.end()) return false;
      uint8_t* data = sheet_open(name);
      // The name is quoted after the call, from the same buffer that was passed, so a change made
      // to it by the call would show in the result.
      a.result(std::string(data ? "found" : "none") + " name=" + quoted(name));
      return true;
    },
    "\"NAME\"");
CallRegister r_create(
    "sheet_create",
    [](CallArgs& a) {
      char* name;
      if (!name_arg(a, name) || !a.end()) return false;
      int r = sheet_create(name);
      a.result(std::to_string(r) + " name=" + quoted(name));
      return true;
    },
    "\"NAME\"");
CallRegister r_check(
    "sheet_check_item",
    [](CallArgs& a) {
      char* name;
      if (!name_arg(a, name) || !a.end()) return false;
      a.result_int(sheet_check_item(name));
      return true;
    },
    "\"NAME\"");
CallRegister r_current(
    "sheet_current_name",
    [](CallArgs& a) {
      if (!a.end()) return false;
      // Room for eight characters and the terminator.
      char name[9];
      a.result_text(sheet_current_name(name));
      return true;
    },
    "");
CallRegister r_set_current(
    "sheet_set_current_name",
    [](CallArgs& a) {
      char* name;
      if (!name_arg(a, name) || !a.end()) return false;
      a.result_int(sheet_set_current_name(name));
      return true;
    },
    "\"NAME\"");
CallRegister r_read_name(
    "sheet_read_name_item",
    [](CallArgs& a) {
      if (!a.end()) return false;
      uint8_t record[kSheetNameItemSize] = {};
      int code = sheet_read_name_item(record);
      // The record is printed only with code 0; any other code stands alone, since the whole "0
      // record=" text belongs to the second branch of the condition.
      a.result(code ? std::to_string(code) : "0 record=" + hex(record, sizeof record));
      return true;
    },
    "");
CallRegister r_reset_name("sheet_reset_name_item", call_number<sheet_reset_name_item>, "");
CallRegister r_delete(
    "sheet_delete",
    [](CallArgs& a) {
      char* name;
      if (!name_arg(a, name) || !a.end()) return false;
      sheet_delete(name);
      // The 0 only says that the call came back. It does not tell whether a sheet of that name was
      // there.
      a.result_int(0);
      return true;
    },
    "\"NAME\"");

CallRegister r_store(
    "sheet_store_cell",
    [](CallArgs& a) {
      char* name;
      int column, row;
      uint8_t value[24];
      // The column comes before the row here, while the two fetch calls below take the row first.
      if (!name_arg(a, name) || !int_arg(a, column) || !int_arg(a, row) || !a.value(value) || !a.end()) return false;
      a.result_int(sheet_store_cell(name, column, row, value));
      return true;
    },
    "\"NAME\" COLUMN ROW VALUE");
CallRegister r_fetch(
    "sheet_fetch_cell",
    [](CallArgs& a) {
      char* name;
      int column, row;
      // Row first, then column, as sheet_fetch_cell takes them: the arguments 3 2 mean row 3,
      // column 2. Changing the order of these reads would silently fetch the mirrored cell.
      if (!name_arg(a, name) || !int_arg(a, row) || !int_arg(a, column) || !a.end()) return false;
      uint8_t value[kSheetValueSize];
      int r = sheet_fetch_cell(name, row, column, value);
      // value has no initial content, so it may be printed only when the fetch reports a cell with
      // a nonzero result.
      a.result(r ? "1 value=" + hex(value, sizeof value) : "0");
      return true;
    },
    "\"NAME\" ROW COLUMN");
CallRegister r_fetch_value(
    "sheet_fetch_cell_value",
    [](CallArgs& a) {
      char* name;
      int column, row;
      if (!name_arg(a, name) || !int_arg(a, row) || !int_arg(a, column) || !a.end()) return false;
      CalcValue value;
      int r = sheet_fetch_cell_value(name, row, column, &value);
      a.result(std::to_string(r) + " value=" + hex(value.b, sizeof value.b));
      return true;
    },
    "\"NAME\" ROW COLUMN");
CallRegister r_delete_cells(
    "sheet_delete_cells",
    [](CallArgs& a) {
      char* name;
      int column, first, count;
      if (!name_arg(a, name) || !int_arg(a, column) || !int_arg(a, first) || !int_arg(a, count) || !a.end())
        return false;
      sheet_delete_cells(name, column, first, count);
      a.result_int(0);
      return true;
    },
    "\"NAME\" COLUMN FIRST COUNT");
CallRegister r_head(
    "sheet_column_head",
    [](CallArgs& a) {
      char* name;
      int column;
      if (!name_arg(a, name) || !int_arg(a, column) || !a.end()) return false;
      SheetColumnHead head;
      // The head's bytes are printed only when the column was found; otherwise the object was not
      // necessarily filled.
      a.result(sheet_column_head(name, column, &head) ? "found head=" + hex(head.b, sizeof head.b) : "none");
      return true;
    },
    "\"NAME\" COLUMN");
CallRegister r_find_column(
    "sheet_find_column",
    [](CallArgs& a) {
      char* name;
      int column, part;
      if (!name_arg(a, name) || !int_arg(a, column) || !int_arg(a, part) || !a.end()) return false;
      a.result_int(sheet_find_column(name, column, part, nullptr));
      return true;
    },
    "\"NAME\" COLUMN PART");

CallRegister r_store_extra(
    "sheet_store_cell_extra",
    [](CallArgs& a) {
      SheetBase base;
      SheetBase* b;
      char* name;
      int column, row, kind;
      char* raw;
      std::vector<uint8_t> text;
      // The kind follows the text and tells how the text is read.
      if (!base_arg(a, base, b) || !name_arg(a, name) || !int_arg(a, column) || !int_arg(a, row) || !a.text(raw) ||
          !raw || !int_arg(a, kind) || !a.end() || !extra_text(raw, kind, text))
        return false;
      // The base and the name are parsed separately and nothing here makes them agree, so the base
      // of one sheet can be passed along with the name of another. The cast is needed because the
      // text is held as bytes, whether it is tokens or plain characters.
      a.result_int(sheet_store_cell_extra(b, name, column, row, reinterpret_cast<const char*>(text.data()), kind));
      return true;
    },
    "BASE|null \"NAME\" COLUMN ROW \"TEXT\" KIND");
CallRegister r_fetch_extra(
    "sheet_fetch_cell_extra",
    [](CallArgs& a) {
      char* name;
      int column, row, kind;
      if (!int_arg(a, column) || !name_arg(a, name) || !int_arg(a, row) || !int_arg(a, kind) || !a.end()) return false;
      // Cleared because the text line below is printed for every result code; a fetch that writes
      // nothing then shows an empty text.
      char text[kTextBuffer] = {};
      a.result_int(sheet_fetch_cell_extra(column, name, row, text, kind));
      std::printf("%s\n", text_line(text).c_str());
      return true;
    },
    "COLUMN \"NAME\" ROW KIND");
// One handler serves both text functions. F is a template argument, so each instance is a plain
// function that can be registered without capturing anything. A function with another argument
// order needs its own handler.
template <const char* (*F)(int, const char*, int)>
bool call_cell_text(CallArgs& a) {
  char* name;
  int column, row;
  if (!int_arg(a, column) || !name_arg(a, name) || !int_arg(a, row) || !a.end()) return false;
  a.result_text(F(column, name, row));
  return true;
}
CallRegister r_text("sheet_cell_text", call_cell_text<sheet_cell_text>, "COLUMN \"NAME\" ROW");
CallRegister r_string("sheet_cell_string", call_cell_text<sheet_cell_string>, "COLUMN \"NAME\" ROW");
CallRegister r_delete_extra(
    "sheet_delete_cell_extra",
    [](CallArgs& a) {
      SheetBase base;
      SheetBase* b;
      char* name;
      int column, row, kind;
      if (!base_arg(a, base, b) || !name_arg(a, name) || !int_arg(a, column) || !int_arg(a, row) || !int_arg(a, kind) ||
          !a.end())
        return false;
      a.result_int(sheet_delete_cell_extra(b, name, column, row, kind));
      return true;
    },
    "BASE|null \"NAME\" COLUMN ROW KIND");
// Shared by the calls that delete from a run of rows in one column. F returns nothing, so the
// fixed 0 only reports that the arguments were accepted and the call came back.
template <void (*F)(const char*, int, int, int)>
bool call_run_of_rows(CallArgs& a) {
  char* name;
  int column, first, count;
  if (!name_arg(a, name) || !int_arg(a, column) || !int_arg(a, first) || !int_arg(a, count) || !a.end()) return false;
  F(name, column, first, count);
  a.result_int(0);
  return true;
}
CallRegister r_delete_strings("sheet_delete_strings", call_run_of_rows<sheet_delete_strings>,
                              "\"NAME\" COLUMN FIRST COUNT");
CallRegister r_delete_texts("sheet_delete_texts", call_run_of_rows<sheet_delete_texts>, "\"NAME\" COLUMN FIRST COUNT");
CallRegister r_slot(
    "sheet_extra_slot",
    [](CallArgs& a) {
      char* name;
      int column, row;
      if (!name_arg(a, name) || !int_arg(a, column) || !int_arg(a, row) || !a.end()) return false;
      // r and slot start at zero because both are printed with every code, including one for which
      // the function may not have set them.
      uint32_t r = 0;
      uint8_t slot[4] = {};
      int code = sheet_extra_slot(name, column, row, &r, slot, nullptr);
      a.result(std::to_string(code) + " r=" + std::to_string(r) + " slot=" + hex(slot, sizeof slot));
      return true;
    },
    "\"NAME\" COLUMN ROW");
CallRegister r_last_extra(
    "sheet_last_extra_row",
    [](CallArgs& a) {
      char* name;
      int column, from;
      if (!int_arg(a, column) || !name_arg(a, name) || !int_arg(a, from) || !a.end()) return false;
      uint32_t r = 0;
      // The base is fixed to null, so the sheet is looked up by its name. The row found and the
      // value left in r are printed side by side.
      int row = sheet_last_extra_row(nullptr, column, name, from, &r);
      a.result(std::to_string(row) + " r=" + std::to_string(r));
      return true;
    },
    "COLUMN \"NAME\" FROM");
// Shared by the two calls that take an operation number for one cell. The number is passed on
// unchecked, so the called function decides what an unknown operation does.
template <int (*F)(int, const char*, int, int)>
bool call_cell_op(CallArgs& a) {
  char* name;
  int column, row, op;
  if (!int_arg(a, column) || !name_arg(a, name) || !int_arg(a, row) || !int_arg(a, op) || !a.end()) return false;
  a.result_int(F(column, name, row, op));
  return true;
}
CallRegister r_attr("sheet_cell_attr", call_cell_op<sheet_cell_attr>, "COLUMN \"NAME\" ROW OPERATION");
CallRegister r_mark("sheet_cell_error_mark", call_cell_op<sheet_cell_error_mark>, "COLUMN \"NAME\" ROW OPERATION");
CallRegister r_set_mark(
    "sheet_set_error_mark",
    [](CallArgs& a) {
      char* name;
      int column, row;
      if (!int_arg(a, column) || !name_arg(a, name) || !int_arg(a, row) || !a.end()) return false;
      a.result_int(sheet_set_error_mark(column, name, row));
      return true;
    },
    "COLUMN \"NAME\" ROW");
CallRegister r_set_attr(
    "sheet_set_cell_attr",
    [](CallArgs& a) {
      char* name;
      int column, row, value;
      if (!name_arg(a, name) || !int_arg(a, column) || !int_arg(a, row) || !int_arg(a, value) || !a.end()) return false;
      a.result_int(sheet_set_cell_attr(name, column, row, value));
      return true;
    },
    "\"NAME\" COLUMN ROW VALUE");
CallRegister r_clear_attrs(
    "sheet_clear_attr_bits",
    [](CallArgs& a) {
      char* name;
      int mask;
      if (!name_arg(a, name) || !int_arg(a, mask) || !a.end()) return false;
      sheet_clear_attr_bits(name, mask);
      // As with the other calls without a return value, 0 is printed however many cells the mask
      // touched.
      a.result_int(0);
      return true;
    },
    "\"NAME\" MASK");
CallRegister r_info(
    "sheet_cell_info",
    [](CallArgs& a) {
      char* name;
      int count;
      const uint8_t* records = nullptr;
      size_t size = 0;
      // The hex must hold exactly COUNT records: with 28 bytes a cell, a count of 2 needs 56
      // bytes. The test for at least one comes before the multiplication, so a negative count is
      // never cast to size_t, and infos[0] exists below.
      if (!name_arg(a, name) || !int_arg(a, count) || count < 1 || !a.hex(records, &size) || !records ||
          size != sizeof(SheetCellInfo) * static_cast<size_t>(count) || !a.end())
        return false;
      // The parsed bytes are const, while sheet_cell_info takes records it can change, so it gets
      // a writable copy.
      std::vector<SheetCellInfo> infos(static_cast<size_t>(count));
      std::memcpy(infos.data(), records, size);
      sheet_cell_info(name, count, infos.data());
      // Prints the whole array through the first record's bytes. This relies on the records lying
      // one after another with nothing between them, which the size test above also assumes.
      a.result("0 records=" + hex(infos[0].b, size));
      return true;
    },
    "\"NAME\" COUNT HEX(28 bytes a cell)");
CallRegister r_window(
    "sheet_window_snapshot",
    [](CallArgs& a) {
      char* name;
      int column, row;
      if (!name_arg(a, name) || !int_arg(a, column) || !int_arg(a, row) || !a.end()) return false;
      SheetWindow w;
      sheet_window_snapshot(&w, name, column, row);
      // Texts as they stand, offsets in decimal, flags in hex.
      std::string out = "0";
      for (int i = 0; i < kSheetWindowCells; ++i) {
        // A cell is skipped only if its offset, both texts and its flags are all empty, so a
        // window without content prints just 0. The index printed with the others keeps the gaps
        // visible.
        if (!w.value_offset[i] && !w.formula[i] && !w.string[i] && !w.flags[i]) continue;
        // Cell 3 with value offset 24, no formula, no string and flags 01 is printed as
        // 3:24,null,null,01. The null check comes before quoting, which sets a missing text apart
        // from an empty one.
        out += " " + std::to_string(i) + ":" + std::to_string(w.value_offset[i]) + "," +
               (w.formula[i] ? quoted(w.formula[i]) : "null") + "," + (w.string[i] ? quoted(w.string[i]) : "null") +
               "," + hex(&w.flags[i], 1);
      }
      a.result(out);
      return true;
    },
    "\"NAME\" COLUMN ROW");

CallRegister r_add_column(
    "sheet_add_column",
    [](CallArgs& a) {
      SheetBase base;
      SheetBase* b;
      char* name;
      int column;
      // The column stands between the base and the name here, unlike in the extras calls, which
      // take the name right after the base.
      if (!base_arg(a, base, b) || !int_arg(a, column) || !name_arg(a, name) || !a.end()) return false;
      a.result_int(sheet_add_column(b, column, name));
      return true;
    },
    "BASE|null COLUMN \"NAME\"");
CallRegister r_clear_regions(
    "sheet_clear_regions",
    [](CallArgs& a) {
      SheetBase base;
      SheetBase* b;
      char* name;
      int first, count, part;
      if (!base_arg(a, base, b) || !int_arg(a, first) || !name_arg(a, name) || !int_arg(a, count) ||
          !int_arg(a, part) || !a.end())
        return false;
      sheet_clear_regions(b, first, name, count, part);
      a.result_int(0);
      return true;
    },
    "BASE|null FIRST \"NAME\" COUNT PART");
CallRegister r_resize(
    "sheet_resize_extras_table",
    [](CallArgs& a) {
      SheetBase base;
      SheetBase* b;
      int change;
      if (!int_arg(a, change) || !base_arg(a, base, b) || !a.end()) return false;
      // The function gets a zeroed header and not one read from the sheet, so bytes it leaves
      // alone are printed as 00.
      SheetHeader header = {};
      int r = sheet_resize_extras_table(&header, change, b);
      a.result(std::to_string(r) + " header=" + hex(header.b, sizeof header.b));
      return true;
    },
    "CHANGE BASE|null");
CallRegister r_trim(
    "sheet_trim_extras",
    [](CallArgs& a) {
      SheetBase base;
      SheetBase* b;
      char* name;
      int column;
      if (!base_arg(a, base, b) || !name_arg(a, name) || !int_arg(a, column) || !a.end()) return false;
      sheet_trim_extras(b, name, column);
      a.result_int(0);
      return true;
    },
    "BASE|null \"NAME\" COLUMN");
CallRegister r_table_entry(
    "sheet_table_entry",
    [](CallArgs& a) {
      char* name;
      int table, entry;
      // Only tables 0 to 2 are accepted. The entry has no limit here and reaches the function as
      // typed.
      if (!name_arg(a, name) || !int_arg(a, table) || table < 0 || table > 2 || !int_arg(a, entry) || !a.end())
        return false;
      uint32_t size = 0;
      SheetBase base;
      // If the sheet cannot be opened, base.data is not used and the result is 0 with size=0.
      int r = sheet_open_base(name, &base) ? sheet_table_entry(base.data, table, entry, &size) : 0;
      a.result(std::to_string(r) + " size=" + std::to_string(size));
      return true;
    },
    "\"NAME\" TABLE ENTRY");
CallRegister r_open_header(
    "sheet_open_with_header",
    [](CallArgs& a) {
      char* name;
      int table, entry;
      if (!name_arg(a, name) || !int_arg(a, table) || table < 0 || table > 2 || !int_arg(a, entry) || !a.end())
        return false;
      SheetHeader header = {};
      uint32_t size = 0;
      const uint8_t* data = sheet_open_with_header(name, &header, table, entry, &size);
      // Header and size are printed only when data came back; a sheet or entry that was not found
      // gives a bare "none".
      a.result(data ? "found header=" + hex(header.b, sizeof header.b) + " size=" + std::to_string(size) : "none");
      return true;
    },
    "\"NAME\" TABLE ENTRY");
CallRegister r_commit(
    "sheet_commit_cell_insert",
    [](CallArgs& a) {
      std::vector<uint8_t> header_bytes;
      const uint8_t* head = nullptr;
      size_t head_size = 0;
      char* name;
      int column;
      uint32_t inserted;
      // The head may be `null`, and then its size is not tested. If it is given, it must have
      // exactly kSheetHeadSize bytes, because the copy below takes that many without looking at
      // head_size.
      if (!graph_call_record(a, kSheetHeaderSize, header_bytes) || !int_arg(a, column) || !a.hex(head, &head_size) ||
          (head && head_size != kSheetHeadSize) || !name_arg(a, name) || !a.u32(inserted) || !a.end())
        return false;
      SheetHeader header;
      std::memcpy(header.b, header_bytes.data(), kSheetHeaderSize);
      // Filled only when a head was given. Otherwise the call gets a null pointer and not this
      // object, so its unset bytes are not read.
      SheetColumnHead h;
      if (head) std::memcpy(h.b, head, kSheetHeadSize);
      a.result_int(sheet_commit_cell_insert(&header, column, head ? &h : nullptr, name, inserted, nullptr));
      return true;
    },
    "HEX(16 bytes) COLUMN HEX(128 bytes)|null \"NAME\" INSERTED");
CallRegister r_column_extras(
    "sheet_column_extras",
    [](CallArgs& a) {
      SheetBase base;
      SheetBase* b;
      int column;
      if (!int_arg(a, column) || !base_arg(a, base, b) || !a.end()) return false;
      uint32_t r = 0;
      const uint8_t* record = sheet_column_extras(column, &r, b);
      // Only the fact that a record was found and the value of r are printed, because an address
      // would differ from run to run.
      a.result(record ? "found r=" + std::to_string(r) : "none");
      return true;
    },
    "COLUMN BASE|null");
CallRegister r_insert(
    "sheet_insert_bytes",
    [](CallArgs& a) {
      SheetBase base;
      SheetBase* b;
      uint32_t offset;
      const uint8_t* bytes = nullptr;
      size_t n = 0;
      // `null` is refused here, as the bytes need a base to go into. A name that no sheet has
      // still passes this test, because base_arg makes a zeroed base for it.
      if (!base_arg(a, base, b) || !b || !a.u32(offset) || !a.hex(bytes, &n) || !bytes || !a.end()) return false;
      a.result_int(sheet_insert_bytes(b, offset, static_cast<uint32_t>(n), bytes));
      return true;
    },
    "\"NAME\" OFFSET HEX");
CallRegister r_remove(
    "sheet_remove_bytes",
    [](CallArgs& a) {
      SheetBase base;
      SheetBase* b;
      uint32_t offset, count;
      // A base is required, as for the insertion above, so the usage text offers no `null`.
      if (!base_arg(a, base, b) || !b || !a.u32(offset) || !a.u32(count) || !a.end()) return false;
      a.result_int(sheet_remove_bytes(b, offset, count));
      return true;
    },
    "\"NAME\" OFFSET COUNT");
CallRegister r_refresh(
    "sheet_refresh_base",
    [](CallArgs& a) {
      SheetBase base;
      SheetBase* b;
      if (!base_arg(a, base, b) || !b || !a.end()) return false;
      // Starts at zero so that the printed size is defined even if the refresh finds no sheet.
      uint32_t size = 0;
      bool found = sheet_refresh_base(b, &size);
      a.result(std::string(found ? "found" : "none") + " size=" + std::to_string(size));
      return true;
    },
    "\"NAME\"");

// Heads and slots given as hex.
CallRegister r_last_row(
    "sheet_column_last_row",
    [](CallArgs& a) {
      std::vector<uint8_t> b;
      // The head comes entirely from the argument and no sheet is opened, so row patterns can be
      // tried without storing cells first. The fixed length guarantees that the copy below fills
      // the whole head.
      if (!graph_call_record(a, kSheetHeadSize, b) || !a.end()) return false;
      SheetColumnHead head;
      std::memcpy(head.b, b.data(), kSheetHeadSize);
      a.result_int(sheet_column_last_row(&head));
      return true;
    },
    "HEX(128 bytes)");
CallRegister r_cell_offset(
    "sheet_cell_offset",
    [](CallArgs& a) {
      std::vector<uint8_t> b;
      int byte_index, bit_index;
      // Each index is tested right after it is read. A byte index below kSheetBitmapSize and a bit
      // index from 0 to 7 keep the lookup inside the head's bitmap.
      if (!graph_call_record(a, kSheetHeadSize, b) || !int_arg(a, byte_index) || byte_index < 0 ||
          byte_index >= static_cast<int>(kSheetBitmapSize) || !int_arg(a, bit_index) || bit_index < 0 ||
          bit_index > 7 || !a.end())
        return false;
      SheetColumnHead head;
      std::memcpy(head.b, b.data(), kSheetHeadSize);
      a.result_int(sheet_cell_offset(&head, byte_index, bit_index));
      return true;
    },
    "HEX(128 bytes) BYTE BIT");
CallRegister r_row_offset(
    "sheet_row_cell_offset",
    [](CallArgs& a) {
      std::vector<uint8_t> b;
      int row;
      // Rows count from 1, so 0 is refused and kSheetRows itself is still valid.
      if (!graph_call_record(a, kSheetHeadSize, b) || !int_arg(a, row) || row < 1 || row > kSheetRows || !a.end())
        return false;
      SheetColumnHead head;
      std::memcpy(head.b, b.data(), kSheetHeadSize);
      a.result_int(sheet_row_cell_offset(&head, row));
      return true;
    },
    "HEX(128 bytes) ROW");
CallRegister r_slot_offset(
    "sheet_slot_set_offset",
    [](CallArgs& a) {
      std::vector<uint8_t> b;
      uint32_t offset;
      // 0x1FFFF, or 131071, is the largest number that fits 17 bits; 0x20000 is refused before the
      // slot is touched.
      if (!graph_call_record(a, 4, b) || !a.u32(offset) || offset > 0x1FFFF || !a.end()) return false;
      // The four bytes are changed in place, so printing them afterwards shows the new offset
      // together with whatever the function kept of the old slot.
      sheet_slot_set_offset(b.data(), offset);
      a.result("0 slot=" + hex(b.data(), 4));
      return true;
    },
    "HEX(4 bytes) OFFSET");

// Cell names.
CallRegister r_cell_name(
    "sheet_cell_name",
    [](CallArgs& a) {
      int column, row;
      if (!int_arg(a, column) || column < 1 || column > kSheetColumns || !int_arg(a, row) || row < 1 ||
          row > kSheetRows || !a.end())
        return false;
      // The ranges checked above limit how long the name can get; this fixed buffer has no other
      // guard, so the checks must stay in front of the call.
      char name[8];
      sheet_cell_name(column, row, name);
      a.result_text(name);
      return true;
    },
    "COLUMN ROW");
CallRegister r_row_text(
    "sheet_row_text",
    [](CallArgs& a) {
      int row;
      // The row limit also bounds the number of digits that go into the small buffer below.
      if (!int_arg(a, row) || row < 1 || row > kSheetRows || !a.end()) return false;
      char text[8];
      sheet_row_text(row, text);
      a.result_text(text);
      return true;
    },
    "ROW");
CallRegister r_next_char(
    "sheet_text_next_char",
    [](CallArgs& a) {
      char* text;
      if (!a.text(text) || !text || !a.end()) return false;
      // A separate cursor is passed by address so the function can move it, while text stays at
      // the start. Their difference is printed as the number of bytes passed, including skipped
      // ones.
      const char* cursor = text;
      char c[4] = {};
      int skipped = sheet_text_next_char(&cursor, c);
      a.result(std::to_string(skipped) + " char=" + quoted(c) + " at=" + std::to_string(cursor - text));
      return true;
    },
    "\"TEXT\"");
CallRegister r_next_char_quoted(
    "sheet_text_next_char_quoted",
    [](CallArgs& a) {
      char* text;
      int in_string;
      if (!a.text(text) || !text || !int_arg(a, in_string) || !a.end()) return false;
      const char* cursor = text;
      char c[4] = {};
      // in_string is passed by address and printed after the call. The `in` and `at` values of one
      // call therefore tell how to continue with the rest of the text in the next.
      int skipped = sheet_text_next_char_quoted(&cursor, c, &in_string);
      a.result(std::to_string(skipped) + " char=" + quoted(c) + " at=" + std::to_string(cursor - text) +
               " in=" + std::to_string(in_string));
      return true;
    },
    "\"TEXT\" IN_STRING");
CallRegister r_shift(
    "sheet_shift_references",
    [](CallArgs& a) {
      std::vector<uint8_t> text;
      SheetCellRef first, last;
      int mode, dcol, drow, column, row;
      // The text is read as tokens and not as plain characters, because references are looked for
      // in program text. The two corner cells follow as four-byte hex records, then the mode, the
      // shift and the cell position as decimal numbers.
      if (!graph_call_tokens(a, text) || !ref_arg(a, first) || !ref_arg(a, last) || !int_arg(a, mode) ||
          !int_arg(a, dcol) || !int_arg(a, drow) || !int_arg(a, column) || !int_arg(a, row) || !a.end())
        return false;
      char out[kTextBuffer] = {};
      a.result_int(sheet_shift_references(out, reinterpret_cast<const char*>(text.data()), first, last, mode, dcol,
                                          drow, column, row));
      // Printed whatever the code is; out was cleared, so an untouched buffer shows as an empty
      // text.
      std::printf("%s\n", text_line(out).c_str());
      return true;
    },
    "\"TEXT\" FIRST(hex) LAST(hex) MODE DCOL DROW COLUMN ROW");
}  // namespace
