#pragma once
// The poll that every long loop of the calculator makes once per round:
// drops the keys typed meanwhile, keeps the busy indicator turning and
// reports a break request. Firmware thread only.

// 1 when breaks are armed and the break key has been pressed, else 0.
// Never clears the request: the caller turns a 1 into error 1 ("Break")
// and stops its loop.
int num_poll_break();
