#pragma once
// Our own design of the calculator's case: the two base pictures and the
// normal and pressed picture of every key.
#include <QImage>

// Face 1 full case (498 x 1023), face 0 compact case (820 x 463).
QImage draw_case_base(int face);
// Part 1..50 of a face, normal or pressed, at the given size.
QImage draw_key(int part, bool pressed, int width, int height);
