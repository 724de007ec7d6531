#pragma once
// The break arming and poll of the regressions and list statistics. The poll
// is num_poll_break unless a driver (the probe's --break-at-poll) puts its
// own in place to press AC/ON at a chosen poll.

// Arms the break key when it is not armed: a pending request and the last
// special key are cleared.
void reg_arm_break();
// 1 when a break is requested (the caller ends with error 1), else 0.
int reg_poll();
// nullptr puts num_poll_break back.
void reg_set_poll(int (*poll)());
