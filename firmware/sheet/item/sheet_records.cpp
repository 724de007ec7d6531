// Whole records of a sheet: making a column's record, clearing records of a
// part, growing and shrinking the extras table, trimming an extras record,
// and the small helpers the value and extras stores share.
#include <cstring>
#include <vector>

#include "firmware/sheet/item/sheet_internal.h"
#include "firmware/sheet/item/sheet_store.h"

namespace {
// The header field with each part's byte total, indexed by part. The extras place holds 0 as a
// filler, since sheet_add_to_entry leaves the header alone for that part.
constexpr uint32_t kBytesField[] = {kSheetColumnBytesAt, 0, kSheetSpareBytesAt};

// Offset of a column's 4-byte table entry from the sheet's start. Columns count from 1, so column
// 3 lies 8 bytes into the part's table; the caller must know that the table reaches that far.
uint32_t entry_at(const SheetBase* base, int part, int column) {
  return sheet_table_offset(base->data, part) + 4 * static_cast<uint32_t>(column - 1);
}

// Removes the trailing zero entries of a part's table.
void drop_trailing_zeros(SheetBase* base, int part) {
  // k stops at the last entry that is not zero: entries 140, 0, 152, 0, 0 give n = 5 and k = 3, so
  // 8 bytes go. The zero in the middle stays, because an entry's position is its column number.
  uint32_t n = sheet_count(base->data, part), k = n;
  while (k > 0 && sheet_get32(base->data + entry_at(base, part, static_cast<int>(k))) == 0) --k;
  if (k == n) return;
  // The count is lowered only once the bytes are gone, so a failed removal leaves table and count
  // in agreement.
  if (sheet_remove_bytes(base, sheet_table_offset(base->data, part) + 4 * k, 4 * (n - k)) != 0) return;
  sheet_set_count(base->data, part, k);
}
}  // namespace

// Keeps the sizes in step after bytes of a record came or went: the column's entry changes by
// diff, and so does the part's total in the header, except for extras. The sum is made in 64 bits,
// so a negative diff shrinks the entry: 152 with -12 gives 140.
void sheet_add_to_entry(SheetBase* base, int part, int column, int64_t diff) {
  uint8_t* entry = base->data + entry_at(base, part, column);
  sheet_put32(entry, static_cast<uint32_t>(sheet_get32(entry) + diff));
  if (part != kSheetPartExtras) {
    uint8_t* field = base->data + kBytesField[part];
    sheet_put32(field, static_cast<uint32_t>(sheet_get32(field) + diff));
  }
}

uint8_t* sheet_open_with_header(const char* name, SheetHeader* out, int table, int entry, uint32_t* size) {
  SheetBase base;
  if (!sheet_open_named(name, &base)) return nullptr;
  std::memcpy(out->b, base.data, kSheetHeaderSize);
  // A null returned here still leaves the header copied into out.
  if (!sheet_table_entry(base.data, table, entry, size)) return nullptr;
  return base.data;
}

// Second half of an insertion: the bytes are already in the record, and this brings the header
// total, the column's entry and the record's head up to date. It checks nothing;
// sheet_commit_cell_insert is the form that checks its arguments first.
void sheet_commit_insert(SheetHeader* header, int column, const SheetColumnHead* head, uint32_t inserted,
                         SheetBase* base) {
  // The header copy carries the other fields; the tables are the item's.
  sheet_put32(header->b + kSheetColumnBytesAt, sheet_get32(header->b + kSheetColumnBytesAt) + inserted);
  // The whole header is replaced, so the copy must hold the item's present fields; a copy taken
  // before the table grew would bring back the old ones.
  std::memcpy(base->data, header->b, kSheetHeaderSize);
  uint8_t* entry = base->data + entry_at(base, kSheetPartColumns, column);
  sheet_put32(entry, sheet_get32(entry) + inserted);
  // Without a head only the sizes change and the record keeps the head it has.
  if (head)
    std::memcpy(base->data + sheet_record_offset(base->data, kSheetPartColumns, static_cast<uint32_t>(column)), head->b,
                kSheetHeadSize);
  sheet_touch(base);
}

