#pragma once
// The case pictures built into the library as PNG files (generated source,
// see face/CMakeLists.txt) and their decoding.
#include <cstddef>
#include <cstdint>

#include "face/pellin.h"

struct FaceArtFile {
  uint16_t id;
  const unsigned char* data;
  size_t size;
};

// The embedded files, sorted by id.
extern const FaceArtFile kFaceArtFiles[];
extern const size_t kFaceArtCount;

// Decodes picture `id` into a malloc'd bitmap; null when it is missing or
// does not decode.
PellinBitmap* face_art_load(uint16_t id);
// The pixel size of picture `id` from its header; false as face_art_load.
bool face_art_size(uint16_t id, uint32_t* width, uint32_t* height);
