/*
 * A linear search of a fixed table turns a token into a slot number or a code with bit 0x100 set.
 * Callers read 0 as not listed, so no entry may carry it.
 */
#include "firmware/graph/glue/recur_tokens.h"

namespace {
struct TokenCode {
  uint16_t token, code;
};
constexpr TokenCode kCodes[] = {
    {0x7F95, 1},     {0x7F96, 2},     {0x7FA4, 3},     {0x7FAA, 4},     {0xF915, 5},     {0x7FA5, 6},
    {0x7FAB, 7},     {0xF916, 8},     {0x7FA6, 9},     {0x7FAC, 10},    {0xF917, 11},    {0x7FAD, 12},
    {0x7FAE, 13},    {0xF918, 14},    {0x7FA0, 0x110}, {0x7FA1, 0x111}, {0x7FA7, 0x113}, {0x7FA8, 0x114},
    {0xF912, 0x116}, {0xF913, 0x117}, {0x7FA3, 0x119},
};
}  // namespace

uint16_t recur_token_code(uint16_t token) {
  for (const auto& t : kCodes)
    if (t.token == token) return t.code;
  return 0;
}
