/*
 * Paints the calculator's case and its keys with QPainter into new 24-bit images. The base picture
 * holds the body, the name, the framed display and empty panels; each key is a separate picture
 * filled with the panel colour, so it blends in when laid over a panel. A key's text and colours
 * come from one table indexed by part number, while its size comes from the caller. The two public
 * functions keep no state between calls, and their text needs a running QGuiApplication.
 */
#include "tools/face-art/case_design.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace {
const QColor kBody(0x2E, 0x3A, 0x46);
const QColor kPanel(0x24, 0x2D, 0x37);
const QColor kBezel(0x16, 0x1C, 0x22);
const QColor kLcd(0xFF, 0xFF, 0xFF);
const QColor kName(0xC9, 0xD1, 0xD9);

// Both strings must be non-null: draw_key reads the first character of alpha to see whether there
// is a letter to draw.
struct Legend {
  const char* text;      // UTF-8
  const char* alpha;     // ALPHA letter printed small, or ""
  QColor face, ink;
};

const QColor kLight(0xDA, 0xDE, 0xE3), kDark(0x40, 0x4C, 0x58), kWhite(0xEE, 0xF1, 0xF4);
const QColor kYellow(0xE6, 0xC3, 0x4A), kRed(0xCF, 0x48, 0x3E), kOrange(0xDD, 0x7A, 0x3A);
const QColor kBlue(0x3A, 0x76, 0xC6), kInkDark(0x1D, 0x23, 0x2A), kInkLight(0xF6, 0xF7, 0xF8);

// Part 1..50 in the face library's order.
Legend legend(int part) {
  static const Legend legends[50] = {
      {"\u25B2", "", kLight, kInkDark}, {"\u25BC", "", kLight, kInkDark},
      {"\u25C0", "", kLight, kInkDark}, {"\u25B6", "", kLight, kInkDark},
      {"F1", "", kLight, kInkDark}, {"F2", "", kLight, kInkDark}, {"F3", "", kLight, kInkDark},
      {"F4", "", kLight, kInkDark}, {"F5", "", kLight, kInkDark}, {"F6", "", kLight, kInkDark},
      {"SHIFT", "", kYellow, kInkDark}, {"OPTN", "", kDark, kInkLight},
      {"VARS", "", kDark, kInkLight}, {"MENU", "", kDark, kInkLight},
      {"ALPHA", "", kRed, kInkLight}, {"x\u00B2", "", kDark, kInkLight},
      {"^", "", kDark, kInkLight}, {"EXIT", "", kDark, kInkLight},
      {"X,\u03B8,T", "A", kDark, kInkLight}, {"log", "B", kDark, kInkLight},
      {"ln", "C", kDark, kInkLight}, {"sin", "D", kDark, kInkLight},
      {"cos", "E", kDark, kInkLight}, {"tan", "F", kDark, kInkLight},
      {"a/b", "G", kDark, kInkLight}, {"F\u2194D", "H", kDark, kInkLight},
      {"(", "I", kDark, kInkLight}, {")", "J", kDark, kInkLight},
      {",", "K", kDark, kInkLight}, {"\u2192", "L", kDark, kInkLight},
      {"7", "M", kWhite, kInkDark}, {"8", "N", kWhite, kInkDark}, {"9", "O", kWhite, kInkDark},
      {"DEL", "", kOrange, kInkLight}, {"AC/ON", "", kOrange, kInkLight},
      {"4", "P", kWhite, kInkDark}, {"5", "Q", kWhite, kInkDark}, {"6", "R", kWhite, kInkDark},
      {"\u00D7", "S", kWhite, kInkDark}, {"\u00F7", "T", kWhite, kInkDark},
      {"1", "U", kWhite, kInkDark}, {"2", "V", kWhite, kInkDark}, {"3", "W", kWhite, kInkDark},
      {"+", "X", kWhite, kInkDark}, {"\u2212", "Y", kWhite, kInkDark},
      {"0", "Z", kWhite, kInkDark}, {".", "", kWhite, kInkDark},
      {"\u00D710\u02E3", "", kWhite, kInkDark}, {"(\u2212)", "", kWhite, kInkDark},
      {"EXE", "", kBlue, kInkLight},
  };
  // Parts count from 1, so part 1 is entry 0 and part 50 is entry 49. The range isn't checked
  // here, so callers must stay within it, and the table's order must not change.
  return legends[part - 1];
}