int sheet_commit_cell_insert(SheetHeader* header, int column, const SheetColumnHead* head, const char* name,
                             uint32_t inserted, SheetBase* given) {
  if (column < 1 || column > kSheetColumns) return 0;
  SheetBase local;
  SheetBase* base = given;
  // A given base is in the middle of its change (the bytes inserted, the
  // fields not yet), so it is not held to soundness; only what is written
  // must lie inside it.
  if (given && (given->buffer || given->name[0])) {
    // Even mid-change the base must be refreshed first, and it must be long enough for the header
    // that is read next.
    if (!sheet_refresh_base(given, nullptr) || given->size < kSheetHeaderSize) return 0;
  } else if (!sheet_open_named(name, &local)) {
    return 0;
  } else {
    base = &local;
  }
  const uint32_t n = sheet_count(base->data, kSheetPartColumns);
  // The column needs an entry, and its whole head must lie inside the item, as the commit writes
  // there. The head's size is added in 64 bits, so an offset near the 32-bit limit cannot wrap
  // round and pass.
  if (static_cast<uint32_t>(column) > n || n > kSheetColumns || uint64_t{sheet_data_start(base->data)} > base->size ||
      uint64_t{sheet_record_offset(base->data, kSheetPartColumns, static_cast<uint32_t>(column))} + kSheetHeadSize >
          base->size)
    return 0;
  sheet_commit_insert(header, column, head, inserted, base);
  return 1;
}

int sheet_add_column(SheetBase* given, int column, const char* name) {
  if (column < 1 || column > kSheetColumns) return 0;
  SheetBase local;
  SheetBase* base = sheet_resolve(given, name, &local);
  if (!base) return 0;
  uint32_t n = sheet_count(base->data, kSheetPartColumns);
  // Entries missing up to the column: with n = 2 and column 5, grow is 3 and 12 bytes are inserted
  // after the second entry.
  uint32_t grow = static_cast<uint32_t>(column) > n ? static_cast<uint32_t>(column) - n : 0;
  // A column that already has a record is refused too, so 0 does not always mean lack of room.
  if (!grow && sheet_get32(base->data + entry_at(base, kSheetPartColumns, column)) != 0) return 0;
  // Room for one value is asked for along with the head, so that no column is made which could not
  // take the value sheet_store_cell inserts next.
  if (sheet_free_room(base) < kSheetHeadSize + kSheetValueSize + 4 * grow) return 0;
  if (grow) {
    // The new entries have to read as zero, since sheet_add_to_entry below adds the head's size to
    // what is there.
    if (sheet_insert_bytes(base, kSheetHeaderSize + 4 * n, 4 * grow, nullptr) != 0) return 0;
    sheet_set_count(base->data, kSheetPartColumns, n + grow);
  }
  // Worked out only now, because growing the table has moved the records behind it.
  uint32_t at = sheet_record_offset(base->data, kSheetPartColumns, static_cast<uint32_t>(column));
  if (sheet_insert_bytes(base, at, kSheetHeadSize, nullptr) != 0) {
    // Takes the added entries out again, so that a refused column does not leave a longer table
    // behind.
    if (grow) {
      sheet_remove_bytes(base, kSheetHeaderSize + 4 * n, 4 * grow);
      sheet_set_count(base->data, kSheetPartColumns, n);
    }
    return 0;
  }
  sheet_add_to_entry(base, kSheetPartColumns, column, kSheetHeadSize);
  sheet_touch(base);
  return 1;
}

