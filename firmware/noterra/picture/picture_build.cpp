// A picture strip's record built from a picture file, or refreshed with the
// values a picture file gives when they differ.
#include <cstring>

#include "firmware/noterra/docitem/doc_internal.h"
#include "firmware/noterra/picture/notr_picture.h"

namespace {
constexpr uint16_t kPictureWidth = 384;
constexpr uint16_t kColourMode4Bit = 3;
constexpr uint32_t kPathUnits = kNotrPathRecordSize / 2;

bool size_allowed(uint16_t width, uint16_t height) {
  return width == kPictureWidth && (height == 216 || height == 192);
}
}  // namespace

// Returns early when a refresh changes nothing, and otherwise fills the caller's record and stores
// it as strip n. A refresh replaces the strip by deleting and inserting, with a copy of the old
// record held for the way back.
int32_t notr_build_picture_strip(uint16_t width, int32_t n, NotrStripDesc* desc, const StorageUnit* path,
                                 uint16_t height, uint32_t data_word, uint16_t colour_mode, int from_file,
                                 uint8_t* record) {
  if (!record) return kNotrPicNoMemory;
  const uint8_t full = colour_mode == kColourMode4Bit ? 0 : 1;
  // An unchanged record returns before the size test and leaves desc unwritten.
  if (!from_file && doc_get16(record + kNotrPictureWidthAt) == width &&
      doc_get16(record + kNotrPictureHeightAt) == height && record[kNotrPicFullColour] == full &&
      doc_get32(record + kNotrPicBlockWord) == data_word)
    return kNotrPicBuilt;
  // Tested before the record is touched, so a refused size such as 384 x 200 leaves it as it was.
  if (!size_allowed(width, height)) return kNotrPicWrongSize;

  uint8_t kept[kNotrFileStripSize];
  if (from_file) {
    std::memset(record, 0, kNotrPathRecordSize);
    // Stops one unit short of the field, so the zeros set above always end the path; a longer path
    // is cut, and a null one stays empty.
    for (uint32_t k = 0; path && k + 1 < kPathUnits && path[k] != 0 && path[k] != 0xFFFF; ++k)
      doc_put16(record + 2 * k, path[k]);
    doc_put32(record + kNotrPicPackedAt, 0);
    doc_put32(record + kNotrPicOldAt, 0);
    doc_put16(record + kNotrPicPackState, 0);
    record[kNotrPicFrameKind] = 0;
    record[kNotrPicFrameColour] = 0;
    record[kNotrPicScrambled] = 1;
  } else {
    // Must be taken before the new values go in, since it is the only copy of the old record once
    // the strip is deleted.
    std::memcpy(kept, record, sizeof kept);
  }
  doc_put16(record + kNotrPictureWidthAt, kPictureWidth);
  doc_put16(record + kNotrPictureHeightAt, height);
  doc_put32(record + kNotrPicBlockWord, data_word);
  record[kNotrPicFullColour] = full;
  NotrStripDesc made = notr_desc(kNotrKindPicture, kPictureWidth, height);
  if (desc) *desc = made;

  if (from_file) return notr_insert_strip(made, nullptr, nullptr, n, record, 1) ? kNotrPicBuilt : kNotrPicNoMemory;
  // The old strip goes first, so that the new one takes its place at n.
  notr_delete_strip(n);
  if (notr_insert_strip(made, nullptr, nullptr, n, record, 0)) return kNotrPicBuilt;
  // Refused: the strip goes back as it was, so nothing of the document is lost.
  std::memcpy(record, kept, sizeof kept);
  notr_insert_strip(notr_desc(kNotrKindPicture, kPictureWidth, doc_get16(kept + kNotrPictureHeightAt)), nullptr,
                    nullptr, n, kept, 0);
  return kNotrPicNoMemory;
}
