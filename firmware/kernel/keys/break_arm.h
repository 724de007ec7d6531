#pragma once
// Arming the AC/ON break. Long work arms it once at its start; while it is
// armed the host's key path turns AC/ON into a break request that the work
// polls (num_poll_break). The key reader disarms it at its next key wait.

// When the break is not armed yet: arms it and clears a pending request and
// the last key, so an earlier AC/ON cannot break the new work.
void break_arm();
// When the break is armed: disarms it and clears the break request and the
// last key (the key reader at its key wait; work that ends its own wait).
void break_disarm();
