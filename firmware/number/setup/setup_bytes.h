#pragma once
// The 200-byte SETUP record: every setting of the calculator is one byte.
// It lives with the numbers, the lowest module that reads it (angle unit,
// number base, exact forms); the kernel's setup_record.h adds the SHIFT
// state that the key reader keeps in it. The bytes' names (SetupByte) are
// generated from tools/registry/setup_bytes.tsv: index the record by them.
#include <cstdint>

#include "registry/setup_byte_ids.h"

constexpr uint32_t kSetupSize = 200;
extern uint8_t g_setup_record[kSetupSize];
