#pragma once
// The Recursion formulas an, bn, cn: items "AN", "BN", "CN" of "main" (n 1,
// 2, 3) in the graph-function layout; a new one gets the type word 2308;
// flag bit 0x10 selects it; the low three flag bits are an older form of
// the recursion type.
#include <cstdint>

constexpr uint16_t kRecurFormulaType = 2308;
constexpr uint8_t kRecurFormulaSelected = 0x10;

// "AN", "BN", "CN" for 1..3, else null.
const char* recur_formula_name(int n);
const uint8_t* recur_formula_text_ptr(int n);
uint32_t recur_formula_text_length(int n);
// buffer: 257 bytes at least.
uint8_t* recur_formula_read_text(int n, uint8_t* buffer);
uint8_t recur_formula_read_style(int n);
bool recur_formula_is_selected(int n);
// The text, two-byte tokens whole, up to its end or 50 tokens (buffer: 101 bytes).
uint8_t* recur_formula_preview(int n, uint8_t* buffer);
// clear 1: the full clean-up and "GRAPHTBL" first. A missing item is made
// with type 2308 and style 2. 0 or 4.
int recur_formula_set_style(int n, uint8_t style, int clear);
// For "CN", "BN", "AN": low three flag bits v of 1..5 set the recursion type
// (SETUP byte 48) to v - 1; the bits are then cleared.
void recur_formula_migrate_flags();
