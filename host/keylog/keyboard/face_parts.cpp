/*
 * Builds each key from the face library's bitmap position and key code, then searches the keys by
 * point or by matrix position. Nothing is cached: a search reads the parts again until one
 * matches.
 */
#include "host/keylog/keyboard/face_parts.h"

#include "face/pellin.h"

FacePart face_part_read(int face, int number) {
  FacePart p;
  p.number = number;
  const uint32_t f = static_cast<uint32_t>(face), n = static_cast<uint32_t>(number);
  p.up_id = static_cast<uint16_t>(GetResourceID(f, n, 1));
  p.down_id = static_cast<uint16_t>(GetResourceID(f, n, 0));
  int32_t x = 0, y = 0, w = 0, h = 0;
  if (GetBitmapSize(p.up_id, &x, &y, &w, &h)) {
    p.left = x;
    p.top = y;
    p.right = x + w;
    p.bottom = y + h;
  }
  // GetKIKO counts from 0 while parts count from 1. The high four bits are the column and the low
  // four the row: 0x7C is column 7, row 12.
  const uint32_t code = GetKIKO(n - 1) & 0xFF;
  p.column = static_cast<int>(code >> 4);
  p.row = static_cast<int>(code & 15);
  return p;
}

bool face_walk_parts(int face, FaceWalk op, int a, int b, FacePart* out) {
  for (int n = 1; n <= 50; ++n) {
    const FacePart p = face_part_read(face, n);
    const bool match =
        op == FACE_HIT ? a >= p.left && a <= p.right && b >= p.top && b <= p.bottom : p.column == a && p.row == b;
    if (match) {
      if (out) *out = p;
      return true;
    }
  }
  return false;
}
