#pragma once
// The constant tables of the face library: where each key sits on both
// faces, which pictures it has, and which PC keys and characters press it.
#include <cstdint>

struct FacePart {
  uint32_t x2, y2;       // position at double resolution, before the face offsets
  uint32_t key_number;   // column * 16 + row
  uint32_t normal_id;    // picture ids
  uint32_t pressed_id;
};

struct FaceKeyboardRecord {
  uint8_t key_number;
  uint32_t character;    // 0 for a virtual-key record
  uint32_t virtual_key;  // 0 for a character record
};

constexpr int kFaceParts = 50;
constexpr int kFaceKeyboardRecords = 40;
constexpr uint16_t kFullBaseId = 101;
constexpr uint16_t kCompactBaseId = 302;

extern const FacePart kFullParts[kFaceParts];
extern const FacePart kCompactParts[kFaceParts];
extern const FaceKeyboardRecord kFaceKeyboard[kFaceKeyboardRecords];
