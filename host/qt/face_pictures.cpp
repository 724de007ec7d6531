#include "host/qt/face_pictures.h"

#include <QPainter>
#include <cstdlib>
#include <cstring>

#include "face/pellin.h"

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
    k.number = n;
    k.normal_id = static_cast<int>(GetResourceID(face, n, 1));
    k.pressed_id = static_cast<int>(GetResourceID(face, n, 0));
    int32_t x = 0, y = 0, w = 0, h = 0;
    GetBitmapSize(static_cast<uint16_t>(k.normal_id), &x, &y, &w, &h);
    // The rectangle's right and bottom edges belong to it, as on the case.
    k.rect = QRect(x, y, w + 1, h + 1);
    uint32_t code = GetKIKO(n - 1) & 0xFF;
    k.column = static_cast<int>(code >> 4);
    k.row = static_cast<int>(code & 15);
    normal_[n - 1] = load_picture(k.normal_id);
    pressed_[n - 1] = load_picture(k.pressed_id);
    if (!normal_[n - 1].isNull()) p.drawImage(QPoint(x, y), normal_[n - 1]);
  }
}

const KeyPart* FacePictures::part_at(QPoint p) const {
  for (const KeyPart& k : parts_)
    if (k.rect.contains(p)) return &k;
  return nullptr;
}

const KeyPart* FacePictures::part_of(int column, int row) const {
  for (const KeyPart& k : parts_)
    if (k.column == column && k.row == row) return &k;
  return nullptr;
}
