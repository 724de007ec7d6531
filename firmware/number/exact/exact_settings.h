// The two SETUP bytes that govern exact forms.
#pragma once
#include <cstdint>

#include "firmware/number/setup/setup_bytes.h"

inline bool exact_manual_simp() { return g_setup_record[SETUP_SIMP_STATE] != 0; }
inline bool exact_results_on() { return g_setup_record[SETUP_EXACT_RESULTS] != 0; }
