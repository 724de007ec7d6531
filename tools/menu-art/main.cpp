// menu-art OUTDIR: draws the main menu's flat pictures as PNG files: the 22
// application icons (normal and selected), the 35 shortcut badges (normal and
// highlighted), the top band, the corner icon, the shift indicators, the
// three scroll-bar forms and the strip icons. Text is DejaVu Sans.
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "tools/art-common/art_tool.h"

namespace {
// file isn't read by the drawing code below; mark is UTF-8 text and colour fills the tile behind
// it.
struct App {
  const char* file;
  const char* mark;
  QRgb colour;
};
// One colour and a short mark for every application, in table order.
const App kApps[22] = {
    {"rovuv", "R+", 0x2E7D32},  {"stat", "Σx", 0x1565C0},   {"notr", "Nt", 0x6A1B9A},
    {"ssheet", "A1", 0x00897B}, {"graph", "y=", 0xC62828},  {"dyna", "∿", 0xEF6C00},
    {"table", "x|y", 0x5D4037}, {"recur", "aₙ", 0x3949AB},  {"conics", "◯", 0xAD1457},
    {"equa", "=", 0x00838F},    {"prog", "{ }", 0x455A64},  {"finance", "%", 0x558B2F},
    {"dlog", "DL", 0x8E24AA},   {"link", "⇄", 0x0277BD},    {"memory", "M", 0x6D4C41},
    {"system", "⚙", 0x546E7A},  {"python", "py", 0x1E88E5}, {"geom", "△", 0xD84315},
    {"pictplt", "P+", 0x7CB342}, {"graph3d", "3D", 0x5E35B1}, {"conv", "↔", 0x00ACC1},
    {"tabulon", "T", 0x43A047},
};

QFont font(int px, bool bold) {
  QFont f("DejaVu Sans");
  f.setPixelSize(px);
  f.setBold(bold);
  // Text without antialiasing has hard edges, like the shapes, whose painters leave antialiasing
  // off. The pictures therefore contain only the few flat colours named here.
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

// The format has no alpha channel, so areas left unpainted are solid white or the given fill and
// not transparent.
QImage canvas(int w, int h, QRgb fill = 0xFFFFFF) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(fill);
  return img;
}

// The tile is 40 wide in a 92-pixel picture, so it starts at (92 - 40) / 2 = 26. The selection
// background is painted first and leaves a border of one pixel; the tile and its mark look the
// same in both states.
QImage icon(const App& a, bool selected) {
  QImage img = canvas(92, 64);
  QPainter p(&img);
  if (selected) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD6, 0xEA, 0xFF));
    p.drawRoundedRect(QRectF(1, 1, 90, 62), 6, 6);
  }
  p.setPen(Qt::NoPen);
  // The table's colours carry no alpha byte. QColor ignores alpha when built from a QRgb, so they
  // come out opaque.
  p.setBrush(QColor(a.colour));
  p.drawRoundedRect(QRectF(26, 4, 40, 38), 7, 7);
  p.setPen(Qt::white);
  p.setFont(font(16, true));
  p.drawText(QRectF(26, 4, 40, 38), Qt::AlignCenter, QString::fromUtf8(a.mark));
  return img;
}

QImage badge(int index, bool highlighted) {
  // The highlighted fill is the same pale blue as the background of a selected icon, so the
  // corners around the circle match it.
  QImage img = canvas(14, 14, highlighted ? 0xD6EAFF : 0xFFFFFF);
  QPainter p(&img);
  p.setPen(Qt::NoPen);
  p.setBrush(highlighted ? QColor(0x1E, 0x5A, 0xB4) : QColor(0x80, 0x80, 0x80));
  p.drawEllipse(QRectF(0, 0, 14, 14));
  p.setPen(Qt::white);
  p.setFont(font(10, true));
  // Index 0 to 8 gives 1 to 9, and 9 onwards gives letters from A, so index 34 is Z. That makes 9
  // + 26 = 35 badges, the count used in main; a higher index would run past Z.
  QChar c = index < 9 ? QChar('1' + index) : QChar('A' + index - 9);
  p.drawText(QRectF(0, 0, 14, 14), Qt::AlignCenter, QString(c));
  return img;
}