QFont font(int pixel_size, bool bold) {
  QFont f("DejaVu Sans");
  // A size in pixels keeps the text the same whatever resolution the image reports; a point size
  // would scale with it.
  f.setPixelSize(pixel_size);
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

// x and y are the corner of the display itself. The bezel reaches 12 pixels beyond it on each
// side, which makes it 408 x 240, and it is drawn first because the display is painted over it.
void frame_lcd(QPainter& p, int x, int y) {
  p.setPen(Qt::NoPen);
  p.setBrush(kBezel);
  p.drawRoundedRect(QRect(x - 12, y - 12, 384 + 24, 216 + 24), 8, 8);
  p.fillRect(QRect(x, y, 384, 216), kLcd);
}

void name_plate(QPainter& p, const QRect& r) {
  p.setPen(kName);
  p.setFont(font(30, true));
  p.drawText(r, Qt::AlignCenter, "Orvantis");
}
}  // namespace

QImage draw_case_base(int face) {
  const bool full = face != 0;
  QImage img(full ? 498 : 820, full ? 1023 : 463, QImage::Format_RGB888);
  // A new QImage has undefined pixels, so the whole picture is filled before anything is drawn.
  img.fill(kBody);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  if (full) {
    name_plate(p, QRect(0, 40, 498, 60));
    frame_lcd(p, 57, 130);
    // The keypad; every key picture is drawn on this colour.
    p.setPen(Qt::NoPen);
    p.setBrush(kPanel);
    p.drawRoundedRect(QRect(12, 384, 474, 568), 14, 14);
  } else {
    name_plate(p, QRect(422, 18, 396, 60));
    frame_lcd(p, 15, 38);
    p.setPen(Qt::NoPen);
    p.setBrush(kPanel);
    // The compact case has two panels: one under the display, whose bezel ends at y = 38 - 12 +
    // 240 = 266, and one to its right under the name.
    p.drawRoundedRect(QRect(6, 284, 404, 168), 12, 12);
    p.drawRoundedRect(QRect(422, 84, 396, 368), 12, 12);
  }
  return img;
}

QImage draw_key(int part, bool pressed, int width, int height) {
  const Legend l = legend(part);
  QImage img(width, height, QImage::Format_RGB888);
  img.fill(kPanel);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const int shift = pressed ? 2 : 0;
  // The body leaves room for both states. At a height of 34 it is 28 high: raised it covers 2 to
  // 30 with the shadow reaching 32, and pressed it moves down to 4 to 32.
  QRectF body(2, 2 + shift, width - 4, height - 6);
  const bool round = part <= 4;
  // Half the width as radius makes the first four keys round: a 36 x 36 picture has a body of 32 x
  // 30 and a radius of 16.
  const qreal radius = round ? body.width() / 2 : 6;
  if (!pressed) {  // a shadow under the raised key
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x14, 0x18));
    p.drawRoundedRect(body.translated(0, 2), radius, radius);
  }
  QColor face = pressed ? l.face.darker(130) : l.face;
  p.setPen(QPen(face.darker(150), 1));
  p.setBrush(face);
  p.drawRoundedRect(body, radius, radius);

  const QString text = QString::fromUtf8(l.text);
  // Tall keys start with larger text, then long legends shrink it whatever the height. The length
  // counts UTF-16 units, not bytes, so the multiplication sign in a legend counts as one.
  int size = height >= 40 ? 18 : 13;
  if (text.size() >= 5) size = 11;
  else if (text.size() >= 4) size = 12;
  p.setFont(font(size, true));
  p.setPen(l.ink);
  p.drawText(body, Qt::AlignCenter, text);
  if (*l.alpha) {
    p.setFont(font(10, true));
    // The letter is red on light keys and a paler red on dark ones. The test uses the unpressed
    // face colour, so the letter doesn't change colour when the key is pressed.
    p.setPen(l.face.lightness() > 128 ? kRed : QColor(0xFF, 0x8A, 0x80));
    p.drawText(body.adjusted(0, 1, -4, 0), Qt::AlignRight | Qt::AlignTop, QString::fromUtf8(l.alpha));
  }
  return img;
}
