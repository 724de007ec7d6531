#pragma once
// The Noterra work file "NOTRWORK.tmp" of the storage root: its mode marker,
// and the main-memory image with the calculator state that carries a
// Noterra session across a restart. Results are 0 or an error-box code
// (4 memory, 23 system).
#include <cstdint>

// 1 when the work file begins with "InNotrMode"; 0 in examination mode or
// when it cannot be read.
uint32_t sfile_check_mode_marker();
uint32_t sfile_mark_normal_mode();
uint32_t sfile_mark_notr_mode();
// 0, or the error box code of the save (see fls_work_file_replace): 97
// leaves the new work file in place.
uint32_t sfile_save_work_state();
uint32_t sfile_restore_work_state();
