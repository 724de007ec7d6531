#pragma once
// The recursion variables of the expression language by token: settings
// read and written as "RECRG" slots, terms as "RECRW" work codes.
#include <cstdint>

// The slot (1..14) or work code (0x110..) of a token; 0 for another token.
uint16_t recur_token_code(uint16_t token);
