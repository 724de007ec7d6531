#include "host/qt/face_pictures.h"

#include <QPainter>
#include <cstdlib>
#include <cstring>

#include "face/pellin.h"
#include "host/keylog/keyboard/face_parts.h"

QImage face_bitmap_to_image(PellinBitmap* bitmap) {
  if (!bitmap) return {};
  QImage img(static_cast<int>(bitmap->width), static_cast<int>(bitmap->height), QImage::Format_RGB888);
  const size_t row_bytes = static_cast<size_t>(bitmap->width) * 3;
  for (uint32_t y = 0; y < bitmap->height; ++y)
    std::memcpy(img.scanLine(static_cast<int>(y)), pellin_pixels(bitmap) + y * row_bytes, row_bytes);
  std::free(bitmap);
  return img;
}

namespace {
// Key pictures are drawn on every press: kept as RGB32, which the paint
// engine draws without converting.
QImage load_picture(uint32_t id) {
  PellinBitmap* b = nullptr;
  LoadBitmapData(static_cast<uint16_t>(id), &b);
  return face_bitmap_to_image(b).convertToFormat(QImage::Format_RGB32);
}
}  // namespace

void FacePictures::load(int face) {
  face_ = face;
  base_ = load_picture(GetResourceID(face, 0, 1));
  if (base_.isNull()) {
    // Without its picture the case is still a surface of the right size.
    base_ = QImage(face ? 498 : 820, face ? 1023 : 463, QImage::Format_RGB888);
    base_.fill(Qt::darkGray);
  }
  case_ = base_.convertToFormat(QImage::Format_RGB32);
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
    normal_[n - 1] = load_picture(k.normal_id);
    pressed_[n - 1] = load_picture(k.pressed_id);
    if (!normal_[n - 1].isNull()) p.drawImage(QPoint(f.left, f.top), normal_[n - 1]);
  }
}

const KeyPart* FacePictures::part_at(QPoint p) const {
  FacePart f;
  return face_walk_parts(face_, FACE_HIT, p.x(), p.y(), &f) ? &parts_[f.number - 1] : nullptr;
}

const KeyPart* FacePictures::part_of(int column, int row) const {
  FacePart f;
  return face_walk_parts(face_, FACE_FIND_KEY, column, row, &f) ? &parts_[f.number - 1] : nullptr;
}
