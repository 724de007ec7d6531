#pragma once
// Calculator names (CalcString) as storage-memory file names and back:
// reserved device names and the three-character escapes "_r_", "_s_" ...
// Names are zero-ended byte strings.
#include <cstdint>

// Direction 1: calculator form to file form; 0: back. 1 when found (and
// copied into `out`), else 0 with `out` untouched.
int fls_reserved_name_map(const uint8_t* name, uint8_t* out, int direction);
// 0 copied unchanged, 2 escapes written, 1 a reserved device name (copied
// unchanged). `out` needs three times the name's length plus one.
int fls_host_file_name(const uint8_t* name, uint8_t* out);
// The calculator form of a file name (without its extension): 0, or 1 when
// refused (error 44 shown, except for a reserved file form). `out` needs
// the name's length plus one.
int fls_calc_name_from_file(const uint8_t* file_name, uint8_t* out);
