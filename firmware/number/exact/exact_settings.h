// The two SETUP bytes that govern exact forms.
#pragma once
#include <cstdint>

#include "firmware/number/setup/setup_bytes.h"

constexpr uint32_t kSetupManualSimp = 96;   // fractions keep their parts; Simp works
constexpr uint32_t kSetupExactResults = 98; // surd and pi results are made

inline bool exact_manual_simp() { return g_setup_record[kSetupManualSimp] != 0; }
inline bool exact_results_on() { return g_setup_record[kSetupExactResults] != 0; }
