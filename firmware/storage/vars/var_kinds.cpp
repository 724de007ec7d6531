// Kinds, type bytes, kind folders, the code map, the current-item record and
// the letter-variable slots (their values are kept by the kernel).
#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/vars/vars.h"
#include "registry/error_codes.h"

CurrentItem g_var_current = {{0}, {0}, kVarNoCurrent};

namespace {
struct KindType {
  uint8_t type;
  uint8_t kind;
};
constexpr KindType kKindTypes[] = {
    {130, 0}, {199, 1}, {200, 2}, {213, 3}, {133, 4},   {138, 5},
    {140, 6}, {206, 7}, {205, 10}, {211, 255}, {212, 254},
};
}  // namespace

uint8_t var_kind_of_type(uint8_t type) {
  for (const auto& kt : kKindTypes)
    if (kt.type == type) return kt.kind;
  return kVarKindNone;
}

uint8_t var_type_of_kind(uint8_t kind) {
  for (const auto& kt : kKindTypes)
    if (kt.kind == kind) return kt.type;
  return 0;  // kinds 8 and 9, and any kind without a type byte
}

const char* var_kind_folder(uint8_t kind) {
  switch (kind) {
    case 255: return "@APLWORK";
    case 1: return "system";
    case 10: return "@REV2";
    default: return "main";
  }
}

namespace {
// The main memory's failures and the error the engine shows for each.
struct StoreError {
  int store;
  int error;
};
constexpr StoreError kStoreErrors[] = {
    {16, ERR_MISMATCH},
    {17, ERR_DRAW_TWO_POINTS},
    {18, ERR_SYSTEM},
    {19, ERR_NOT_FOUND},
    {20, ERR_INVALID_DATA_NUMBER},
    {21, ERR_ALREADY_EXISTS},
    {22, ERR_APPLICATION},
    {24, ERR_COMPLEX_IN_LIST},
    {48, ERR_MUST_BE_INTEGER},
    {65, ERR_NO_SOLUTION},
    {80, ERR_CONVERSION},
    {81, ERR_INVALID_DATA_SIZE},
    {82, ERR_CREATE_FILLED_FIGURE},
};
}  // namespace

int var_error_code(int store_code) {
  if (store_code == 0 || store_code == 255) return store_code;  // none, and 255 passed on as it stands
  for (const StoreError& e : kStoreErrors)
    if (e.store == store_code) return e.error;
  return ERR_MUST_BE_INTEGER;
}

int var_letter_slot(uint8_t token) {
  if (token >= 0x41 && token <= 0x5A) return token - 0x41;
  switch (token) {
    case 0x90: return 'X' - 0x41;
    case 0xCE: return 26;
    case 0xCD: return 27;
    case 0xC0: return 28;
    default: return -1;
  }
}

void var_current_clear() {
  std::memset(&g_var_current, 0, sizeof g_var_current);
  g_var_current.kind = kVarNoCurrent;
}

void var_current_set(const char* folder, const char* name, uint8_t kind) {
  var_current_clear();
  str_copy_n(8, g_var_current.folder, folder);
  str_copy_n(8, reinterpret_cast<char*>(g_var_current.name), name);
  g_var_current.kind = kind;
}

int var_current_name(char* out9) {
  if (g_var_current.kind == kVarNoCurrent || !g_var_current.name[0]) return VAR_NO_CURRENT;
  if (out9) {
    std::memcpy(out9, g_var_current.name, 8);
    out9[8] = 0;
  }
  return VAR_OK;
}