QImage band() {
  QImage img = canvas(384, 24);
  QPainter p(&img);
  // Only the bottom two of the 24 rows are grey; the rest stays white.
  p.fillRect(0, 22, 384, 2, QColor(0x8C, 0x8A, 0x8C));
  return img;
}

QImage corner() {
  QImage img = canvas(16, 22);
  QPainter p(&img);
  // Nine squares of 4 pixels at a step of 5, which leaves gaps of one pixel. They cover x from 1
  // to 15 and y from 4 to 18.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) p.fillRect(1 + c * 5, 4 + r * 5, 4, 4, QColor(0x1E, 0x5A, 0xB4));
  return img;
}

QImage shift_icon(int which) {
  QImage img = canvas(22, 22);
  // State 0 is a blank picture of the same size, so it can stand in for the other two without a
  // change of layout.
  if (which == 0) return img;
  QPainter p(&img);
  p.setPen(Qt::NoPen);
  p.setBrush(which == 1 ? QColor(0xF0, 0xA0, 0x00) : QColor(0xD0, 0x20, 0x20));
  p.drawRoundedRect(QRectF(2, 2, 18, 18), 3, 3);
  p.setPen(Qt::white);
  p.setFont(font(13, true));
  p.drawText(QRectF(2, 2, 18, 18), Qt::AlignCenter, which == 1 ? "S" : "A");
  return img;
}

QImage scroll(int form) {
  QImage img = canvas(16, 192);
  QPainter p(&img);
  p.fillRect(6, 2, 4, 188, QColor(0xC8, 0xC8, 0xC8));
  // The thumb is 64 high. At the top it starts level with the track at 2, and at the bottom it
  // ends at 126 + 64 = 190, where the track ends too.
  int top = form == 0 ? 2 : form == 1 ? 66 : 126;
  p.fillRect(4, top, 8, 64, QColor(0x50, 0x50, 0x50));
  return img;
}

QImage strip(int kind) {
  QImage img = canvas(32, 32);
  QPainter p(&img);
  // A negative kind selects the grey default with a question mark. The remainder keeps other
  // numbers inside the colour table, though the number drawn is the full one.
  QRgb colour = kind < 0 ? 0x9E9E9E : kApps[kind % 22].colour;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(colour));
  p.drawRoundedRect(QRectF(2, 2, 28, 28), 5, 5);
  p.setPen(Qt::white);
  p.setFont(font(13, true));
  p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, kind < 0 ? "?" : QString::number(kind));
  return img;
}
}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<QGuiApplication> app;
  QDir dir;
  // Drawing text needs the application object, so nothing is painted until the start has
  // succeeded. A nonzero code ends the program and becomes its exit status.
  if (int code = art_tool_start(argc, argv, "menu-art", &app, &dir)) return code;
  bool ok = true;
  for (int i = 0; i < 22; ++i) {
    // The save stands to the left of && so that it runs even after an earlier failure; ok only
    // remembers that one happened. The number is padded to two digits, giving icon00 to icon21.
    ok = art_save_png(icon(kApps[i], false), dir, QString("icon%1").arg(i, 2, 10, QChar('0'))) && ok;
    ok = art_save_png(icon(kApps[i], true), dir, QString("icon%1s").arg(i, 2, 10, QChar('0'))) && ok;
  }
  for (int i = 0; i < 35; ++i) {
    ok = art_save_png(badge(i, false), dir, QString("badge%1").arg(i, 2, 10, QChar('0'))) && ok;
    ok = art_save_png(badge(i, true), dir, QString("badge%1h").arg(i, 2, 10, QChar('0'))) && ok;
  }
  ok = art_save_png(band(), dir, "band") && ok;
  ok = art_save_png(corner(), dir, "corner") && ok;
  for (int i = 0; i < 3; ++i) ok = art_save_png(shift_icon(i), dir, QString("shift%1").arg(i)) && ok;
  for (int i = 0; i < 3; ++i) ok = art_save_png(scroll(i), dir, QString("scroll%1").arg(i)) && ok;
  for (int i = 0; i < 22; ++i) ok = art_save_png(strip(i), dir, QString("strip%1").arg(i, 2, 10, QChar('0'))) && ok;
  ok = art_save_png(strip(-1), dir, "strip_default") && ok;
  // A single failed save makes the exit status 1, although the other pictures have still been
  // attempted.
  return ok ? 0 : 1;
}
