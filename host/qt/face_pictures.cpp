#include "host/qt/face_pictures.h"

#include <QPainter>
#include <cstdint>
#include <cstdlib>

#include "face/pellin.h"
#include "host/keylog/keyboard/face_parts.h"

QImage face_bitmap_to_image(PellinBitmap* bitmap) {
  if (!bitmap) return {};
  // Straight into RGB32, the format the paint engine draws without
  // converting: one pass and no second copy of a picture the size of the case.
  QImage img(static_cast<int>(bitmap->width), static_cast<int>(bitmap->height), QImage::Format_RGB32);
  const uint8_t* rgb = pellin_pixels(bitmap);
  for (uint32_t y = 0; y < bitmap->height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(img.scanLine(static_cast<int>(y)));
    for (uint32_t x = 0; x < bitmap->width; ++x, rgb += 3)
      row[x] = 0xFF000000u | uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
  }
  std::free(bitmap);
  return img;
}

namespace {
QImage load_picture(uint32_t id) {
  PellinBitmap* b = nullptr;
  LoadBitmapData(static_cast<uint16_t>(id), &b);
  return face_bitmap_to_image(b);
}
}  // namespace

void FacePictures::load(int face) {
  face_ = face;
  case_ = load_picture(GetResourceID(face, 0, 1));
  if (case_.isNull()) {
    // Without its picture the case is still a surface of the right size.
    case_ = QImage(face ? 498 : 820, face ? 1023 : 463, QImage::Format_RGB32);
    case_.fill(Qt::darkGray);
  }
  // The keys are drawn normal into the base; their pressed pictures are
  // read when a key is first pressed, not before the window shows.
  QPainter p(&case_);
  for (int n = 1; n <= 50; ++n) {
    KeyPart& k = parts_[n - 1];
    const FacePart f = face_part_read(face, n);
    k.number = n;
    k.normal_id = f.up_id;
    k.pressed_id = f.down_id;
    // The rectangle's right and bottom edges belong to it, as on the case.
    k.rect = QRect(QPoint(f.left, f.top), QPoint(f.right, f.bottom));
    k.column = f.column;
    k.row = f.row;
    pressed_[n - 1].reset();
    const QImage normal = load_picture(k.normal_id);
    if (!normal.isNull()) p.drawImage(QPoint(f.left, f.top), normal);
  }
}

const QImage& FacePictures::pressed_image(int part) const {
  std::optional<QImage>& picture = pressed_[part - 1];
  if (!picture) picture = load_picture(parts_[part - 1].pressed_id);
  return *picture;
}

const KeyPart* FacePictures::part_at(QPoint p) const {
  FacePart f;
  return face_walk_parts(face_, FACE_HIT, p.x(), p.y(), &f) ? &parts_[f.number - 1] : nullptr;
}

const KeyPart* FacePictures::part_of(int column, int row) const {
  FacePart f;
  return face_walk_parts(face_, FACE_FIND_KEY, column, row, &f) ? &parts_[f.number - 1] : nullptr;
}
