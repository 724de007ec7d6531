// The code tables behind the code-selected entries: the worker of each
// operation and function code per entry, or nullptr (the entry then gives
// error 3).
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

using NumBinaryWorker = uint16_t (*)(BcdWork* a, const BcdWork* b);
using NumUnaryWorker = uint16_t (*)(BcdWork* x);
using NumAngleWorker = uint16_t (*)(BcdWork* x, uint16_t unit);

NumBinaryWorker num_binop_worker(uint16_t code);        // num_binop: exact-aware
NumBinaryWorker num_binop_plain_worker(uint16_t code);  // num_binop_plain
NumUnaryWorker num_func_worker(uint16_t code);          // num_func: plain
NumUnaryWorker num_func_exact_worker(uint16_t code);    // num_func_exact
NumAngleWorker num_func_angle_worker(uint16_t code);    // num_func_angle
