// The stat-graph condition items "G_CND" and "G_CNDEX": their default
// records, reading with the graph-type repair, and writing.
#include <cstring>

#include "firmware/storage/graphcond/gcnd_internal.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/vars/vars.h"

namespace {
constexpr char kGcnd[] = "G_CND";
constexpr char kGcndex[] = "G_CNDEX";
// The layout adds up: two 12-byte reals fill bytes 0-23 and five records follow from 24. In
// "G_CND" 24 + 5 * 14 = 94 ends the item; in "G_CNDEX" 24 + 5 * 84 = 444 is where the four-byte
// mark starts, ending at 448.
constexpr uint32_t kRecordsAt = 24, kRecordSize = 14, kExtendedSize = 84, kMarkAt = 444;

// Where it fails, the code of a write through the variable layer; 0 for the
// counts of a whole or grown write.
int write_code(int code) { return code > VAR_GREW ? code : 0; }
}  // namespace

bool var_gcnd_type_known(uint16_t t) { return t <= 18 || t == 20 || t == 25 || t == 26 || (t >= 30 && t <= 32); }

// Each record: u16 0 (1 in record 2), graph type 1, u16 1, u32 2, u32 2.
const uint8_t kGcndDefaultRecords[kGcndRecordsSize] = {
    0, 0, 1, 0, 1, 0, 2, 0, 0, 0, 2, 0, 0, 0,  //
    1, 0, 1, 0, 1, 0, 2, 0, 0, 0, 2, 0, 0, 0,  //
    0, 0, 1, 0, 1, 0, 2, 0, 0, 0, 2, 0, 0, 0,  //
    0, 0, 1, 0, 1, 0, 2, 0, 0, 0, 2, 0, 0, 0,  //
    0, 0, 1, 0, 1, 0, 2, 0, 0, 0, 2, 0, 0, 0,
};

void var_gcndex_default_records(uint8_t* extended) {
  static const uint8_t head[30] = {0, 0, 1, 0, 0, 0, 0, 0, 1, 0,    0, 0,    0, 0,    0, 0,
                                   0, 1, 0, 0x14, 0x41, 3, 0x10, 1, 0x40, 1, 0x20, 1, 0x10, 1};
  // Clearing comes first because the head covers only 30 of each record's 84 bytes; the other 54
  // stay 0.
  std::memset(extended, 0, kGcndexRecordsSize);
  for (int r = 0; r < 5; ++r) std::memcpy(extended + r * kExtendedSize, head, sizeof head);
}

int var_gcnd_read(uint8_t* records) {
  uint32_t size = 0;
  const uint8_t* item = gcnd_item(kStatFolder, kGcnd, &size);
  if (!item || size < kRecordsAt + kGcndRecordsSize) return VAR_NO_ITEM;
  std::memcpy(records, item + kRecordsAt, kGcndRecordsSize);
  // The repair touches only the caller's copy: a stored type 19 comes back as 1 while the item
  // keeps 19.
  for (int r = 0; r < 5; ++r)
    if (!var_gcnd_type_known(gcnd_u16(records + r * kRecordSize + 2))) gcnd_put_u16(records + r * kRecordSize + 2, 1);
  return VAR_OK;
}

int var_gcndex_read(uint8_t* records, uint8_t* extended) {
  if (int code = var_gcnd_read(records)) return code;
  uint32_t size = 0;
  // Only a missing item is made here; one that exists but is too short ends in VAR_NO_ITEM below.
  if (!gcnd_item(kStatFolder, kGcndex, &size))
    if (int code = var_gcndex_defaults(records)) return code;
  // Looked up again, because the first lookup gave no pointer or size if the item had to be made.
  const uint8_t* item = gcnd_item(kStatFolder, kGcndex, &size);
  if (!item || size < kRecordsAt + kGcndexRecordsSize) return VAR_NO_ITEM;
  std::memcpy(extended, item + kRecordsAt, kGcndexRecordsSize);
  return VAR_OK;
}

int var_gcnd_read_field(uint8_t* value1, uint8_t* value2) {
  uint32_t size = 0;
  const uint8_t* item = gcnd_item(kStatFolder, kGcnd, &size);
  // The common values end at byte 24, so an item too short for its records still gives them.
  if (!item || size < kRecordsAt) return VAR_NO_ITEM;
  std::memcpy(value1, item, 12);
  std::memcpy(value2, item + 12, 12);
  return VAR_OK;
}

int var_gcnd_write(const uint8_t* records, const uint8_t* extended) {
  const char* name = extended ? kGcndex : kGcnd;
  // A missing item is made by var_gcnd_validate, which also writes the common values; the records
  // then go in from byte 24 and leave those alone. With `extended` set, `records` is not used.
  if (!gcnd_item(kStatFolder, name, nullptr)) {
    uint8_t v1[12], v2[12];
    if (var_statgraph_vwin(v1, v2) || var_gcnd_validate(v1, v2, extended ? 1 : 0)) return kGcndNotStored;
  }
  if (extended) return write_code(var_write_named_bytes(kStatFolder, name, extended, kRecordsAt, kGcndexRecordsSize));
  return write_code(var_write_named_bytes(kStatFolder, name, records, kRecordsAt, kGcndRecordsSize));
}

int var_statgraph_store(const uint8_t* records, const uint8_t* extended) {
  if (int code = var_gcnd_write(records, nullptr)) return code;
  if (extended)
    if (int code = var_gcnd_write(records, extended)) return code;
  // The mark goes in last, once the record writes have succeeded; the extended records end just
  // before it.
  const uint8_t mark[4] = {32, 0, 0, 0};
  return write_code(var_write_named_bytes(kStatFolder, kGcndex, mark, kMarkAt, 4));
}

// var_gcnd_validate calls this to fill an item it has just created. Items that already exist get
// their records reset but keep their common values.
int var_statgraph_defaults() {
  uint8_t extended[kGcndexRecordsSize];
  var_gcndex_default_records(extended);
  return var_statgraph_store(kGcndDefaultRecords, extended);
}

int var_gcndex_defaults(const uint8_t* records) {
  uint8_t extended[kGcndexRecordsSize];
  var_gcndex_default_records(extended);
  return var_statgraph_store(records, extended);
}
