/*
 * Keeps the letter variables in g_letter_vars, one fixed-size slot per letter, and maps a token to
 * its slot before a single letter is touched. The entry points for evaluation turn token 0x90 into
 * X and add the error or exact-form handling, then rely on the raw store and read, which reject
 * unknown tokens. A successful store or read also makes the letter the current item.
 */
#include <cstring>

#include "firmware/storage/letters/letters.h"
#include "firmware/storage/vars/vars.h"

namespace {
constexpr uint8_t kTokenX = 0x90;
constexpr uint8_t kTokenAns = 0xC0;
constexpr uint8_t kTokenR = 0xCD;

uint8_t x_for_0x90(uint8_t token) { return token == kTokenX ? 'X' : token; }

void make_current(uint8_t token) {
  const char name[2] = {static_cast<char>(token), 0};
  var_current_set("main", name, kVarKindLetter);
}
}  // namespace

int var_letter_token_slot(uint8_t token) {
  if (token >= 0x41 && token <= 0x5A) return token - 0x41;
  switch (token) {
    case 0xCE: return 26;
    case kTokenR: return 27;
    case kTokenAns: return 28;
    default: return -1;
  }
}

int var_store_letter(uint8_t token, const uint8_t* value) {
  int slot = var_letter_token_slot(token);
  if (slot < 0) return VAR_NO_ITEM;
  std::memcpy(g_letter_vars[slot], value, kLetterValueSize);
  make_current(token);
  return VAR_OK;
}

int var_set_letter(uint8_t token, const uint8_t* value) {
  // This test comes before the token check, so the error code is returned even for a token without
  // a slot.
  if ((value[0] >> 4) == 0xF && value[1] != 0) return value[1];
  return var_store_letter(x_for_0x90(token), value);
}

int var_get_letter_raw(uint8_t token, uint8_t* out) {
  int slot = var_letter_token_slot(token);
  if (slot < 0) return VAR_NO_ITEM;
  std::memcpy(out, g_letter_vars[slot], kLetterValueSize);
  make_current(token);
  return VAR_OK;
}

uint8_t* var_get_letter(uint8_t token, uint8_t* out) {
  // For an unknown token out is returned as the caller left it.
  if (var_get_letter_raw(x_for_0x90(token), out) == VAR_OK) letter_adjust_exact_forms(out);
  return out;
}

void var_clear_letters() {
  for (int slot = 0; slot < kLetterCount - 1; ++slot) std::memset(g_letter_vars[slot], 0, kLetterValueSize);
  make_current(kTokenR);
}

void var_clear_all_letters() {
  var_clear_letters();
  const uint8_t zero[kLetterValueSize] = {};
  // The store runs last, so Ans, not r, ends as the current item.
  var_store_letter(kTokenAns, zero);
}
