// "STATap" and "STATapX": read only when an item has exactly the record's
// size and numbers in its value slots, written over the item or made anew,
// defaults rebuilt by the caller.
#include "firmware/stat/params/stat_params.h"

#include <cstring>
#include <initializer_list>

#include "firmware/number/text/num_text.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "registry/error_codes.h"

namespace {
int16_t get16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }
void put16(uint8_t* p, int16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
}

// A list or matrix reference in a value slot would send its readers after
// a handle into memory: the item is damaged.
bool is_reference(const uint8_t* value) {
  const ValKind kind = val_kind(value);
  return kind == ValKind::List || kind == ValKind::Matrix;
}

bool params_hold_numbers(const uint8_t* bytes) {
  for (uint32_t slot = 0; slot < kStatSlotCount; ++slot)
    if (is_reference(bytes + kStatSlotsAt + 12 * slot)) return false;
  return true;
}

bool params_x_hold_numbers(const uint8_t* bytes) {
  for (uint32_t at : {kStatXHyperN, kStatXHyperM, kStatXLambda})
    if (is_reference(bytes + at)) return false;
  return true;
}

// Copies the item into `out` when it has exactly `size` bytes and its values
// are numbers.
bool read_item(const char* name, uint8_t* out, uint32_t size, bool (*sound)(const uint8_t*)) {
  MmItemInfo info;
  if (mm_find_item(kStatParamsFolder, name, &info) != MM_OK || info.size != size) return false;
  const uint8_t* bytes = mm_area() + info.data;
  if (!sound(bytes)) return false;
  std::memcpy(out, bytes, size);
  return true;
}

// Overwrite, or create; an item of another size (damaged, or of an earlier
// model) is replaced, so that the next read takes what was written.
int write_item(const char* name, const uint8_t* bytes, uint32_t size) {
  MmItemInfo info;
  if (mm_find_item(kStatParamsFolder, name, &info) == MM_OK) {
    if (info.size == size) {
      int code = var_write_named_bytes(kStatParamsFolder, name, bytes, 0, size);
      return code <= VAR_GREW ? 0 : ERR_MEMORY;
    }
    var_delete_named(kStatParamsFolder, name);
  }
  return var_create_in_folder(kStatParamsFolder, name, size, bytes) == VAR_OK ? 0 : ERR_MEMORY;
}

void set_real(uint8_t* at, const char* text) {
  BcdReal r = num_real_from_text(text);
  std::memcpy(at, r.bytes, 12);
}
}  // namespace

int16_t stat_get(const StatParams* p, StatSetting s) { return get16(p->bytes + s); }
void stat_set(StatParams* p, StatSetting s, int16_t v) { put16(p->bytes + s, v); }
int16_t stat_get_x(const StatParamsX* x, StatSettingX s) { return get16(x->bytes + s); }
void stat_set_x(StatParamsX* x, StatSettingX s, int16_t v) { put16(x->bytes + s, v); }

int stat_params_read(StatParams* p, StatParamsX* x) {
  bool ok = read_item(kStatParamsItem, p->bytes, kStatParamsSize, params_hold_numbers);
  ok = read_item(kStatParamsXItem, x->bytes, kStatParamsXSize, params_x_hold_numbers) && ok;
  return ok ? 0 : ERR_MEMORY;
}

int stat_params_write(const StatParams* p) { return write_item(kStatParamsItem, p->bytes, kStatParamsSize); }

int stat_params_write_all(const StatParams* p, StatParamsX* x) {
  int code = stat_params_write(p);
  if (x) {
    // The word is always 32; a write repairs an item converted from elsewhere.
    const uint8_t word[4] = {kStatXWordValue, 0, 0, 0};
    std::memcpy(x->bytes + kStatXWord, word, 4);
    if (write_item(kStatParamsXItem, x->bytes, kStatParamsXSize) != 0) code = ERR_MEMORY;
  }
  return code;
}

void stat_params_defaults(StatParams* p) {
  std::memset(p->bytes + STAT_DATA, 0, kStatParamsSize - STAT_DATA);
  stat_set(p, STAT_DATA, 1);
  stat_set(p, STAT_ROWS, 1);
  stat_set(p, STAT_DEP_LIST, 2);
  stat_set(p, STAT_LIST1, 1);
  stat_set(p, STAT_LIST2, 2);
  stat_set(p, STAT_FACTOR_A, 1);
  stat_set(p, STAT_FACTOR_B, 2);
  stat_set(p, STAT_OBS_MAT, 1);
  stat_set(p, STAT_EXP_MAT, 2);
  stat_set(p, STAT_HOW_MANY, 1);
  stat_set(p, STAT_TAIL, -1);
  for (int slot : {SLOT_SIGMA, SLOT_SIGMA2, SLOT_SX, SLOT_SX2}) set_real(stat_slot(p, slot), "1");
  set_real(stat_slot(p, SLOT_CLEVEL), "0.95");
}

void stat_params_defaults_all(StatParams* p, StatParamsX* x) {
  stat_params_defaults(p);
  std::memset(x->bytes, 0, kStatParamsXSize);
  stat_set_x(x, STATX_OBS_LIST, 1);
  stat_set_x(x, STATX_EXP_LIST, 2);
  stat_set_x(x, STATX_CNTRB_LIST, 3);
  stat_set_x(x, STATX_COLOR, 1);
  x->bytes[kStatXWord] = kStatXWordValue;
}
