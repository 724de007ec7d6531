#pragma once
// The keys of the case as the face library places them, and the one hit
// test of the window and the tools: parts 1 to 50 in order, the first match
// wins, and a key's right and bottom edges (left + width, top + height)
// belong to it.
#include <cstdint>

struct FacePart {
  int number = 0;           // 1..50
  int column = 0, row = 0;  // matrix position
  uint16_t up_id = 0, down_id = 0;
  int left = 0, top = 0, right = 0, bottom = 0;  // right = left + width
};

// Part `number` (1..50) of `face` (1 full case, 0 compact case).
FacePart face_part_read(int face, int number);

enum FaceWalk { FACE_HIT = 1, FACE_FIND_KEY = 2 };
// FACE_HIT: the first part that holds (x, y), edges included; FACE_FIND_KEY:
// the first part of matrix position (column, row). False when none.
bool face_walk_parts(int face, FaceWalk op, int x_or_column, int y_or_row, FacePart* out);
