#pragma once
// The Recursion items: the settings "RECRG" of "@RECUR" (fourteen stored
// reals: R Start, R End, a0, b0, c0, a1, b1, c1, a2, b2, c2, anStart,
// bnStart, cnStart as slots 1..14; R End 5, the rest 0 by default) and the
// step values "RECRW" of "@APLWORK" (slots by the codes 0x110..0x11D: an,
// an+1, bn, bn+1, cn, cn+1, n at 0x110, 0x111, 0x113, 0x114, 0x116, 0x117,
// 0x119; zeros when missing).
#include <cstdint>

constexpr uint32_t kRecurRecordSize = 168;
constexpr int kRecurSlots = 14;
constexpr uint16_t kRecurWorkFirst = 0x110;

// Slot index 1..14 of "RECRG" (made with the defaults when missing).
int recur_range_read(int index, uint8_t* out);
int recur_range_write(int index, const uint8_t* value);
// The slot of a work code of "RECRW" (made as zeros when missing).
int recur_work_read(uint16_t code, uint8_t* out);
int recur_work_write(const uint8_t* value, uint16_t code);
// The expression language's read: a code without bit 0x100 is a "RECRG"
// slot, a work code must exist under the recursion type (SETUP byte 48).
// 0, 2 for a code the type does not have, 4 when the read fails.
int recur_value_read(uint16_t code, uint8_t* out);
// "Delete Formula?": 0 for F1, -2 for EXIT, F6 or QUIT.
int recur_confirm_delete();
