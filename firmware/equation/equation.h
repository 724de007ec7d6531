#pragma once
// Simultaneous linear equations of the Equation application ("@EQUA"): the
// entry screen, the coefficient editor over the matrix item "SIMLCOEF" and
// the solution screens over "SIMLRSLT". Firmware thread only; every screen
// reads its keys with key_read and draws into the work area.
#include <cstdint>

// The entry screen: the stored system or 2 to 6 unknowns. Returns when the
// user leaves with EXIT or QUIT; SETUP byte 98 is as it was on entry.
void eq_simul_entry();
// The coefficient editor for n unknowns (the rows of "SIMLCOEF"): 30029
// (QUIT), 30002 (EXIT), or 30002 after the coefficients were deleted.
uint32_t eq_simul_edit(uint32_t n);
// Solves the system of n unknowns and shows the outcome until the user
// leaves: 30029 (QUIT), 30015 (AC), 30002 (EXE on the last solution), or
// 65535 after an error or a break.
uint32_t eq_simul_solve_screen(uint32_t n);
// The "Delete Coefficients?" popup: true for F1.
bool eq_confirm_delete();
