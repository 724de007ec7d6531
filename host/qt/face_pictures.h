#pragma once
// One face of the case as the view needs it, read through the face
// library: the base picture, every key's normal and pressed picture, its
// rectangle and its matrix position.
#include <QImage>
#include <QRect>
#include <array>
#include <optional>

struct KeyPart {
  int number = 0;            // part 1..50
  int column = 0, row = 0;   // matrix position
  int normal_id = 0, pressed_id = 0;
  QRect rect;                // left, top and size of the normal picture
};

class FacePictures {
 public:
  // Loads face 1 (full case) or 0 (compact case). A picture that does not
  // decode stays null and is skipped when drawing.
  void load(int face);
  int face() const { return face_; }
  QSize size() const { return case_.size(); }
  // The base with every key drawn normal.
  const QImage& case_image() const { return case_; }
  // Read on first use.
  const QImage& pressed_image(int part) const;

  // Hit tests: the first part whose rectangle holds the point (edges
  // included), or the part of a matrix position; null when none.
  const KeyPart* part_at(QPoint p) const;
  const KeyPart* part_of(int column, int row) const;
  const KeyPart& part(int number) const { return parts_[number - 1]; }

 private:
  int face_ = -1;
  QImage case_;
  std::array<KeyPart, 50> parts_;
  mutable std::array<std::optional<QImage>, 50> pressed_;
};

// Converts a face-library bitmap (and frees it); null image for null.
struct PellinBitmap;
QImage face_bitmap_to_image(PellinBitmap* bitmap);
