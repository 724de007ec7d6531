// The result reference of "STATV0", result lookup by code, and the stores
// and deletes of the statistics result lists.
#include <cstring>

#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/statresult/statresult.h"
#include "firmware/storage/vars/vars.h"

namespace {
constexpr int kGcndValue1 = 28;
constexpr int kGcndValue2 = 29;
// Falls within the 9 to 21 of calculation_type, whose references carry no options, so it is stored
// with both as 0.
constexpr uint8_t kKeepAnswerCommand = 19;

// Commands whose options are read back as 0 whatever the stored bytes hold.
bool calculation_type(int command) { return (command >= 9 && command <= 21) || command == 25 || command == 26; }
// The commands that keep their stored options. A reference in neither group is treated as invalid.
bool command_code(int command) {
  return (command >= 50 && command <= 59) || (command >= 61 && command <= 81) || (command >= 90 && command <= 98) ||
         command == 82;
}

// Whether a table entry describes this result. Mode 3 combines both options: option 1 equal to 1
// selects variant 1, otherwise option 2 selects variant 2 (for 0) or 3 (for 1).
bool applies(const StatResultEntry& e, int command, int option1, int option2) {
  if (e.command != command) return false;
  switch (e.mode) {
    case 0: return true;
    case 1: return e.variant == option1;
    case 2: return e.variant == option2;
    case 3:
      if (option1 == 1) return e.variant == 1;
      return (e.variant == 2 && option2 == 0) || (e.variant == 3 && option2 == 1);
    default: return false;
  }
}

// Writes to the start of the list's header; write results 0 to 2 all count as success and become
// 0.
int set_reference(uint8_t code, uint8_t n, const uint8_t* bytes, uint32_t count) {
  char name[9] = {};
  var_list_item_name(code, n, name);
  int c = var_write_item_bytes(kVarKindList, name, bytes, 0, count);
  return c >= 0 && c <= 2 ? 0 : c;
}
}  // namespace

// Reading can change storage: an unknown command deletes "STATV0" and gives kStatInvalid. A
// missing or unreadable list gives kStatNoResult, and in both cases the returned element count is
// 0. Each output pointer may be null.
int var_stat_result_ref(int* command, int* option1, int* option2) {
  int cmd = kStatNoResult, o1 = 0, o2 = 0;
  uint32_t count = var_list_dim(kStatvCode, 0);
  uint8_t ref[4];
  if (var_find_by_kind(kVarKindList, "STATV0", nullptr) == 0 && var_read_current(1, 4, ref) == 0) {
    cmd = ref[0], o1 = ref[2], o2 = ref[3];
    if (calculation_type(cmd)) {
      o1 = o2 = 0;
    } else if (!command_code(cmd)) {
      var_statv0_delete();
      cmd = kStatInvalid, o1 = o2 = 0, count = 0;
    }
  } else {
    count = 0;
  }
  if (command) *command = cmd;
  if (option1) *option1 = o1;
  if (option2) *option2 = o2;
  return static_cast<int>(count);
}

// The first entry that applies decides, even if it lacks the code. With codes {0, 5, 9}, code 9
// gives position 2. The search starts at 1, which leaves 0 free to mean "not found".
int var_stat_result_index(int command, int option1, int option2, int code) {
  for (const StatResultEntry& e : StatResultTable) {
    if (!applies(e, command, option1, option2)) continue;
    for (int k = 1; k < e.count; ++k)
      if (e.codes[k] == code) return k;
    return 0;
  }
  return 0;
}

// Returns the command of the current result, or a negative value. Codes 28 and 29 come from the
// graph conditions and need no statistics result; the others are elements of "STATV0". A null
// value asks only whether the code can be read.
int var_stat_result_value(int code, CalcValue* value) {
  if (code == kGcndValue1 || code == kGcndValue2) {
    uint8_t v1[12], v2[12];
    if (var_gcnd_read_field(v1, v2)) return kStatInvalid;
    if (value) {
      // The field is 12 bytes, so the rest of the value is cleared first.
      std::memset(value->b, 0, sizeof value->b);
      std::memcpy(value->b, code == kGcndValue1 ? v1 : v2, 12);
    }
    int command = kStatNoResult;
    var_stat_result_ref(&command, nullptr, nullptr);
    // An invalid reference (-2) is reported as no result here, because the value itself was still
    // found.
    return command >= 0 ? command : kStatNoResult;
  }
  int command = 0, option1 = 0, option2 = 0;
  var_stat_result_ref(&command, &option1, &option2);
  if (command < 0) return kStatInvalid;
  // Code 0 asks for the command alone and leaves *value untouched.
  if (code == 0) return command;
  int position = var_stat_result_index(command, option1, option2, code);
  CalcValue element = {};
  if (position == 0 || var_list_get(kStatvCode, 0, static_cast<uint32_t>(position), &element)) return kStatInvalid;
  if (value) *value = element;
  return command;
}

int var_stat_result_store(uint8_t n, int command, int option1, int option2, uint32_t count) {
  char name[9] = {};
  var_list_item_name(kStatvCode, n, name);
  if (var_find_by_kind(kVarKindList, name, nullptr) == 0) var_statv0_delete();
  // The list has to exist before the reference can be written into its header. The elements are
  // stored separately afterwards.
  if (var_list_ensure(kStatvCode, n, count)) return LIST_NO_MEMORY;
  const uint8_t ref[4] = {static_cast<uint8_t>(command), 0, static_cast<uint8_t>(option1),
                          static_cast<uint8_t>(option2)};
  return set_reference(kStatvCode, n, ref, 4) ? LIST_NO_MEMORY : 0;
}

int var_statv_store(const CalcValue* value, uint32_t k) {
  return var_list_store_element(kStatvCode, 0, k, value) ? LIST_NO_MEMORY : 0;
}

void var_statv0_delete() { var_list_delete(kStatvCode, 0); }
void var_statv1_delete() { var_list_delete(kStatvCode, 1); }
void var_statv_delete() {
  var_statv0_delete();
  var_statv1_delete();
}

// Copies the unnamed answer list to "STATV1". The reference and room for count elements come
// first, then the copy. An empty answer or a failure at any step deletes "STATV1", so no
// half-filled list remains.
int var_statv_keep_answer() {
  uint32_t count = var_list_dim(0, 0);
  bool kept = count > 0 && var_stat_result_store(1, kKeepAnswerCommand, 0, 0, count) == 0 &&
              var_list_copy_unnamed_to_statv() == 0;
  if (kept) return 0;
  var_statv1_delete();
  return LIST_NO_MEMORY;
}

// The old list is deleted first, so its contents are gone even when creating the new one fails.
int var_stat_list_recreate(uint8_t n, uint8_t mark, uint32_t count) {
  var_list_delete(kStatListCode, n);
  if (var_list_create(kStatListCode, n, count)) return LIST_NO_MEMORY;
  return set_reference(kStatListCode, n, &mark, 1) ? LIST_NO_MEMORY : 0;
}
