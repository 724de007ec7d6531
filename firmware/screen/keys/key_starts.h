#pragma once
// Which key codes may start the input of an expression: the letters A-Z,
// the digits, X (0x90), and the number and function tokens.
#include <cstdint>

// 1 when `key` can start an expression, else 0.
int key_starts_expression(uint32_t key);