void sheet_clear_regions(SheetBase* given, int first_column, const char* name, int count, int part) {
  if (part < kSheetPartColumns || part > kSheetPartSpare) return;
  SheetBase local;
  SheetBase* base = sheet_resolve(given, name, &local);
  if (!base) return;
  int n = static_cast<int>(sheet_count(base->data, part));
  int first = first_column < 1 ? 1 : first_column;
  // The end counts from the column as given, before the clamp to 1: first_column -1 with count 4
  // ends at column 2, so columns 1 and 2 are cleared. The sum is in 64 bits because a large count
  // would overflow an int.
  int64_t last64 = int64_t{first_column} + count - 1;
  int last = last64 > n ? n : static_cast<int>(last64);
  if (count < 1 || first > last) return;
  // From the last record down, so the earlier records stay where they are.
  for (int c = last; c >= first; --c) {
    uint32_t size = sheet_get32(base->data + entry_at(base, part, c));
    if (!size) continue;
    if (sheet_remove_bytes(base, sheet_record_offset(base->data, part, static_cast<uint32_t>(c)), size) != 0) break;
    // Brings the entry to zero and lowers the part's total by the same size.
    sheet_add_to_entry(base, part, c, -int64_t{size});
  }
  if (last == n) {
    if (sheet_remove_bytes(base, entry_at(base, part, first), 4 * static_cast<uint32_t>(n - first + 1)) == 0)
      sheet_set_count(base->data, part, static_cast<uint32_t>(first - 1));
  }
  // Cutting the end can bare older gaps: entries 140, 0, 152 with column 3 cleared become 140, 0,
  // and this leaves just 140.
  drop_trailing_zeros(base, part);
  sheet_touch(base);
}

int sheet_resize_extras_table(SheetHeader* header, int change, SheetBase* given) {
  SheetBase local;
  SheetBase* base = sheet_resolve(given, nullptr, &local);
  if (!base) return 0;
  uint32_t h = sheet_count(base->data, kSheetPartExtras);
  if (change > 0) {
    uint32_t grow = static_cast<uint32_t>(change);
    if (h + grow > kSheetColumns || sheet_free_room(base) < 4 * grow) return 0;
    // The table is lengthened at its end, taken here to be where the data begins.
    if (sheet_insert_bytes(base, sheet_data_start(base->data), 4 * grow, nullptr) != 0) return 0;
    sheet_set_count(base->data, kSheetPartExtras, h + grow);
  } else if (change < 0) {
    // Negated in 64 bits, since the lowest int has no positive counterpart. A drop beyond the
    // table empties it: h = 4 with change -6 gives drop 4 and first 1.
    uint32_t drop = static_cast<uint32_t>(-int64_t{change});
    if (drop > h) drop = h;
    int first = static_cast<int>(h - drop) + 1;
    // Records of the dropped columns go with their entries.
    for (int c = static_cast<int>(h); c >= first; --c) {
      uint32_t size = sheet_get32(base->data + entry_at(base, kSheetPartExtras, c));
      if (size)
        sheet_remove_bytes(base, sheet_record_offset(base->data, kSheetPartExtras, static_cast<uint32_t>(c)), size);
    }
    if (drop) sheet_remove_bytes(base, entry_at(base, kSheetPartExtras, first), 4 * drop);
    sheet_set_count(base->data, kSheetPartExtras, h - drop);
  }
  // A change of 0 alters no entry but still hands out the header and returns 1.
  if (header) std::memcpy(header->b, base->data, kSheetHeaderSize);
  sheet_touch(base);
  return 1;
}

// An offset of 0 can stand for no record because the sheet's header lies there. The size is left
// untouched in that case.
uint32_t sheet_extras_record(const SheetBase* base, int column, uint32_t* size) {
  uint32_t entry = 0;
  if (sheet_table_entry(base->data, kSheetPartExtras, column, &entry) != 1) return 0;
  if (size) *size = entry;
  return sheet_record_offset(base->data, kSheetPartExtras, static_cast<uint32_t>(column));
}

// A record is a 4-byte slot count R, then R slots of 4 bytes, then the blocks. With the record at
// 200 and R = 3 the blocks begin at 200 + 4 + 12 = 216.
uint32_t sheet_extras_blocks(const SheetBase* base, uint32_t record) {
  return record + 4 + 4 * sheet_get32(base->data + record);
}

