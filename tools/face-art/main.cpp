// face-art OUTDIR: draws the case pictures of both faces as 24-bit PNG files
// named by picture id (101, 302, and the key pictures 102-301). The output
// is committed under face/art/ and built into the face library.
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "face/pellin.h"
#include "tools/art-common/art_tool.h"
#include "tools/face-art/case_design.h"

namespace {
// Key picture sizes by part: cursor keys, function keys, the upper rows, the
// lower rows.
QSize key_size(int part) {
  if (part <= 4) return {36, 36};
  if (part <= 10) return {42, 42};
  if (part <= 30) return {59, 34};
  return {70, 47};
}

bool save(const QImage& img, const QDir& dir, uint32_t id) {
  return art_save_png(img, dir, QString::number(id));
}
}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<QGuiApplication> app;
  QDir dir;
  if (int code = art_tool_start(argc, argv, "face-art", &app, &dir)) return code;
  bool ok = true;
  for (int face : {1, 0}) {
    ok = save(draw_case_base(face), dir, GetResourceID(face, 0, 1)) && ok;
    for (int part = 1; part <= 50; ++part) {
      QSize s = key_size(part);
      ok = save(draw_key(part, false, s.width(), s.height()), dir, GetResourceID(face, part, 1)) && ok;
      ok = save(draw_key(part, true, s.width(), s.height()), dir, GetResourceID(face, part, 0)) && ok;
    }
  }
  return ok ? 0 : 1;
}
