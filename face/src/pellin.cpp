// The six functions of the face library.
#include "face/pellin.h"

#include <cmath>

#include "face/src/face_art.h"
#include "face/src/face_tables.h"

namespace {
// Finds the normal picture `id` on its face and gives its place on the case.
bool picture_position(uint16_t id, int32_t* x, int32_t* y) {
  const FacePart* table;
  int32_t dx, dy;
  // Ids outside 102..201 all go to the compact table, where an unknown one matches no row.
  if (id >= 102 && id <= 201) {
    table = kFullParts;
    dx = 0;
    dy = 378;
  } else {
    table = kCompactParts;
    // The compact case has two offset pairs, chosen by picture id: 210 gives (373, -112), 242
    // gives (-41, 275).
    bool right_half = (id >= 210 && id <= 241) || (id >= 260 && id <= 291);
    dx = right_half ? 373 : -41;
    dy = right_half ? -112 : 275;
  }
  for (int n = 0; n < kFaceParts; ++n) {
    // On the full face, x2 = 101 and y2 = 100 give 51 + 0 - 2 = 49 and 50 + 378 - 2 = 426.
    if (table[n].normal_id != id) continue;
    // Half the doubled position, rounded half up.
    *x = static_cast<int32_t>(std::trunc(table[n].x2 / 2.0 + 0.5)) + dx - 2;
    *y = static_cast<int32_t>(std::trunc(table[n].y2 / 2.0 + 0.5)) + dy - 2;
    return true;
  }
  return false;
}
}  // namespace

extern "C" {

uint32_t LoadBitmapData(uint16_t id, PellinBitmap** bitmap) {
  *bitmap = face_art_load(id);
  return 1;
}

uint32_t GetResourceID(uint32_t face, uint32_t part, uint32_t state) {
  if (part == 0) return face ? kFullBaseId : kCompactBaseId;
  if (part > static_cast<uint32_t>(kFaceParts)) return 0;
  const FacePart& p = (face ? kFullParts : kCompactParts)[part - 1];
  return state ? p.normal_id : p.pressed_id;
}

// Locals keep the caller's outputs unchanged on failure. A 1 vouches only for the position:
// *bitmap is null when the picture fails to load.
uint32_t GetBitmapData(uint16_t id, PellinBitmap** bitmap, int32_t* x, int32_t* y) {
  int32_t px, py;
  if (!picture_position(id, &px, &py)) return 0;
  *x = px;
  *y = py;
  *bitmap = face_art_load(id);
  return 1;
}

uint32_t GetBitmapSize(uint16_t id, int32_t* x, int32_t* y, int32_t* width, int32_t* height) {
  int32_t px, py;
  if (!picture_position(id, &px, &py)) return 0;
  // Preset because face_art_size leaves both unwritten when the id has no file.
  uint32_t w = 0, h = 0;
  face_art_size(id, &w, &h);  // a picture that does not decode has size 0 x 0
  *x = px;
  *y = py;
  *width = static_cast<int32_t>(w);
  *height = static_cast<int32_t>(h);
  return 1;
}

// Index 0 is part 1 of GetResourceID; the numbers come from the full face's table.
uint32_t GetKIKO(uint32_t index) {
  return index < static_cast<uint32_t>(kFaceParts) ? kFullParts[index].key_number : 0;
}

uint32_t GetKeyboardInfo(uint32_t character, uint32_t virtual_key, uint8_t* key_number) {
  for (const FaceKeyboardRecord& r : kFaceKeyboard) {
    // Character records hold virtual_key 0, so the nonzero test keeps a call with both arguments 0
    // from matching one.
    bool match = character ? r.character == character : (virtual_key && r.virtual_key == virtual_key);
    if (match) {
      *key_number = r.key_number;
      return 1;
    }
  }
  return 0;
}

}  // extern "C"