// Where a row's blocks lie, as an offset from the first block, and how long they are. For a row
// without data both sizes are 0 and start is the place where its blocks would go, right behind
// those of the nearest earlier row with data.
SheetRowData sheet_row_data(const SheetBase* base, int column, int row) {
  SheetRowData out;
  uint32_t entry = 0;
  const uint32_t record = sheet_extras_record(base, column, &entry);
  if (!record) return out;
  const uint8_t* rec = base->data + record;
  const uint32_t r = sheet_get32(rec);
  const uint32_t blocks = sheet_extras_blocks(base, record);
  // Bytes left for blocks, which bounds the size readings below: an entry of 60 with R = 3 leaves
  // 60 - 16 = 44.
  const uint32_t room = record + entry - blocks;
  // The string has no offset of its own: it follows the leading block, so that block must be
  // measured first.
  auto sizes = [&](int k, SheetRowData* d) {
    const uint8_t* slot = rec + 4 * k;
    d->start = sheet_slot_offset(slot);
    d->leading = d->string = 0;
    if (slot[3] & kSheetFlagLeading)
      d->leading = sheet_stored_block_size(base->data + blocks + d->start, room - d->start);
    if (slot[3] & kSheetFlagString)
      d->string = sheet_stored_block_size(base->data + blocks + d->start + d->leading, room - d->start - d->leading);
  };
  if (row >= 1 && static_cast<uint32_t>(row) <= r && sheet_slot_has_data(rec + 4 * row)) {
    sizes(row, &out);
    return out;
  }
  // The row may lie past the slots: row 10 with R = 4 starts the search at 4, row 3 at 2. Row 1
  // finds nothing earlier and keeps start 0.
  int last = row - 1 > static_cast<int>(r) ? static_cast<int>(r) : row - 1;
  for (int k = last; k >= 1; --k) {
    if (!sheet_slot_has_data(rec + 4 * k)) continue;
    SheetRowData before;
    sizes(k, &before);
    // An earlier row at 20 with a leading block of 8 and a string of 5 gives 33.
    out.start = before.start + before.leading + before.string;
    break;
  }
  return out;
}

// Moves the offsets of the rows after the given one by diff, for when that row's blocks grew or
// shrank; the row's own offset stays. This rests on blocks lying in row order, as sheet_row_data
// does.
void sheet_shift_offsets(SheetBase* base, uint32_t record, int row, int64_t diff) {
  uint8_t* rec = base->data + record;
  uint32_t r = sheet_get32(rec);
  for (uint32_t k = static_cast<uint32_t>(row) + 1; k <= r; ++k) {
    uint8_t* slot = rec + 4 * k;
    if (sheet_slot_has_data(slot)) sheet_slot_set_offset(slot, static_cast<uint32_t>(sheet_slot_offset(slot) + diff));
  }
}

void sheet_trim_extras(SheetBase* given, const char* name, int column) {
  SheetBase local;
  SheetBase* base = sheet_resolve(given, name, &local);
  if (!base) return;
  uint32_t record = sheet_extras_record(base, column);
  if (!record) return;
  uint32_t r = sheet_get32(base->data + record), last = r;
  while (last > 0 && !sheet_slot_has_data(base->data + record + 4 * last)) --last;
  // No row has data, so the record goes as a whole, and sheet_clear_regions shortens the table if
  // it can.
  if (last == 0) {
    sheet_clear_regions(base, column, name, 1, kSheetPartExtras);
    return;
  }
  if (last == r) return;
  // With r = 6 and last = 4 the 8 bytes at record + 20 go. The blocks move down, but slot offsets
  // count from the first block and so stay right.
  if (sheet_remove_bytes(base, record + 4 + 4 * last, 4 * (r - last)) != 0) return;
  sheet_put32(base->data + record, last);
  sheet_add_to_entry(base, kSheetPartExtras, column, -int64_t{4} * (r - last));
  sheet_touch(base);
}

const uint8_t* sheet_column_extras(int column, uint32_t* r, SheetBase* given) {
  SheetBase local;
  SheetBase* base = sheet_resolve(given, nullptr, &local);
  if (!base) return nullptr;
  uint32_t record = sheet_extras_record(base, column);
  if (!record) return nullptr;
  // The count is handed out only when a record was found.
  if (r) *r = sheet_get32(base->data + record);
  return base->data + record;
}
