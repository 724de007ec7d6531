#pragma once
// The class tables of 2-D tokens, generated from tools/expr/mathio_classes.tsv.
#include <cstdint>

extern const uint8_t kMathClassSingle[256];  // one-byte tokens
extern const uint8_t kMathClassPage7F[240];  // 0x7F00-0x7FEF
